// What the screen shows while a save really waits for another desk's hold on
// a stay's row (a transaction at another workstation): the statement blocks
// the interface's thread, so what the user is to see must be drawn from the
// notice itself, without letting a key, a click, a timer or a queued call run
// in the middle of the save. Keys and clicks are made as the window system
// hands them in (support/windowinput.h), so Qt's modality is what drops them.
#include "platform/sql/save.h"
#include "platform/sql/transaction.h"
#include "platform/ui/afterwait.h"
#include "platform/ui/waitnotice.h"
#include "platform/ui/windowpanel.h"
#include "platform/ui/dialogmessages.h"
#include "support/hangwatch.h"
#include "support/testdb.h"
#include "support/windowinput.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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
struct Watched final : sql::WaitListener {
  ui::WaitNotice shown;
  std::function<void()> beforeWaiting, atWaiting, atWaitOver, atGoOn;
  std::atomic<bool> told{false};
  void waiting() override {
    if (beforeWaiting) beforeWaiting();
    shown.waiting();
    if (atWaiting) atWaiting();
    told = true;
  }
  void waitOver() override {
    shown.waitOver();
    if (atWaitOver) atWaitOver();
  }
  void workOver() override { shown.workOver(); }
  bool goOn(const QString& holder) override {
    const bool on = shown.goOn(holder);
    if (atGoOn) atGoOn();
    return on;
  }
};

// How the other desk holds the stay's row: under what session name, and
// until when (by default until the save's notice has been told it waits;
// at the latest until the save has ended).
struct Holding {
  QString name;
  std::function<bool(sql::Connection& looker)> until;
};

// A save of the stay while another desk holds its row. `before` runs once
// the row is held, just before the save, as the screen's handler runs after
// its dialog. Answers what went wrong, or nothing.
QString saveWhileHeld(testsupport::TestDb& db, Watched& watched, const std::function<void()>& before, const Holding& holding = {}) {
  if (!db.conn().first(QStringLiteral("SELECT IdNum FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"), {kStay}))
    db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID) VALUES (?, 'H1', 'R1')"), {kStay});
  db.conn().setWaitListener(&watched);
  std::promise<void> held;
  std::atomic<bool> saveEnded{false};
  QString otherFailed;
  std::thread other([&] {
    bool set = false;
    try {
      const std::unique_ptr<sql::Connection> desk = db.openAnother();
      const std::unique_ptr<sql::Connection> looker = db.openAnother();
      if (!holding.name.isEmpty()) desk->query(QStringLiteral("SELECT set_config('application_name', ?, false)"), {holding.name});
      sql::Transaction tx(*desk);
      desk->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'R2' WHERE IdNum = ?"), {kStay});
      set = true;
      held.set_value();
      QElapsedTimer waited;
      waited.start();
      const auto letGo = [&] { return holding.until ? holding.until(*looker) : bool(watched.told); };
      while (!saveEnded && !letGo() && waited.elapsed() < 20000) QThread::msleep(2);
      if (!saveEnded && !letGo()) otherFailed = QStringLiteral("the save never came to the point the desk holds until");
      tx.commit();
    } catch (const std::exception& e) {
      otherFailed = QString::fromUtf8(e.what());
      if (!set) held.set_value();
    }
  });
  held.get_future().wait();
  QString failed;
  try {
    before();
    sql::runSave(db.conn(), [&](sql::Save&) {
      db.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'R3' WHERE IdNum = ?"), {kStay});
    });
  } catch (const std::exception& e) {
    failed = QString::fromUtf8(e.what());
  }
  saveEnded = true;
  other.join();
  db.conn().setWaitListener(nullptr);
  return !otherFailed.isEmpty() ? otherFailed : failed;
}

