// The package picker's rules: packages and items as offered, ticking and
// crossing, the stock check and the lines Accept writes.
#include "packagefixture.h"
#include "requests/packagepicker.h"

#include <gtest/gtest.h>

using namespace packagetest;
using requests::PackagePicker;
using requests::RequestGrid;
namespace col = requests::col;
using Result = PackagePicker::AcceptResult;

namespace {

QStringList line(const RequestGrid& g, int row) {
  QStringList out;
  for (int c = 0; c <= col::PackageCode; ++c) out << g.TextMatrix(row, c);
  return out;
}

QStringList cells(std::initializer_list<const char*> texts) {
  QStringList out;
  for (const char* t : texts) out << QString::fromUtf8(t);
  return out;
}

}  // namespace

TEST(PackagePicker, ListsThePackagesOnOfferAndTheItemsOfTheOneClicked) {
  PackageApp t;
  addColonoscopyPackage(t.db);
  addPackage(t.db, QStringLiteral("PK02"), QStringLiteral("EMPTY PACKAGE"), QStringLiteral("0"));
  addPackage(t.db, QStringLiteral("LAB1"), QStringLiteral("ANOTHER MODULE'S PACKAGE"), QStringLiteral("10"), 3);
  PackagePicker p(t.app, t.package);

  const auto& packages = p.Load_Packages();
  ASSERT_EQ(packages.size(), 2u);
  EXPECT_EQ(packages[0].Code, "PK01");
  EXPECT_EQ(packages[0].Description, "COLONOSCOPY PACKAGE");
  EXPECT_EQ(packages[0].Gross, "250.5") << "the same text on both backends";

  EXPECT_TRUE(p.choosePackage(0));
  EXPECT_EQ(t.package.packageId, "PK01");
  ASSERT_EQ(p.items().size(), 3u);
  const auto& lido = p.items()[1];
  EXPECT_EQ(cells({"S010", "PH", "LIDOCAINE JELLY", "3", "100", "PH01", "2"}),
            (QStringList{lido.ItemID, lido.RevenueID, lido.Description, lido.Quantity, lido.Amount, lido.LocationID, lido.Status}));
  EXPECT_TRUE(p.items()[0].ticked());
  EXPECT_TRUE(lido.crossed());
  EXPECT_FALSE(p.items()[2].ticked() || p.items()[2].crossed());

  EXPECT_FALSE(p.choosePackage(1)) << "a package without items cannot be accepted";
  EXPECT_EQ(t.package.packageId, "PK02");
  EXPECT_TRUE(p.items().empty());
}

TEST(PackagePicker, AcceptFillsTheEmptyFirstLineThenAppendsEveryItemCrossedOnesToo) {
  PackageApp t;
  addColonoscopyPackage(t.db);
  PackagePicker p(t.app, t.package);
  p.Load_Packages();
  ASSERT_TRUE(p.choosePackage(0));
  RequestGrid g;  // the normal layout: captions and one empty line
  requests::PackageItemsList crossed;

  const auto outcome = p.Accept(g, &crossed);
  ASSERT_EQ(outcome.result, Result::Accepted);
  EXPECT_TRUE(t.messages.shown().empty());
  ASSERT_EQ(g.Rows(), 4);
  // Each line charges the package's amount; its price is that amount over
  // the quantity to the cent (3 for 100.00: 33.33).
  EXPECT_EQ(line(g, 1),
            cells({" 1", "EY", "E001", "COLONOSCOPY", "", "150.00", "1", "150.00", "", "PK01", "150.00", "", "", "", "", "PK01"}));
  EXPECT_EQ(line(g, 2),
            cells({" 2", "PH", "S010", "LIDOCAINE JELLY", "", "33.33", "3", "100.00", "", "PK01", "33.33", "", "", "", "", "PK01"}));
  EXPECT_EQ(line(g, 3), cells({" 3", "PH", "S011", "GAUZE PAD", "", "0.25", "2", "0.50", "", "PK01", "0.25", "", "", "", "", "PK01"}));
  EXPECT_EQ(g.totalAmount(), vb::Money::parse("250.50").value());

  // The crossed item is also listed for the request, and only it.
  ASSERT_EQ(crossed.Rows(), 2);
  QStringList listed;
  for (int c = 1; c < crossed.Cols(); ++c) listed << crossed.TextMatrix(1, c);
  EXPECT_EQ(listed, cells({"S010", "PH", "LIDOCAINE JELLY", "3", "33.33", "PH01", "PK01"}));
}

