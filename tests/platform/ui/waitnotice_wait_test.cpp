// What the screen shows while a save really waits for another desk's hold on
// a stay's row (a transaction at another workstation): the statement blocks
// the interface's thread, so what the user is to see must be drawn from the
// notice itself, without letting a key, a click, a timer or a queued call run
// in the middle of the save.
#include "platform/sql/save.h"
#include "platform/sql/transaction.h"
#include "platform/ui/waitnotice.h"
#include "platform/ui/windowpanel.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

const QString kStay = QStringLiteral("2600001");

// The program's notice, and what the test looks at when the connection
// tells it.
struct Watched final : sql::WaitNotice {
  ui::WaitNotice shown;
  std::function<void()> atWaiting, atWaitOver;
  std::atomic<bool> told{false};
  void waiting() override {
    shown.waiting();
    if (atWaiting) atWaiting();
    told = true;
  }
  void waitOver() override {
    shown.waitOver();
    if (atWaitOver) atWaitOver();
  }
  void workOver() override { shown.workOver(); }
};

// A save of the stay while another desk holds its row, until the save's
// notice has been told that it waits. `before` runs once the row is held,
// just before the save, as the screen's handler runs after its dialog.
// Answers what went wrong, or nothing.
QString saveWhileHeld(testsupport::TestDb& db, Watched& watched, const std::function<void()>& before) {
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID) VALUES (?, 'H1', 'R1')"), {kStay});
  db.conn().setWaitNotice(&watched);
  std::promise<void> holding;
  QString otherFailed;
  std::thread other([&] {
    bool set = false;
    try {
      const std::unique_ptr<sql::Connection> desk = db.openAnother();
      sql::Transaction tx(*desk);
      desk->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'R2' WHERE IdNum = ?"), {kStay});
      set = true;
      holding.set_value();
      QElapsedTimer waited;
      waited.start();
      while (!watched.told && waited.elapsed() < 15000) QThread::msleep(2);
      if (!watched.told) otherFailed = QStringLiteral("the save was never told it waits");
      tx.commit();
    } catch (const std::exception& e) {
      otherFailed = QString::fromUtf8(e.what());
      if (!set) holding.set_value();
    }
  });
  holding.get_future().wait();
  QString failed;
  try {
    before();
    sql::runSave(db.conn(), [&](sql::Save&) {
      db.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'R3' WHERE IdNum = ?"), {kStay});
    });
  } catch (const std::exception& e) {
    failed = QString::fromUtf8(e.what());
  }
  other.join();
  db.conn().setWaitNotice(nullptr);
  return !otherFailed.isEmpty() ? otherFailed : failed;
}

// Counts what reaches a widget: its paints, and keys.
struct Seen : QObject {
  int paints = 0, keys = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    if (e->type() == QEvent::KeyPress) ++keys;
    return false;
  }
};

}  // namespace

// A user validation closes and the save starts at once; when the save waits,
// the screen the validation covered is painted before the wait goes on (the
// main window's status line, where the text is, is not that screen), while
// a key typed meanwhile, a timer and a queued call wait for the save to end.
TEST(WaitNoticeOnAWait, TheWindowADialogJustUncoveredIsPaintedBeforeTheWaitAndNothingElseRuns) {
  testsupport::TestDb db;
  // The text goes to the main window's line, not to the screen.
  QMainWindow main;
  main.statusBar();
  main.resize(800, 500);
  main.show();
  // No status line of its own; a list, whose area the screen does not
  // paint itself, as the clinical screen's exam lists.
  QDialog screen;
  auto* list = new QListWidget(&screen);
  list->addItems({QStringLiteral("Complete blood count"), QStringLiteral("Urinalysis")});
  (new QVBoxLayout(&screen))->addWidget(list);
  screen.resize(600, 400);
  screen.show();
  QDialog validation(&screen);
  validation.setWindowTitle(QStringLiteral("User Validation"));
  validation.resize(300, 150);
  validation.open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&validation));
  // Nothing left for the screen to lay out or paint of its own accord: what
  // it paints during the wait is what the notice drew.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  Watched watched;
  watched.shown.setMainWindow(&main);
  Seen seen, seenList;
  screen.installEventFilter(&seen);
  list->viewport()->installEventFilter(&seenList);

  bool queuedRan = false, timerRan = false;
  int paintsAtWaiting = -1, listPaintsAtWaiting = -1, keysAtWaiting = -1;
  bool queuedAtWaiting = true, timerAtWaiting = true;
  watched.atWaiting = [&] {
    paintsAtWaiting = seen.paints;
    listPaintsAtWaiting = seenList.paints;
    keysAtWaiting = seen.keys;
    queuedAtWaiting = queuedRan;
    timerAtWaiting = timerRan;
  };
  const QString failed = saveWhileHeld(db, watched, [&] {
    // Typed, queued and timed before the save: none of it is the save's to run.
    QCoreApplication::postEvent(&screen, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QMetaObject::invokeMethod(
        &screen, [&] { queuedRan = true; }, Qt::QueuedConnection);
    QTimer::singleShot(0, &screen, [&] { timerRan = true; });
    validation.accept();
    seen.paints = seenList.paints = 0;
  });
  ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
  EXPECT_GT(paintsAtWaiting, 0) << "the screen the validation uncovered was not painted before the wait";
  EXPECT_GT(listPaintsAtWaiting, 0) << "the screen's list was not painted before the wait";
  EXPECT_EQ(keysAtWaiting, 0) << "a key was read while the save waited";
  EXPECT_FALSE(queuedAtWaiting) << "a queued call ran while the save waited";
  EXPECT_FALSE(timerAtWaiting) << "a timer ran while the save waited";
  EXPECT_TRUE(QTest::qWaitFor([&] { return queuedRan && timerRan && seen.keys == 1; }, 5000)) << "what waited never ran";
}

