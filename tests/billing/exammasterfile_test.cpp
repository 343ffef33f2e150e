// The exam master file's rules and procedures on a real database: the rate
// keys, the numbers new items get, the search, what details and Edit show,
// saving that fails whole, two supervisors adding at once, and the price list.
#include "billingfixture.h"

#include "core/reporthelpers.h"
#include "platform/reports/report.h"
#include "platform/reports/reportfixtures.h"
#include "platform/sql/save.h"
#include "server/buildfileitems.h"
#include "server/demodata.h"

#include <QTemporaryDir>
#include <functional>
#include <QSet>
#include <mutex>
#include <thread>

using billing::ExamMasterFile;
using namespace billingtest;

TEST(ExamMasterFileRules, RateKeysTakeDigitsAndSignsAndEraseTheRest) {
  // A refused key comes back as 8, the backspace code; 8 itself and 13, the Enter key, pass
  // unchanged. The slash and the colon are the characters just before 0 and just after 9, so they
  // check both ends of the digit range.
  struct Case {
    int key;
    bool taken;
  } cases[] = {{'0', true},  {'9', true},  {'.', true},   {'-', true},  {' ', true},  {8, true},    {13, true},
               {',', false}, {'/', false}, {'\'', false}, {'A', false}, {'z', false}, {':', false}, {'`', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ExamMasterFile::rateKey(c.key), c.taken ? c.key : 8);
  }
}

TEST(ExamMasterFileRules, SavingArgumentsCarryTheRatesLeadingNumbersAndTheFlags) {
  billing::ExamItemEntry e = newEntry(QStringLiteral("RL"), QStringLiteral("O`NEIL SCAN"));
  e.common = true;
  // The insert must ignore this code, and the update must use it without its blanks.
  e.code = QStringLiteral(" RL0004 ");
  // 40000 lies beyond a signed sixteen-bit number, so an argument narrowed to that size would show
  // here.
  const QStringList inserted = [&] {
    QStringList out;
    for (const QVariant& v : ExamMasterFile::insertArguments(e, 40000)) out << v.toString();
    return out;
  }();
  // The order is section, number, code, description, eight rates, then four flags. An insert sends
  // the number and leaves the code empty.
  EXPECT_EQ(inserted, QStringList({"RL", "40000", "", "O`NEIL SCAN", "100", "200.5", "0", "400", "12", "0", "5", "1", "Y", "A", "N", "Y"}));
  e.fixedRate = false;
  e.active = false;
  e.common = false;
  QStringList updated;
  for (const QVariant& v : ExamMasterFile::updateArguments(e)) updated << v.toString();
  EXPECT_EQ(updated.size(), 16);
  // An update is the other way round: the number is empty and the trimmed code names the item.
  EXPECT_EQ(updated.mid(0, 4), QStringList({"RL", "", "RL0004", "O`NEIL SCAN"}));
  // The flags start at position 12: fixed rate, active, one that stays N in both calls, and
  // common. Clearing the three fields turns Y, A, N, Y into N, I, N, N.
  EXPECT_EQ(updated.mid(12), QStringList({"N", "I", "N", "N"}));
}

