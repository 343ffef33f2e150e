// A round trip the server leaves unanswered, as the connection hands it to
// the program's notice: again and again, slice by slice, with the socket the
// answer comes on (here one end of a socket pair: the test writes to the
// other end to answer) and how long nothing has come back, which the test
// hands in as it likes. Meanwhile the window paints and answers, no timer
// runs, and the user's input waits for the answer, for a second; then the
// notice stands, modal, and from three seconds it offers Cancel.
#include "platform/ui/asksnothing.h"
#include "platform/ui/dialogmessages.h"
#include "platform/ui/waitnotice.h"
#include "support/hangwatch.h"
#include "support/windowinput.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;

// The connection's end of a round trip, and the server's.
struct RoundTrip {
  int ends[2] = {-1, -1};
  RoundTrip() { ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends); }
  ~RoundTrip() {
    ::close(ends[0]);
    ::close(ends[1]);
  }
  void answer() const { (void)::write(ends[1], "R", 1); }
  sql::SilentWait at(int silentMs, sql::Silence what = sql::Silence::Answer, milliseconds slice = milliseconds(20)) const {
    return {what, milliseconds(silentMs), ends[0], slice};
  }
};

// A screen the clerk types in: a box with the focus, and Save at its foot.
struct SilentScreen {
  QDialog window;
  QLineEdit* box = new QLineEdit(&window);
  QPushButton* save = new QPushButton(QStringLiteral("&Save"), &window);
  SilentScreen() {
    window.setObjectName(QStringLiteral("frmScreen"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addStretch();
    layout->addWidget(save);
    window.resize(600, 400);
  }
  bool shown() {
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) return false;
    box->setFocus();
    QCoreApplication::processEvents();
    return true;
  }
};

// The notice as a window of its own, when one stands.
QWidget* noticeShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == ui::WaitNotice::panelName() && w->isVisible()) return w;
  return nullptr;
}

QPushButton* cancelShown() {
  QWidget* notice = noticeShown();
  auto* cancel = notice ? notice->findChild<QPushButton*>(ui::WaitNotice::cancelName()) : nullptr;
  return cancel && cancel->isVisible() ? cancel : nullptr;
}

bool waitCursor() { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor; }

}  // namespace

TEST(WaitNoticeOnASilence, NothingShowsForASecondThenTheNoticeWithItsTextUntilTheRoundTripIsOver) {
  const struct {
    sql::Silence what;
    QString text;
  } cases[] = {
      {sql::Silence::Answer, QStringLiteral("The server does not answer...")},
      {sql::Silence::Commit, QStringLiteral("The server does not answer...")},
      {sql::Silence::Opening, QStringLiteral("The server does not answer...")},
      {sql::Silence::Standby, QStringLiteral("Waiting for the standby to confirm the save...")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    SilentScreen s;
    ASSERT_TRUE(s.shown());
    RoundTrip trip;
    ui::WaitNotice notice;
    for (int ms : {40, 500, 999}) {
      EXPECT_TRUE(notice.silent(trip.at(ms, c.what)));
      EXPECT_EQ(noticeShown(), nullptr) << "shown at " << ms << " ms";
      EXPECT_FALSE(waitCursor()) << "the cursor at " << ms << " ms";
    }
    EXPECT_TRUE(notice.silent(trip.at(1000, c.what)));
    QWidget* shown = noticeShown();
    ASSERT_NE(shown, nullptr) << "nothing shows at a second";
    const auto* text = shown->findChild<QLabel*>(ui::WaitNotice::objectName());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), c.text);
    EXPECT_EQ(shown->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(ui::asksNothing(*shown));
    EXPECT_EQ(shown->parentWidget(), &s.window) << "it stands for the screen the clerk works in";
    const QRect place(shown->mapToGlobal(QPoint(0, 0)), shown->size()), save(s.save->mapToGlobal(QPoint(0, 0)), s.save->size());
    EXPECT_FALSE(place.intersects(save)) << "it covers the screen's Save";
    EXPECT_TRUE(waitCursor());
    EXPECT_EQ(cancelShown(), nullptr) << "Cancel offered at a second";

    trip.answer();
    EXPECT_TRUE(notice.silent(trip.at(1200, c.what)));
    notice.silenceOver();
    EXPECT_EQ(noticeShown(), nullptr) << "the notice stays once answered";
    EXPECT_FALSE(waitCursor()) << "the cursor stays once answered";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &s.window; }, 2000)) << "the screen does not take the keys again";
  }
}

