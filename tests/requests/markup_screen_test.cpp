// The markup settings editor as the user meets it, offscreen, and its place
// in the main window's menu bar.
#include "markupfixture.h"
#include "screendriver.h"
#include "core/forms/frmmainmenu.h"
#include "requests/forms/communicationscreens.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using testsupport::TestDb;

using namespace screendriver;

namespace {

// Sends a real left press and release to the named button instead of calling its slot, so a
// disabled button does not react and the expectations after the click show it.
void click(QWidget* w, const char* name) { QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton); }

// Reads one column from the top row down, so comparing the result checks the rows' number and
// order as well as their texts. In the markup list column 1 is the code, 2 the value and 3 the
// description.
QStringList column(ui::ListGrid* grid, int c) {
  QStringList out;
  for (int r = 0; r < grid->rowCount(); ++r) out << ui::cellText(grid, r, c);
  return out;
}

// The state one test works on: database, scripted answers, application state and the registered
// screens. app holds pointers to messages and to db's connection, so both are declared before it
// and outlive it when the members are destroyed in reverse order.
struct Editor {
  TestDb db;
  vb::ScriptedMessages messages;
  core::AppState app;
  core::MainMenuScreens screens;
  // With withMarkups false no markups are added, which gives a list without a row to show or edit.
  explicit Editor(bool withMarkups = true) {
    app.ui = &messages;
    app.conEndo = &db.conn();
    if (withMarkups) {
      markuptest::addThreeMarkups(db);
    }
    // Registers the markup screen in screens. It has to come before open(), which calls the
    // frmMarkupSettings entry.
    requests::forms::addPackageAndCommunicationScreens(app, screens, {}, {});
  }
  // Opens the screen and runs step on it. The step is handed over first because the modal call
  // does not return until the dialog closes; the steps here therefore end by clicking cmdExit.
  void open(std::function<void(QWidget*)> step) {
    onModal(QStringLiteral("frmMarkupSettings"), std::move(step));
    screens.frmMarkupSettings(app, nullptr);
  }
  // Reads the rows straight from the table, so a test can tell what was saved from what the screen
  // shows. Ordered by MarkupID, so front() is markup 1. Values come back with four decimals: the
  // 10 of the list is 10.0000 here.
  QStringList stored() {
    QStringList out;
    for (const sql::Record& r : db.conn().query(QStringLiteral("SELECT MarkupID, Markup, Description, Status, Operation"
                                                               " FROM CLINICAL_AREA..tbEndoMarkupsettings ORDER BY MarkupID")))
      out << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(r.text(QStringLiteral("MarkupID")), r.money(QStringLiteral("Markup")).toString(),
                      r.text(QStringLiteral("Description")), r.text(QStringLiteral("Status")), r.text(QStringLiteral("Operation")));
    return out;
  }
};

// Takes txtMarkup as the measure of whether an entry is open and checks that the other controls
// agree with it: the entry fields go with it, while Add, Edit and the list go against it. A call
// is thus a check of the whole state as well as a question, and a mismatch fails the test while
// the answer is still returned.
bool entryOpen(QWidget* w) {
  const bool open = child<QLineEdit>(w, "txtMarkup")->isEnabled();
  EXPECT_EQ(child<QLineEdit>(w, "txtDesc")->isEnabled(), open);
  EXPECT_EQ(child<QCheckBox>(w, "chkActive")->isEnabled(), open);
  EXPECT_EQ(child<QRadioButton>(w, "optMarkup_0")->isEnabled(), open);
  EXPECT_EQ(child<QRadioButton>(w, "optMarkup_1")->isEnabled(), open);
  EXPECT_EQ(child<QPushButton>(w, "cmdAdd")->isEnabled(), !open);
  EXPECT_EQ(child<QPushButton>(w, "cmdEdit")->isEnabled(), !open);
  // With the list disabled during an entry, a click on another row cannot replace what is being
  // typed.
  EXPECT_EQ(child<ui::ListGrid>(w, "grdListing")->isEnabled(), !open);
  EXPECT_TRUE(child<QPushButton>(w, "cmdSave")->isEnabled()) << "Save is open in every state";
  return open;
}

}  // namespace

