// The side menu: where its buttons go, what each item needs and opens, and
// the quit question.
#include "core/sidemenu.h"
#include "mainwindow_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using core::SideMenu;
using mainwindowtest::Screens;
using mainwindowtest::Session;

namespace {

// The button is found by object name, and findChild gives null when no child has that name.
// Callers use the pointer unchecked, so i must be 0 to 5, the range visibleCaptions walks.
QToolButton* item(QWidget* w, int i) { return w->findChild<QToolButton*>(QStringLiteral("fltSubMenu_%1").arg(i)); }
QLabel* caption(QWidget* w, int i) { return w->findChild<QLabel*>(QStringLiteral("lblSubMenus_%1").arg(i)); }
QPushButton* group(QWidget* w, int i) { return w->findChild<QPushButton*>(QStringLiteral("cmdMainMenu_%1").arg(i)); }

// Captions come in button order, and buttons the open group does not use are skipped. isVisible()
// is true only while the window itself is shown, so show the window before calling this.
QStringList visibleCaptions(QWidget* w) {
  QStringList out;
  for (int i = 0; i < 6; ++i)
    if (item(w, i)->isVisible()) out.append(caption(w, i)->text());
  return out;
}

}  // namespace

TEST(SideMenuLayout, OpenGroupStacksFromTheTopAndTheRestFromTheBottom) {
  // Heights are in twips, for buttons 450 high in a panel of 9000. The bottom button stands 60
  // above the edge, 9000 - 60 - 450 = 8490, and those above it step up by 450 to 8040, 7590 and
  // 7140. With group 2 open, groups 0 to 2 take 0, 450 and 900 while groups 3 and 4 stay at the
  // bottom.
  const struct {
    int open;
    std::array<int, 5> tops;
  } cases[] = {
      {0, {0, 7140, 7590, 8040, 8490}},
      {2, {0, 450, 900, 8040, 8490}},
      {4, {0, 450, 900, 1350, 1800}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open);
    EXPECT_EQ(SideMenu::arrangeGroupButtons(c.open, 450, 9000), c.tops);
  }
  // An odd panel height is rounded once, at the bottom group.
  EXPECT_EQ(SideMenu::arrangeGroupButtons(3, 450, 9001)[4], 8491);

  // The open group's top is 900. The first item starts 600 below it at 1500, its label another 600
  // down at 2100, and each further item adds 900, so the fifth button is at 5100.
  const auto places = SideMenu::layoutGroupItems(900, 5);
  ASSERT_EQ(places.size(), 5u);
  EXPECT_EQ(places[0].buttonTop, 1500);
  EXPECT_EQ(places[0].labelTop, 2100);
  EXPECT_EQ(places[4].buttonTop, 1500 + 4 * 900);
  // Nine items asked for give six places, as many as there are item buttons to put in them.
  EXPECT_EQ(SideMenu::layoutGroupItems(0, 9).size(), 6u);
}

