// The rights editor and the supervisor password prompt, driven as a
// supervisor would in a real (offscreen) window.
#include "core/forms/frmaccess.h"
#include "core/forms/frmuserrights.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "support/testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include "support/screendriving.h"

using testsupport::TestDb;

namespace {

using testsupport::child;

// A department with a rights catalogue, three users with rights, and a
// supervisor logged in.
struct Editor {
  // Declared before app, as is messages: members are destroyed in reverse order, so app goes
  // first, while the message recorder its ui points to and the database behind its connection
  // still exist.
  TestDb db;
  vb::ScriptedMessages messages;
  core::AppState app;

  // The rows go in before ShowMain(), because the log-in at the end needs SUPER's account to be
  // there already.
  Editor() {
    db.addSettings(QStringLiteral("SIMC"));
    db.addUser(QStringLiteral("SUPER"), QStringLiteral("9001"), QStringLiteral("VILLANUEVA, RAMON"), QStringLiteral("pw"), true);
    db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("pw"));
    db.addUser(QStringLiteral("NURSE"), QStringLiteral("1002"), QStringLiteral("BAUTISTA, ROSE"), QStringLiteral("pw"));
    // 7 and 17, and 1 and 13, share digits on purpose. Code that looked for a right as a piece of
    // the stored text would tick 7 for a user who only has 17.
    for (const char* id : {"1", "2", "7", "13", "17"})
      db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoUserSettings (ItemID, Description, Status) VALUES (?, ?, 'A')"),
              {QString::fromLatin1(id), QString(QStringLiteral("Right number ") + QString::fromLatin1(id))});
    // 9001 is in the department but gets no rights row below, so it stands for a user whose rights
    // were never saved. These three rows are also why a search with an empty box lists three
    // users.
    for (const char* code : {"1001", "1002", "9001"})
      db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoDeptUsers (EmployeeCode, RevenueID, Position) VALUES (?, 'EY', 'STAFF')"),
              {QString::fromLatin1(code)});
    // The two users have no right in common: 1001 has 17 but not 7, and 1002 has 7 but not 17. A
    // tick left over from the other user therefore shows at once.
    db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoUserRights (EmployeeID, EmployeeRights) VALUES ('1001', '|1|2|13|17')"));
    db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoUserRights (EmployeeID, EmployeeRights) VALUES ('1002', '|7')"));
    // The supervisor prompt's test is granted with the addSettings() text above followed directly
    // by the value stored here, so the three places have to change together.
    db.conn().call(QStringLiteral("PATIENT_DATA..sp_Set_OPDPassword"), {QStringLiteral("Key"), 1000});

    app.ui = &messages;
    app.DeptRevenueID = QStringLiteral("EY");
    // The log-in callback answers with SUPER's credentials at every call, so no dialog waits for
    // input. SUPER's employee code, 9001, is the one the save test later expects in the log.
    app.CurrentUser = std::make_unique<Halvex_User::clsCurrentUser>(
        db.info(), [](const QString&, const QString&, const QString&) -> std::optional<Halvex_User::Credentials> {
          return Halvex_User::Credentials{QStringLiteral("SUPER"), QStringLiteral("pw")};
        });
    app.CurrentUser->ShowMain();
    // Read after ShowMain(), since it is the log-in that makes the connection.
    app.conEndo = app.CurrentUser->SQLConnection();
  }
};

// A tick is the item's selection, not a check state. The numbers come back in list order with the
// label cut off, so "Right number 13" gives "13".
QStringList ticked(QWidget* form) {
  QStringList out;
  auto* list = child<QListWidget>(form, "lstRights");
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) out << list->item(i)->text().remove(QStringLiteral("Right number "));
  return out;
}

// Sets every item, so whatever is not named gets unticked. The order of the argument has no
// effect, and a number that is not in the list is passed over silently.
void tick(QWidget* form, const QStringList& rights) {
  auto* list = child<QListWidget>(form, "lstRights");
  for (int i = 0; i < list->count(); ++i)
    list->item(i)->setSelected(rights.contains(list->item(i)->text().remove(QStringLiteral("Right number "))));
}

