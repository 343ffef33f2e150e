// The drug price and stock component and the two drug lists, as the supply
// look-ups and the postings use them.
#include "components/clsdrug.h"
#include "components/clslistdrugs.h"
#include "components/clslistgeneric.h"
#include "support/testdb.h"
#include "support/scriptedpicker.h"

#include <deque>
#include <gtest/gtest.h>

using testsupport::TestDb;

namespace {

using testsupport::ScriptedPicker;

// Two locations; an item kept only in the pharmacy, one only in central
// supply, one in both with no stock left in one, and an inactive one.
void stock(TestDb& db) {
  // Prices go in as bare numbers, so 1250.5 has to come back equal to a Money parsed from 1250.50
  // and show in a list as 1,250.50.
  db.exec(
      QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName, GenericName, Status, SellingPriceIn, SellingPriceOut)"
                     " VALUES ('PH0001', 'XYLOCAINE SPRAY', 'LIDOCAINE', 'A', 1250.5, 1100),"
                     " ('PH0002', 'DORMICUM 5MG', 'MIDAZOLAM', 'A', 480, 450),"
                     " ('CS0001', 'BITE BLOCK', 'BITE BLOCK', 'A', 95.25, 90),"
                     " ('CS0009', 'OLD GAUZE 100%', 'GAUZE', 'I', 10, 10)"));
  // PH0002 has a row at CS01 holding 0, while PH0001 has no row there at all; the look-up tests
  // rest on that difference. CS0009 has 5 on hand, so it is its status I, not missing stock, that
  // keeps it off the lists.
  db.exec(
      QStringLiteral("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES ('PH0001', 'PH01', 12),"
                     " ('PH0002', 'PH01', 40), ('PH0002', 'CS01', 0), ('CS0001', 'CS01', 75), ('CS0009', 'CS01', 5)"));
}

// Reads the table directly and not through the component under test. A missing row gives -9999,
// which no test expects, so it cannot pass for a stock of 0 or for the -2 checked further down.
double onHand(TestDb& db, const QString& item, const QString& location) {
  const auto r =
      db.conn().first(QStringLiteral("SELECT OnHand FROM INVENTORY..tbinvent WHERE ItemID = ? AND LocationID = ?"), {item, location});
  return r ? r->number(QStringLiteral("OnHand")) : -9999;
}

// Only the item, quantity and location vary. The other values are fixed because the card test
// reads most of them back column by column, so a change here must be repeated there.
Pelgrin::StockCardLine issue(const QString& item, double quantity, const QString& location) {
  Pelgrin::StockCardLine l;
  l.HospNum = QStringLiteral("000101");
  l.IdNum = QStringLiteral("2600001");
  l.ItemID = item;
  l.TransDate = QDateTime(QDate(2026, 3, 5), QTime(14, 15));
  l.RefNum = QStringLiteral("C1001Y");
  l.Quantity = quantity;
  // The amount stays 250 whatever the quantity or its sign, so no unit price can be worked out
  // from these lines.
  l.Amount = vb::Money::fromInt(250);
  l.UserID = QStringLiteral("1001");
  l.LocationID = location;
  l.Room = QStringLiteral("301");
  l.InventoryType = QStringLiteral("PH");
  l.StockRevenueID = QStringLiteral("PH");
  return l;
}

// The line written by a save of its own, as a posting writes it.
void append(TestDb& db, Pelgrin::clsDrugItem& drug, const Pelgrin::StockCardLine& line) {
  // AppendStockCard needs an open sql::Save, which runSave supplies. A refusal reaches the caller
  // as sql::SqlError, and the refusal test relies on that.
  sql::runSave(db.conn(), [&](sql::Save& s) { drug.AppendStockCard(s, line); });
}

}  // namespace