TEST(SideMenuLayout, GroupsShowTheirButtonsCaptionsAndTips) {
  Session s;
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  w.show();
  // Layout and resize events from show() have to be handled before the positions below are read.
  QApplication::processEvents();

  // At the start group 0 is open with six items; the last has no tip.
  EXPECT_EQ(w.CurrentGroup(), 0);
  EXPECT_EQ(visibleCaptions(&w), (QStringList{"Assessment", "Charge Entry", "In-Patient Request Entry", "Send Request Entry",
                                              "Pharmacy Request", "CSR Request Entry"}));
  EXPECT_EQ(item(&w, 1)->toolTip(), QStringLiteral("Out-Patient Request Entry (CHARGE)"));
  EXPECT_TRUE(item(&w, 5)->toolTip().isEmpty());
  EXPECT_EQ(group(&w, 0)->y(), 0);
  // The widgets are placed in pixels while the layout counts in twips, 15 to the pixel: the 60
  // twips at the bottom edge become 4 pixels, and the 600 above the first item become 40.
  const int panel = w.findChild<QWidget*>(QStringLiteral("picMainMenu"))->height();
  EXPECT_GT(group(&w, 1)->y(), panel / 2);                           // the closed groups wait at the bottom
  EXPECT_EQ(group(&w, 4)->y() + group(&w, 4)->height(), panel - 4);  // 60 twips above the edge
  EXPECT_EQ(item(&w, 0)->y(), 40);                                   // 600 twips under the top of its group
  EXPECT_FALSE(group(&w, 5)->isVisible());

  // Group 2: groups 1 and 2 move up under group 0; five items under group 2.
  group(&w, 2)->click();
  EXPECT_EQ(w.CurrentGroup(), 2);
  // With h as the height of a group button, group 1 now sits at h and group 2 at 2h, so the first
  // item is expected at 2h + 40.
  EXPECT_EQ(group(&w, 1)->y(), group(&w, 0)->height());
  EXPECT_EQ(group(&w, 2)->y(), 2 * group(&w, 0)->height());
  EXPECT_EQ(visibleCaptions(&w), (QStringList{"Request Cancellation", "Re-Print Chargeslip", "Assessment Status", "Pharmacy Request Status",
                                              "Patient's Ledger"}));
  EXPECT_EQ(item(&w, 0)->y(), group(&w, 2)->y() + 40);
  EXPECT_EQ(w.GroupIconBase(), 10);
  const QPoint before = item(&w, 0)->pos();
  group(&w, 2)->click();  // the open group again: nothing moves
  EXPECT_EQ(item(&w, 0)->pos(), before);

  // Group 1: the result inquiry has the third button, with its tip.
  group(&w, 1)->click();
  EXPECT_EQ(visibleCaptions(&w), (QStringList{"Result Entry", "Result Editing", "Result Inquiry"}));
  EXPECT_FALSE(item(&w, 2)->icon().isNull());
  EXPECT_EQ(item(&w, 2)->toolTip(), QStringLiteral("View results (Lab, Xray, Ultrasound, CTScan, HeartStation, Nuclear)"));
  group(&w, 4)->click();
  EXPECT_EQ(visibleCaptions(&w), (QStringList{"Quit Application", "User Rights"}));
  EXPECT_EQ(item(&w, 0)->toolTip(), QStringLiteral("Exit Application"));
  EXPECT_FALSE(item(&w, 0)->icon().isNull());
}

TEST(SideMenuDispatch, EachItemNeedsItsRightAndOpensItsScreen) {
  // Charge Entry, 0/1, is left out because a pick list comes before its screen; it has its own
  // test below. The text after the colon tells the uses of frmRequestMaster apart: Result Entry at
  // 1/0 opens it with R, Request Cancellation at 2/0 with (unset).
  const struct {
    int group;
    int index;
    const char* right;  // "" none
    const char* opens;  // what the item opens with the right
  } cases[] = {
      {0, 0, "1", "frmAssessment"},      {0, 2, "3", "frmListPatient"},      {0, 3, "21", "frmPatients"},
      {0, 4, "5", "frmPHEntry"},         {0, 5, "", "frmCSEntry"},           {1, 0, "19", "frmRequestMaster:R"},
      {1, 1, "19", "frmResultMaster:R"}, {1, 2, "6", "frmOptions"},          {2, 0, "7", "frmRequestMaster:(unset)"},
      {2, 1, "8", "frmRePrint"},         {2, 2, "9", "frmAssessmentStatus"}, {2, 3, "10", "frmPHStatus"},
      {2, 4, "11", "frmPatientLedger"},
  };
  Session s;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.index));
    // Each pass has its own Screens and its own window, so neither a granted right nor a recorded
    // opening carries over into the next.
    for (const bool granted : {false, true}) {
      Screens screens;
      if (granted) screens.rights.insert(QString::fromLatin1(c.right));
      core::frmMainMenu w(s.app, screens.make());
      w.cmdMainMenu_Click(c.group);
      // Cleared after the group is opened, so that the count below covers the item's click alone.
      s.messages.clear();
      item(&w, c.index)->click();
      // An item without a right must open in both passes. The others must open nothing when the
      // right is missing and tell it in exactly one critical message.
      if (granted || !*c.right) {
        EXPECT_EQ(screens.opened, QStringList{QString::fromLatin1(c.opens)});
        EXPECT_TRUE(s.messages.shown().empty());
      } else {
        EXPECT_TRUE(screens.opened.isEmpty());
        ASSERT_EQ(s.messages.shown().size(), 1u);
        EXPECT_EQ(s.messages.last().prompt, QStringLiteral("Access denied"));
        EXPECT_EQ(s.messages.last().style, vb::vbCritical);
        EXPECT_EQ(s.messages.last().title, vb::kApplicationTitle);
      }
    }
  }
}