// Searches for the code and picks the user, by double-click or by Enter.
void pick(QWidget* form, const QString& code, bool byEnter = false) {
  auto* box = child<QLineEdit>(form, "txtEmployeeID");
  box->setFocus();
  // The typed keys must replace the old text: after a pick of 1001, typing 1002 without this would
  // search for "10011002".
  box->selectAll();
  QTest::keyClicks(box, code);
  QTest::keyClick(box, Qt::Key_Return);
  QCoreApplication::processEvents();  // lay out the list that just appeared
  auto* grid = child<ui::ListGrid>(form, "grdUsers");
  // A failed ASSERT leaves only pick(), not the test that called it. That test runs on, and its
  // own checks then fail as well.
  ASSERT_GE(grid->rowCount(), 1);
  ASSERT_EQ(ui::cellText(grid, 0, 1), code);
  if (byEnter) {
    grid->setCurrentCell(0, 1);
    QTest::keyClick(grid, Qt::Key_Return);
  } else {
    const QRect cell = grid->visualRect(grid->model().index(0, 2));
    // The plain click comes first, as from a real mouse, so the row has been clicked before the
    // double-click arrives.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }
}

QString savedText(TestDb& db, const char* code) {
  const auto r = db.conn().first(QStringLiteral("SELECT EmployeeRights FROM CLINICAL_AREA..tbEndoUserRights WHERE EmployeeID = ?"),
                                 {QString::fromLatin1(code)});
  return r ? r->text(QStringLiteral("EmployeeRights")) : QStringLiteral("<none>");
}

}  // namespace

TEST(UserRightsEditor, StartsWithNoUserPickedAndTheOfferedRights) {
  Editor e;
  core::frmUserRights form(e.app);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("User Rights"));
  EXPECT_FALSE(child<QGroupBox>(&form, "Frame2")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(&form, "cmdSave")->isEnabled());
  EXPECT_EQ(child<QListWidget>(&form, "lstRights")->count(), 5);
  // Position 3 holds 13 only if the list is in number order: 1, 2, 7, 13, 17. Sorted as text it
  // would be 1, 13, 17, 2, 7, with 2 in this place.
  EXPECT_EQ(child<QListWidget>(&form, "lstRights")->item(3)->text(), QStringLiteral("Right number 13"));
}

TEST(UserRightsEditor, LoadingTwoUsersInARowShowsOnlyEachUsersOwnRights) {
  Editor e;
  core::frmUserRights form(e.app);
  form.show();
  pick(&form, QStringLiteral("1001"));
  EXPECT_EQ(child<QLineEdit>(&form, "txtEmployee")->text(), QStringLiteral("SANTOS, MARIA"));
  EXPECT_EQ(ticked(&form), (QStringList{"1", "2", "13", "17"}));
  EXPECT_TRUE(child<QPushButton>(&form, "cmdSave")->isEnabled());

  pick(&form, QStringLiteral("1002"), true);
  EXPECT_EQ(child<QLineEdit>(&form, "txtEmployeeID")->text(), QStringLiteral("1002"));
  EXPECT_EQ(child<QLineEdit>(&form, "txtEmployee")->text(), QStringLiteral("BAUTISTA, ROSE"));
  EXPECT_EQ(ticked(&form), QStringList{"7"});  // not 17, and nothing of 1001's

  // A user without a rights row shows nothing ticked, even after "Select All".
  child<QCheckBox>(&form, "chkSelectAll")->click();
  // Makes sure all five really are ticked, or the empty list expected after the next pick would
  // prove nothing.
  EXPECT_EQ(ticked(&form).size(), 5);
  pick(&form, QStringLiteral("9001"));
  EXPECT_TRUE(ticked(&form).isEmpty());
  EXPECT_FALSE(child<QCheckBox>(&form, "chkSelectAll")->isChecked());

  // Saving now gives 9001 nothing, and 1002 keeps its own rights.
  child<QPushButton>(&form, "cmdSave")->click();
  EXPECT_EQ(savedText(e.db, "9001"), QString());
  EXPECT_EQ(savedText(e.db, "1002"), QStringLiteral("|7"));
}

