// Enter and the navigation keys in the ward item entry box: the eight look-up
// routes of each edition, generic names, "00", a cancelled list, the dosage
// and the quantity checks.
#include "wardfixture.h"

#include "receivables/wardsave.h"

#include <gtest/gtest.h>

using namespace receivables;
using Outcome = WardCellEntry::Outcome;

namespace {

// Keys go to WardCellEntry as bare key codes with no widget in between, so these tests run the
// cell logic without opening a screen.
constexpr int kEnter = 13;

// One grid and the entry logic that writes into it, on a desk the test owns. The entry logic is
// built on the grid, so g has to stay declared before e. Unless a test says otherwise the patient
// is the confined one, admission 2618001.
struct Entry {
  wardtest::WardDesk& d;
  WardItemGrid g;
  WardCellEntry e{d.app, g};
  Entry(wardtest::WardDesk& desk, const WardEdition& edition, const QString& idNum = QStringLiteral("2618001"), bool opd = false)
      : d(desk), g(edition) {
    g.Form_Load(11000);
    e.setIdNum(idNum);
    e.setOutPatient(opd);
  }
  // The box is passed by reference because the key can change its text as well as the grid: Enter
  // on "00" leaves it empty.
  Outcome enter(QString& box) { return e.keyDown(kEnter, box); }
  // Enter on the Code cell: typed, or (empty box) picked from the list.
  Outcome code(const QString& item, bool listPick) {
    QString box = listPick ? QString() : item;
    // The pick is queued before the key, since the list opens and is answered within the keyDown
    // call.
    if (listPick) d.picker.answers.push_back(item);
    return enter(box);
  }
};

// The first three flags choose the route; the next four say which checks must speak on it, and the
// last which fill an accepted item gets. A false check flag is tested too: the message must then
// stay away.
struct RouteRow {
  bool pharmacy;
  bool byGeneric;
  bool listPick;
  bool atLocation, inactive, pnf, stock;
  bool d1;  // generic fallback fill (PRN, 1) rather than item mode (flag "0")
};

// The route table as the two screens behave.
const RouteRow kRoutes[] = {
    {true, true, false, false, true, false, false, true},   {true, true, true, true, true, false, false, true},
    {true, false, false, false, false, true, true, false},  {true, false, true, false, false, true, true, false},
    {false, true, false, true, false, false, true, true},   {false, true, true, true, true, false, false, true},
    {false, false, false, true, false, false, true, false}, {false, false, true, true, true, false, true, false},
};

std::string name(const RouteRow& r) {
  return std::string(r.pharmacy ? "PH " : "CS ") + (r.listPick ? "list " : "typed ") + (r.byGeneric ? "generic fallback" : "item mode");
}

// Looks through every message of the desk for a part of its text, so a prompt that also names the
// item is found, whatever was shown before or after it.
bool shown(const vb::ScriptedMessages& m, const QString& text) {
  for (const auto& s : m.shown())
    if (s.prompt.contains(text)) return true;
  return false;
}

}  // namespace