// One drug object serves all the searches, and their order matters: the failed ones come after a
// successful one, as otherwise there would be no earlier item to keep.
TEST(DrugInfo, SearchDrugFindsAnItemOnlyWhereItIsKeptAndKeepsTheLastFound) {
  TestDb db;
  stock(db);
  Pelgrin::clsDrug drug;
  drug.setConnection(&db.conn());

  // A code typed in lower case still matches, and DrugCode then holds the stored spelling, not the
  // typed one.
  ASSERT_TRUE(drug.Drug.SearchDrug(QStringLiteral("ph0001"), QStringLiteral("PH01")));
  EXPECT_EQ(drug.Drug.DrugCode, QStringLiteral("PH0001"));
  EXPECT_EQ(drug.Drug.DrugName, QStringLiteral("XYLOCAINE SPRAY"));
  EXPECT_EQ(drug.Drug.GenericName, QStringLiteral("LIDOCAINE"));
  EXPECT_EQ(drug.Drug.Status, QStringLiteral("A"));
  EXPECT_EQ(drug.Drug.Invent.SellingPriceIn, *vb::Money::parse(QStringLiteral("1250.50")));
  EXPECT_EQ(drug.Drug.Invent.SellingPriceOut, vb::Money::fromInt(1100));

  // Not kept at central supply, unknown anywhere: the current item stays.
  EXPECT_FALSE(drug.Drug.SearchDrug(QStringLiteral("PH0001"), QStringLiteral("CS01")));
  EXPECT_FALSE(drug.Drug.SearchDrug(QStringLiteral("NOPE"), QString()));
  // An empty code finds nothing, even though PH01 has items that a looser match could return.
  EXPECT_FALSE(drug.Drug.SearchDrug(QString(), QStringLiteral("PH01")));
  EXPECT_EQ(drug.Drug.DrugCode, QStringLiteral("PH0001"));

  // A stock row with nothing on hand still means the item is kept there; no
  // location means anywhere.
  EXPECT_TRUE(drug.Drug.SearchDrug(QStringLiteral("PH0002"), QStringLiteral("CS01")));
  EXPECT_TRUE(drug.Drug.SearchDrug(QStringLiteral("CS0001"), QString()));
  EXPECT_EQ(drug.Drug.DrugCode, QStringLiteral("CS0001"));
}

// The appends build on one another, since each is saved before the next: PH0001 at PH01 goes from
// 12 to 12 - 3 = 9, then to 9 + 1 = 10 when one is given back.
TEST(DrugInfo, AppendStockCardWritesTheCardAndTakesTheQuantityOffTheLocationsStock) {
  TestDb db;
  stock(db);
  Pelgrin::clsDrug drug;
  drug.setConnection(&db.conn());

  append(db, drug.Drug, issue(QStringLiteral("PH0001"), 3, QStringLiteral("PH01")));
  EXPECT_DOUBLE_EQ(onHand(db, QStringLiteral("PH0001"), QStringLiteral("PH01")), 9);
  const auto card = db.conn().query(QStringLiteral("SELECT * FROM INVENTORY..tbInvStockCard"));
  // An ASSERT, because card.front() below needs a row to exist.
  ASSERT_EQ(card.size(), 1u);
  const sql::Record& r = card.front();
  EXPECT_EQ(r.text(QStringLiteral("ItemID")), QStringLiteral("PH0001"));
  EXPECT_EQ(r.text(QStringLiteral("RefNum")), QStringLiteral("C1001Y"));
  EXPECT_EQ(r.text(QStringLiteral("Idnum")), QStringLiteral("2600001"));
  EXPECT_EQ(r.text(QStringLiteral("HospNum")), QStringLiteral("000101"));
  EXPECT_EQ(r.dateTime(QStringLiteral("TransDate")), QDateTime(QDate(2026, 3, 5), QTime(14, 15)));
  EXPECT_DOUBLE_EQ(r.number(QStringLiteral("Quantity")), 3);
  EXPECT_EQ(r.money(QStringLiteral("Amount")), vb::Money::fromInt(250));
  EXPECT_EQ(r.text(QStringLiteral("LocationID")), QStringLiteral("PH01"));
  EXPECT_EQ(r.text(QStringLiteral("Room")), QStringLiteral("301"));
  EXPECT_EQ(r.text(QStringLiteral("InventoryType")), QStringLiteral("PH"));
  EXPECT_EQ(r.text(QStringLiteral("ChargeType")), QStringLiteral("I"));
  EXPECT_TRUE(r.isNull(QStringLiteral("PackageID")));

  // A negative quantity gives an issue back; an item never stocked there
  // gets a stock row below zero rather than losing the movement.
  append(db, drug.Drug, issue(QStringLiteral("PH0001"), -1, QStringLiteral("PH01")));
  EXPECT_DOUBLE_EQ(onHand(db, QStringLiteral("PH0001"), QStringLiteral("PH01")), 10);
  append(db, drug.Drug, issue(QStringLiteral("CS0001"), 2, QStringLiteral("PH01")));
  EXPECT_DOUBLE_EQ(onHand(db, QStringLiteral("CS0001"), QStringLiteral("PH01")), -2);
  // Only the row of the line's own location moves. The 2 issued at PH01 leave central supply at
  // 75, although that is where the item is really kept.
  EXPECT_DOUBLE_EQ(onHand(db, QStringLiteral("CS0001"), QStringLiteral("CS01")), 75);
}

