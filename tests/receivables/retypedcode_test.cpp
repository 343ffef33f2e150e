// A code retyped over a line's code and left without Enter, by every way out
// of the cell, on both ward item screens: what is saved is one item's code,
// name and price, never the typed code beside the old item's name and price.
// Leaving by a key or a click puts the line's code back into the box; Save
// with the typing still in the box takes it as Enter would.
#include "wardfixture.h"

#include "core/forms/mainmenuscreens.h"
#include "receivables/forms/receivablescreens.h"
#include "requests/screenfixture.h"
#include "support/cellways.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using screentest::child;
using screentest::onModal;

namespace {

struct Screens : wardtest::WardDesk {
  receivables::forms::ReceivableScreens screens{app};
  core::MainMenuScreens menu;
  Screens() { screens.addTo(menu); }

  // Each saved line beside its item on file: code, description, the item's
  // name, quantity, amount and the amount its quantity makes at the price
  // the line is charged at.
  QStringList savedLines(const char* priceColumn) {
    return rows(QStringLiteral("SELECT L.ItemID, L.Description, M.ItemName, L.Quantity, L.Amount, L.Quantity * M.%1 AS Charged"
                               " FROM STATION..tbNurseLogBook L JOIN INVENTORY..tbInvMaster M ON M.ItemID = L.ItemID ORDER BY L.LogID")
                    .arg(QLatin1String(priceColumn)),
                {"ItemID", "Description", "ItemName", "#Quantity", "#Amount", "#Charged"});
  }

  // The patient found by the option's kind of number, and DR9 picked as the
  // requesting doctor: the screen ready for its lines.
  void patientAndDoctor(QWidget* w, const char* option, const char* patient) {
    child<QRadioButton>(w, option)->setChecked(true);
    auto* name = child<QLineEdit>(w, "txtPname");
    name->setFocus();
    QTest::keyClicks(name, QString::fromLatin1(patient));
    QTest::keyClick(name, Qt::Key_Return);
    picker.answers.push_back(QStringLiteral("DR9"));
    QTest::mouseClick(child<QPushButton>(w, "cmdDoctor"), Qt::LeftButton);
  }
};

using testsupport::enterInBox;

struct Edition {
  const char* form;
  const char* patientOption;
  const char* patient;
  // The Enters of the two lines, after the code, and the retyped code.
  QStringList first, second;
  const char* retyped;
  const char* priceColumn;
  // Line 2 as saved when the box was put back, and when it was taken.
  const char* putBack;
  const char* taken;
};

}  // namespace

TEST(RetypedCode, EveryWayOutOfTheCodeSavesOneItemsCodeNameAndPrice) {
  const Edition editions[] = {
      {"frmPHEntry", "optType_2", "2618001", {"10001", "TID", "3", ""}, {"10002", "BID", "2", ""}, "10004", "SellingPriceIn",
       "10002|BIOGESIC|BIOGESIC|2|9.5|9.5", "10004|OLD ANTACID|OLD ANTACID|2|6|6"},
      {"frmCSEntry", "optType_1", "1801B", {"20001", "4", ""}, {"20002", "5", ""}, "20004", "SellingPriceOut",
       "20002|SYRINGE|SYRINGE|5|55|55", "20004|OLD COTTON|OLD COTTON|5|150|150"},
  };
  for (const Edition& e : editions) {
    for (const testsupport::CellWayCase& way : testsupport::cellWays()) {
      // No department on these lines.
      if (way.throughDepartment()) continue;
      SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(e.form), QLatin1String(way.name)).toStdString());
      Screens d;
      bool ran = false;
      onModal(QString::fromLatin1(e.form), [&](QWidget* w) {
        ran = true;
        d.patientAndDoctor(w, e.patientOption, e.patient);
        auto* entry = child<QLineEdit>(w, "txtEntry");
        auto* grid = child<QTableView>(w, "mshflexEntry");
        for (const QStringList* line : {&e.first, &e.second})
          for (const QString& typed : *line) enterInBox(entry, typed);
        // No department: the click on another line lands on its remarks.
        ASSERT_NO_FATAL_FAILURE(testsupport::retypeAndLeave(way, entry, grid, {1, 0, 6}, 1, QString::fromLatin1(e.retyped), e.second[0]));
        if (way.outcome == testsupport::CellOutcome::PutBack) {
          EXPECT_NE(entry->text(), QString::fromLatin1(e.retyped)) << "the box holds the line it stands on";
        }
        QTest::mouseClick(child<QPushButton>(w, "cmdMedOption_0"), Qt::LeftButton);
      });
      if (QString::fromLatin1(e.form) == QLatin1String("frmPHEntry"))
        d.menu.frmPHEntry(d.app, nullptr);
      else
        d.menu.frmCSEntry(d.app, nullptr);
      ASSERT_TRUE(ran);
      const QStringList saved = d.savedLines(e.priceColumn);
      ASSERT_EQ(saved.size(), 2) << d.messages.prompts().join(QLatin1Char('/')).toStdString();
      EXPECT_EQ(saved[1], QString::fromLatin1(way.outcome == testsupport::CellOutcome::Taken ? e.taken : e.putBack));
    }
  }
}