// A click at Cancel's place, or Esc, before Cancel shows at 3.0 s does
// nothing; made after it shows, it ends the wait: silent() answers false.
TEST(WaitNoticeOnASilence, CancelShowsAtThreeSecondsAndEndsTheWaitByClickOrEsc) {
  const struct {
    const char* what;
    bool byEsc;
  } cases[] = {{"Cancel clicked", false}, {"Esc typed", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SilentScreen s;
    ASSERT_TRUE(s.shown());
    RoundTrip trip;
    ui::WaitNotice notice;
    ASSERT_TRUE(notice.silent(trip.at(1000)));
    QWidget* shown = noticeShown();
    ASSERT_NE(shown, nullptr);
    auto* cancel = shown->findChild<QPushButton*>(ui::WaitNotice::cancelName());
    ASSERT_NE(cancel, nullptr);
    const auto answer = [&] {
      if (c.byEsc)
        testsupport::queueKey(shown->windowHandle(), Qt::Key_Escape);
      else
        testsupport::queueClickOn(*cancel);
    };
    EXPECT_TRUE(notice.silent(trip.at(2900)));
    EXPECT_EQ(cancelShown(), nullptr) << "offered before three seconds";
    answer();
    EXPECT_TRUE(notice.silent(trip.at(2950))) << "ended before Cancel showed";
    EXPECT_TRUE(notice.silent(trip.at(3000)));
    EXPECT_NE(cancelShown(), nullptr) << "not offered at three seconds";
    answer();
    EXPECT_FALSE(notice.silent(trip.at(3020))) << "Cancel shown did not end the wait";
    notice.silenceOver();
    EXPECT_EQ(noticeShown(), nullptr);
    EXPECT_TRUE(s.window.isVisible()) << "Esc reached the screen";
  }
}

// While nothing comes back, the window paints whenever it is asked to, the
// thread otherwise asleep; no timer runs (the main window's polls and the
// screens' clocks read the database); an answer ends the slice at once.
TEST(WaitNoticeOnASilence, TheWindowPaintsThroughoutNoTimerRunsAndTheAnswerEndsTheSliceAtOnce) {
  SilentScreen s;
  ASSERT_TRUE(s.shown());
  struct Paints : QObject {
    QElapsedTimer clock;
    qint64 last = -1, longestGap = 0;
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) {
        const qint64 now = clock.elapsed();
        if (last >= 0) longestGap = std::max(longestGap, now - last);
        last = now;
        ++count;
      }
      return false;
    }
  } paints;
  paints.clock.start();
  s.box->installEventFilter(&paints);
  int ticks = 0;
  QTimer clock;
  QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
  clock.start(5);
  // Asks the box to paint again every 10 ms, as a caret or a progress would.
  std::atomic<bool> over{false};
  std::thread asking([&] {
    while (!over) {
      QMetaObject::invokeMethod(s.box, [&] { s.box->update(); }, Qt::QueuedConnection);
      std::this_thread::sleep_for(milliseconds(10));
    }
  });
  RoundTrip trip;
  ui::WaitNotice notice;
  QElapsedTimer silent;
  silent.start();
  paints.last = -1;
  paints.longestGap = 0;
  while (silent.elapsed() < 1500) EXPECT_TRUE(notice.silent(trip.at(int(silent.elapsed()), sql::Silence::Answer, milliseconds(50))));
  const int ticksWhileSilent = ticks;
  // The answer comes within a long slice: the slice ends with it.
  QMetaObject::invokeMethod(s.box, [&] { trip.answer(); }, Qt::QueuedConnection);
  QElapsedTimer slice;
  slice.start();
  EXPECT_TRUE(notice.silent(trip.at(1500, sql::Silence::Answer, milliseconds(10000))));
  const qint64 sliceTook = slice.elapsed();
  notice.silenceOver();
  over = true;
  asking.join();
  // A window that waited on the socket would go the whole second and a half
  // without a paint. The workstation's own bound (100 ms) is measured on the
  // real client, whose threads have the machine (ENDO_PAINT_PROBE); a suite
  // shares its cores with every other suite, so here the bound is looser
  // unless a run asks for the real one.
  const int gapBound = qEnvironmentVariableIsSet("ENDO_PAINT_GAP_MS") ? qEnvironmentVariableIntValue("ENDO_PAINT_GAP_MS") : 400;
  EXPECT_LT(paints.longestGap, gapBound) << "ms without a paint";
  // Painted throughout, not only at the start and the end.
  EXPECT_GE(paints.count, 1500 / gapBound) << "paints";
  EXPECT_EQ(ticksWhileSilent, 0) << "a timer ran while the round trip waited";
  EXPECT_LT(sliceTook, 2000) << "the slice outlasted the answer";
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 1000)) << "the timer held back never ran";
}