TEST(DrugInfo, AStockCardBelongsToTheCallersTransactionAndIsRefusedWithoutItemOrLocation) {
  TestDb db;
  stock(db);
  Pelgrin::clsDrug drug;
  drug.setConnection(&db.conn());
  {
    // The block's end is what undoes the posting: tx is destroyed without a commit and rolls back.
    sql::Transaction tx(db.conn());
    drug.Drug.AppendStockCard(tx.save(), issue(QStringLiteral("PH0002"), 5, QStringLiteral("PH01")));
    // The same connection sees its own uncommitted change, 40 - 5 = 35. Without this check, the 40
    // found after the block could just mean that nothing had been written.
    EXPECT_DOUBLE_EQ(onHand(db, QStringLiteral("PH0002"), QStringLiteral("PH01")), 35);
  }  // the posting failed
  EXPECT_DOUBLE_EQ(onHand(db, QStringLiteral("PH0002"), QStringLiteral("PH01")), 40);
  // The card goes with the stock change, so a failed posting leaves neither one behind.
  EXPECT_TRUE(db.conn().query(QStringLiteral("SELECT * FROM INVENTORY..tbInvStockCard")).empty());
  // A transaction left open here would take in the appends that follow.
  EXPECT_EQ(db.conn().transactionDepth(), 0);

  // A location of one blank counts as no location.
  EXPECT_THROW(append(db, drug.Drug, issue(QStringLiteral("PH0002"), 1, QStringLiteral(" "))), sql::SqlError);
  EXPECT_THROW(append(db, drug.Drug, issue(QString(), 1, QStringLiteral("PH01"))), sql::SqlError);
  Pelgrin::clsDrug unconnected;
  // The save comes from db's open connection, yet the append is still refused: the component needs
  // a setConnection of its own first.
  EXPECT_THROW(append(db, unconnected.Drug, issue(QStringLiteral("PH0002"), 1, QStringLiteral("PH01"))), sql::SqlError);
  EXPECT_DOUBLE_EQ(onHand(db, QStringLiteral("PH0002"), QStringLiteral("PH01")), 40);
}

