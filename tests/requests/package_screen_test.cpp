// The package picker as the user meets it, offscreen: the packages, the
// item pictures and colours, Accept and its refusals, Exit and the exit
// picture.
#include "screendriver.h"
#include "packagefixture.h"
#include "requests/forms/communicationscreens.h"
#include "requests/forms/frmendopackage.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/pickingstep.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace packagetest;
namespace col = requests::col;

using namespace screendriver;

namespace {

// Column 1 holds the item's picture, and its name is read from the model, so a test can tell
// "Checked", "Crossed" and "" apart without looking at pixels.
QString picture(ui::ListGrid* items, int row) { return items->grid().index(row, 1).data(ui::FlexGridModel::CellValueRole).toString(); }
// A row without a decoration gives an invalid QVariant, which converts to a null QIcon, so it
// counts as having no icon.
bool hasIcon(ui::ListGrid* items, int row) { return !items->grid().index(row, 1).data(Qt::DecorationRole).value<QIcon>().isNull(); }

// Stands in for the screen that opens the picker. It owns the grid, the item list and the package
// state the picker works on, and the tests read these once show() has returned. saveEnabled is a
// counter and not a flag, so a callback run twice would show as 2.
struct Caller {
  requests::RequestGrid grid;
  requests::PackageItemsList packageItems;
  requests::PackageState package;
  int saveEnabled = 0;
  // Without a package the grid has two rows: row 0, and one blank line at row 1. The tests that
  // leave without Accept rely on this.
  Caller() { grid.Initialize_PackageGrid(requests::Screen::InPatient); }
  // The picker on its own, as a window, with no screen behind it.
  void show(core::AppState& app) {
    // A named local lives until show() returns, so it covers the whole time the picker is open; an
    // unnamed temporary would be gone before the next statement.
    const ui::NoTypingFollows road("the picker on its own");
    requests::forms::showPackagePicker(app, grid, packageItems, package, [this] { ++saveEnabled; });
  }
};

}  // namespace