TEST(SideMenuDispatch, ReportItemsAreRefusedWithoutTheirRightBeforeAnythingOpens) {
  Session s;
  Screens screens;
  core::frmMainMenu w(s.app, screens.make());
  w.cmdMainMenu_Click(3);
  // No right is granted in this test, so every one of the five report items has to stop at its
  // rights check with a single message.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    s.messages.clear();
    item(&w, i)->click();  // a date prompt or popup would block here
    ASSERT_EQ(s.messages.shown().size(), 1u);
    EXPECT_EQ(s.messages.last().prompt, QStringLiteral("Access denied"));
  }
}

TEST(SideMenuDispatch, ReportsGroupPopsUpTheMenuBarsSubmenus) {
  Session s;
  Screens screens;
  screens.rights = {QStringLiteral("14"), QStringLiteral("16")};
  core::frmMainMenu w(s.app, screens.make());
  w.show();
  w.cmdMainMenu_Click(3);
  for (const auto& [index, name] : {std::pair{1, "mnuMonthlyReport"}, std::pair{3, "mnuDailyIncomeReport"}}) {
    QString popped;
    // The popup keeps click() from returning until it is closed, so the closing has to be queued
    // before the click. The zero timer then fires inside the popup's own event loop, notes the
    // menu's name and closes it. If no popup came up, popped stays empty and the name comparison
    // fails.
    QTimer::singleShot(0, [&] {
      QWidget* popup = QApplication::activePopupWidget();
      if (popup) {
        popped = popup->objectName();
        popup->close();  // choosing nothing does nothing
      }
    });
    item(&w, index)->click();
    EXPECT_EQ(popped, QString::fromLatin1(name));
  }
  EXPECT_TRUE(screens.opened.isEmpty());
}

TEST(SideMenuDispatch, ItemsWithoutAButtonAndTheBuildFileGate) {
  // The result inquiry has its own button now, behind the same right.
  const auto inquiry = SideMenu::item(1, 2);
  ASSERT_TRUE(inquiry);
  EXPECT_EQ(inquiry->caption, QStringLiteral("Result Inquiry"));
  EXPECT_EQ(inquiry->right, QStringLiteral("6"));
  // An item can exist in the table without a button: 2/5 has a right but no caption, and 2/6 below
  // is taken from the table too, although group 2 shows five buttons. Past the end of a group, or
  // past the last group, item() gives an empty result, so test it before dereferencing.
  EXPECT_TRUE(SideMenu::item(2, 5)->caption.isEmpty());
  EXPECT_EQ(SideMenu::item(2, 5)->right, QStringLiteral("12"));
  EXPECT_FALSE(SideMenu::item(2, 7));
  EXPECT_FALSE(SideMenu::item(5, 0));

  const auto build = *SideMenu::item(2, 6);
  // Whatever its name suggests, this grants every right asked, so the gate's answers below turn on
  // the department and the supervisor flag alone.
  const auto never = [](const QString&) { return true; };
  // Both conditions must hold. Department 00 with a supervisor is Open; 00 without one is
  // Restricted, and so is a supervisor in department 10.
  const struct {
    const char* dept;
    bool supervisor;
    core::SideMenuGate gate;
  } cases[] = {
      {"00", true, core::SideMenuGate::Open}, {"00", false, core::SideMenuGate::Restricted}, {"10", true, core::SideMenuGate::Restricted}};
  for (const auto& c : cases)
    EXPECT_EQ(SideMenu::gate(build, never, QString::fromLatin1(c.dept), [&] { return c.supervisor; }), c.gate) << c.dept;
}