// A panel of the window covers its status line (the discharge order over the
// clinical screen): the waiting text stands in the line's place whole, above
// the panel, until the wait is over; the line then says what it said before.
TEST(WaitNoticeOnAWait, OverAPanelCoveringTheStatusLineTheTextStandsWholeUntilTheWaitIsOver) {
  const struct {
    const char* what;
    bool mainWindows;  // else a screen's own, at the foot of its layout
  } cases[] = {{"the main window's status line", true}, {"a screen's own status line", false}};
  const QString& name = ui::WaitNotice::objectName();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TestDb db;
    QMainWindow main;
    main.statusBar()->showMessage(QStringLiteral("Ready"));
    main.resize(800, 500);
    main.show();
    QDialog screen;
    QWidget* window = &main;
    QStatusBar* line = main.statusBar();
    if (!c.mainWindows) {
      auto* layout = new QVBoxLayout(&screen);
      layout->addStretch();
      line = new QStatusBar(&screen);
      layout->addWidget(line);
      screen.resize(700, 450);
      screen.show();
      window = &screen;
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // As large as the window holds: it covers the line but for a margin.
    QDialog order;
    order.setWindowTitle(QStringLiteral("Discharge Order"));
    order.resize(window->size());
    const ui::InWindow panel(order, window);
    ASSERT_TRUE(panel.inWindow());
    order.show();
    QCoreApplication::processEvents();
    const QString before = line->currentMessage();
    const QRect textPlace(line->mapTo(window, QPoint(0, 0)),
                          QSize(QFontMetrics(line->font()).horizontalAdvance(ui::WaitNotice::text()), line->height()));
    // Where along the text's place something other than the notice is on
    // top: empty when the notice is everywhere.
    const auto covered = [&] {
      int points = 0, others = 0;
      QString first;
      for (int x = textPlace.left(); x <= textPlace.right(); x += 3, ++points) {
        const QWidget* w = window->childAt(x, textPlace.center().y());
        if (w && w->objectName() == name) continue;
        if (others++ == 0)
          first =
              QStringLiteral("%1 at x %2").arg(w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("nothing")).arg(x);
      }
      return others ? QStringLiteral("%1 of %2 points, the first %3").arg(others).arg(points).arg(first) : QString();
    };
    ASSERT_FALSE(covered().isEmpty()) << "the panel does not cover the line";

    Watched watched;
    watched.shown.setMainWindow(&main);
    QString coveredWaiting, coveredOver, shownWaiting, lineOver;
    bool wholeWaiting = false, goneOver = false;
    watched.atWaiting = [&] {
      coveredWaiting = covered();
      if (const auto* notice = window->findChild<QLabel*>(name)) {
        shownWaiting = notice->text();
        wholeWaiting = notice->isVisible() && notice->width() >= notice->sizeHint().width() && window->rect().contains(notice->geometry());
      }
    };
    watched.atWaitOver = [&] {
      coveredOver = covered();
      goneOver = !window->findChild<QLabel*>(name);
      lineOver = line->currentMessage();
    };
    const QString failed = saveWhileHeld(db, watched, [] {});
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    EXPECT_EQ(coveredWaiting, QString()) << "the text is covered";
    EXPECT_EQ(shownWaiting, ui::WaitNotice::text());
    EXPECT_TRUE(wholeWaiting) << "the text does not show whole";
    EXPECT_TRUE(goneOver) << "the text stays once the wait is over";
    EXPECT_FALSE(coveredOver.isEmpty()) << "the panel is not back on top";
    EXPECT_EQ(lineOver, before);
  }
}
