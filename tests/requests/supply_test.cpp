// Drugs and supplies on a stock line: look-up by number or through the drug
// list, the PNF question, the stock check and the selling price.
#include "entryfixture.h"

#include <gtest/gtest.h>

using entrytest::Entry;
using requests::Screen;
using testsupport::TestDb;
namespace col = requests::col;

namespace {

// The items' stock rows and the stock line both use this location. The look-up needs the two to
// match: the same item asked for at CS01 ends in "Item not found on file."
const QString kLocation = QStringLiteral("PH01");

void items(TestDb& db) {
  entrytest::addItem(db, QStringLiteral("1001"), QStringLiteral("PARACETAMOL 500MG"), QStringLiteral("5.00"), QStringLiteral("6.50"),
                     kLocation, 10);
  entrytest::addItem(db, QStringLiteral("1002"), QStringLiteral("GAUZE PAD"), QStringLiteral("2.00"), QStringLiteral("3.00"), kLocation, 0);
  entrytest::addItem(db, QStringLiteral("1003"), QStringLiteral("SYRINGE 5CC"), QStringLiteral("8.00"), QStringLiteral("9.25"), kLocation,
                     QStringLiteral("0.5"));
  entrytest::addItem(db, QStringLiteral("1004"), QStringLiteral("LIDOCAINE"), QStringLiteral("40.00"), QStringLiteral("45.00"), kLocation,
                     QVariant());
}

// A stock line of the pharmacy, its code about to be looked up.
void stockLine(Entry& e, const QString& type = QStringLiteral("ROUTINE")) {
  e.grid.setCell(col::Department, QStringLiteral("PH"));
  e.grid.setCell(col::Type, type);
  // The Y does not outlast a look-up. An accepted item has its price in this cell afterwards, and
  // one refused for lack of stock has the cell empty.
  e.grid.setCell(col::StockPrice, QStringLiteral("Y"));
  e.grid.setCell(col::Location, kLocation);
  e.grid.setCol(col::Code);
}

}  // namespace