TEST(ExamMasterFileNumbers, NewItemsTakeTheNextFreeNumberOfTheirSection) {
  // Each case fills the file through setup and names the number the first new item must get.
  struct Case {
    const char* name;
    std::function<void(sql::Connection&)> setup;
    qint64 number;
  } cases[] = {
      {"none on file", [](sql::Connection&) {}, 1},
      {"after the last",
       [](sql::Connection& c) {
         addItem(c, "RL", "RL0001", 1, "A");
         addItem(c, "RL", "RL0002", 2, "B");
       },
       3},
      {"next code taken by an unnumbered item",
       [](sql::Connection& c) {
         // The last number on file is 1, but codes RL0002 and RL0003 are held by items without a
         // number. Both are passed over and the new item becomes 4, since 2 or 3 would repeat a
         // code.
         addItem(c, "RL", "RL0001", 1, "A");
         addItem(c, "RL", "RL0002", QVariant(), "OLD");
         addItem(c, "RL", "RL0003", QVariant(), "OLDER");
       },
       4},
      {"other sections apart", [](sql::Connection& c) { addItem(c, "BT", "BT0001", 7, "A"); }, 1},
      {"past sixteen bits", [](sql::Connection& c) { addItem(c, "RL", "RL32767", 32767, "A"); }, 32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SupervisorDesk d;
    c.setup(d.db.conn());
    EXPECT_EQ(d.file.insertItem(newEntry(QStringLiteral("RL"), QStringLiteral("NEW ITEM"))), c.number);
    // The code is built from section and number by the server's own function, so the row is looked
    // up under the code the insert must have given it.
    const QString code = server::itemCode(QStringLiteral("RL"), c.number);
    EXPECT_EQ(
        d.rows(QStringLiteral("SELECT OtherRevenue, ItemNumber, RateB, RateE, Fixrate, Status, Common FROM BUILD_FILE..tbCoOtherRevenue"
                              " WHERE OtherSectionID = 'RL' AND OtherRevenueID = ?"),
               {"OtherRevenue", "ItemNumber", "#RateB", "#RateE", "Fixrate", "Status", "Common"}, {code}),
        QStringList({QStringLiteral("NEW ITEM|%1|200.5|12|Y|A|N").arg(c.number)}));
    // The next one goes on from it.
    EXPECT_EQ(d.file.insertItem(newEntry(QStringLiteral("RL"), QStringLiteral("NEXT ITEM"))), c.number + 1);
  }
}

TEST(ExamMasterFileNumbers, AFailedInsertKeepsNothingAndTheNextSaveTakesItsNumber) {
  SupervisorDesk d;
  addItem(d.db.conn(), QStringLiteral("RL"), QStringLiteral("RL0001"), 1, QStringLiteral("A"));
  // A rate beyond what an amount holds is refused before a number is drawn.
  EXPECT_THROW(d.file.insertItem(newEntry(QStringLiteral("RL"), QStringLiteral("TOO DEAR"), QStringLiteral("9e15"))),
               billing::ExamRateRefused);
  EXPECT_EQ(d.items(QStringLiteral("RL")), QStringList({"RL0001|1|A|1500"}));
  // Getting 2 proves that the refused save used up no number; otherwise this would be 3.
  EXPECT_EQ(d.file.insertItem(newEntry(QStringLiteral("RL"), QStringLiteral("FAIR"))), 2);
  EXPECT_EQ(d.items(QStringLiteral("RL")), QStringList({"RL0001|1|A|1500", "RL0002|2|FAIR|100"}));
}

// A description longer than its column is refused naming the box the clerk
// typed it in, before a number is drawn, adding or changing alike.
TEST(ExamMasterFileNumbers, ADescriptionTooLongIsRefusedNamingItsBox) {
  SupervisorDesk d;
  addItem(d.db.conn(), QStringLiteral("RL"), QStringLiteral("RL0001"), 1, QStringLiteral("A"));
  for (const bool change : {false, true}) {
    SCOPED_TRACE(change ? "Edit" : "Add");
    // One character more than the 150 the column holds. The same length is tried on a new item and
    // on one already on file.
    billing::ExamItemEntry e = newEntry(QStringLiteral("RL"), QString(151, QLatin1Char('X')));
    if (change) e.code = QStringLiteral("RL0001");
    try {
      // Both arms of the conditional must have the same type. updateItem returns nothing, so the
      // number from insertItem is cast to void.
      change ? d.file.updateItem(e) : void(d.file.insertItem(e));
      ADD_FAILURE() << "the save should be refused";
    } catch (const sql::SqlError& refused) {
      EXPECT_EQ(refused.message(), QStringLiteral("Description is too long: it holds at most 150 characters."));
    }
    EXPECT_EQ(d.items(QStringLiteral("RL")), QStringList({"RL0001|1|A|1500"}));
  }
  // Exactly 150 characters are accepted, which fixes the limit from the other side.
  EXPECT_EQ(d.file.insertItem(newEntry(QStringLiteral("RL"), QString(150, QLatin1Char('X')))), 2) << "no number was drawn";
}

// A new item without a section (no department chosen) is refused before the
// number is drawn: no counter row is made or moved, on either backend.
TEST(ExamMasterFileNumbers, AnItemWithoutASectionIsRefusedBeforeANumberIsDrawn) {
  SupervisorDesk d;
  addItem(d.db.conn(), QStringLiteral("RL"), QStringLiteral("RL0001"), 1, QStringLiteral("A"));
  // This insert creates the section's counter row, so the comparisons below have a value, RL at 2,
  // that a wrongly drawn number would move.
  ASSERT_EQ(d.file.insertItem(newEntry(QStringLiteral("RL"), QStringLiteral("B"))), 2);
  const QString counters = QStringLiteral("SELECT OtherSectionID, lastnumber FROM BUILD_FILE..tbCoItemLastNumber ORDER BY OtherSectionID");
  const QStringList before = d.rows(counters, {"OtherSectionID", "lastnumber"});
  ASSERT_EQ(before, QStringList{"RL|2"});
  // A section of blanks alone counts as no section, just like an empty one.
  for (const char* section : {"", "   "}) {
    SCOPED_TRACE(section);
    billing::ExamItemEntry e = newEntry(QString::fromLatin1(section), QStringLiteral("NO SECTION"));
    for (const bool change : {false, true}) {
      // The update names an item that exists, so the missing section is the only ground for
      // refusing it.
      e.code = change ? QStringLiteral("RL0001") : QString();
      try {
        change ? d.file.updateItem(e) : void(d.file.insertItem(e));
        ADD_FAILURE() << "saved";
      } catch (const billing::ExamItemRefused& refused) {
        EXPECT_EQ(QString::fromStdString(refused.what()), ExamMasterFile::noSectionText());
      }
    }
    // The procedure that draws the number makes no row for an empty section either.
    try {
      // Calls the procedure directly, past the check in ExamMasterFile, to show that the database
      // refuses an empty section by itself.
      sql::runSave(d.db.conn(), [&](sql::Save& s) {
        s.call(QStringLiteral("BUILD_FILE..sp_Bui_Find_Last_Item_Number"), {QString::fromLatin1(section)});
      });
      ADD_FAILURE() << "a number was drawn";
    } catch (const sql::SqlError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("An item needs its section."));
    }
    EXPECT_EQ(d.rows(counters, {"OtherSectionID", "lastnumber"}), before);
    EXPECT_EQ(d.items(QStringLiteral("RL")), (QStringList{"RL0001|1|A|1500", "RL0002|2|B|100"}));
  }
  // The refused saves must leave no transaction open, or later work on this connection would run
  // inside it.
  EXPECT_EQ(d.db.conn().transactionDepth(), 0);
  // Six attempts were refused, four saves and two direct calls, and the next number is still 3.
  EXPECT_EQ(d.file.insertItem(newEntry(QStringLiteral("RL"), QStringLiteral("C"))), 3);
}