TEST(UserRightsEditor, PickingAnotherRowOfTheSameListDoesNotCarryTicksOver) {
  Editor e;
  core::frmUserRights form(e.app);
  form.show();
  // Enter in the empty box lists the whole department, ordered by name: BAUTISTA (1002), SANTOS
  // (1001), VILLANUEVA (9001).
  QTest::keyClick(child<QLineEdit>(&form, "txtEmployeeID"), Qt::Key_Return);
  auto* grid = child<ui::ListGrid>(&form, "grdUsers");
  ASSERT_EQ(grid->rowCount(), 3);
  ASSERT_EQ(ui::cellText(grid, 0, 1), QStringLiteral("1002"));  // by name
  ASSERT_EQ(ui::cellText(grid, 1, 1), QStringLiteral("1001"));
  grid->setCurrentCell(1, 1);
  // Calls the handler directly, so the user comes from the grid's current cell. No new search runs
  // between the two picks that could have cleared the ticks instead.
  form.grdUsers_DblClick();
  EXPECT_EQ(ticked(&form), (QStringList{"1", "2", "13", "17"}));
  grid->setCurrentCell(0, 1);
  form.grdUsers_DblClick();
  EXPECT_EQ(form.pickedUser(), QStringLiteral("1002"));
  EXPECT_EQ(ticked(&form), QStringList{"7"});
}

TEST(UserRightsEditor, SavesTheTickedRightsInListOrderAndStartsOver) {
  Editor e;
  core::frmUserRights form(e.app);
  form.show();
  pick(&form, QStringLiteral("1002"));
  // Named out of order and without 7, the right 1002 had. The saved "|1|2|13" shows that the text
  // follows the list and replaces the old rights instead of adding to them.
  tick(&form, {"13", "1", "2"});
  child<QPushButton>(&form, "cmdSave")->click();
  EXPECT_EQ(savedText(e.db, "1002"), QStringLiteral("|1|2|13"));
  ASSERT_EQ(e.messages.shown().size(), 1u);
  EXPECT_EQ(e.messages.last().prompt, QStringLiteral("User Rights Updated"));
  EXPECT_EQ(e.messages.last().style, vb::vbInformation);
  EXPECT_EQ(e.messages.last().title, QStringLiteral("Message"));
  const auto log = e.db.conn().first(QStringLiteral("SELECT EmployeeCode, Action FROM BUILD_FILE..tbLogUserUpdate"));
  ASSERT_TRUE(log);
  // The log row carries the code of the supervisor who saved, 9001; the edited user, 1002, appears
  // only in the action text.
  EXPECT_EQ(log->text(QStringLiteral("EmployeeCode")), QStringLiteral("9001"));
  EXPECT_EQ(log->text(QStringLiteral("Action")), QStringLiteral("SAVE/EDIT USER RIGHTS; EmployeeCode:1002"));

  // After a save: no user, nothing ticked, nothing to save.
  EXPECT_TRUE(child<QLineEdit>(&form, "txtEmployeeID")->text().isEmpty());
  EXPECT_TRUE(child<QLineEdit>(&form, "txtEmployee")->text().isEmpty());
  EXPECT_TRUE(ticked(&form).isEmpty());
  EXPECT_FALSE(child<QPushButton>(&form, "cmdSave")->isEnabled());

  // Loaded back, exactly those three.
  pick(&form, QStringLiteral("1002"));
  EXPECT_EQ(ticked(&form), (QStringList{"1", "2", "13"}));
}

TEST(UserRightsEditor, TypingAnotherCodeAfterAPickCannotSaveTheTicksUnderIt) {
  Editor e;
  core::frmUserRights form(e.app);
  form.show();
  pick(&form, QStringLiteral("1001"));
  auto* box = child<QLineEdit>(&form, "txtEmployeeID");
  box->selectAll();
  // Changing the code after a pick undoes the pick: the ticks go and saving is switched off,
  // although 1002 is a real user.
  QTest::keyClicks(box, QStringLiteral("1002"));
  EXPECT_FALSE(child<QPushButton>(&form, "cmdSave")->isEnabled());
  EXPECT_FALSE(child<QGroupBox>(&form, "Frame2")->isEnabled());
  EXPECT_TRUE(ticked(&form).isEmpty());
  // The disabled button would swallow a click, so the handler is called directly to show that it
  // refuses by itself when no user is picked.
  form.cmdSave_Click();
  EXPECT_EQ(savedText(e.db, "1002"), QStringLiteral("|7"));
  EXPECT_TRUE(e.messages.shown().empty());
}