// The dialog is driven from inside caller.show(), so the handler has to be registered with onModal
// first. Checks in the handler see the open dialog; those after show() see what Accept left with
// the caller.
TEST(PackageScreen, ShowsThePackagesTheItemsAndTheirPicturesAndAcceptsThePackage) {
  PackageApp t;
  addColonoscopyPackage(t.db);
  addPackage(t.db, QStringLiteral("PK02"), QStringLiteral("EMPTY PACKAGE"), QStringLiteral("0"));
  Caller caller;
  // A failed ASSERT in this lambda leaves only the lambda, not the test, so the checks after
  // caller.show() still run.
  onModal(QStringLiteral("frmEndoPackage"), [&](QWidget* w) {
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(child<QLabel>(w, "lblHeader")->text(), "ENDOSCOPY PACKAGE");
    EXPECT_EQ(child<QLabel>(w, "imgLegend")->toolTip(), "Exit");
    auto* exit = child<QPushButton>(w, "cmdOption_0");
    auto* accept = child<QPushButton>(w, "cmdOption_1");
    EXPECT_EQ(exit->text(), "Exit");
    EXPECT_EQ(accept->text(), "Accept ");
    auto* packages = child<ui::ListGrid>(w, "mshflexPackage");
    auto* items = child<ui::ListGrid>(w, "mshflexPackageItems");
    EXPECT_TRUE(packages->isEnabled());
    // The list opens on its first package, highlighted and chosen.
    EXPECT_EQ(packages->currentRow(), 0);
    EXPECT_EQ(child<QLabel>(w, "lblDescription")->text(), "COLONOSCOPY PACKAGE");
    EXPECT_TRUE(accept->isEnabled());
    ASSERT_EQ(packages->rowCount(), 2);
    EXPECT_EQ(ui::cellText(packages, 1, 2), "EMPTY PACKAGE");
    EXPECT_TRUE(packages->isColumnHidden(3)) << "the gross amount is kept, not shown";

    // A package without items leaves Accept and the items disabled.
    clickCell(packages, 1, 2);
    EXPECT_FALSE(accept->isEnabled());
    EXPECT_FALSE(items->isEnabled());
    // The gross is stored as "0" and shown with two decimals.
    EXPECT_EQ(child<QLabel>(w, "lblGross")->text(), "Gross: 0.00");

    // Going back to a package with items must undo what the empty one disabled.
    clickCell(packages, 0, 2);
    // The id is written to the caller's state as soon as a package is chosen, before Accept.
    EXPECT_EQ(caller.package.packageId, "PK01");
    EXPECT_TRUE(accept->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "lblDescription")->text(), "COLONOSCOPY PACKAGE");
    EXPECT_EQ(child<QLabel>(w, "lblGross")->text(), "Gross: 250.50");
    // Red and underlined marks the chosen package; row 1, chosen a moment ago, must have lost the
    // underline.
    EXPECT_EQ(foreOf(packages, 0, 1), QColor(255, 0, 0));
    EXPECT_TRUE(fontOf(packages, 0, 1).underline());
    EXPECT_FALSE(fontOf(packages, 1, 1).underline());
    ASSERT_EQ(items->rowCount(), 3);
    // The package's amounts show as every amount does.
    EXPECT_EQ(ui::cellText(items, 1, 6), "100.00");
    // The pictures follow the stored status: E001 has "1" and is ticked, S010 has "2" and is
    // crossed, S011 has "" and shows nothing.
    EXPECT_EQ(picture(items, 0), "Checked");
    EXPECT_EQ(picture(items, 1), "Crossed");
    EXPECT_EQ(picture(items, 2), "");
    EXPECT_TRUE(hasIcon(items, 0));
    EXPECT_FALSE(hasIcon(items, 2));
    EXPECT_EQ(items->rowHeight(0), 19);

    // Undecided becomes ticked; the package is no longer as offered.
    clickCell(items, 2, 4);
    EXPECT_EQ(picture(items, 2), "Checked");
    // Column 8 carries the status behind the picture, here changed from "" to "1".
    EXPECT_EQ(ui::cellText(items, 2, 8), "1");
    // Changing one item clears the id, though the package stays chosen in the list.
    EXPECT_EQ(caller.package.packageId, "");
    clickCell(items, 0, 4);
    // A ticked item turns crossed on the next click, and its text turns red.
    EXPECT_EQ(picture(items, 0), "Crossed");
    EXPECT_EQ(foreOf(items, 0, 4), QColor(255, 0, 0));

    // At this point only S011 is ticked: 2 are asked and 10 are on hand. S010 is crossed and has
    // no stock row, yet no message may appear.
    QTest::mouseClick(accept, Qt::LeftButton);
  });
  caller.show(t.app);

  EXPECT_TRUE(t.messages.shown().empty());
  EXPECT_EQ(caller.saveEnabled, 1);
  EXPECT_TRUE(caller.package.applied);
  // Row 0 and three lines: crossed items are copied along with the ticked one, as E001 at row 1
  // shows.
  ASSERT_EQ(caller.grid.Rows(), 4);
  EXPECT_EQ(caller.grid.TextMatrix(1, col::Code), "E001");
  EXPECT_EQ(caller.grid.TextMatrix(1, col::Adjustable), "");
  // Each line's package code is kept apart from packageId, which was cleared when the items were
  // changed.
  EXPECT_EQ(caller.grid.TextMatrix(3, col::PackageCode), "PK01");
  EXPECT_EQ(caller.packageItems.TextMatrix(1, requests::PackageItemsList::ItemID), "E001");
  EXPECT_EQ(caller.packageItems.TextMatrix(2, requests::PackageItemsList::ItemID), "S010");
}

