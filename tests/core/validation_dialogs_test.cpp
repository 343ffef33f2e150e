// The two approval dialogs driven as a user meets them.
#include "core/forms/frmtransaction_uservalidation.h"
#include "core/forms/frmuservalidation.h"
#include "platform/ui/twips.h"
#include "validation_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using validationtest::Department;
using validationtest::runModal;

namespace {

// Finds a child by its object name, so renaming a control in a form breaks these tests. EXPECT is
// used because gtest's ASSERT macros work only in functions that return void.
template <typename T = QLineEdit>
T* control(QWidget& form, const char* name) {
  T* w = form.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Sends one key event per character, so filters that drop a key such as the apostrophe take part.
// setText() would go past them.
void type(QWidget* box, const QString& text) { QTest::keyClicks(box, text); }
void enter(QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }

// The user code approved, or "none".
template <typename Form>
QString approvedID(const Form& f) {
  // Gives both forms' results as plain text, so one comparison covers approved and not approved.
  return f.approved() ? f.approved()->userID : QStringLiteral("none");
}

// Signs in 1002 in a showing of its own, so the next showing starts after an approval.
template <typename Form>
void approveOnce(Form& form) {
  // Enter in the access code box checks and, on success, closes the dialog, which ends the
  // showing. The ASSERT after it leaves this helper only; the calling test goes on.
  runModal(form, [&] {
    type(control(form, "txtUserID"), QStringLiteral("1002"));
    type(control(form, "txtAccessCode"), QStringLiteral("rose-123"));
    enter(control(form, "txtAccessCode"));
  });
  ASSERT_EQ(approvedID(form), QStringLiteral("1002"));
}

}  // namespace

TEST(frmUserValidation, ARefusedCodeKeepsTheDialogOpenAndALaterGoodOneClosesIt) {
  Department d;
  d.addUsual();
  core::frmUserValidation form(d.app);
  // These two record the state while the dialog is up, since after runModal it is closed. The
  // starting values match neither expected result, so a showing that never got that far fails the
  // test.
  bool openAfterRefusal = false;
  QString userAfterRefusal = QStringLiteral("unset");
  runModal(form, [&] {
    auto* user = control(form, "txtUserID");
    auto* code = control(form, "txtAccessCode");
    EXPECT_EQ(code->echoMode(), QLineEdit::Password);
    type(user, QStringLiteral(" 1002 "));
    enter(user);  // swallowed: nothing is checked yet
    EXPECT_TRUE(d.messages.shown().empty());
    type(code, QStringLiteral("wrong"));
    enter(code);
    openAfterRefusal = form.isVisible();
    userAfterRefusal = approvedID(form);
    EXPECT_EQ(user->text(), QStringLiteral(" 1002 "));  // the entries stay for another try
    // The refused text is still in the box, and typing adds to it, so without clearing the code
    // would become "wrongrose-123".
    code->clear();
    type(code, QStringLiteral("rose-123"));
    enter(code);
  });
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(userAfterRefusal, QStringLiteral("none"));
  EXPECT_EQ(d.messages.prompts(), QStringList{QStringLiteral("Unauthorized User for this department")});
  ASSERT_TRUE(form.approved().has_value());
  EXPECT_EQ(form.approved()->userID, QStringLiteral("1002"));
  EXPECT_EQ(form.approved()->userName, QStringLiteral("BAUTISTA, ROSALIE DIAZ"));
  // No message may repeat the access code that was typed.
  for (const auto& shown : d.messages.shown()) EXPECT_FALSE(shown.prompt.contains(QLatin1String("rose")));
}

// The reason box is the second place in this dialog where Enter runs the check. The apostrophe is
// dropped while typing, so the 17 keys sent leave 16 characters in the box.
TEST(frmUserValidation, EnterInTheReasonBoxChecksAndAnApostropheThereIsDropped) {
  Department d;
  d.addUsual();
  core::frmUserValidation form(d.app);
  QString reason;
  runModal(form, [&] {
    type(control(form, "txtUserID"), QStringLiteral("2002"));
    type(control(form, "txtAccessCode"), QStringLiteral("carlo"));
    auto* box = control(form, "txtReason");
    type(box, QStringLiteral("patient's request"));
    // Read before Enter, while the showing is still open.
    reason = box->text();
    enter(box);
  });
  EXPECT_EQ(reason, QStringLiteral("patients request"));
  ASSERT_TRUE(form.approved().has_value());
  EXPECT_EQ(form.approved()->userName, QStringLiteral("AQUINO, CARLO "));
}

// In this dialog the OK button closes without checking, just like Close and Escape. Good entries
// are typed first, so a check started by mistake would approve 1002 and fail the test.
TEST(frmUserValidation, ClosingWithoutACheckLeavesNoApprovalFromAnEarlierShowing) {
  const struct {
    const char* way;
    std::function<void(core::frmUserValidation&)> close;
  } ways[] = {
      {"cmdOK", [](core::frmUserValidation& f) { QTest::mouseClick(control<QPushButton>(f, "cmdOK"), Qt::LeftButton); }},
      {"cmdClose", [](core::frmUserValidation& f) { QTest::mouseClick(control<QPushButton>(f, "cmdClose"), Qt::LeftButton); }},
      {"Escape in a box", [](core::frmUserValidation& f) { QTest::keyClick(control(f, "txtAccessCode"), Qt::Key_Escape); }},
      {"Escape on the form", [](core::frmUserValidation& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
  };
  Department d;
  d.addUsual();
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    core::frmUserValidation form(d.app);
    // Without an approval from an earlier showing, an empty result at the end would prove nothing
    // about clearing.
    approveOnce(form);
    runModal(form, [&] {
      type(control(form, "txtUserID"), QStringLiteral("1002"));
      type(control(form, "txtAccessCode"), QStringLiteral("rose-123"));
      w.close(form);
    });
    EXPECT_FALSE(form.approved().has_value());
    // The messages are shared by all four ways and not cleared between them, so none of the
    // showings so far may have given one.
    EXPECT_TRUE(d.messages.shown().empty());
  }
}

TEST(frmTransaction_UserValidation, PostModeIsShortAsksNoReasonAndShowsItsButtons) {
  Department d;
  d.addUsual();
  core::frmTransaction_UserValidation form(d.app);
  // Mode 0, posting, is what a new form starts with; no caller has to set it.
  EXPECT_EQ(form.PostOrCancel(), 0);
  approveOnce(form);
  runModal(form, [&] {
    EXPECT_EQ(approvedID(form), QStringLiteral("none"));  // cleared when it loads
    // A twip is 1/1440 inch, 15 to a pixel at 96 dpi, so 2505 twips make 167 pixels. Cancel mode
    // uses 4155, or 277 pixels, to make room for the reason.
    EXPECT_EQ(form.height(), ui::twipsToPixels(2505));
    EXPECT_FALSE(control<QGroupBox>(form, "fraRemarks")->isVisible());
    // A window of its own with a title bar, and OK and Cancel in sight, not
    // a bare panel whose buttons lie below its edge.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Access Code Entry"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowTitleHint);
    EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint);
    for (const char* name : {"cmdOK", "cmdCancel"}) {
      auto* button = control<QPushButton>(form, name);
      EXPECT_TRUE(button->isVisible()) << name;
      // geometry() is measured from the button's parent, so comparing it with the form's own
      // rectangle holds while the buttons sit directly on the form.
      EXPECT_TRUE(form.rect().contains(button->geometry())) << name;
    }
    auto* user = control(form, "txtUserID");
    // The apostrophe is dropped as it is typed, so the box holds a usable user code before
    // anything is checked.
    type(user, QStringLiteral("10'02"));
    EXPECT_EQ(user->text(), QStringLiteral("1002"));
    type(control(form, "txtAccessCode"), QStringLiteral("rose-123"));
    enter(control(form, "txtAccessCode"));
  });
  ASSERT_TRUE(form.approved().has_value());
  EXPECT_EQ(form.approved()->userID, QStringLiteral("1002"));
  EXPECT_EQ(form.approved()->userName, QStringLiteral("BAUTISTA, ROSALIE DIAZ"));
  EXPECT_EQ(form.approved()->reason, QString());
  EXPECT_TRUE(d.messages.shown().empty());
}

TEST(frmTransaction_UserValidation, CancelModeHandsBackTheReasonOnOneLineAndResetsTheMode) {
  Department d;
  d.addUsual();
  core::frmTransaction_UserValidation form(d.app);
  // The mode has to be set before the showing, since the height and the remarks frame already
  // follow it when the dialog is up.
  form.setPostOrCancel(1);
  runModal(form, [&] {
    EXPECT_EQ(form.height(), ui::twipsToPixels(4155));
    EXPECT_TRUE(control<QGroupBox>(form, "fraRemarks")->isVisible());
    auto* ok = control<QPushButton>(form, "cmdOK");
    for (QWidget* button : {static_cast<QWidget*>(ok), static_cast<QWidget*>(control<QPushButton>(form, "cmdCancel"))})
      EXPECT_TRUE(form.rect().contains(button->geometry())) << button->objectName().toStdString();
    EXPECT_GE(ok->geometry().top(), control<QGroupBox>(form, "fraRemarks")->geometry().bottom()) << "under the reason";
    EXPECT_EQ(control<QPushButton>(form, "Command1")->toolTip(), QStringLiteral("Search CM Remarks"));
    type(control(form, "txtUserID"), QStringLiteral("2002"));
    type(control(form, "txtAccessCode"), QStringLiteral("carlo"));
    auto* remarks = control<QPlainTextEdit>(form, "txtRemarks");
    type(remarks, QStringLiteral("wrong exam"));
    // Enter in the remarks box starts a new line and does not check. Here it is the OK button that
    // runs the check, unlike in frmUserValidation.
    enter(remarks);
    type(remarks, QStringLiteral("ordered by"));
    enter(remarks);
    type(remarks, QStringLiteral("the ward's nurse"));
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  ASSERT_TRUE(form.approved().has_value());
  EXPECT_EQ(form.approved()->userID, QStringLiteral("2002"));
  // The three typed lines are joined with one blank for each break, and the apostrophe in "ward's"
  // is gone.
  EXPECT_EQ(form.approved()->reason, QStringLiteral("wrong exam ordered by the wards nurse"));
  // The mode falls back to posting after the showing, so a caller must set 1 again before each
  // cancellation.
  EXPECT_EQ(form.PostOrCancel(), 0);
}

// One refusal closes this dialog, while frmUserValidation stays open for another try. Whichever
// way it closes, the approval is empty and the mode is back to 0.
TEST(frmTransaction_UserValidation, ARefusalEscapeOrCancelClosesItWithNobodyApproved) {
  Department d;
  d.addUsual();
  {
    core::frmTransaction_UserValidation form(d.app);
    approveOnce(form);
    // Set after approveOnce, because that showing ends by resetting the mode to 0.
    form.setPostOrCancel(1);
    runModal(form, [&] {
      type(control(form, "txtUserID"), QStringLiteral("4101"));
      type(control(form, "txtAccessCode"), QStringLiteral("grace"));
      enter(control(form, "txtAccessCode"));
    });
    EXPECT_EQ(d.messages.prompts(), QStringList{QStringLiteral("Unauthorized user for this department(10-ENDOSCOPY)")});
    EXPECT_EQ(d.messages.last().title, QStringLiteral("Notification"));
    EXPECT_FALSE(form.approved().has_value());
    EXPECT_EQ(form.PostOrCancel(), 0);
  }
  for (const char* where : {"txtUserID", "txtAccessCode", "txtRemarks", "cmdCancel"}) {
    SCOPED_TRACE(where);
    core::frmTransaction_UserValidation form(d.app);
    approveOnce(form);
    // Cancel mode is needed here so that the remarks box is shown and can receive Escape.
    form.setPostOrCancel(1);
    runModal(form, [&] {
      type(control(form, "txtUserID"), QStringLiteral("1002"));
      type(control(form, "txtAccessCode"), QStringLiteral("rose-123"));
      // Looked up as a plain QWidget because the four names belong to different control types. The
      // cast then picks a click for the button and Escape for the boxes.
      QWidget* w = form.findChild<QWidget*>(QString::fromLatin1(where));
      if (auto* cancel = qobject_cast<QPushButton*>(w))
        QTest::mouseClick(cancel, Qt::LeftButton);
      else
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(form.approved().has_value());
    EXPECT_EQ(form.PostOrCancel(), 0);
  }
  // The single message is the refusal in the first block; the four closings after it were silent.
  EXPECT_EQ(d.messages.shown().size(), 1u);
}

TEST(frmTransaction_UserValidation, EnterInTheUserBoxMovesOnWithoutChecking) {
  Department d;
  d.addUsual();
  core::frmTransaction_UserValidation form(d.app);
  bool movedOn = false;
  runModal(form, [&] {
    form.activateWindow();
    // Keyboard focus is reported only in an active window, so hasFocus() below would be false
    // without this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* user = control(form, "txtUserID");
    user->setFocus();
    type(user, QStringLiteral("1002"));
    enter(user);
    movedOn = control(form, "txtAccessCode")->hasFocus();
    EXPECT_TRUE(form.isVisible());
    // Nothing has been checked, so the dialog is still open and needs Escape to end the showing.
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  EXPECT_TRUE(movedOn);
  EXPECT_TRUE(d.messages.shown().empty());
}

// Enter after the user code moves to the access code, so the code typed next
// is hidden in its box and never shown in the user box.
TEST(frmUserValidation, EnterInTheUserBoxMovesToTheHiddenAccessCode) {
  Department d;
  d.addUsual();
  core::frmUserValidation form(d.app);
  QString userBox, codeBox;
  runModal(form, [&] {
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* user = control(form, "txtUserID");
    user->setFocus();
    type(user, QStringLiteral("1002"));
    enter(user);
    // Typed into whichever widget has the focus, not into a named box. If Enter had left the focus
    // behind, the code would land in the user box and the first comparison below would fail.
    type(QApplication::focusWidget(), QStringLiteral("rose-123"));
    userBox = user->text();
    codeBox = control(form, "txtAccessCode")->text();
    enter(QApplication::focusWidget());
  });
  EXPECT_EQ(userBox, QStringLiteral("1002"));
  EXPECT_EQ(codeBox, QStringLiteral("rose-123"));
  EXPECT_EQ(approvedID(form), QStringLiteral("1002"));
}