TEST(ExamMasterFileRates, ARateBelowZeroOrBeyondAnAmountIsRefusedNamingItsBoxAndNothingIsWritten) {
  // The limit is a whole amount: 922337203685477 is saved, while one more hundredth is refused.
  const QString tooLarge = QStringLiteral(" is too large: a rate may be at most 922,337,203,685,477.00.");
  // The size is judged before the sign: "-9e15" is called too large, "-1e3" below zero. Accepted
  // texts are read by their leading number with blanks skipped, so " 1 500.25 per film" stores
  // 1500.25, and an empty text or "-0" stores 0. Amounts are kept to four decimals.
  struct Case {
    int rate;  // the box typed into, 0 is A
    const char* typed;
    QString refusal;  // empty: saved
    const char* stored;
  } cases[] = {
      {1, "-500.00", QStringLiteral("Rate (B) Ward may not be below zero."), nullptr},
      {0, "-0.01", QStringLiteral("Rate (A) OPD may not be below zero."), nullptr},
      {7, "-1e3", QStringLiteral("Rate (H) may not be below zero."), nullptr},
      {2, "99999999999999999", QStringLiteral("Rate (C) Private") + tooLarge, nullptr},
      {2, "922337203685478", QStringLiteral("Rate (C) Private") + tooLarge, nullptr},
      {3, "9e15", QStringLiteral("Rate (D) Suite") + tooLarge, nullptr},
      {5, "-9e15", QStringLiteral("Rate (F)") + tooLarge, nullptr},
      {4, "1e999", QStringLiteral("Rate (E) Suite") + tooLarge, nullptr},
      {1, "100000000000000000000000000", QStringLiteral("Rate (B) Ward") + tooLarge, nullptr},
      {6, "922337203685477.01", QStringLiteral("Rate (G)") + tooLarge, nullptr},
      {2, "922337203685477", QString(), "922337203685477"},
      // Read as typed, every digit: through a double the last would round down.
      {0, "1234567890.123450000000001", QString(), "1234567890.1235"},
      {3, " 1 500.25 per film", QString(), "1500.25"},
      {1, "0", QString(), "0"},
      {1, "-0", QString(), "0"},
      {1, "", QString(), "0"},
      {1, "2500.75", QString(), "2500.75"},
  };
  // Indexed like rateTexts, 0 for RateA to 7 for RateH, so c.rate picks both the box typed into
  // and the column read back.
  const QString columns[8] = {"RateA", "RateB", "RateC", "RateD", "RateE", "RateF", "RateG", "RateH"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    billing::ExamItemEntry e = newEntry(QStringLiteral("RL"), QStringLiteral("PRICED"));
    e.rateTexts[size_t(c.rate)] = QString::fromLatin1(c.typed);
    // The rule is asked on its own first, without a database. The saves below must then refuse
    // with the same text and the same box.
    const auto refusal = ExamMasterFile::rateRefusal(e);
    EXPECT_EQ(refusal ? refusal->text : QString(), c.refusal);
    if (refusal) {
      EXPECT_EQ(refusal->rate, c.rate);
    }

    // Both saves, on a section holding one item.
    SupervisorDesk d;
    addItem(d.db.conn(), QStringLiteral("RL"), QStringLiteral("RL0001"), 1, QStringLiteral("KEPT"));
    // A column name cannot be bound as a parameter, so it is put into the text, taken from the
    // fixed list above.
    const QString select =
        QStringLiteral("SELECT OtherRevenueID, OtherRevenue, %1 FROM BUILD_FILE..tbCoOtherRevenue ORDER BY OtherRevenueID")
            .arg(columns[c.rate]);
    const QStringList shown{"OtherRevenueID", "OtherRevenue", "#" + columns[c.rate]};
    const QStringList before = d.rows(select, shown);
    // The same rate is also tried as a change to the item on file, so inserting and updating are
    // held to one rule.
    billing::ExamItemEntry change = e;
    change.code = QStringLiteral("RL0001");
    if (!c.refusal.isEmpty()) {
      try {
        d.file.insertItem(e);
        ADD_FAILURE() << "inserted";
      } catch (const billing::ExamRateRefused& refused) {
        EXPECT_EQ(QString::fromStdString(refused.what()), c.refusal);
        EXPECT_EQ(refused.refusal().rate, c.rate);
      }
      EXPECT_THROW(d.file.updateItem(change), billing::ExamRateRefused);
      // Neither refused save may leave a trace: no new row, and the item on file keeps its
      // description and rate.
      EXPECT_EQ(d.rows(select, shown), before);
      continue;
    }
    // RL0001 is on file, so the new item becomes RL0002 and is read back under that code.
    d.file.insertItem(e);
    EXPECT_EQ(d.rows(QStringLiteral("SELECT %1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = 'RL0002'").arg(columns[c.rate]),
                     {"#" + columns[c.rate]}),
              QStringList{QString::fromLatin1(c.stored)});
  }
}