TEST(PackagePicker, AcceptAfterExistingLinesAppendsAndASecondAcceptAppendsAgain) {
  PackageApp t;
  addColonoscopyPackage(t.db);
  PackagePicker p(t.app, t.package);
  p.Load_Packages();
  p.choosePackage(0);
  RequestGrid g;  // the normal layout: captions and one empty line
  g.setTextMatrix(1, col::Department, QStringLiteral("EY"));
  g.setTextMatrix(1, col::Code, QStringLiteral("E900"));
  g.setTextMatrix(1, col::Amount, QStringLiteral("1,000.00"));
  requests::PackageItemsList crossed;

  ASSERT_EQ(p.Accept(g, &crossed).result, Result::Accepted);
  ASSERT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.TextMatrix(1, col::Code), "E900");
  EXPECT_EQ(g.TextMatrix(2, col::Header), " 2");
  EXPECT_EQ(g.TextMatrix(2, col::Code), "E001");
  EXPECT_EQ(g.TextMatrix(4, col::Code), "S011");

  // The package's exam is on the request now: a second Accept would charge
  // it twice, and is refused as a typed second exam is.
  const auto again = p.Accept(g, &crossed);
  EXPECT_EQ(again.result, Result::ExamSelected);
  EXPECT_EQ(again.message, "Exam already selected.\r\nCOLONOSCOPY" + requests::kPackageExamSelectedSuffix);
  EXPECT_EQ(again.title, "Assessment");
  EXPECT_EQ(g.Rows(), 5) << "nothing copied";
  EXPECT_EQ(g.totalAmount(), vb::Money::parse("1,250.50").value());
  EXPECT_EQ(crossed.Rows(), 2) << "nor listed";
}

TEST(PackagePicker, ChangingAnItemEmptiesPackageIdButLinesStillNameThePackage) {
  PackageApp t;
  addColonoscopyPackage(t.db);
  addStock(t.db, QStringLiteral("S010"), QStringLiteral("PH01"), QStringLiteral("3"));
  PackagePicker p(t.app, t.package);
  p.Load_Packages();
  p.choosePackage(0);

  p.toggleItem(0);  // ticked -> crossed
  EXPECT_EQ(t.package.packageId, "");
  EXPECT_EQ(p.items()[0].Status, "2");
  p.toggleItem(1);  // crossed -> ticked
  EXPECT_EQ(p.items()[1].Status, "1");
  p.toggleItem(2);  // undecided -> ticked
  EXPECT_EQ(p.items()[2].Status, "1");
  p.toggleItem(0);  // crossed -> ticked
  EXPECT_EQ(p.items()[0].Status, "1");

  RequestGrid g;  // the normal layout: captions and one empty line
  requests::PackageItemsList crossed;
  ASSERT_EQ(p.Accept(g, &crossed).result, Result::Accepted);
  for (int r = 1; r < g.Rows(); ++r) {
    EXPECT_EQ(g.TextMatrix(r, col::Adjustable), "") << r;
    EXPECT_EQ(g.TextMatrix(r, col::PackageCode), "PK01") << r;
  }
  EXPECT_EQ(crossed.TextMatrix(1, requests::PackageItemsList::ItemID), "") << "nothing crossed any more";
}

TEST(PackagePicker, RefusesAPackageWithEveryItemCrossedOrNoItems) {
  PackageApp t;
  addPackage(t.db, QStringLiteral("PK03"), QStringLiteral("ALL OUT"), QStringLiteral("20"));
  addItems(t.db, QStringLiteral("PK03"), {{"S1", "PH", "ONE", "1", "10", "", "2"}, {"S2", "PH", "TWO", "1", "10", "", "2"}});
  addPackage(t.db, QStringLiteral("PK04"), QStringLiteral("NO ITEMS"), QStringLiteral("0"));
  PackagePicker p(t.app, t.package);
  p.Load_Packages();
  for (int package : {0, 1}) {
    p.choosePackage(package);
    EXPECT_TRUE(p.Check_NoItemSelected());
    RequestGrid g;  // the normal layout: captions and one empty line
    const auto outcome = p.Accept(g, nullptr);
    EXPECT_EQ(outcome.result, Result::NothingSelected);
    EXPECT_EQ(outcome.message, "Please select Package Items!");
    EXPECT_EQ(outcome.style, vb::vbCritical);
    EXPECT_EQ(outcome.title, "Message");
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, col::Code), "");
  }
}