TEST(SideMenuDispatch, ChargeEntryRefusesAClosedAccountAndOpensTheRequestForAnOpenOne) {
  Session s;
  Screens screens;
  screens.rights = {QStringLiteral("2")};
  core::frmMainMenu w(s.app, screens.make());
  w.cmdMainMenu_Click(0);

  // Cancelled pick list: nothing more.
  item(&w, 1)->click();
  EXPECT_EQ(screens.opened, QStringList{"clsOutPatientSearch"});
  EXPECT_TRUE(s.messages.shown().empty());

  // The record of openings is emptied before each step, so every expected list holds that step's
  // screens and no earlier ones.
  screens.opened.clear();
  // A pick with a date in its second field ends at the Closed Bill message, and frmOutRequest is
  // not opened. The pick further down has that field empty and goes on to the request.
  screens.pick = core::OutPatientPick{QStringLiteral("2600001B"), QStringLiteral("03/01/2026")};
  item(&w, 1)->click();
  EXPECT_EQ(screens.opened, QStringList{"clsOutPatientSearch"});
  ASSERT_EQ(s.messages.shown().size(), 1u);
  EXPECT_EQ(s.messages.last().prompt, QStringLiteral("Cannot post charges because the patient's account has already been closed. \n"
                                                     "Please contact BILLING DEPARTMENT for further instructions."));
  EXPECT_EQ(s.messages.last().title, QStringLiteral("Closed Bill"));
  EXPECT_EQ(s.messages.last().style, vb::vbExclamation);

  screens.opened.clear();
  screens.pick = core::OutPatientPick{QStringLiteral("2600002B"), QString()};
  item(&w, 1)->click();
  EXPECT_EQ(screens.opened, (QStringList{"clsOutPatientSearch", "frmOutRequest:2600002B"}));
  // From the side menu the request opens as an ordinary charge: not on a cash basis, no CashOrNum,
  // a zero price, and with the patient list to be shown.
  EXPECT_FALSE(screens.lastOpening.CashBasis);
  EXPECT_TRUE(screens.lastOpening.CashOrNum.isEmpty());
  EXPECT_EQ(screens.lastOpening.CashPrice, vb::Money());
  EXPECT_FALSE(screens.lastOpening.NurseCommnunication);
  EXPECT_TRUE(screens.lastOpening.ShowListPatient);
  // The item must take clicks again once the request screen has returned.
  EXPECT_TRUE(item(&w, 1)->isEnabled());
}

TEST(SideMenuDispatch, QuitAsksFirstAndUserRightsGoesToTheSupervisorPassword) {
  Session s(/*supervisor=*/true);
  Screens screens;
  // The window is on the heap because WA_DeleteOnClose makes Qt delete it after an accepted close.
  // The QPointer turns null at that moment, which is how the test sees that the program's window
  // is gone.
  auto* w = new core::frmMainMenu(s.app, screens.make());
  QPointer<core::frmMainMenu> alive(w);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  w->cmdMainMenu_Click(4);

  // The reply has to be set before the click, since the question is asked and answered inside it.
  s.messages.answer(vb::vbNo);
  item(w, 0)->click();
  EXPECT_EQ(s.messages.last().prompt, QStringLiteral("Are you sure you want to exit the program?"));
  EXPECT_EQ(s.messages.last().style, vb::vbQuestion | vb::vbYesNo);
  EXPECT_EQ(s.messages.last().title, QStringLiteral("Message"));
  EXPECT_TRUE(w->isVisible());

  // The fixture's hooks read canAccess when they are called, so it can change after make(). The
  // list of openings is not cleared between the two clicks: the refused password leaves one
  // frmAccess, the accepted one adds frmAccess and frmUserRights.
  screens.canAccess = false;
  item(w, 1)->click();
  EXPECT_EQ(screens.opened, QStringList{"frmAccess"});
  EXPECT_EQ(s.messages.last().prompt, QStringLiteral("Access denied"));
  screens.canAccess = true;
  item(w, 1)->click();
  EXPECT_EQ(screens.opened, (QStringList{"frmAccess", "frmAccess", "frmUserRights"}));

  s.messages.answer(vb::vbYes);
  item(w, 0)->click();
  // No event loop is running here to carry out the deferred delete, so it is pushed through by
  // hand. Without this the window would still exist at the next check.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
}

TEST(SideMenuDispatch, ItemsOfScreensNotYetBuiltStayDisabledAndOpenNothing) {
  Session s;
  // No screen hook is set at all. Items that open a screen have nothing to call and are disabled,
  // User Rights among them, while the report items and Quit stay enabled.
  core::frmMainMenu w(s.app, core::MainMenuScreens{});
  for (int g = 0; g < 3; ++g) {
    w.cmdMainMenu_Click(g);
    for (int i = 0; i < 6; ++i)
      if (item(&w, i)->isVisible()) {
        EXPECT_FALSE(item(&w, i)->isEnabled()) << g << "/" << i;
      }
  }
  w.cmdMainMenu_Click(3);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(item(&w, i)->isEnabled()) << i;
  w.cmdMainMenu_Click(4);
  EXPECT_TRUE(item(&w, 0)->isEnabled());
  EXPECT_FALSE(item(&w, 1)->isEnabled());
  w.cmdMainMenu_Click(0);
  // The slot is called directly, past the disabled button. Item 0/5 asks for no right, so the
  // missing screen is the one thing left to stop it, and it must do so without a message.
  w.fltSubMenu_Click(5);  // even a click that gets through does nothing
  EXPECT_TRUE(s.messages.shown().empty());
}