TEST(ExamMasterFileNumbers, AnUpdateOfAnItemNotOnFileFailsAndChangesNothing) {
  SupervisorDesk d;
  addItem(d.db.conn(), QStringLiteral("RL"), QStringLiteral("RL0001"), 1, QStringLiteral("A"));
  billing::ExamItemEntry e = newEntry(QStringLiteral("RL"), QStringLiteral("CHANGED"));
  // An empty code and a code not on file must both raise an error, not pass as an update that
  // touched no row.
  for (const char* code : {"", "RL0009"}) {
    e.code = QString::fromLatin1(code);
    EXPECT_THROW(d.file.updateItem(e), sql::SqlError) << code;
  }
  // A trailing blank is ignored in finding the item. The single row left afterwards also shows
  // that the failed update of RL0009 added nothing.
  e.code = QStringLiteral("RL0001 ");
  d.file.updateItem(e);
  EXPECT_EQ(d.items(QStringLiteral("RL")), QStringList({"RL0001|1|CHANGED|100"}));
}

TEST(ExamMasterFileNumbers, TwoSupervisorsAddingFiftyItemsEachToOneSectionAtOnce) {
  constexpr int kEach = 50;
  SupervisorDb fixture;
  // The item already on file holds number 1, so the hundred new ones must take 2 to 101.
  addItem(fixture.db.conn(), QStringLiteral("RL"), QStringLiteral("RL0001"), 1, QStringLiteral("FIRST"));
  std::mutex lock;
  QStringList failures;
  std::vector<qint64> numbers;
  std::vector<std::thread> threads;
  // Each thread opens its own workstation on the same database, so the two compete as two programs
  // would. The thread's index is captured by value because the loop goes on changing it.
  for (int w = 0; w < 2; ++w)
    threads.emplace_back([&, w] {
      // An exception that escapes a thread ends the whole program, so it is caught here and
      // reported from the main thread after joining.
      try {
        postingtest::Workstation ws(fixture.db.info());
        ExamMasterFile file(ws.app);
        for (int i = 0; i < kEach; ++i) {
          // The insert runs outside the lock so that the two savers can really overlap. The lock
          // only guards the shared vector and list.
          const qint64 n = file.insertItem(newEntry(QStringLiteral("RL"), QStringLiteral("WS%1 ITEM %2").arg(w).arg(i)));
          std::lock_guard<std::mutex> g(lock);
          numbers.push_back(n);
        }
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> g(lock);
        failures << QString::fromUtf8(e.what());
      }
    });
  // Both threads must have ended before numbers and failures are read without the lock.
  for (std::thread& t : threads) t.join();
  ASSERT_EQ(failures, QStringList());
  // A number handed out twice would make this set smaller than 100. Comparing it with 2 to 101
  // also rules out gaps.
  QSet<qint64> distinct(numbers.begin(), numbers.end());
  EXPECT_EQ(distinct.size(), 2 * kEach);
  QSet<qint64> expected;
  for (qint64 n = 2; n < 2 + 2 * kEach; ++n) expected.insert(n);
  EXPECT_EQ(distinct, expected);
  EXPECT_EQ(fixture.items(QStringLiteral("RL")).size(), 1 + 2 * kEach);
  // The counter must end at 101, the highest number given, in step with the items on file.
  EXPECT_EQ(
      fixture.rows(QStringLiteral("SELECT lastnumber FROM BUILD_FILE..tbCoItemLastNumber WHERE OtherSectionID = 'RL'"), {"lastnumber"}),
      QStringList({QString::number(1 + 2 * kEach)}));
}