// Each block builds its own desk, so messages, scripted answers and settings of one check cannot
// reach the next. The first four blocks each bring one fault and look for its message; the last
// brings none and reads the filled line.
TEST(WardRoutes, EachRouteRunsItsChecksAndFill) {
  for (const RouteRow& r : kRoutes) {
    SCOPED_TRACE(name(r));
    const WardEdition& edition = r.pharmacy ? pharmacyEdition() : centralSupplyEdition();
    const QString own = r.pharmacy ? QStringLiteral("10001") : QStringLiteral("20001");
    // Each code isolates one check. The inactive items have stock (40 and 25), so only their
    // status can stop them; the empty ones are active with 0 on hand. The code used for elsewhere
    // is a real item, stocked only at the other edition's location.
    const QString inactive = r.pharmacy ? QStringLiteral("10004") : QStringLiteral("20004");
    const QString empty = r.pharmacy ? QStringLiteral("10003") : QStringLiteral("20003");
    const QString elsewhere = r.pharmacy ? QStringLiteral("20002") : QStringLiteral("10002");
    {
      wardtest::WardDesk d;
      d.app.ByGeneric = r.byGeneric;
      Entry en(d, edition);
      const Outcome o = en.code(inactive, r.listPick);
      EXPECT_EQ(shown(d.messages, QStringLiteral("Record is inactive...please reenter...")), r.inactive) << "inactive";
      if (r.inactive) {
        EXPECT_EQ(o, Outcome::Refused);
      }
    }
    {
      wardtest::WardDesk d;
      d.app.ByGeneric = r.byGeneric;
      Entry en(d, edition);
      en.code(empty, r.listPick);
      EXPECT_EQ(shown(d.messages, QStringLiteral(" has no stocks left. The system can't process the specified item.")), r.stock) << "stock";
    }
    {
      wardtest::WardDesk d;
      d.app.ByGeneric = r.byGeneric;
      Entry en(d, edition);
      en.code(elsewhere, r.listPick);
      EXPECT_EQ(shown(d.messages, QStringLiteral("Code Not Exists!")), r.atLocation) << "location";
    }
    {
      wardtest::WardDesk d;
      d.app.ByGeneric = r.byGeneric;
      d.app.ActivatePNF = true;
      // The setting, the drug's row and the patient's row are put in for central supply as well,
      // so where no question is expected it is the route that leaves it out, not missing data.
      d.db.exec(QStringLiteral("INSERT INTO HEMODIALYSIS..tbClassificationDrug (DrugCode) VALUES (?)"), {own});
      d.db.exec(QStringLiteral("INSERT INTO STATION..tbPHICPatient (IdNum, PHICNum) VALUES ('2618001', 'P1')"));
      Entry en(d, edition);
      // The No is scripted only where the question is due. It must refuse the item and leave the
      // Code cell empty.
      if (r.pnf) d.messages.answer(vb::vbNo);
      const Outcome o = en.code(own, r.listPick);
      EXPECT_EQ(shown(d.messages, QStringLiteral(" is not under PNF List. Do you want to Proceed?")), r.pnf) << "PNF";
      if (r.pnf) {
        EXPECT_EQ(o, Outcome::Refused);
        EXPECT_EQ(en.g.cell(1, wcol::Code), "");
      }
    }
    {
      wardtest::WardDesk d;
      d.app.ByGeneric = r.byGeneric;
      Entry en(d, edition);
      ASSERT_EQ(en.code(own, r.listPick), Outcome::Placed);
      EXPECT_TRUE(d.messages.shown().empty());
      EXPECT_EQ(en.g.cell(1, wcol::Code), own);
      EXPECT_EQ(en.g.cell(1, wcol::Description), r.pharmacy ? "AMOXIL" : "GAUZE PAD");
      // The two cells can hold different prices. Item 20001 sells at 6.25 in and 6 out: for this
      // confined patient central supply's amount is 6.25 while its unit price cell shows 6.00. The
      // pharmacy puts 18.50 in both.
      EXPECT_EQ(en.g.cell(1, wcol::Amount), r.pharmacy ? "18.50" : "6.25");
      EXPECT_EQ(en.g.cell(1, wcol::UnitPrice), r.pharmacy ? "18.50" : "6.00") << "pharmacy in-patient price, central supply out-patient";
      EXPECT_EQ(en.g.cell(1, wcol::Freq), r.d1 ? "PRN" : "");
      EXPECT_EQ(en.g.cell(1, wcol::Quantity), r.d1 ? "1" : "");
      EXPECT_EQ(en.g.cell(1, wcol::Generic), r.d1 ? "" : "0");
      EXPECT_EQ(en.g.grid().Col(), r.pharmacy ? wcol::Freq : wcol::Quantity) << "next column";
    }
  }
}

// 90001 is on file as a generic only, with no item and no stock row. The description joins the
// generic's name and its classification, the amount is zero and the flag "1" marks the line as
// generic.
TEST(WardEntry, GenericHitFillsTheNameAndSkipsEveryItemCheck) {
  wardtest::WardDesk d;
  d.app.ByGeneric = true;
  Entry en(d, pharmacyEdition());
  QString box = QStringLiteral("90001");
  ASSERT_EQ(en.enter(box), Outcome::Placed);
  EXPECT_TRUE(d.messages.shown().empty());
  EXPECT_EQ(en.g.cell(1, wcol::Description), "AMOXICILLIN(ANTIBIOTIC)");
  EXPECT_EQ(en.g.cell(1, wcol::Amount), "0.00");
  EXPECT_EQ(en.g.cell(1, wcol::Generic), "1");
  EXPECT_EQ(en.g.cell(1, wcol::Freq), "");
}