TEST(PackageScreen, AnAmountStandsWholeInItsColumn) {
  PackageApp t;
  // An amount of five digits gets a thousands separator, so "12345" grows to the nine characters
  // of "12,345.00".
  addPackage(t.db, QStringLiteral("PK03"), QStringLiteral("EGD PACKAGE"), QStringLiteral("12345"));
  addItems(t.db, QStringLiteral("PK03"), {{"E002", "EY", "ESOPHAGOGASTRODUODENOSCOPY", "1", "12345", "", "1"}});
  Caller caller;
  onModal(QStringLiteral("frmEndoPackage"), [&](QWidget* w) {
    auto* packages = child<ui::ListGrid>(w, "mshflexPackage");
    auto* items = child<ui::ListGrid>(w, "mshflexPackageItems");
    clickCell(packages, 0, 2);
    ASSERT_EQ(items->rowCount(), 1);
    const QString amount = ui::cellText(items, 0, 6);
    EXPECT_EQ(amount, "12,345.00");
    // The width is measured in the grid's own font, so the check does not depend on which font the
    // platform supplies.
    EXPECT_GE(items->columnWidth(6), items->fontMetrics().horizontalAdvance(amount) + 6)
        << "a nurse reads the whole amount, not \"12,...\"";
    QTest::mouseClick(child<QPushButton>(w, "cmdOption_0"), Qt::LeftButton);
  });
  caller.show(t.app);
}

TEST(PackageScreen, RefusalsKeepTheDialogOpenAndAFailedStockCheckDisablesAccept) {
  PackageApp t;
  addPackage(t.db, QStringLiteral("PK03"), QStringLiteral("ONE ITEM"), QStringLiteral("10"));
  addItems(t.db, QStringLiteral("PK03"), {{"S1", "PH", "SYRINGE 5CC", "2", "10", "PH01", "1"}});
  // One on hand against a quantity of 2, so PK03 fails the stock check whenever its item is
  // ticked.
  addStock(t.db, QStringLiteral("S1"), QStringLiteral("PH01"), QStringLiteral("1"));
  addPackage(t.db, QStringLiteral("PK04"), QStringLiteral("NO STOCK NEEDED"), QStringLiteral("10"));
  addItems(t.db, QStringLiteral("PK04"), {{"E001", "EY", "COLONOSCOPY", "1", "10", "", "1"}});
  Caller caller;
  onModal(QStringLiteral("frmEndoPackage"), [&](QWidget* w) {
    auto* packages = child<ui::ListGrid>(w, "mshflexPackage");
    auto* items = child<ui::ListGrid>(w, "mshflexPackageItems");
    auto* accept = child<QPushButton>(w, "cmdOption_1");
    clickCell(packages, 0, 2);
    clickCell(items, 0, 4);  // crossed: nothing left
    QTest::mouseClick(accept, Qt::LeftButton);
    EXPECT_EQ(t.messages.last().prompt, "Please select Package Items!");
    EXPECT_EQ(t.messages.last().style, vb::vbCritical);
    EXPECT_EQ(t.messages.last().title, "Message");
    // With nothing ticked, Accept stays enabled, because ticking an item is enough to go on.
    EXPECT_TRUE(accept->isEnabled());
    EXPECT_TRUE(w->isVisible());

    clickCell(items, 0, 4);  // ticked again: 2 asked, 1 on hand
    QTest::mouseClick(accept, Qt::LeftButton);
    EXPECT_EQ(t.messages.last().prompt, "SYRINGE 5CC has no stocks left. The system can't process the specified item.");
    EXPECT_EQ(t.messages.last().style, vb::vbInformation);
    // After a failed stock check Accept is disabled, and choosing another package enables it
    // again.
    EXPECT_FALSE(accept->isEnabled());
    EXPECT_TRUE(w->isVisible());

    clickCell(packages, 1, 2);  // another package can be accepted
    EXPECT_TRUE(accept->isEnabled());
    QTest::mouseClick(accept, Qt::LeftButton);
  });
  caller.show(t.app);
  // The two refusals did not run the callback; only the Accept that went through did.
  EXPECT_EQ(caller.saveEnabled, 1);
  EXPECT_EQ(caller.grid.TextMatrix(1, col::Code), "E001");
  // Only PK04's single item arrived, and nothing of the refused PK03 was left in the grid.
  EXPECT_EQ(caller.grid.Rows(), 2);
}