TEST(DrugLists, ShowListOffersTheLocationsActiveItemsByBrandOrGenericNameAndAnswersThePick) {
  TestDb db;
  stock(db);
  ScriptedPicker picker;
  Zorbel::clsListDrugs brand;
  Fennory::clsListGeneric generic;
  // Both lists are reached through their shared base, so one loop covers them. The codes are the
  // expected rows in display order, by brand name for one list and by generic name for the other,
  // and the first of them is also the one picked.
  const struct {
    components::DrugList* list;
    QString text;
    QString location;
    std::vector<QString> codes;
  } cases[] = {
      {&brand, QStringLiteral("x"), QStringLiteral("PH01"), {QStringLiteral("PH0001")}},
      {&brand, QStringLiteral(""), QStringLiteral("PH01"), {QStringLiteral("PH0002"), QStringLiteral("PH0001")}},    // DORMICUM, XYLOCAINE
      {&generic, QStringLiteral(""), QStringLiteral("PH01"), {QStringLiteral("PH0001"), QStringLiteral("PH0002")}},  // LIDOCAINE, MIDAZOLAM
      {&generic, QStringLiteral("mid"), QStringLiteral("ph01"), {QStringLiteral("PH0002")}},
      {&brand, QStringLiteral("PH0002"), QStringLiteral("CS01"), {QStringLiteral("PH0002")}},
      {&brand, QStringLiteral(""), QStringLiteral("CS01"), {QStringLiteral("CS0001"), QStringLiteral("PH0002")}},  // not the inactive one
      {&brand, QStringLiteral("XYL"), QStringLiteral("CS01"), {}},
      {&generic, QStringLiteral("%"), QString(), {}},  // a wildcard typed is a character
  };
  for (const auto& c : cases) {
    // Names the failing case in the output, for example mid@ph01.
    SCOPED_TRACE(QString(c.text + QLatin1Char('@') + c.location).toStdString());
    c.list->setConnection(&db.conn());
    c.list->setPicker(&picker);
    c.list->ListTitle = QStringLiteral("List Of Medicines");
    // The answer is scripted afresh for each case: the first expected code, or a cancelled pick
    // where no row should match.
    picker.answers = {c.codes.empty() ? std::nullopt : std::optional<QString>(c.codes.front())};
    const QString chosen = c.list->ShowList(c.text, true, c.location);
    // An empty QString equals a null one here, so callers should test the result with isEmpty.
    EXPECT_EQ(chosen, c.codes.empty() ? QString() : c.codes.front());
    EXPECT_EQ(picker.requests.back().title, QStringLiteral("List Of Medicines"));
    std::vector<QString> shown;
    for (const QStringList& row : picker.shown.back()) shown.push_back(row.front());
    // Comparing whole vectors checks the order as well as the content. With no match the picker is
    // still called: XYL at CS01 must replace the two rows of the case before it with an empty
    // list.
    EXPECT_EQ(shown, c.codes);
  }
  // What a row shows: name, stock on hand at the location, both prices.
  picker.answers = {std::nullopt};
  // Cancelling returns an empty code, but the rows offered can still be examined.
  EXPECT_EQ(brand.ShowList(QStringLiteral("XYL"), true, QStringLiteral("PH01")), QString());
  EXPECT_EQ(picker.shown.back().front(), (QStringList{"PH0001", "XYLOCAINE SPRAY", "12", "1,250.50", "1,100.00"}));
}

TEST(DrugLists, WithoutAPickListOrConnectionNothingIsChosenAndTheProgramsListIsUsedOnceInstalled) {
  TestDb db;
  stock(db);
  Zorbel::clsListDrugs list;
  // With neither a connection nor a pick list the call returns an empty code instead of failing.
  EXPECT_EQ(list.ShowList(QStringLiteral("X"), true, QStringLiteral("PH01")), QString());
  list.setConnection(&db.conn());
  EXPECT_EQ(list.ShowList(QStringLiteral("X"), true, QStringLiteral("PH01")), QString());

  // The program shares the code picker's list, which appears only later.
  components::PickList* installed = nullptr;
  // The source is a callback and not a pointer because the list may not exist yet. The lambda
  // captures installed by reference, so after a null answer a later ShowList finds the picker
  // without another call to setPickerSource.
  list.setPickerSource([&] { return installed; });
  EXPECT_EQ(list.ShowList(QStringLiteral("X"), true, QStringLiteral("PH01")), QString());
  ScriptedPicker picker;
  installed = &picker;
  picker.answers = {QStringLiteral("PH0001")};
  EXPECT_EQ(list.ShowList(QStringLiteral("X"), true, QStringLiteral("PH01")), QStringLiteral("PH0001"));
}