// Save with a code in the box that no item has: the refusal Enter gives, the
// screen stays open with the code in the box, and nothing is written.
TEST(RetypedCode, SaveWithAnUnknownCodeInTheBoxIsRefusedAndWritesNothing) {
  Screens d;
  bool ran = false;
  onModal(QStringLiteral("frmPHEntry"), [&](QWidget* w) {
    ran = true;
    d.patientAndDoctor(w, "optType_2", "2618001");
    auto* entry = child<QLineEdit>(w, "txtEntry");
    for (const char* typed : {"10002", "BID", "2", ""}) enterInBox(entry, QString::fromLatin1(typed));
    testsupport::clickGridCell(child<QTableView>(w, "mshflexEntry"), 0, 1);
    entry->selectAll();
    QTest::keyClicks(entry, QStringLiteral("99999"));
    QTest::mouseClick(child<QPushButton>(w, "cmdMedOption_0"), Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(d.messages.prompts(), QStringList{"Code Not Exists!"});
    EXPECT_EQ(entry->text(), "99999");
    // The screen closes over its unsaved line.
    d.messages.answer(vb::vbYes);
  });
  d.menu.frmPHEntry(d.app, nullptr);
  ASSERT_TRUE(ran);
  EXPECT_EQ(d.savedLines("SellingPriceIn"), QStringList());
}

// Page Up and Page Down in the box move one line, as Up and Down do, and the
// box stands over the same column of that line with its text.
TEST(RetypedCode, PageUpAndPageDownInTheBoxMoveOneLine) {
  Screens d;
  bool ran = false;
  onModal(QStringLiteral("frmCSEntry"), [&](QWidget* w) {
    ran = true;
    d.patientAndDoctor(w, "optType_1", "1801B");
    auto* entry = child<QLineEdit>(w, "txtEntry");
    auto* grid = child<QTableView>(w, "mshflexEntry");
    for (const char* code : {"20001", "20002", "20004"})
      for (const QString& typed : {QString::fromLatin1(code), QStringLiteral("1"), QString()}) enterInBox(entry, typed);
    const struct {
      const char* way;
      int fromRow;  // model row of the grid
      Qt::Key key;
      int toRow;
      const char* shows;
    } moves[] = {
        {"Page Down from line 2", 1, Qt::Key_PageDown, 2, "20004"},
        {"Page Up from line 3", 2, Qt::Key_PageUp, 1, "20002"},
    };
    for (const auto& m : moves) {
      SCOPED_TRACE(m.way);
      testsupport::clickGridCell(grid, m.fromRow, 1);
      ASSERT_TRUE(entry->isVisible());
      entry->selectAll();
      QTest::keyClicks(entry, QStringLiteral("2"));
      QTest::keyClick(entry, m.key);
      EXPECT_EQ(grid->currentIndex().row(), m.toRow);
      EXPECT_EQ(grid->currentIndex().column(), 1);
      EXPECT_TRUE(entry->isVisible());
      EXPECT_EQ(entry->text(), QString::fromLatin1(m.shows));
    }
    d.messages.answer(vb::vbYes);
    QTest::mouseClick(child<QPushButton>(w, "cmdMedOption_1"), Qt::LeftButton);
  });
  d.menu.frmCSEntry(d.app, nullptr);
  ASSERT_TRUE(ran);
}