// The lower price goes to an out-patient only when both the senior citizen flag and the setting
// are on; either one alone still gives 6.50. In-patient and receivable lines get 5.00 with both
// off.
TEST(SupplyLookUp, PriceByScreenSeniorCitizenAndSetting) {
  TestDb db;
  items(db);
  const struct {
    const char* name;
    Screen screen;
    bool senior;
    bool scdgetipdprice;
    const char* price;
  } cases[] = {
      {"out-patient", Screen::OutPatient, false, false, "6.50"},
      {"out-patient, setting alone", Screen::OutPatient, false, true, "6.50"},
      {"senior citizen without the setting", Screen::OutPatient, true, false, "6.50"},
      {"senior citizen with the setting", Screen::OutPatient, true, true, "5.00"},
      {"in-patient", Screen::InPatient, false, false, "5.00"},
      {"billed in-patient (receivable)", Screen::Receivable, false, false, "5.00"},
      {"billed in-patient, senior citizen setting", Screen::Receivable, true, false, "5.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Entry e(db, c.screen);
    e.app.scdgetipdprice = c.scdgetipdprice;
    requests::PatientFacts p;
    p.idNum = QStringLiteral("2600001B");
    p.seniorCitizen = c.senior;
    // The patient is set before the look-up because the price is chosen during that call.
    e.pricing->setPatient(p);
    stockLine(e);
    // A quantity of 7 is put in first, so the 1 expected below shows that the look-up sets the
    // quantity itself and does not keep what was there.
    e.grid.setCell(col::Quantity, QStringLiteral("7"));
    ASSERT_TRUE(e.pricing->Get_SupplyItem(QStringLiteral("1001"), kLocation));
    EXPECT_EQ(e.cell(1, col::Code), QStringLiteral("1001"));
    EXPECT_EQ(e.cell(1, col::Particular), QStringLiteral("PARACETAMOL 500MG"));
    EXPECT_EQ(e.cell(1, col::Price), QString::fromLatin1(c.price));
    EXPECT_EQ(e.cell(1, col::StockPrice), QString::fromLatin1(c.price));
    EXPECT_EQ(e.cell(1, col::Location), kLocation);
    EXPECT_EQ(e.cell(1, col::Quantity), QStringLiteral("1"));
    EXPECT_TRUE(e.messages.shown().empty());
    // A code that is a number on file is found directly, without opening the drug list.
    EXPECT_TRUE(e.drugPicker.requests.empty());
  }
}

// The setting turns the check on: while it is true an item with nothing on hand is refused, and
// while it is false the same item passes. Any amount above zero is enough, so 0.5 is accepted.
TEST(SupplyLookUp, StockIsCheckedOnlyWhileAllowZeroOnHand) {
  TestDb db;
  items(db);
  const struct {
    const char* code;
    bool allowZeroOnHand;
    bool accepted;
  } cases[] = {
      {"1001", true, true},   // 10 on hand
      {"1002", true, false},  // 0
      {"1003", true, true},   // 0.5
      {"1004", true, false},  // NULL on hand counts 0
      {"1002", false, true},  // no check
      {"1004", false, true},
  };
  for (const auto& c : cases)
    for (Screen screen : {Screen::OutPatient, Screen::Receivable}) {
      SCOPED_TRACE(std::string(c.code) + (c.allowZeroOnHand ? " checked" : " unchecked") +
                   (screen == Screen::Receivable ? ", receivable" : ""));
      Entry e(db, screen);
      e.app.AllowZeroOnHand = c.allowZeroOnHand;
      stockLine(e);
      EXPECT_EQ(e.pricing->Get_SupplyItem(QString::fromLatin1(c.code), kLocation), c.accepted);
      if (c.accepted) {
        EXPECT_TRUE(e.messages.shown().empty());
        EXPECT_EQ(e.cell(1, col::Code), QString::fromLatin1(c.code));
        continue;
      }
      ASSERT_EQ(e.messages.shown().size(), 1u);
      // Only the end of the prompt is compared here because it starts with the item's name, which
      // changes from case to case. The whole text is checked once after the loops.
      EXPECT_TRUE(e.messages.last().prompt.endsWith(QStringLiteral(" has no stocks left. The system can't process the specified item.")));
      EXPECT_EQ(e.messages.last().style, vb::vbOKOnly | vb::vbInformation);
      EXPECT_EQ(e.messages.last().title, vb::kApplicationTitle);
      // A refusal for stock empties what the look-up would have filled, while Type and Location
      // stay as they were.
      for (int column : {col::Code, col::Particular, col::Price, col::StockPrice}) EXPECT_EQ(e.cell(1, column), QString()) << column;
      EXPECT_EQ(e.cell(1, col::Type), QStringLiteral("ROUTINE"));
      EXPECT_EQ(e.cell(1, col::Location), kLocation);
    }
  Entry e(db);
  e.app.AllowZeroOnHand = true;
  stockLine(e);
  ASSERT_FALSE(e.pricing->Get_SupplyItem(QStringLiteral("1002"), kLocation));
  EXPECT_EQ(e.messages.last().prompt, QStringLiteral("GAUZE PAD has no stocks left. The system can't process the specified item."));
}

// The three parts share one Entry, so the line filled by the first pick is the starting point of
// the second part.
TEST(SupplyLookUp, AWordOpensTheDrugListAndTheLineGetsThePickedCode) {
  TestDb db;
  items(db);
  Entry e(db);
  stockLine(e);
  e.app.ListDrugs->ListTitle = QStringLiteral("Drugs");
  // The answer is queued before the call, since the list is asked for and answered inside
  // Get_SupplyItem.
  e.drugPicker.answers = {QStringLiteral("1003")};
  ASSERT_TRUE(e.pricing->Get_SupplyItem(QStringLiteral("syr"), kLocation));
  ASSERT_EQ(e.drugPicker.requests.size(), 1u);
  // Both sides are compared in capitals, so the test does not depend on the letter case in which
  // the typed word reaches the list.
  EXPECT_EQ(e.drugPicker.requests[0].text.toUpper(), QStringLiteral("SYR"));
  EXPECT_EQ(e.cell(1, col::Code), QStringLiteral("1003"));
  EXPECT_EQ(e.cell(1, col::Particular), QStringLiteral("SYRINGE 5CC"));

  // The list closed without a pick: nothing looked up, nothing said.
  e.drugPicker.answers = {std::nullopt};
  EXPECT_FALSE(e.pricing->Get_SupplyItem(QStringLiteral("xyz"), kLocation));
  EXPECT_TRUE(e.messages.shown().empty());
  // The code is still the one picked earlier: closing the list does not clear the line.
  EXPECT_EQ(e.cell(1, col::Code), QStringLiteral("1003"));

  // A number that is no item, or an item kept elsewhere: not found.
  for (const char* code : {"9999", "1001"}) {
    SCOPED_TRACE(code);
    e.messages.clear();
    // The fourth character chooses the location. 9999 is looked for at PH01 and is no item at all;
    // 1001 ends in 1 and is looked for at CS01, where it has no stock row.
    EXPECT_FALSE(e.pricing->Get_SupplyItem(QString::fromLatin1(code), code[3] == '1' ? QStringLiteral("CS01") : kLocation));
    ASSERT_EQ(e.messages.shown().size(), 1u);
    EXPECT_EQ(e.messages.last().prompt, QStringLiteral("Item not found on file."));
    EXPECT_EQ(e.messages.last().style, vb::vbOKOnly | vb::vbInformation);
  }
}

// The question needs four things at once: the setting, a classified drug, a drug absent from the
// PNF list and a patient on the PHIC list. Each case after the first breaks just one of them. 1001
// is classified only, 1003 is classified and on the PNF list, and 1002 is neither.
TEST(SupplyLookUp, PnfQuestionOnlyForAClassifiedNonPnfDrugOfAValidPhicPatient) {
  TestDb db;
  items(db);
  db.exec(QStringLiteral("INSERT INTO HEMODIALYSIS..tbClassificationDrug (DrugCode) VALUES ('1001'), ('1003')"));
  db.exec(QStringLiteral("INSERT INTO STATION..tbPNFList (DrugCode) VALUES ('1003')"));
  db.exec(QStringLiteral("INSERT INTO STATION..tbPHICPatient (IdNum) VALUES ('O-PHIC')"));
  const struct {
    const char* name;
    bool activatePnf;
    const char* code;
    const char* patient;
    bool asked;
  } cases[] = {
      {"all tests pass", true, "1001", "O-PHIC", true},        {"setting off", false, "1001", "O-PHIC", false},
      {"drug not classified", true, "1002", "O-PHIC", false},  {"patient not PHIC", true, "1001", "O-CASH", false},
      {"drug on the PNF list", true, "1003", "O-PHIC", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int answer : {vb::vbYes, vb::vbNo}) {
      Entry e(db);
      e.app.ActivatePNF = c.activatePnf;
      requests::PatientFacts p;
      p.idNum = QString::fromLatin1(c.patient);
      e.pricing->setPatient(p);
      stockLine(e);
      // The cell is filled beforehand so that finding it empty after a No proves it was cleared.
      e.grid.setCell(col::Particular, QStringLiteral("PHARMACY"));
      // An answer is queued only where the question is expected. A question that is skipped leaves
      // its answer over and fails the allAnswersUsed check below.
      if (c.asked) e.messages.answer(answer);
      const bool refused = c.asked && answer == vb::vbNo;
      EXPECT_EQ(e.pricing->Get_SupplyItem(QString::fromLatin1(c.code), kLocation), !refused);
      EXPECT_TRUE(e.messages.allAnswersUsed());
      if (!c.asked) {
        EXPECT_TRUE(e.messages.shown().empty());
        // Without a question the answer makes no difference, so the second round is left out.
        break;
      }
      ASSERT_EQ(e.messages.shown().size(), 1u);
      EXPECT_EQ(e.messages.last().prompt, QStringLiteral("PARACETAMOL 500MG is not under PNF List. Do you want to Proceed?"));
      EXPECT_EQ(e.messages.last().style, vb::vbYesNo | vb::vbQuestion);
      if (refused) {
        // A No clears Type as well, unlike the refusal for lack of stock, which leaves it.
        // Location is kept in both.
        for (int column : {col::Particular, col::Type, col::Price}) EXPECT_EQ(e.cell(1, column), QString()) << column;
        EXPECT_EQ(e.cell(1, col::Location), kLocation);
      } else {
        EXPECT_EQ(e.cell(1, col::Price), QStringLiteral("6.50"));
      }
    }
  }
}

TEST(StockOnHand, ReadsTheItemAtTheLocationAndZeroWithoutARow) {
  TestDb db;
  items(db);
  Entry e(db);
  EXPECT_DOUBLE_EQ(e.pricing->Get_StockOnHand(QStringLiteral("1001"), kLocation), 10.0);
  EXPECT_DOUBLE_EQ(e.pricing->Get_StockOnHand(QStringLiteral("1003"), kLocation), 0.5);
  // OnHand gives the figure of the latest reading, here the 0.5 of 1003, so this check has to
  // stand before the next Get_StockOnHand.
  EXPECT_DOUBLE_EQ(e.pricing->OnHand(), 0.5);
  EXPECT_DOUBLE_EQ(e.pricing->Get_StockOnHand(QStringLiteral("1004"), kLocation), 0.0);
  EXPECT_DOUBLE_EQ(e.pricing->Get_StockOnHand(QStringLiteral("1001"), QStringLiteral("CS01")), 0.0);
  // The whole text, quotes included, is taken as one code, and no item has it. Were it pasted into
  // the statement, its OR could match stocked rows and give a figure other than zero.
  EXPECT_DOUBLE_EQ(e.pricing->Get_StockOnHand(QStringLiteral("1001' OR '1'='1"), kLocation), 0.0);
}