TEST(SideMenuDispatch, ResultEntryWaitsForTheListToReachResultEntry) {
  Session s;
  core::MainMenuScreens screens;
  // One hook serves both Result Entry and Request Cancellation. The flag set in the loop holds
  // back Result Entry alone, and it is set before the window is built from these screens.
  screens.frmRequestMaster = [](core::AppState&, QWidget*, const std::optional<QString>&) {};
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready);
    screens.RequestMasterResultEntry = ready;
    core::frmMainMenu w(s.app, screens);
    w.cmdMainMenu_Click(1);
    EXPECT_EQ(item(&w, 0)->isEnabled(), ready);
    w.cmdMainMenu_Click(2);
    EXPECT_TRUE(item(&w, 0)->isEnabled());  // cancellation needs only the list
  }
}

TEST(SideMenuDispatch, TheRealRightsTestDecides) {
  Session s;
  // The stored rights are numbers set off by bars: '|1|9' holds 1 and 9 but not 5. Of the three
  // clicks below, two open their screens and the middle one gives the single refusal.
  s.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoUserRights (EmployeeID, EmployeeRights) VALUES ('1001', '|1|9')"));
  Screens screens;
  core::MainMenuScreens hooks = screens.make();
  hooks.WithRights = nullptr;  // CheckAccess.WithRights of the logged-in user
  core::frmMainMenu w(s.app, std::move(hooks));
  w.cmdMainMenu_Click(0);
  item(&w, 0)->click();  // right 1: held
  item(&w, 4)->click();  // right 5: not held
  w.cmdMainMenu_Click(2);
  item(&w, 2)->click();  // right 9: held
  EXPECT_EQ(screens.opened, (QStringList{"frmAssessment", "frmAssessmentStatus"}));
  EXPECT_EQ(s.messages.prompts(), QStringList{"Access denied"});
}

// The hourglass shows while the side menu loads a screen, and is gone once the
// screen waits for the user: it never stays over the typing in a modal screen.
TEST(SideMenuDispatch, TheBusyPointerGoesOnceTheScreenIsUp) {
  Session s;
  Screens screens;
  screens.rights = {QStringLiteral("1"), QStringLiteral("2")};
  core::MainMenuScreens hooks = screens.make();
  std::vector<std::pair<bool, bool>> seen;  // (while loading, during entry)
  // Stands in for a screen that loads and then waits for the user. The pointer is read once before
  // exec(), as loading, and once from a zero timer that can fire only inside the dialog's own
  // loop, as entry. reject() then ends exec() so the click can return.
  auto modalScreen = [&seen] {
    const bool loading = QApplication::overrideCursor() != nullptr;
    QDialog screen;
    // Starts as true, the failing value, so that only a reading taken inside the dialog can make
    // the check pass.
    bool entry = true;
    QTimer::singleShot(0, &screen, [&] {
      entry = QApplication::overrideCursor() != nullptr;
      screen.reject();
    });
    screen.exec();
    seen.emplace_back(loading, entry);
  };
  hooks.frmAssessment = [&](core::AppState&, QWidget*) { modalScreen(); };
  // The patient search answers at once with a pick whose second field is empty, so Charge Entry
  // goes straight on to frmOutRequest, the second modal screen measured.
  hooks.OutPatientSearch = [&](core::AppState&, QWidget*) -> std::optional<core::OutPatientPick> {
    return core::OutPatientPick{QStringLiteral("O26-0002"), QString()};
  };
  hooks.frmOutRequest = [&](core::AppState&, QWidget*, const core::OutRequestOpening&) { modalScreen(); };
  core::frmMainMenu w(s.app, std::move(hooks));
  w.cmdMainMenu_Click(0);
  item(&w, 0)->click();
  item(&w, 1)->click();
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& [loading, entry] : seen) {
    EXPECT_TRUE(loading);
    EXPECT_FALSE(entry);
  }
  // Override cursors form a stack in Qt, so one set without a matching restore would still be
  // found here after both screens have closed.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