TEST(MarkupScreen, OpensIdleWithTheListAndShowsTheMarkupClicked) {
  Editor e;
  e.open([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Mark up settings");
    EXPECT_FALSE(entryOpen(w));
    EXPECT_TRUE(child<QLineEdit>(w, "txtCode")->isReadOnly());
    auto* list = child<ui::ListGrid>(w, "grdListing");
    EXPECT_EQ(column(list, 1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(list, 2), (QStringList{"10", "12.5", "20"}));
    EXPECT_EQ(testsupport::captionOf(list, 1), "MarkupID");
    EXPECT_EQ(testsupport::captionOf(list, 3), "Description");
    for (const char* b : {"cmdAdd", "cmdEdit", "cmdSave", "cmdExit"}) EXPECT_TRUE(child<QPushButton>(w, b)->isEnabled()) << b;

    // Rows count from 0, so row 1 is markup 2, the inactive one with the operation "+". That is
    // why chkActive is off and optMarkup_1 is chosen below; optMarkup_0 stands for "*".
    clickCell(list, 1, 3);
    EXPECT_EQ(child<QLineEdit>(w, "txtCode")->text(), "2");
    EXPECT_EQ(child<QLineEdit>(w, "txtMarkup")->text(), "12.5");
    EXPECT_EQ(child<QLineEdit>(w, "txtDesc")->text(), "SENIOR SURCHARGE");
    EXPECT_FALSE(child<QCheckBox>(w, "chkActive")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "optMarkup_1")->isChecked());
    EXPECT_FALSE(entryOpen(w)) << "a click only shows the markup";
    click(w, "cmdExit");
  });
  EXPECT_TRUE(e.messages.shown().empty());
}

// The markup shown is the highlighted row's however the row moved: keys,
// a click, a search that lays out a new list under a markup on show.
TEST(MarkupScreen, TheMarkupShownFollowsTheHighlightedRow) {
  Editor e;
  e.open([&](QWidget* w) {
    auto* list = child<ui::ListGrid>(w, "grdListing");
    clickCell(list, 0, 3);
    EXPECT_EQ(child<QLineEdit>(w, "txtCode")->text(), "1");
    list->setFocus();
    // The moves run on from one another, starting at markup 1: Down to 2, Down to 3, Home to 1,
    // End to 3, Up to 2. Changing their order changes the expected codes.
    const struct {
      Qt::Key key;
      const char *code, *markup, *description;
    } moves[] = {{Qt::Key_Down, "2", "12.5", "SENIOR SURCHARGE"},
                 {Qt::Key_Down, "3", "20", "STAT SENIOR"},
                 {Qt::Key_Home, "1", "10", "HOLIDAY"},
                 {Qt::Key_End, "3", "20", "STAT SENIOR"},
                 {Qt::Key_Up, "2", "12.5", "SENIOR SURCHARGE"}};
    for (const auto& m : moves) {
      SCOPED_TRACE(m.code);
      QTest::keyClick(list, m.key);
      EXPECT_EQ(child<QLineEdit>(w, "txtCode")->text(), m.code);
      EXPECT_EQ(child<QLineEdit>(w, "txtMarkup")->text(), m.markup);
      EXPECT_EQ(child<QLineEdit>(w, "txtDesc")->text(), m.description);
    }
    EXPECT_FALSE(entryOpen(w)) << "a move only shows the markup";
    // Markup 1 is put back on show so that the search has something to replace: "stat" finds
    // markup 3 alone, and a screen that kept the old fields would still say 1.
    clickCell(list, 0, 3);
    auto* search = child<QLineEdit>(w, "txtSearch");
    QTest::keyClicks(search, "stat");
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(column(list, 1), QStringList{"3"});
    EXPECT_EQ(child<QLineEdit>(w, "txtCode")->text(), "3") << "the markup of the list's highlighted row";
    click(w, "cmdExit");
  });
  EXPECT_TRUE(e.messages.shown().empty());
}

