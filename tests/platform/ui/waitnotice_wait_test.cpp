// What the screen shows while a save really waits for another desk's hold on
// a stay's row (a transaction at another workstation): the statement blocks
// the interface's thread, so what the user is to see must be drawn from the
// notice itself, without letting a key, a click, a timer or a queued call run
// in the middle of the save.
#include "platform/ui/waitnotice.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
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
    sql::Transaction tx(db.conn());
    db.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'R3' WHERE IdNum = ?"), {kStay});
    tx.commit();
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