TEST(PackageScreen, ExitEnablesTheCallersSaveButTheExitPictureLeavesEverything) {
  PackageApp t;
  {
    // The inner scope gives each way of leaving its own Caller, so the second count starts from
    // zero.
    Caller caller;
    onModal(QStringLiteral("frmEndoPackage"), [&](QWidget* w) {
      EXPECT_FALSE(child<ui::ListGrid>(w, "mshflexPackage")->isEnabled()) << "no packages on offer";
      QTest::mouseClick(child<QLabel>(w, "imgLegend"), Qt::LeftButton);
    });
    caller.show(t.app);
    EXPECT_EQ(caller.saveEnabled, 0);
    EXPECT_FALSE(caller.package.applied);
  }
  Caller caller;
  onModal(QStringLiteral("frmEndoPackage"), [&](QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "cmdOption_0"), Qt::LeftButton); });
  caller.show(t.app);
  EXPECT_EQ(caller.saveEnabled, 1);
  // applied does not mean that a package was copied: Exit sets it too, while the grid keeps its
  // two rows.
  EXPECT_TRUE(caller.package.applied);
  EXPECT_EQ(caller.grid.Rows(), 2);
  EXPECT_TRUE(t.messages.shown().empty());
}

// A package only looked at is not the request's package: leaving by Exit, the
// exit picture or Esc keeps the PackageID the request had, which the save
// stamps on its bills and stock cards.
TEST(PackageScreen, LeavingWithoutAcceptKeepsThePackageTheRequestHad) {
  PackageApp t;
  addColonoscopyPackage(t.db);
  const std::function<void(QWidget*)> leaves[] = {
      [](QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "cmdOption_0"), Qt::LeftButton); },
      [](QWidget* w) { QTest::mouseClick(child<QLabel>(w, "imgLegend"), Qt::LeftButton); },
      [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); },
  };
  for (const auto& leave : leaves) {
    Caller caller;
    // PK09 is in no table, so finding it again afterwards proves that the earlier id was put back
    // and not read anew.
    caller.package.packageId = QStringLiteral("PK09");
    onModal(QStringLiteral("frmEndoPackage"), [&](QWidget* w) {
      clickCell(child<ui::ListGrid>(w, "mshflexPackage"), 0, 2);
      // Looking at PK01 has already overwritten the caller's id, which is why every way of leaving
      // has to restore it.
      EXPECT_EQ(caller.package.packageId, "PK01");
      leave(w);
    });
    caller.show(t.app);
    EXPECT_EQ(caller.package.packageId, "PK09");
    EXPECT_EQ(caller.grid.TextMatrix(1, col::Code), "") << "nothing copied";
  }
}