TEST(PackagePicker, StockCheckTakesTheItemsInUseWithALocationOnly) {
  struct Case {
    const char* name;
    bool allowZeroOnHand;
    const char* onHand;  // nullptr: no stock row at that location
    const char* location;
    const char* status;
    bool accepted;
  };
  const Case cases[] = {
      {"quantity equal to the stock passes", true, "5", "PH01", "1", true},
      {"one more than the stock fails", true, "4", "PH01", "1", false},
      {"an undecided item is checked too", true, "4", "PH01", "", false},
      {"no stock row counts as none", true, nullptr, "PH01", "1", false},
      {"decimal stock compares by value", true, "4.9999", "PH01", "1", false},
      {"the setting off checks nothing", false, nullptr, "PH01", "1", true},
      {"an item without a location takes no stock", true, nullptr, "", "1", true},
      {"a crossed item is not checked", true, nullptr, "PH01", "2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PackageApp t;
    t.app.AllowZeroOnHand = c.allowZeroOnHand;
    addPackage(t.db, QStringLiteral("PK05"), QStringLiteral("STOCKED"), QStringLiteral("60"));
    addItems(t.db, QStringLiteral("PK05"),
             {{"E001", "EY", "COLONOSCOPY", "1", "10", "", "1"}, {"S020", "PH", "SYRINGE 10CC", "5", "50", c.location, c.status}});
    if (c.onHand) addStock(t.db, QStringLiteral("S020"), QStringLiteral("PH01"), QString::fromLatin1(c.onHand));
    addStock(t.db, QStringLiteral("S020"), QStringLiteral("PH02"), QStringLiteral("100"));
    PackagePicker p(t.app, t.package);
    p.Load_Packages();
    p.choosePackage(0);
    RequestGrid g;  // the normal layout: captions and one empty line
    const auto outcome = p.Accept(g, nullptr);
    if (c.accepted) {
      EXPECT_EQ(outcome.result, Result::Accepted);
      EXPECT_EQ(g.Rows(), 3);
    } else {
      EXPECT_EQ(outcome.result, Result::NoStock);
      EXPECT_EQ(outcome.message, "SYRINGE 10CC has no stocks left. The system can't process the specified item.");
      EXPECT_EQ(outcome.style, vb::vbInformation);
      EXPECT_EQ(outcome.title, "");
      EXPECT_EQ(g.Rows(), 2) << "nothing is copied";
      EXPECT_EQ(g.TextMatrix(1, col::Code), "");
    }
  }
}

TEST(PackagePicker, StockOnHandIsReadForTheLocationAndItemAsGiven) {
  PackageApp t;
  addStock(t.db, QStringLiteral("S030"), QStringLiteral("PH01"), QStringLiteral("7.5"));
  PackagePicker p(t.app, t.package);
  EXPECT_EQ(p.Get_LocationOnHand(QStringLiteral("PH01"), QStringLiteral("S030")), "7.5");
  EXPECT_EQ(p.Get_LocationOnHand(QStringLiteral("PH02"), QStringLiteral("S030")), "0");
  EXPECT_EQ(p.Get_LocationOnHand(QStringLiteral("PH01'--"), QStringLiteral("S030")), "0");
  EXPECT_FALSE(p.ValidateStockOnhand(QStringLiteral("PH01"), QStringLiteral("S030"), QStringLiteral("7.5")));
  EXPECT_TRUE(p.ValidateStockOnhand(QStringLiteral("PH01"), QStringLiteral("S030"), QStringLiteral("8")));
}

TEST(PackagePicker, AnItemWithoutAUsableQuantityRefusesThePackageInsteadOfDividingByZero) {
  for (const char* quantity : {"0", static_cast<const char*>(nullptr), "-1"}) {
    SCOPED_TRACE(quantity ? quantity : "NULL");
    PackageApp t;
    addPackage(t.db, QStringLiteral("PK06"), QStringLiteral("BROKEN"), QStringLiteral("10"));
    addItems(t.db, QStringLiteral("PK06"),
             {{"E001", "EY", "COLONOSCOPY", "1", "10", "", "1"}, {"S040", "PH", "COTTON BALLS", quantity, "5", "", "2"}});
    PackagePicker p(t.app, t.package);
    p.Load_Packages();
    p.choosePackage(0);
    RequestGrid g;  // the normal layout: captions and one empty line
    requests::PackageItemsList crossed;
    const auto outcome = p.Accept(g, &crossed);
    EXPECT_EQ(outcome.result, Result::BadQuantity);
    EXPECT_EQ(outcome.message, "COTTON BALLS has no valid quantity in the package. The system can't process the specified item.");
    EXPECT_EQ(outcome.style, vb::vbExclamation);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(crossed.TextMatrix(1, 1), "");
  }
}

TEST(PackagePicker, UnitPriceIsTheAmountOverTheQuantityToTheCent) {
  struct Case {
    const char* quantity;
    const char* amount;
    std::optional<vb::Money> price;
  };
  const auto m = [](const char* text) { return vb::Money::parse(QString::fromLatin1(text)); };
  const Case cases[] = {{"1", "150.00", m("150")},  {"3", "100", m("33.33")},   {"3", "200", m("66.67")},  {"54", "9000", m("166.67")},
                        {" 4 ", "10", m("2.5")},    {"2", "", m("0")},          {"0", "10", std::nullopt}, {"", "10", std::nullopt},
                        {"2x", "10", std::nullopt}, {"ABC", "10", std::nullopt}};
  for (const Case& c : cases) {
    requests::PackageItem item;
    item.Quantity = QString::fromLatin1(c.quantity);
    item.Amount = QString::fromLatin1(c.amount);
    EXPECT_EQ(PackagePicker::unitPrice(item), c.price) << c.quantity << " / " << c.amount;
  }
}

TEST(PackagePicker, AnExamTypedOnTheRequestIsNotChargedAgainByAPackageButOtherItemsMayRepeat) {
  PackageApp t;
  addColonoscopyPackage(t.db);
  // A package of supplies only, the gauze twice.
  addPackage(t.db, QStringLiteral("PK04"), QStringLiteral("DRESSING"), QStringLiteral("1"));
  addItems(t.db, QStringLiteral("PK04"),
           {{"S011", "PH", "GAUZE PAD", "1", "0.25", "PH01", "1"}, {"S011", "PH", "GAUZE PAD", "1", "0.25", "PH01", "1"}});
  const struct {
    const char* name;
    int package;
    const char* typedDepartment;
    const char* typedCode;
    Result result;
  } cases[] = {
      {"colonoscopy typed, its package", 0, "EY", "E001", Result::ExamSelected},
      {"the same code of another section", 0, "XR", "E001", Result::Accepted},
      {"another exam typed", 0, "EY", "E002", Result::Accepted},
      {"supplies repeat", 1, "PH", "S011", Result::Accepted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PackagePicker p(t.app, t.package);
    p.Load_Packages();
    ASSERT_TRUE(p.choosePackage(c.package));
    if (c.package == 0) p.toggleItem(0);  // the exam crossed out still goes on the request
    RequestGrid g;
    g.setTextMatrix(1, col::Department, QString::fromLatin1(c.typedDepartment));
    g.setTextMatrix(1, col::Code, QString::fromLatin1(c.typedCode));
    g.setTextMatrix(1, col::Amount, QStringLiteral("4,500.00"));
    requests::PackageItemsList crossed;
    const auto outcome = p.Accept(g, &crossed);
    EXPECT_EQ(outcome.result, c.result);
    const int added = c.package == 0 ? 3 : 2;
    EXPECT_EQ(g.Rows(), c.result == Result::Accepted ? 2 + added : 2);
    EXPECT_EQ(crossed.TextMatrix(1, requests::PackageItemsList::ItemID), c.result == Result::Accepted && c.package == 0 ? "E001" : "");
  }
}