TEST(UserRightsEditor, ASearchWithoutResultKeepsTheListAndSaysNothing) {
  Editor e;
  core::frmUserRights form(e.app);
  form.show();
  auto* box = child<QLineEdit>(&form, "txtEmployeeID");
  QTest::keyClick(box, Qt::Key_Return);  // all the department's users
  auto* grid = child<ui::ListGrid>(&form, "grdUsers");
  EXPECT_EQ(grid->rowCount(), 3);
  // None of these texts matches a user, so the three rows from the full listing must stay.
  // setText() puts each one in whole, without passing through the key handling.
  for (const QString& text : {QStringLiteral("1001' OR '1'='1"), QString(200, QLatin1Char('9')), QStringLiteral("NOBODY")}) {
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(grid->rowCount(), 3);
  }
  EXPECT_TRUE(e.messages.shown().empty());
  EXPECT_FALSE(child<QPushButton>(&form, "cmdSave")->isEnabled());
}

TEST(UserRightsEditor, F12LeadsToTheProgramAccessSettingsAndClosesTheEditor) {
  Editor e;
  core::frmUserRights form(e.app);
  QString opened;
  // Queued before exec(), so the key press arrives once the dialog's own event loop is running.
  QTimer::singleShot(0, [&] { QTest::keyClick(child<QLineEdit>(&form, "txtEmployeeID"), Qt::Key_F12); });
  auto* poll = new QTimer(&form);
  // Looks every 10 ms for the settings dialog, notes its title and closes it. Without the reject()
  // that modal dialog would stay open and the test would wait on it.
  QObject::connect(poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->objectName() == QLatin1String("frmProgSettings")) {
      opened = modal->windowTitle();
      // The editor has to be hidden while the settings are open, not only after they close.
      EXPECT_FALSE(form.isVisible());
      static_cast<QDialog*>(modal)->reject();
    }
  });
  poll->start(10);
  // Ends exec() after five seconds if F12 did nothing. The title then stays empty and the check
  // below fails instead of the test hanging.
  QTimer::singleShot(5000, &form, [&] { form.reject(); });
  form.exec();
  EXPECT_EQ(opened, QStringLiteral("RADIOLOGY: Access Settings"));
  EXPECT_FALSE(form.isVisible());
}

TEST(SupervisorPrompt, EnterWithTheRightPasswordGrantsAndAnythingElseRefuses) {
  Editor e;
  core::frmAccess prompt(e.app);
  const auto attempt = [&](const QString& typed, bool pressEnter) {
    // Typing is queued because exec() blocks until the prompt closes; the keys are sent from
    // inside its event loop.
    QTimer::singleShot(0, &prompt, [&, typed, pressEnter] {
      auto* box = child<QLineEdit>(&prompt, "txtPassword");
      QTest::keyClicks(box, typed);
      if (pressEnter)
        QTest::keyClick(box, Qt::Key_Return);
      else
        prompt.reject();  // closed without Enter
    });
    QTimer::singleShot(5000, &prompt, [&] { prompt.reject(); });
    prompt.exec();
    EXPECT_FALSE(prompt.isVisible());
    // Read after exec() has returned, so it is the answer of this showing. The same prompt object
    // serves all attempts, which lets a stale answer show up.
    return prompt.CanAccess();
  };
  EXPECT_TRUE(attempt(QStringLiteral("SIMCKey"), true));
  // The box must be empty again, since the next attempt types into it without clearing it first.
  EXPECT_TRUE(child<QLineEdit>(&prompt, "txtPassword")->text().isEmpty());
  EXPECT_FALSE(attempt(QStringLiteral("SIMCKey"), false));  // an earlier success does not carry over
  EXPECT_FALSE(attempt(QStringLiteral("simckey"), true));   // case counts
  // The right text with extra characters behind it is refused: the whole entry has to match, not
  // just its start.
  EXPECT_FALSE(attempt(QStringLiteral("SIMCKey'--"), true));
  EXPECT_EQ(child<QLineEdit>(&prompt, "txtPassword")->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(e.messages.shown().empty());  // refusals are the caller's to show
}