TEST(ExamMasterFileSearch, ADescriptionIsFoundByItsBeginningWithItsSignsAsTyped) {
  SupervisorDesk d;
  sql::Connection& c = d.db.conn();
  addItem(c, QStringLiteral("RL"), QStringLiteral("RL0001"), 1, QStringLiteral("O`NEIL FIELD"));
  addItem(c, QStringLiteral("RL"), QStringLiteral("RL0002"), 2, QStringLiteral("100% BOOST"));
  addItem(c, QStringLiteral("RL"), QStringLiteral("RL0003"), 3, QStringLiteral("AXB PLAN"));
  addItem(c, QStringLiteral("RL"), QStringLiteral("RL0004"), 4, QStringLiteral("A_B PLAN"));
  addItem(c, QStringLiteral("BT"), QStringLiteral("BT0001"), 1, QStringLiteral("ZETA"));
  // The search answers one code, the first by description within the section: an empty text gives
  // "100% BOOST", and "A" gives AXB PLAN before A_B PLAN. Signs are taken literally: as a
  // wildcard, "10_" would find the boost, and "A_B" would reach AXB PLAN first. ZETA belongs to
  // section BT and is not found.
  struct Case {
    const char* typed;
    const char* found;
  } cases[] = {{"O`NEIL", "RL0001"}, {"o`n", "RL0001"}, {"100%", "RL0002"}, {"%", ""},    {"10_", ""},
               {"A_B", "RL0004"},    {"AXB", "RL0003"}, {"A", "RL0003"},    {"ZETA", ""}, {"", "RL0002"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    EXPECT_EQ(d.file.searchByDescription(QStringLiteral("RL"), QString::fromLatin1(k.typed)), QString::fromLatin1(k.found));
  }
}

TEST(ExamMasterFileDetails, DetailsShowPlainNumbersAndEditTheStoredTexts) {
  SupervisorDesk d;
  // Only the first two rates are given here. The 1800 and 1900 expected below for the fourth and
  // fifth come from addItem, which leaves the others unset.
  addItem(d.db.conn(), QStringLiteral("RL"), QStringLiteral("RL0001"), 1, QStringLiteral("PLAN"), QStringLiteral("1500.00"),
          QStringLiteral("1200.5"), QStringLiteral("N"), QStringLiteral("I"));
  // The code is matched without its blanks and without regard to case, and comes back as stored.
  const auto details = d.file.Show_ItemDetails(QStringLiteral("RL"), QStringLiteral(" rl0001 "));
  ASSERT_TRUE(details);
  EXPECT_EQ(details->code, "RL0001");
  EXPECT_EQ(details->description, "PLAN");
  // In the details an unset rate reads 0 and trailing zeros are dropped.
  EXPECT_EQ(QStringList(details->rates.begin(), details->rates.end()), QStringList({"1500", "1200.5", "0", "1800", "1900", "0", "0", "0"}));
  EXPECT_FALSE(details->common);
  EXPECT_FALSE(details->active);
  EXPECT_FALSE(details->fixedRate);
  const auto edit = d.file.editDetails(QStringLiteral("RL"), QStringLiteral("RL0001"));
  ASSERT_TRUE(edit);
  // Edit keeps the four stored decimals and leaves an unset rate empty, so unset and zero can
  // still be told apart there.
  EXPECT_EQ(QStringList(edit->rates.begin(), edit->rates.end()),
            QStringList({"1500.0000", "1200.5000", "", "1800.0000", "1900.0000", "", "", ""}));
  // The code exists, but under RL: an item is found only within its own section.
  EXPECT_FALSE(d.file.Show_ItemDetails(QStringLiteral("BT"), QStringLiteral("RL0001")).has_value());
  // The list carries the screen's grid columns in order, its rates shown as
  // money is shown on every list.
  const auto list = d.file.Load_Exams(QStringLiteral("RL"));
  // front() on an empty list is undefined, so the count is asserted first.
  ASSERT_EQ(list.size(), 1u);
  // The list carries five of the eight rates, A to E. The unset third stays blank rather than
  // showing 0.00.
  EXPECT_EQ(list.front(), QStringList({"", "PLAN", "RL0001", "RL", "1,500.00", "1,200.50", "", "1,800.00", "1,900.00", "N", "I"}));
  // Without a section the list is empty; it does not fall back to the items of all sections.
  EXPECT_TRUE(d.file.Load_Exams(QString()).empty());
}

TEST(ExamMasterFileReport, ThePriceListOfASectionAsTextAndPdf) {
  SupervisorDesk d;
  sql::Connection& c = d.db.conn();
  addItem(c, QStringLiteral("RL"), QStringLiteral("RL0001"), 1, QStringLiteral("LINAC SIMULATION"), QStringLiteral("7500"),
          QStringLiteral("8000"));
  addItem(c, QStringLiteral("RL"), QStringLiteral("RL0002"), 2, QStringLiteral("ELECTRON BEAM"), QStringLiteral("5200.5"),
          QStringLiteral("5500"), QStringLiteral("N"), QStringLiteral("I"));
  addItem(c, QStringLiteral("BT"), QStringLiteral("BT0001"), 1, QStringLiteral("HDR BRACHYTHERAPY"));
  // LoadReport leaves the finished report in app.Report, which the text and the PDF are both taken
  // from. The section is its one argument.
  ASSERT_TRUE(core::LoadReport(d.app, core::ReportPath(QStringLiteral("CancerExams.RPT")), QStringLiteral("CLINICAL_AREA"), {"RL"}));
  const QString text = d.app.Report->toPlainText();
  for (const char* expected :
       {"TEST GENERAL HOSPITAL", "1 Test Street", "LIST OF NUCLEAR PROCEDURES", "Section RL LINAC", "RL0001", "LINAC SIMULATION",
        "7,500.00", "8,000.00", "1,800.00", "1,900.00", "FIXED", "RL0002", "ELECTRON BEAM", "5,200.50", "INACTIVE", "2 items"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("HDR BRACHYTHERAPY")));
  // Both descriptions were found above, so neither position is -1 and the comparison really tests
  // the order. RL0002 comes before RL0001, which rules out an order by code.
  EXPECT_LT(text.indexOf(QStringLiteral("ELECTRON BEAM")), text.indexOf(QStringLiteral("LINAC SIMULATION"))) << "in order of description";
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
  ASSERT_TRUE(d.app.Report->writePdf(pdf));
  // The report is released before the PDF is read back, so what follows rests on the written file
  // alone.
  d.app.Report.reset();
  QString error;
  const QString printed = reportfixtures::pdfText(pdf, &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  for (const char* expected : {"TEST GENERAL HOSPITAL", "RL0002", "ELECTRON BEAM", "5,200.50", "INACTIVE", "2 items"})
    EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected << "\n" << printed.toStdString();
}

TEST(SupervisorDemo, EverySectionHasItemsAndThreeKindsOfPatientsHaveReceiptsToCharge) {
  testsupport::TestDb db;
  server::loadDemoData(db.conn());
  core::AppState app;
  // The state borrows the connection, so db is declared first and outlives it.
  app.conEndo = &db.conn();
  app.DeptRevenueID = QStringLiteral("EY");
  ExamMasterFile file(app);
  // A section chosen on the screen needs items to show and a revenue code row of its own, so the
  // demo data is checked for both.
  for (const auto& s : billing::buildFileSections()) {
    SCOPED_TRACE(s.code.toStdString());
    EXPECT_GE(file.Load_Exams(s.code).size(), 2u);
    EXPECT_TRUE(
        db.conn().first(QStringLiteral("SELECT RevenueID FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?"), {s.code}).has_value());
  }
  QStringList receipts;
  // An empty search text asks for all receipts the department can still charge.
  for (const auto& r : db.conn().call(QStringLiteral("CLINICAL_AREA..sp_Endo_CashLink"), {QStringLiteral("EY"), QString()}))
    receipts << r.text(QStringLiteral("OrNumber"));
  // A receipt with several lines is listed once for each of them. Dropping the repeats keeps the
  // first place of each, so the order can still be compared.
  receipts.removeDuplicates();
  // The walk-in's, the confined patient's and the out-patient's, newest first.
  const qsizetype confined = receipts.indexOf("OR-55050"), walkIn = receipts.indexOf("OR-55040"), outPatient = receipts.indexOf("OR-55010");
  // Checking the first position is enough: a missing receipt gives -1, which could not be greater
  // than a position of 0 or more in the two comparisons that follow.
  EXPECT_GE(confined, 0) << receipts.join(',').toStdString();
  EXPECT_GT(walkIn, confined);
  EXPECT_GT(outPatient, walkIn);
}