// The package Accept applies is the one highlighted, however the highlight got
// there; Enter on the package list chooses the highlighted package afresh.
TEST(PackageScreen, TheHighlightedPackageIsTheOneChosenAndApplied) {
  PackageApp t;
  addPackage(t.db, QStringLiteral("PK001"), QStringLiteral("UPPER GI PACKAGE"), QStringLiteral("150"));
  addItems(t.db, QStringLiteral("PK001"), {{"E001", "EY", "UPPER GI ENDOSCOPY", "1", "150.00", "", "1"}});
  addPackage(t.db, QStringLiteral("PK002"), QStringLiteral("COLONOSCOPY PACKAGE"), QStringLiteral("300"));
  addItems(t.db, QStringLiteral("PK002"),
           {{"E002", "EY", "COLONOSCOPY", "1", "250.00", "", "1"}, {"E003", "EY", "ILEOSCOPY", "1", "50.00", "", "1"}});
  // Each way ends with the second package highlighted but gets there differently, by mouse, by
  // keys or with an item changed on the way. The checks after it are the same for all but
  // packageId.
  const struct Way {
    const char* what;
    std::function<void(ui::ListGrid* packages, ui::ListGrid* items)> reach;
    const char* packageId;  // the package the lines carry as offered ("" once an item was changed)
  } ways[] = {
      {"a click on the first, Down",
       [](ui::ListGrid* p, ui::ListGrid*) {
         clickCell(p, 0, 2);
         QTest::keyClick(p, Qt::Key_Down);
       },
       "PK002"},
      {"a click on the second", [](ui::ListGrid* p, ui::ListGrid*) { clickCell(p, 1, 2); }, "PK002"},
      {"End, Home, End",
       [](ui::ListGrid* p, ui::ListGrid*) {
         p->setFocus();
         // End, Home, End goes to row 1, back to row 0 and to row 1 again, so the choice has to
         // follow each move and not just the first.
         for (Qt::Key k : {Qt::Key_End, Qt::Key_Home, Qt::Key_End}) QTest::keyClick(p, k);
       },
       "PK002"},
      {"Down, an item crossed, Enter on the package",
       [](ui::ListGrid* p, ui::ListGrid* i) {
         p->setFocus();
         // The list opens on row 0, so a single Down reaches PK002.
         QTest::keyClick(p, Qt::Key_Down);
         clickCell(i, 1, 4);
         EXPECT_EQ(ui::cellText(i, 1, 8), "2");
         p->setFocus();
         // Enter reads the items again, which drops the crossing of E003 and makes the package
         // count as offered, so its id is PK002 again.
         QTest::keyClick(p, Qt::Key_Return);
         EXPECT_EQ(ui::cellText(i, 1, 8), "1") << "read afresh, as offered";
       },
       "PK002"},
      {"Down, an item crossed",
       [](ui::ListGrid* p, ui::ListGrid* i) {
         p->setFocus();
         QTest::keyClick(p, Qt::Key_Down);
         // Without Enter the crossing stays, so the id ends empty.
         clickCell(i, 1, 4);
       },
       ""},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    Caller caller;
    onModal(QStringLiteral("frmEndoPackage"), [&](QWidget* w) {
      auto* packages = child<ui::ListGrid>(w, "mshflexPackage");
      auto* items = child<ui::ListGrid>(w, "mshflexPackageItems");
      way.reach(packages, items);
      ASSERT_EQ(packages->currentRow(), 1);
      EXPECT_TRUE(packages->selectionModel()->isRowSelected(1, {}));
      EXPECT_EQ(child<QLabel>(w, "lblDescription")->text(), "COLONOSCOPY PACKAGE");
      EXPECT_EQ(foreOf(packages, 1, 1), QColor(255, 0, 0)) << "marked as the chosen package";
      EXPECT_NE(foreOf(packages, 0, 1), QColor(255, 0, 0));
      ASSERT_EQ(items->rowCount(), 2);
      EXPECT_EQ(ui::cellText(items, 0, 2), "E002");
      QTest::mouseClick(child<QPushButton>(w, "cmdOption_1"), Qt::LeftButton);
    });
    caller.show(t.app);
    EXPECT_TRUE(t.messages.shown().empty());
    // Row 0 and both items, also in the last way, where E003 was crossed.
    ASSERT_EQ(caller.grid.Rows(), 3);
    EXPECT_EQ(caller.grid.TextMatrix(1, col::Code), "E002");
    EXPECT_EQ(caller.grid.TextMatrix(2, col::Code), "E003");
    // The lines name PK002 even where packageId is empty.
    EXPECT_EQ(caller.grid.TextMatrix(1, col::PackageCode), "PK002");
    EXPECT_EQ(caller.package.packageId, way.packageId);
  }
}