TEST(MarkupScreen, EditSavesTheChangedMarkupUnderItsOwnCode) {
  Editor e;
  e.open([&](QWidget* w) {
    clickCell(child<ui::ListGrid>(w, "grdListing"), 0, 3);
    click(w, "cmdEdit");
    EXPECT_TRUE(entryOpen(w));
    EXPECT_EQ(child<QLineEdit>(w, "txtCode")->text(), "1");
    auto* markup = child<QLineEdit>(w, "txtMarkup");
    markup->clear();
    // Of the six keys the "a" and the "x" are dropped, which leaves 15.5. Backspace must still get
    // through the filter: it leaves "15.", and the 75 typed next makes 15.75.
    QTest::keyClicks(markup, "1a5.x5");
    EXPECT_EQ(markup->text(), "15.5") << "letters are discarded";
    QTest::keyClick(markup, Qt::Key_Backspace);
    EXPECT_EQ(markup->text(), "15.");
    QTest::keyClicks(markup, "75");
    auto* desc = child<QLineEdit>(w, "txtDesc");
    desc->clear();
    // The apostrophe has to reach the table unharmed, so the stored row is compared with it at the
    // end.
    QTest::keyClicks(desc, "holiday's rate");
    EXPECT_EQ(desc->text(), "HOLIDAY'S RATE");
    QTest::mouseClick(child<QCheckBox>(w, "chkActive"), Qt::LeftButton);  // active -> inactive
    child<QRadioButton>(w, "optMarkup_1")->setChecked(true);

    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    e.messages.answer(vb::vbNo);
    click(w, "cmdSave");
    EXPECT_TRUE(entryOpen(w)) << "No leaves the entry open";
    // After No the table still holds the old value, 10, although the screen shows 15.75.
    EXPECT_EQ(e.stored().front(), "1|10.0000|HOLIDAY|A|*");

    e.messages.answer(vb::vbYes);
    click(w, "cmdSave");
    EXPECT_EQ(e.messages.last().prompt, "Data Successfully Saved.");
    EXPECT_EQ(e.messages.last().title, "Message Alert!");
    EXPECT_EQ(e.messages.last().style, vb::vbInformation);
    EXPECT_FALSE(entryOpen(w));
    EXPECT_EQ(child<QLineEdit>(w, "txtCode")->text(), "");
    EXPECT_EQ(child<QLineEdit>(w, "txtDesc")->text(), "");
    // A save leaves neither operation chosen, so an Add straight after it starts without one.
    EXPECT_FALSE(child<QRadioButton>(w, "optMarkup_0")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "optMarkup_1")->isChecked());
    // The list shows the new description without the screen being opened again.
    EXPECT_EQ(column(child<ui::ListGrid>(w, "grdListing"), 3).front(), "HOLIDAY'S RATE");
    click(w, "cmdExit");
  });
  EXPECT_EQ(e.stored().front(), "1|15.7500|HOLIDAY'S RATE|I|+");
  const auto& shown = e.messages.shown();
  // Stops the test here if nothing was said, since front() on an empty list is undefined.
  ASSERT_GE(shown.size(), 1u);
  EXPECT_EQ(shown.front().prompt, "Are you sure you want to save this entry?");
  EXPECT_EQ(shown.front().style, vb::vbYesNo | vb::vbQuestion);
  EXPECT_EQ(shown.front().title, "Message");
}

