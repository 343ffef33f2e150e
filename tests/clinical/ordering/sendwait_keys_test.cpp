// Keys typed while the clinical screen's send waits for another desk answer
// nothing after it: Esc typed during the wait does not close the screen once
// the send has gone, and the screen's line says what was sent.
#include "orderingscreenfixture.h"

#include "clinical/ordering/forms/examlistview.h"
#include "platform/sql/transaction.h"
#include "platform/ui/waitnotice.h"
#include "support/windowinput.h"
#include "support/screendriving.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The program's notice; Esc typed at the screen once it shows.
struct TypedDuringTheWait final : sql::WaitListener {
  ui::WaitNotice shown;
  QPointer<QWidget> screen;
  std::atomic<bool> told{false};
  void waiting() override {
    shown.waiting();
    testsupport::queueKey(screen->windowHandle(), Qt::Key_Escape);
    told = true;
  }
  void waitOver() override { shown.waitOver(); }
  void workOver() override { shown.workOver(); }
  bool goOn(const QString& holder) override { return shown.goOn(holder); }
};

}  // namespace

TEST(SendWaitKeys, EscTypedDuringAHeldSendDoesNotCloseTheScreenAfterIt) {
  orderingtest::OrderingScreen s;
  s.final.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.final));
  s.final.activateWindow();
  QCoreApplication::processEvents();
  s.details.answer();
  ordering::forms::ExamListView* lab = s.view("lstListLaboratory");
  ASSERT_NE(lab, nullptr);
  testsupport::clickListRow(lab, 0);
  ASSERT_FALSE(s.ordering.sendRequests().orders().empty());
  s.approval.answer(QStringLiteral("NURSE"));

  TypedDuringTheWait notice;
  notice.screen = &s.final;
  s.nurse.conn().setWaitListener(&notice);
  // Another desk holds the ward's request counter until the send is told it waits.
  std::promise<void> holding;
  QString deskFailed;
  std::thread desk([&] {
    bool set = false;
    try {
      const std::unique_ptr<sql::Connection> other = s.fixture.db.openAnother();
      sql::Transaction tx(*other);
      other->execute(QStringLiteral("UPDATE STATION..tbNurseRequestCounter SET requestnum = requestnum"));
      set = true;
      holding.set_value();
      QElapsedTimer waited;
      waited.start();
      while (!notice.told && waited.elapsed() < 15000) QThread::msleep(2);
      if (!notice.told) deskFailed = QStringLiteral("the send was never told it waits");
      tx.commit();
    } catch (const std::exception& e) {
      deskFailed = QString::fromUtf8(e.what());
      if (!set) holding.set_value();
    }
  });
  holding.get_future().wait();
  s.final.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
  desk.join();
  s.nurse.conn().setWaitListener(nullptr);
  ASSERT_EQ(deskFailed, QString());
  // Whatever the event loop still holds is read now, as the program's loop would.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(s.nurse.messages.shown().empty()) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(s.final.isVisible()) << "Esc typed during the wait closed the screen after the send";
  EXPECT_TRUE(s.final.findChild<QLabel*>(QStringLiteral("lblSent"))->text().startsWith(QLatin1String("Sent 1 request")));
  EXPECT_EQ(orderingtest::countOf(s.fixture.db.conn(), QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook")), 1);
}

// The nurse ends the send's wait (Cancel): she reads that nothing was saved,
// as what it is, and never as an error of the save; the orders stay to send
// again. The server's wait alone offers Cancel.
TEST(SendWaitKeys, ASendTheNurseCancelsIsToldAsSuchAndKeepsTheOrders) {
  orderingtest::OrderingScreen s;
  if (s.fixture.db.backend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database's wait offers no Cancel";
  s.details.answer();
  ordering::forms::ExamListView* lab = s.view("lstListLaboratory");
  ASSERT_NE(lab, nullptr);
  lab->clickLine(0);
  ASSERT_FALSE(s.ordering.sendRequests().orders().empty());
  s.approval.answer(QStringLiteral("NURSE"));

  struct Cancelling final : sql::WaitListener {
    std::atomic<bool> told{false};
    void waiting() override { told = true; }
    void waitOver() override {}
    void workOver() override {}
    bool goOn(const QString&) override { return false; }
  } cancelling;
  s.nurse.conn().setWaitListener(&cancelling);
  std::promise<void> holding;
  QString deskFailed;
  std::thread desk([&] {
    bool set = false;
    try {
      const std::unique_ptr<sql::Connection> other = s.fixture.db.openAnother();
      sql::Transaction tx(*other);
      other->execute(QStringLiteral("UPDATE STATION..tbNurseRequestCounter SET requestnum = requestnum"));
      set = true;
      holding.set_value();
      QElapsedTimer waited;
      waited.start();
      while (!cancelling.told && waited.elapsed() < 15000) QThread::msleep(2);
      if (!cancelling.told) deskFailed = QStringLiteral("the send was never told it waits");
    } catch (const std::exception& e) {
      deskFailed = QString::fromUtf8(e.what());
      if (!set) holding.set_value();
    }
  });
  holding.get_future().wait();
  s.final.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
  desk.join();
  s.nurse.conn().setWaitListener(nullptr);
  ASSERT_EQ(deskFailed, QString());
  ASSERT_EQ(s.nurse.messages.shown().size(), 1u) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(s.nurse.messages.shown().front().prompt, sql::kCancelledMessage);
  EXPECT_EQ(vb::iconOf(s.nurse.messages.shown().front().style), vb::vbInformation);
  EXPECT_FALSE(s.ordering.sendRequests().orders().empty()) << "the orders went with the cancelled send";
  EXPECT_EQ(orderingtest::countOf(s.fixture.db.conn(), QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook")), 0);
}
