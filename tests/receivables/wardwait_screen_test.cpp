// The ward screen's Save while another desk bills the admission: after
// about half a second the status line says the save waits for another
// workstation, with the wait cursor; the text goes when the wait is over and
// the cursor when the save has ended, before the box that tells how it
// ended. The save ends as it would have untold: refused in the loading's
// words when the billing commits, saved when the other desk thinks better of
// it; a save nobody holds is never told. The other desk holds the stay on a
// thread of its own until the notice is up.
#include "wardfixture.h"
#include "lookup/lookupfixture.h"
#include "support/stayclosings.h"

#include "core/forms/mainmenuscreens.h"
#include "platform/sql/transaction.h"
#include "platform/ui/waitnotice.h"
#include "receivables/forms/receivablescreens.h"
#include "requests/screenfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using screentest::child;
using screentest::onModal;

namespace wardwait {

// The notice standing on any window, as the user reads it.
QString noticeShown() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* label = top->findChild<QLabel*>(ui::WaitNotice::objectName()); label && label->isVisible()) return label->text();
  return QString();
}

// What the user saw at each moment the notice was told.
struct Seen final : sql::WaitListener {
  ui::WaitNotice& shown;
  QStatusBar& line;
  vb::ScriptedMessages& messages;
  QStringList moments;
  std::atomic<bool> waitingTold{false};
  // The user ends the wait at the first question (Cancel).
  bool cancels = false;

  Seen(ui::WaitNotice& s, QStatusBar& l, vb::ScriptedMessages& m) : shown(s), line(l), messages(m) {}
  void note(const char* when) {
    const QCursor* cursor = QApplication::overrideCursor();
    moments << QStringLiteral("%1: '%2'%3%4")
                   .arg(QLatin1String(when), noticeShown(),
                        cursor && cursor->shape() == Qt::WaitCursor ? QStringLiteral(", wait cursor") : QString(),
                        messages.prompts().isEmpty() ? QString() : QStringLiteral(", a box shown"));
  }
  void waiting() override {
    shown.waiting();
    note("waiting");
    waitingTold = true;
  }
  void waitOver() override {
    shown.waitOver();
    note("wait over");
  }
  void workOver() override {
    shown.workOver();
    note("work over");
  }
  bool goOn(const QString& holder) override { return !cancels && shown.goOn(holder); }
};

void typeInto(QWidget* w, const char* box, const QString& typed) {
  auto* b = child<QLineEdit>(w, box);
  b->clear();
  b->setFocus();
  QTest::keyClicks(b, typed);
  QTest::keyClick(b, Qt::Key_Return);
}

void enter(QWidget* w, const QString& typed) { testsupport::enterInBox(child<QLineEdit>(w, "txtEntry"), typed); }

}  // namespace wardwait

using wardwait::Seen;

TEST(WardWait, ASaveThatWaitsForAnotherDeskSaysSoUntilItEndsAndEndsAsItWouldUntold) {
  const QString waiting = ui::WaitNotice::text();
  // The screen keeps its own wait cursor while it saves; the notice's goes
  // with the save (none is left once the screen is done).
  const QStringList kTold{QStringLiteral("waiting: '%1', wait cursor").arg(waiting), "wait over: '', wait cursor",
                          "work over: '', wait cursor"};
  const struct {
    const char* what;
    bool holds, bills, cancels;
    QStringList seen;
    QString box;
    int lines;
  } cases[] = {
      {"the other desk bills the admission", true, true, false, kTold, QStringLiteral("Patient's account has already been closed."), 0},
      {"the other desk thinks better of it", true, false, false, kTold, QStringLiteral("Data Successfully Saved!"), 1},
      {"nobody holds the stay", false, false, false, {}, QStringLiteral("Data Successfully Saved!"), 1},
      // Told as what it is, never as an error of the save (the server's wait
      // alone offers Cancel).
      {"the nurse cancels the wait", true, false, true, kTold, sql::kCancelledMessage, 0},
  };
  const testsupport::StayClosing& billed = testsupport::stayClosings()[2];
  ASSERT_STREQ(billed.name, "admission discharged and billed");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QMainWindow main;
    main.show();
    ui::WaitNotice shown;
    shown.setMainWindow(&main);
    wardtest::WardDesk d;
    if (c.cancels && d.db.backend() != sql::Backend::PostgreSQL) continue;
    Seen seen(shown, *main.statusBar(), d.messages);
    seen.cancels = c.cancels;
    d.app.db().setWaitListener(&seen);
    lookuptest::ScriptedPickLists lists;
    receivables::forms::ReceivableScreens screens{d.app};
    core::MainMenuScreens menu;
    screens.addTo(menu);
    testsupport::openChargeRow(d.db.conn(), QStringLiteral("2618001"));

    std::promise<void> holding;
    std::future<void> held = holding.get_future();
    std::promise<void> saving;
    QString otherFailed;
    std::thread other([&, bills = c.bills, holds = c.holds] {
      bool set = false;
      try {
        const std::unique_ptr<sql::Connection> desk = d.db.openAnother();
        saving.get_future().wait();
        if (holds) {
          sql::Transaction tx(*desk);
          billed.close(*desk, QStringLiteral("2618001"));
          set = true;
          holding.set_value();
          QElapsedTimer waited;
          waited.start();
          while (!seen.waitingTold && waited.elapsed() < 15000) QThread::msleep(2);
          if (!seen.waitingTold) otherFailed = QStringLiteral("the notice was never told");
          if (bills) tx.commit();
        } else {
          set = true;
          holding.set_value();
        }
      } catch (const std::exception& e) {
        otherFailed = QString::fromUtf8(e.what());
        if (!set) holding.set_value();
      }
    });

    bool ran = false;
    onModal(QStringLiteral("frmPHEntry"), [&](QWidget* w) {
      ran = true;
      child<QRadioButton>(w, "optType_2")->setChecked(true);
      wardwait::typeInto(w, "txtPname", QStringLiteral("2618001"));
      d.picker.answers.push_back(QStringLiteral("DR9"));
      QTest::mouseClick(child<QPushButton>(w, "cmdDoctor"), Qt::LeftButton);
      wardwait::enter(w, QStringLiteral("10001"));
      wardwait::enter(w, QStringLiteral("TID"));
      wardwait::enter(w, QStringLiteral("3"));
      d.messages.clear();
      // The other desk takes the stay now that the screen has it.
      saving.set_value();
      held.wait();
      QTest::mouseClick(child<QPushButton>(w, "cmdMedOption_0"), Qt::LeftButton);
      if (w->isVisible()) {
        // Refused: the lines stay for the nurse, who leaves them.
        d.messages.answer(vb::vbYes);
        QTest::mouseClick(child<QPushButton>(w, "cmdMedOption_1"), Qt::LeftButton);
      }
    });
    menu.frmPHEntry(d.app, nullptr);
    other.join();
    ASSERT_TRUE(ran);
    ASSERT_TRUE(otherFailed.isEmpty()) << otherFailed.toStdString();
    EXPECT_EQ(seen.moments, c.seen);
    ASSERT_FALSE(d.messages.prompts().isEmpty());
    EXPECT_EQ(d.messages.prompts().front(), c.box);
    if (c.cancels) {
      EXPECT_EQ(vb::iconOf(d.messages.shown().front().style), vb::vbInformation);
    }
    EXPECT_EQ(d.logBook().size(), c.lines);
    EXPECT_EQ(main.statusBar()->currentMessage(), "");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    d.app.db().setWaitListener(nullptr);
  }
}
