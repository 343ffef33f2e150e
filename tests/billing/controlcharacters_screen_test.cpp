// Control characters pasted into real screens, with the one filter the
// program installs on itself: a search box, an entry box and a multi-line box
// refuse them in the system's words and keep what was typed; a text that gets
// past the boxes is refused again where its statement is bound, so on neither
// backend does the clerk read a driver's words.
#include "billingfixture.h"
#include "followupfixture.h"

#include "billing/forms/frmbuildfile.h"
#include "billing/forms/frmclearpatient.h"
#include "billing/forms/supervisorscreens.h"
#include "platform/ui/controlcharacterguard.h"
#include "requests/screenfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using screentest::child;
using screentest::onModal;

namespace {

// The exam master file of section RL, with New pressed: its search box and
// its description box.
struct ExamFile : billingtest::SupervisorDesk {
  billing::forms::SupervisorScreens screens{app};
  core::MainMenuScreens menu;
  ExamFile() {
    billingtest::addItem(db.conn(), QStringLiteral("RL"), QStringLiteral("RL0001"), 1, QStringLiteral("ABDOMEN PLAN"));
    screens.addTo(menu);
  }
  void run(const std::function<void(QWidget*)>& step) {
    onModal(QStringLiteral("frmBuildFile"), [&](QWidget* w) {
      child<QRadioButton>(w, "optDept_0")->click();
      step(w);
      if (w->isVisible()) w->close();
    });
    menu.frmBuildFile(app, nullptr);
  }
};

// The clearance of admission 2600007's discharge notice: its remarks box.
struct Clearance : followuptest::FollowUpDesk {
  Clearance() { notice("2600007"); }
  void run(const std::function<void(QWidget*)>& step) {
    onModal(QStringLiteral("frmClearPatient"), [&](QWidget* w) {
      step(w);
      if (w->isVisible()) w->close();
    });
    screens.clearPatient().open(QStringLiteral("2600007"));
  }
};

void paste(QWidget* box, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

TEST(ControlCharactersOnScreens, APasteIsRefusedInEachKindOfBoxWhichKeepsWhatWasTyped) {
  const QString nul = QStringLiteral("SCAN") + QChar(0) + QStringLiteral("PLAN");
  const QString escape = QStringLiteral("SCAN") + QChar(0x1B);
  const QString tab = QStringLiteral("SCAN\tPLAN");
  const QString lines = QStringLiteral("SCAN\nPLAN");
  const struct Case {
    const char* name;
    bool clearance;  // else the exam master file
    const char* box;
    const char* caption;
    QString pasted;
    bool refused;
  } cases[] = {
      {"search box, NUL", false, "txtSearch", "Search Exams", nul, true},
      {"search box, escape", false, "txtSearch", "Search Exams", escape, true},
      {"search box, tab", false, "txtSearch", "Search Exams", tab, true},
      {"entry box, NUL", false, "txtDecription", "Desciption", nul, true},
      {"entry box, line break", false, "txtDecription", "Desciption", lines, true},
      {"multi-line box, NUL", true, "txtClearRemarks", "Remarks", nul, true},
      {"multi-line box, escape", true, "txtClearRemarks", "Remarks", escape, true},
      {"multi-line box, line break", true, "txtClearRemarks", "Remarks", lines, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto check = [&](vb::ScriptedMessages& messages, QWidget* w) {
      ui::ControlCharacterGuard guard(messages);
      qApp->installEventFilter(&guard);
      QWidget* box = w->findChild<QWidget*>(QLatin1String(c.box));
      ASSERT_NE(box, nullptr);
      const auto text = [&] {
        if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
        return static_cast<QPlainTextEdit*>(box)->toPlainText();
      };
      if (c.clearance == false && QLatin1String(c.box) == QLatin1String("txtDecription"))
        QTest::mouseClick(child<QPushButton>(w, "btnNew"), Qt::LeftButton);
      box->setFocus();
      QTest::keyClicks(box, QStringLiteral("ABD"));
      messages.clear();
      paste(box, c.pasted);
      if (!c.refused) {
        EXPECT_TRUE(messages.shown().empty());
        EXPECT_EQ(text(), QStringLiteral("ABD") + c.pasted);
        return;
      }
      // One message, the filter's own: no search ran with the text, no
      // statement failed.
      ASSERT_EQ(messages.shown().size(), 1u);
      EXPECT_EQ(messages.last().prompt, ui::ControlCharacterGuard::refusalText(QString::fromLatin1(c.caption), c.clearance));
      EXPECT_EQ(messages.last().style, vb::vbExclamation);
      EXPECT_EQ(text(), QStringLiteral("ABD"));
      EXPECT_EQ(QApplication::focusWidget(), box);
    };
    QGuiApplication::clipboard()->clear();
    if (c.clearance) {
      Clearance d;
      d.run([&](QWidget* w) {
        check(d.messages, w);
        if (!c.refused) return;
        // What was typed is what is saved.
        QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
      });
      if (c.refused) {
        EXPECT_EQ(d.rows(QStringLiteral("SELECT ClearRemarks FROM STATION..tbNurseDeptClearance"), {"ClearRemarks"}), QStringList{"ABD"});
      }
    } else {
      ExamFile d;
      d.run([&](QWidget* w) {
        check(d.messages, w);
        if (QLatin1String(c.box) == QLatin1String("txtDecription")) QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton);
      });
      if (QLatin1String(c.box) == QLatin1String("txtDecription")) {
        EXPECT_EQ(d.items(QStringLiteral("RL")), (QStringList{"RL0001|1|ABDOMEN PLAN|1500", "RL0002|2|ABD|0"}));
      }
    }
  }
  QGuiApplication::clipboard()->clear();
}

// A text the program puts in a box itself passes no filter: the statement's
// binding refuses it, and the clerk reads why, never the driver's own words.
TEST(ControlCharactersOnScreens, ATextPastTheBoxesIsRefusedWhenItsStatementIsBound) {
  const QString nul = QStringLiteral("AB") + QChar(0) + QStringLiteral("DOMEN");
  ExamFile d;
  d.run([&](QWidget* w) {
    child<QLineEdit>(w, "txtSearch")->setText(nul);
    ASSERT_EQ(d.messages.shown().size(), 1u);
    EXPECT_EQ(d.messages.last().prompt, sql::controlCharacterMessage());
    EXPECT_EQ(d.messages.last().style, vb::vbCritical);
    d.messages.clear();
    QTest::mouseClick(child<QPushButton>(w, "btnNew"), Qt::LeftButton);
    auto* description = child<QLineEdit>(w, "txtDecription");
    description->setText(nul);
    QTest::keyClicks(description, QStringLiteral("S"));
    QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton);
    EXPECT_EQ(d.messages.prompts(), QStringList{sql::controlCharacterMessage()});
  });
  EXPECT_EQ(d.items(QStringLiteral("RL")), QStringList{"RL0001|1|ABDOMEN PLAN|1500"});
  // Nothing of the refused save stayed: the section's count did not move.
  EXPECT_EQ(d.file.insertItem(billingtest::newEntry(QStringLiteral("RL"), QStringLiteral("NEXT"))), 2);
}