TEST(WardEntry, DoubleZeroMovesOnWithoutLookingUp) {
  wardtest::WardDesk d;
  Entry en(d, centralSupplyEdition());
  // The spaces around the zeros show that the text is trimmed before it is compared.
  QString box = QStringLiteral(" 00 ");
  ASSERT_EQ(en.enter(box), Outcome::Placed);
  EXPECT_EQ(box, "");
  EXPECT_EQ(en.g.cell(1, wcol::Code), "");
  EXPECT_EQ(en.g.grid().Col(), wcol::Description);
  EXPECT_EQ(en.g.exemptCol(1), 0) << "the exempt columns stay as they were";
}

TEST(WardEntry, CancelledListChangesNoCellButSetsTheExemptColumns) {
  wardtest::WardDesk d;
  Entry en(d, centralSupplyEdition());
  // An empty answer stands for the list closed without a pick. "GAU" matches no code on file, so
  // Enter falls to the list.
  d.picker.answers.push_back(std::nullopt);
  QString box = QStringLiteral("GAU");
  EXPECT_EQ(en.enter(box), Outcome::Refused);
  EXPECT_TRUE(d.messages.shown().empty());
  EXPECT_EQ(en.g.cell(1, wcol::Code), "");
  EXPECT_EQ(d.app.ListDrugs->ListTitle, "List Of Supplies");
  EXPECT_EQ(en.g.exemptCol(1), 2);
  EXPECT_EQ(en.g.exemptCol(2), 3);
}

// "TID" makes the quantity 3, and a Save right then sends 3 at three units'
// amount, not one unit's.
TEST(WardEntry, DosageSetsFrequencyQuantityAndTheAmountTheyMake) {
  // The dosage's frequency on file becomes the quantity: TID is 3, and 3 x 18.50 makes 55.50.
  wardtest::WardDesk d;
  Entry en(d, pharmacyEdition());
  ASSERT_EQ(en.code(QStringLiteral("10001"), false), Outcome::Placed);
  QString box = QStringLiteral("TID");
  ASSERT_EQ(en.enter(box), Outcome::Placed);
  EXPECT_EQ(en.g.cell(1, wcol::Freq), "TID");
  EXPECT_EQ(en.g.cell(1, wcol::Quantity), "3");
  EXPECT_EQ(en.g.cell(1, wcol::Amount), "55.50");
  WardSaveHeader header;
  header.hospNum = QStringLiteral("H1");
  header.idNum = QStringLiteral("2618001");
  header.doctorId = QStringLiteral("DR9");
  const QVariantList args = WardSave(d.app, en.g).appendArgs(header, 1, QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9)));
  EXPECT_EQ(args.value(4).toString(), "55.5") << "the amount of three";
  EXPECT_EQ(args.value(5).toString(), "3");
  // The accepted dosage moved the cursor on, so it is put back on Freq before the unknown code is
  // tried.
  en.g.grid().setCol(wcol::Freq);
  box = QStringLiteral("XX");
  d.picker.answers.push_back(std::nullopt);
  EXPECT_EQ(en.enter(box), Outcome::Refused);
  EXPECT_EQ(d.messages.last().prompt, "Dosage Code Does not Exist !");
}