// Whether the server shows the session `pid` waiting for a lock.
bool waitsForALock(sql::Connection& looker, qint64 pid) {
  looker.query(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
  return looker.query(QStringLiteral("SELECT 1 AS w FROM pg_stat_activity WHERE pid = ? AND wait_event_type = 'Lock'"), {pid}).size() == 1;
}

qint64 sessionPid(sql::Connection& c) { return c.first(QStringLiteral("SELECT pg_backend_pid() AS pid"))->integer(QStringLiteral("pid")); }

QString roomOf(testsupport::TestDb& db) {
  return db.conn().first(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"), {kStay})->text(QStringLiteral("RoomID"));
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

// A screen shown and active, its one box holding what was typed before the
// save and having the focus; nullptr when the window never showed.
QLineEdit* showTypedScreen(QDialog& screen) {
  auto* box = new QLineEdit(QStringLiteral("bronchoscopy"), &screen);
  (new QVBoxLayout(&screen))->addWidget(box);
  screen.resize(600, 400);
  screen.show();
  if (!QTest::qWaitForWindowExposed(&screen)) return nullptr;
  screen.activateWindow();
  box->setFocus();
  QCoreApplication::processEvents();
  return box;
}

}  // namespace

// A user validation closes and the save starts at once; when the save waits,
// the screen the validation covered is painted before the wait goes on (the
// notice stands on it), while a key typed meanwhile, a timer and a queued
// call wait for the save to end; the key is then dropped, the others run.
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
    testsupport::queueKey(screen.windowHandle(), Qt::Key_A, QStringLiteral("a"));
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
  EXPECT_TRUE(QTest::qWaitFor([&] { return queuedRan && timerRan; }, 5000)) << "what waited never ran";
  // The key, read only once the save had waited, answers nothing after it.
  EXPECT_EQ(seen.keys, 0) << "a key typed before the wait ended was acted on after it";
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
        if (w && (w->objectName() == name || w->objectName() == ui::WaitNotice::panelName())) continue;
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
        wholeWaiting = notice->isVisible() && notice->height() >= notice->heightForWidth(notice->width()) &&
                       window->rect().contains(notice->geometry());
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

// A key typed while the save waits (Esc, which would close the screen, and
// a letter for its box) answers nothing after it: once the save has ended,
// the screen still stands with its box as typed before the save, and the
// message the handler shows next is answered only by a key typed after it
// shows.
TEST(WaitNoticeOnAWait, KeysTypedDuringTheWaitAreNotActedOnAfterItAndTheNextMessageTakesOnlyLaterKeys) {
  testsupport::TestDb db;
  QMainWindow main;
  main.show();
  QDialog screen;
  QLineEdit* box = showTypedScreen(screen);
  ASSERT_TRUE(box);
  Watched watched;
  watched.shown.setMainWindow(&main);
  watched.atWaiting = [&] {
    testsupport::queueKey(screen.windowHandle(), Qt::Key_Escape);
    testsupport::queueKey(screen.windowHandle(), Qt::Key_X, QStringLiteral("x"));
  };
  int answer = -1;
  bool boxShownWithScreen = false;
  const QString failed = saveWhileHeld(db, watched, [] {});
  ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
  // The handler goes on to tell the user; the answer is typed once the box shows.
  QTimer answering;
  answering.setInterval(5);
  QObject::connect(&answering, &QTimer::timeout, [&] {
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!shown) return;
    answering.stop();
    boxShownWithScreen = screen.isVisible();
    QTest::keyClick(shown, Qt::Key_Return);
  });
  answering.start();
  ui::DialogMessages messages;
  answer = messages.msgBox(QStringLiteral("Saved."), vb::vbOKCancel, QStringLiteral("Charge Entry"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(boxShownWithScreen) << "the screen closed before its message showed";
  EXPECT_EQ(answer, vb::vbOK) << "the message was answered by a key typed before it showed";
  EXPECT_TRUE(screen.isVisible()) << "Esc typed during the wait closed the screen after it";
  EXPECT_EQ(box->text(), QStringLiteral("bronchoscopy")) << "a letter typed during the wait was typed after it";
  EXPECT_EQ(roomOf(db), QStringLiteral("R3"));
}

// The desk that holds the row names itself ("ENDO-WS3 (SANTOS)", as the
// program names its sessions): while the server shows the save waiting for
// its lock, the notice names it.
TEST(WaitNoticeOnAWait, TheNoticeNamesTheSessionThatHoldsTheRow) {
  testsupport::TestDb db;
  if (db.backend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database cannot tell who holds it";
  QDialog screen;
  screen.resize(600, 400);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  screen.activateWindow();
  QCoreApplication::processEvents();
  const qint64 pid = sessionPid(db.conn());
  Watched watched;
  QString shownWaiting;
  std::atomic<bool> named{false};
  watched.atGoOn = [&] {
    if (const auto* text = screen.findChild<QLabel*>(ui::WaitNotice::objectName())) {
      shownWaiting = text->text();
      if (text->isVisible() && shownWaiting == QStringLiteral("Waiting for ENDO-WS3 (SANTOS) to finish...")) named = true;
    }
  };
  std::atomic<bool> sawWait{false};
  const QString failed = saveWhileHeld(db, watched, [] {},
                                       {QStringLiteral("ENDO-WS3 (SANTOS)"), [&](sql::Connection& looker) {
                                          if (waitsForALock(looker, pid)) sawWait = true;
                                          return sawWait && named;
                                        }});
  ASSERT_TRUE(failed.isEmpty()) << failed.toStdString() << " (the notice read \"" << shownWaiting.toStdString() << "\")";
  EXPECT_TRUE(sawWait);
  EXPECT_EQ(roomOf(db), QStringLiteral("R3"));
}

// The desk never lets go: the notice offers Cancel after its delay (Esc
// typed before it shows cancels nothing), and Cancel, clicked, ends the
// save with nothing stored and nothing left open; the screen keeps what was
// typed, and the user reads that nothing was saved. Once the desk has let
// go, the same save stores once.
TEST(WaitNoticeOnAWait, CancelEndsAWaitWithNothingStoredAndTheNextSaveStoresOnce) {
  testsupport::TestDb db;
  if (db.backend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database's wait is bounded and offers no Cancel";
  QDialog screen;
  QLineEdit* box = showTypedScreen(screen);
  ASSERT_TRUE(box);
  const qint64 pid = sessionPid(db.conn());
  Watched watched;
  QElapsedTimer since;
  qint64 offeredAfter = -1;
  bool escBeforeOffer = false, clicked = false;
  // From before the notice shows: Cancel is offered no sooner than it says.
  watched.beforeWaiting = [&] { since.start(); };
  watched.atWaiting = [&] {
    // Typed before Cancel is offered: not an answer to it.
    testsupport::queueKey(screen.windowHandle(), Qt::Key_Escape);
    escBeforeOffer = true;
  };
  watched.atGoOn = [&] {
    auto* cancel = screen.findChild<QPushButton*>(ui::WaitNotice::cancelName());
    if (!cancel || !cancel->isVisible() || clicked) return;
    offeredAfter = since.elapsed();
    // Read with the next run's wait.
    testsupport::queueClickOn(*cancel);
    clicked = true;
  };
  std::atomic<bool> sawWait{false};
  const QString failed = saveWhileHeld(db, watched, [] {}, {QString(), [&](sql::Connection& looker) {
                                                           if (waitsForALock(looker, pid)) sawWait = true;
                                                           return false;  // until the save has ended
                                                         }});
  EXPECT_EQ(failed, sql::kCancelledMessage);
  EXPECT_TRUE(escBeforeOffer);
  EXPECT_TRUE(sawWait);
  EXPECT_GE(offeredAfter, std::chrono::milliseconds(ui::WaitNotice::kCancelAfter).count());
  EXPECT_EQ(roomOf(db), QStringLiteral("R2")) << "the desk's change, and nothing of the cancelled save";
  EXPECT_EQ(db.conn().transactionDepth(), 0);
  const std::unique_ptr<sql::Connection> looker = db.openAnother();
  EXPECT_EQ(looker->first(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = ?"), {pid})->text(QStringLiteral("state")),
            QStringLiteral("idle"))
      << "a transaction left open";
  EXPECT_TRUE(screen.isVisible());
  EXPECT_EQ(box->text(), QStringLiteral("bronchoscopy"));
  EXPECT_FALSE(screen.findChild<QWidget*>(ui::WaitNotice::panelName())) << "the notice stays";

  sql::runSave(db.conn(), [&](sql::Save&) {
    db.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'R3' WHERE IdNum = ?"), {kStay});
  });
  EXPECT_EQ(roomOf(db), QStringLiteral("R3"));
  EXPECT_EQ(db.conn().first(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA..tbPatient"))->integer(QStringLiteral("n")), 1);
}

// A call queued before the save (a screen's QTimer::singleShot(0)) opens a
// box while the save waits: on the server between two runs, on the embedded
// database once the work is over. The box, the program's own, takes its
// answer, and the save goes on to store. One nothing could close would hang
// the suite, which the watch turns into a failure.
TEST(WaitNoticeOnAWait, ABoxOpenedDuringTheWaitIsAnsweredAndTheSaveGoesOn) {
  testsupport::TestDb db;
  QDialog screen;
  ASSERT_TRUE(showTypedScreen(screen));
  Watched watched;
  ui::DialogMessages messages;
  int answer = -1;
  QWidget* boxOver = nullptr;
  watched.atWaiting = [&] {
    QMetaObject::invokeMethod(
        &screen, [&] { answer = messages.msgBox(QStringLiteral("The ward closes at five."), vb::vbYesNo, QStringLiteral("Charge Entry")); },
        Qt::QueuedConnection);
  };
  // Read in the box's own loop, which runs timers as any box does.
  QTimer answering;
  QObject::connect(&answering, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    answering.stop();
    boxOver = box->parentWidget();
    testsupport::queueKey(box->windowHandle(), Qt::Key_Y, QStringLiteral("y"));
  });
  answering.start(5);
  QString failed;
  {
    const testsupport::HangWatch watch("a box opened during a save's wait", std::chrono::seconds(30));
    failed = saveWhileHeld(db, watched, [] {});
  }
  ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
  EXPECT_EQ(answer, vb::vbYes);
  EXPECT_EQ(boxOver, &screen) << "the box stands over another window than the screen";
  EXPECT_EQ(roomOf(db), QStringLiteral("R3"));
  EXPECT_TRUE(screen.isVisible());
}

// A call the program put off to its event loop before a save (a step going
// on once its list answered, a focus given once a window is laid out) runs
// after the save, never from the reading a wait of the save does: neither
// while the server is slow to answer one of its statements, its transaction
// open, nor between its runs while another desk holds its row. Only the
// server's waits read events.
TEST(WaitNoticeOnAWait, ACallPutOffBeforeASaveRunsAfterItNotInItsWait) {
  if (testsupport::TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the server's waits";
  const struct {
    const char* wait;
    bool held;  // else the server is slow to answer
  } waits[] = {{"the server slow to answer", false}, {"another desk holding the row", true}};
  for (const auto& w : waits) {
    SCOPED_TRACE(w.wait);
    testsupport::TestDb db;
    QDialog screen;
    ASSERT_TRUE(showTypedScreen(screen));
    Watched watched;
    bool saving = false, ran = false, ranInSave = false, wentOn = false;
    int depthWhenRan = -1;
    const auto putOff = [&] {
      ui::later(&screen, [&] {
        ran = true;
        ranInSave = saving;
        depthWhenRan = db.conn().transactionDepth();
      });
      saving = true;
    };
    QString failed;
    if (w.held) {
      watched.atGoOn = [&] { wentOn = true; };
      failed = saveWhileHeld(db, watched, putOff, Holding{QString(), [&](sql::Connection&) { return wentOn; }});
    } else {
      db.conn().setWaitListener(&watched.shown);
      putOff();
      try {
        sql::runSave(db.conn(), [&](sql::Save& s) { s.query(QStringLiteral("SELECT pg_sleep(0.3) AS slept")); });
      } catch (const std::exception& e) {
        failed = QString::fromUtf8(e.what());
      }
      db.conn().setWaitListener(nullptr);
    }
    saving = false;
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    if (w.held) EXPECT_TRUE(wentOn) << "the save never waited between runs";
    EXPECT_FALSE(ranInSave) << "the call ran in the middle of the save";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000)) << "the call never ran";
    EXPECT_EQ(depthWhenRan, 0);
  }
}