// The clerk types on through a slow statement: the keys typed in its first
// second are not read while it waits, then reach the box they were typed
// in, all of them, in order.
TEST(WaitNoticeOnASilence, KeysTypedInTheFirstSecondReachTheirBoxOnceAnswered) {
  SilentScreen s;
  ASSERT_TRUE(s.shown());
  RoundTrip trip;
  ui::WaitNotice notice;
  QStringList whileWaiting;
  for (int ms = 50; ms < 1000; ms += 50) {
    if (ms == 300) testsupport::queueText(s.window.windowHandle(), QStringLiteral("egd"));
    EXPECT_TRUE(notice.silent(trip.at(ms)));
    whileWaiting << s.box->text();
  }
  trip.answer();
  EXPECT_TRUE(notice.silent(trip.at(1000)));
  notice.silenceOver();
  QCoreApplication::processEvents();
  EXPECT_EQ(whileWaiting.filter(QStringLiteral("e")), QStringList()) << "a key was read while the statement waited";
  EXPECT_EQ(s.box->text(), QStringLiteral("egd"));
}

// A call queued before the round trip opens a box while the notice stands:
// the box stands over the screen, above the notice, takes its answer, and
// the wait goes on. With the program's own boxes: one nothing could close
// would hang the suite, which the watch turns into a failure.
TEST(WaitNoticeOnASilence, ABoxOpenedMeanwhileStandsOverTheScreenAndIsAnswered) {
  SilentScreen s;
  ASSERT_TRUE(s.shown());
  RoundTrip trip;
  ui::WaitNotice notice;
  ui::DialogMessages messages;
  ASSERT_TRUE(notice.silent(trip.at(1000)));
  ASSERT_NE(noticeShown(), nullptr);
  int answer = -1;
  QWidget* boxOver = nullptr;
  bool noticeUnder = false;
  QMetaObject::invokeMethod(
      &s.window, [&] { answer = messages.msgBox(QStringLiteral("The ward closes at five."), vb::vbOKCancel, QStringLiteral("Charge Entry")); },
      Qt::QueuedConnection);
  // Read in the box's own loop, which runs timers as any box does.
  QTimer answering;
  QObject::connect(&answering, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    answering.stop();
    boxOver = box->parentWidget();
    noticeUnder = noticeShown() != nullptr;
    testsupport::queueKey(box->windowHandle(), Qt::Key_Return, QStringLiteral("\r"));
  });
  answering.start(5);
  bool on = false;
  {
    const testsupport::HangWatch watch("a box opened during a silent round trip", std::chrono::seconds(20));
    on = notice.silent(trip.at(1500, sql::Silence::Answer, milliseconds(200)));
  }
  EXPECT_TRUE(on);
  EXPECT_EQ(answer, vb::vbOK);
  EXPECT_EQ(boxOver, &s.window) << "the box stands over another window than the screen";
  EXPECT_TRUE(noticeUnder);
  trip.answer();
  EXPECT_TRUE(notice.silent(trip.at(1700)));
  notice.silenceOver();
  EXPECT_EQ(noticeShown(), nullptr);
}