TEST(MarkupScreen, AddKeepsTheLastMarkupsValueAndRefusesAMarkupWithoutAnOperationOrValue) {
  Editor e;
  e.open([&](QWidget* w) {
    clickCell(child<ui::ListGrid>(w, "grdListing"), 2, 3);  // 20, active, "*"
    // Add takes over the value, the active mark and the operation of the markup on show, here 20,
    // active and "*". The description is emptied and the code reads NEW until the save gives the
    // markup its number.
    click(w, "cmdAdd");
    EXPECT_TRUE(entryOpen(w));
    EXPECT_EQ(child<QLineEdit>(w, "txtCode")->text(), "NEW");
    EXPECT_EQ(child<QLineEdit>(w, "txtDesc")->text(), "");
    EXPECT_EQ(child<QLineEdit>(w, "txtMarkup")->text(), "20");
    EXPECT_TRUE(child<QCheckBox>(w, "chkActive")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "optMarkup_0")->isChecked());
    QTest::keyClicks(child<QLineEdit>(w, "txtDesc"), "night shift");
    e.messages.answer(vb::vbYes);
    click(w, "cmdSave");
    EXPECT_EQ(e.messages.last().prompt, "Data Successfully Saved.");

    // A new markup with no value and no operation (the save cleared both).
    click(w, "cmdAdd");
    QTest::keyClicks(child<QLineEdit>(w, "txtDesc"), "o'clock fee");
    e.messages.answer(vb::vbYes);
    click(w, "cmdSave");
    // Value and operation are both missing, and the value is asked for first. Once 7 is typed, the
    // next save gets as far as the operation.
    EXPECT_EQ(e.messages.last().prompt, "Please enter the mark up value.");
    EXPECT_EQ(e.messages.last().style, vb::vbExclamation);
    EXPECT_TRUE(entryOpen(w)) << "the entry stays for the correction";
    QTest::keyClicks(child<QLineEdit>(w, "txtMarkup"), "7");
    e.messages.answer(vb::vbYes);
    click(w, "cmdSave");
    EXPECT_TRUE(e.messages.last().prompt.startsWith("Please choose the operation of the mark up"));
    // The two refused saves added nothing: markup 4 is the night shift saved before them.
    EXPECT_EQ(column(child<ui::ListGrid>(w, "grdListing"), 1), (QStringList{"1", "2", "3", "4"}));
    // A percentage of -100 would make every price nothing.
    child<QRadioButton>(w, "optMarkup_0")->setChecked(true);
    // setText puts the value in without keystrokes, so the key filter plays no part and the save
    // itself has to refuse it. By percentage, 4,500 less 100% of 4,500 is 0.
    child<QLineEdit>(w, "txtMarkup")->setText(QStringLiteral("-100"));
    e.messages.answer(vb::vbYes);
    click(w, "cmdSave");
    EXPECT_EQ(e.messages.last().prompt, "A mark up of * -100 would make a price zero or negative.");
    child<QRadioButton>(w, "optMarkup_1")->setChecked(true);
    child<QLineEdit>(w, "txtMarkup")->setText(QStringLiteral("7"));
    e.messages.answer(vb::vbYes);
    click(w, "cmdSave");
    EXPECT_EQ(e.messages.last().prompt, "Data Successfully Saved.");
    EXPECT_EQ(column(child<ui::ListGrid>(w, "grdListing"), 1), (QStringList{"1", "2", "3", "4", "5"}));
    click(w, "cmdExit");
  });
  const QStringList rows = e.stored();
  // Must hold before rows[3] and rows[4] are read.
  ASSERT_EQ(rows.size(), 5);
  // The 20, the active mark and the "*" were never entered for this markup; they came from markup
  // 3 through Add.
  EXPECT_EQ(rows[3], "4|20.0000|NIGHT SHIFT|A|*");
  EXPECT_EQ(rows[4], "5|7.0000|O'CLOCK FEE|A|+");
}

TEST(MarkupScreen, RefusesABlankDescriptionAndEditWithoutACode) {
  {
    Editor e;
    e.open([&](QWidget* w) {
      e.messages.answer(vb::vbYes);
      click(w, "cmdSave");  // idle, nothing shown
      EXPECT_EQ(e.messages.last().prompt, "Can't save blank description");
      EXPECT_EQ(e.messages.last().style, vb::vbExclamation);
      EXPECT_EQ(e.messages.last().title, "Message");
      click(w, "cmdExit");
    });
    // The refused save left the three markups as the only rows.
    EXPECT_EQ(e.stored().size(), 3);
  }
  // No markups this time, so no row can supply a code and Edit has nothing to open.
  Editor e(false);
  e.open([&](QWidget* w) {
    click(w, "cmdEdit");
    EXPECT_EQ(e.messages.last().prompt, "Sorry no code to edit.");
    EXPECT_EQ(e.messages.last().title, vb::kApplicationTitle);
    EXPECT_FALSE(entryOpen(w));
    click(w, "cmdExit");
  });
}

TEST(MarkupScreen, SavingWhileIdleAfterAClickUpdatesThatMarkupWithTheValuesShown) {
  Editor e;
  e.open([&](QWidget* w) {
    clickCell(child<ui::ListGrid>(w, "grdListing"), 1, 3);
    // Another workstation changes the markup after it was shown here.
    e.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMarkupsettings SET Markup = 99, Operation = '*' WHERE MarkupID = 2"));
    e.messages.answer(vb::vbYes);
    // Saved without Edit: the code left on show by the click decides which row is written.
    click(w, "cmdSave");
    EXPECT_EQ(e.messages.last().prompt, "Data Successfully Saved.");
    click(w, "cmdExit");
  });
  // The save writes the values on show, not just changed ones: 12.5 and "+" replace the 99 and "*"
  // stored in the meantime. Markups 1 and 3 are as they were.
  EXPECT_EQ(e.stored(), (QStringList{"1|10.0000|HOLIDAY|A|*", "2|12.5000|SENIOR SURCHARGE|I|+", "3|20.0000|STAT SENIOR|A|*"}));
}