TEST(WardEntry, QuantityAtStockPassesAndAboveIsRefusedWithoutCompounding) {
  const struct {
    const WardEdition* edition;
    const char* code;
    bool opd;
    const char* atStock;
    const char* amountAtStock;
    const char* refusal;
  } cases[] = {
      {&pharmacyEdition(), "10001", false, "10", "185.00",
       "Available stockOnhand for this item is : (10) \r\n Please enter quantity not greater than the stock onhand"},
      {&centralSupplyEdition(), "20001", false, "30", "187.50",
       "Available stockOnhand of GAUZE PAD is : (30) \r\n Please enter quantity not greater than the stock onhand"},
      {&centralSupplyEdition(), "20001", true, "30", "180.00", "Available stockOnhand of GAUZE PAD is : (30)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition->formName.toStdString() + (c.opd ? " OPD" : " confined"));
    wardtest::WardDesk d;
    Entry en(d, *c.edition, QStringLiteral("2618001"), c.opd);
    ASSERT_EQ(en.code(QString::fromLatin1(c.code), false), Outcome::Placed);
    en.g.grid().setCol(wcol::Quantity);
    // A first quantity of 2 makes the amount 37.00. If the next Enter multiplied that amount
    // instead of the price, 10 would give 370.00 and not 185.00.
    QString box = QStringLiteral("2");
    ASSERT_EQ(en.enter(box), Outcome::Placed);
    en.g.grid().setRow(1);
    en.g.grid().setCol(wcol::Quantity);
    box = QString::fromLatin1(c.atStock);
    ASSERT_EQ(en.enter(box), Outcome::Placed);
    EXPECT_EQ(en.g.cell(1, wcol::Amount), c.amountAtStock) << "the price times the quantity, not the amount before";
    en.g.grid().setRow(1);
    en.g.grid().setCol(wcol::Quantity);
    // One more than the stock, 11 or 31, is refused, and the cell keeps the quantity accepted
    // before.
    box = QString::number(QString::fromLatin1(c.atStock).toInt() + 1);
    EXPECT_EQ(en.enter(box), Outcome::Refused);
    EXPECT_TRUE(d.messages.last().prompt.startsWith(QString::fromLatin1(c.refusal)));
    EXPECT_EQ(en.g.cell(1, wcol::Quantity), c.atStock);
    // Text that is not a number is refused in the same words as zero and an empty box.
    for (const char* bad : {"0", "", "1.2.3", "/2"}) {
      box = QString::fromLatin1(bad);
      EXPECT_EQ(en.enter(box), Outcome::Refused) << bad;
      EXPECT_EQ(d.messages.last().prompt, "Quantity should be greater than zero!");
    }
    // Thirty digits name the box and the most it takes, before any stock is asked.
    box = QStringLiteral("1") + QString(29, QLatin1Char('0'));
    EXPECT_EQ(en.enter(box), Outcome::Refused);
    EXPECT_EQ(d.messages.last().prompt, "Quantity is too large: it may be at most 922,337,203,685,477.");
    EXPECT_EQ(en.g.cell(1, wcol::Quantity), c.atStock);
  }
}

TEST(WardEntry, AQuantityIsCheckedAgainstItsOwnLinesItem) {
  wardtest::WardDesk d;
  Entry en(d, pharmacyEdition());
  ASSERT_EQ(en.code(QStringLiteral("10001"), false), Outcome::Placed);  // 10 on hand
  en.g.setCell(1, wcol::Freq, QStringLiteral("TID"));
  en.g.setCell(1, wcol::Quantity, QStringLiteral("1"));
  en.g.AddRow(1);
  en.g.grid().setRow(2);
  en.g.grid().setCol(wcol::Code);
  ASSERT_EQ(en.code(QStringLiteral("10002"), false), Outcome::Placed);  // 500 on hand
  en.g.grid().setRow(1);
  en.g.grid().setCol(wcol::Quantity);
  QString box = QStringLiteral("11");
  EXPECT_EQ(en.enter(box), Outcome::Refused) << "line 1's item has 10";
}

TEST(WardEntry, NavigationStaysInsideTheEditableColumns) {
  wardtest::WardDesk d;
  Entry en(d, pharmacyEdition());
  requests::RequestGrid& g = en.g.grid();
  QString box;
  en.e.keyDown(36, box);  // Home in Code
  EXPECT_EQ(g.Col(), wcol::Code);
  g.setCol(wcol::Remarks);
  en.e.keyDown(35, box);  // End in Remarks
  EXPECT_EQ(g.Col(), wcol::Remarks);
  en.e.keyDown(36, box);
  EXPECT_EQ(g.Col(), wcol::Quantity) << "Amount is skipped";
  // Up (38) and Down (40) both stay on row 1, the only line: Up does not go into row 0 and Down
  // does not add a line.
  en.e.keyDown(38, box);
  EXPECT_EQ(g.Row(), 1);
  en.e.keyDown(40, box);
  EXPECT_EQ(g.Row(), 1);
  // 65 is the letter A, not a navigation key, so it is reported as not handled.
  EXPECT_EQ(en.e.keyDown(65, box), Outcome::Ignored);
}