TEST(MarkupScreen, SearchShowsTheMarkupsFoundAndKeepsTheListWhenNothingIs) {
  Editor e;
  e.open([&](QWidget* w) {
    auto* search = child<QLineEdit>(w, "txtSearch");
    auto* list = child<ui::ListGrid>(w, "grdListing");
    QTest::keyClicks(search, "senior");
    EXPECT_EQ(search->text(), "SENIOR");
    // Return in the field and the search button are two ways to the same search; the second search
    // below uses the button.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(column(list, 1), (QStringList{"2", "3"}));
    search->clear();
    QTest::keyClicks(search, "zzz");
    QTest::mouseClick(child<QToolButton>(w, "tlbbtnSearch"), Qt::LeftButton);
    // "ZZZ" matches nothing, so the two rows of the earlier search stay, and the check after the
    // screen closes shows that no message was given either.
    EXPECT_EQ(column(list, 1), (QStringList{"2", "3"}));
    click(w, "cmdExit");
  });
  EXPECT_TRUE(e.messages.shown().empty());
}

TEST(MarkupScreen, EveryOpeningStartsFromTheDesignState) {
  Editor e;
  e.open([&](QWidget* w) { click(w, "cmdExit"); });
  // The second opening uses the same app and screens as the first, so anything the first left
  // behind would show here.
  e.open([&](QWidget* w) {
    EXPECT_TRUE(child<QPushButton>(w, "cmdSave")->isEnabled());
    click(w, "cmdExit");
  });
}

TEST(MarkupScreen, TheMainWindowOffersItUnderOthersWithoutARightsCheck) {
  TestDb db;
  db.addSettings();
  db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("pw"));
  vb::ScriptedMessages messages;
  core::AppState app;
  app.ui = &messages;
  // Shared through a pointer so that copies of the callback use one flag. The first request gets
  // the credentials and later ones get nothing, so a refused login is not answered with the same
  // credentials again.
  auto once = std::make_shared<bool>(false);
  app.CurrentUser = std::make_unique<Halvex_User::clsCurrentUser>(
      db.info(), [once](const QString&, const QString&, const QString&) -> std::optional<Halvex_User::Credentials> {
        if (std::exchange(*once, true)) return std::nullopt;
        return Halvex_User::Credentials{QStringLiteral("ENDO"), QStringLiteral("pw")};
      });
  // The login comes first; the connection the screens work on is taken from the logged-in user
  // afterwards.
  app.CurrentUser->ShowMain();
  app.conEndo = app.CurrentUser->SQLConnection();
  {
    // Without registered screens the menu item exists but is disabled. The block destroys this
    // window before the second one is built.
    core::frmMainMenu w(app, core::MainMenuScreens{});
    auto* item = w.findChild<QAction*>(QStringLiteral("mnuMarkup"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Mark-up Settings");
    EXPECT_FALSE(item->isEnabled());
  }
  core::MainMenuScreens screens;
  // Rights are refused whatever is asked, so an item that is enabled and opens its screen cannot
  // have depended on them.
  screens.WithRights = [](const QString&) { return false; };
  requests::forms::addPackageAndCommunicationScreens(app, screens, {}, {});
  core::frmMainMenu w(app, screens);
  const QList<QAction*> others = w.findChild<QMenu*>(QStringLiteral("mnuExit"))->actions();
  // Guards the two index reads below, which also fix the order: the markup settings stand before
  // the user rights.
  ASSERT_GE(others.size(), 2);
  EXPECT_EQ(others[0]->objectName(), "mnuMarkup");
  EXPECT_EQ(others[1]->objectName(), "mnuUserRights");
  EXPECT_TRUE(others[0]->isEnabled());
  bool opened = false;
  // Set up before trigger(), which opens the dialog. The flag is needed because a step that never
  // ran would otherwise pass unnoticed.
  onModal(QStringLiteral("frmMarkupSettings"), [&](QWidget* d) {
    opened = true;
    click(d, "cmdExit");
  });
  others[0]->trigger();
  EXPECT_TRUE(opened);
  EXPECT_FALSE(messages.prompts().contains(QStringLiteral("Access denied")));
}
