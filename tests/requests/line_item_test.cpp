// What a request line's item is charged under, on every screen that types
// request lines (charge entry, in-patient request, receivable entry, cash
// assessment): a department changed under a priced line never keeps the old
// code; a section without items of its own leads on to a code, never to an
// amount the save would refuse; a code retyped on a STAT line is charged by
// its type; an exam already on the request is said once, under the screen's
// title.
#include "entryfixture.h"
#include "requests/markups.h"
#include "requests/packagepicker.h"
#include "requests/requestload.h"
#include "requests/requestposting.h"

#include <gtest/gtest.h>

using entrytest::Entry;
using requests::Screen;
using testsupport::TestDb;
namespace col = requests::col;

namespace {

const QString kNoCodeOnLine1Us = QStringLiteral("Line 1 (US) has no item code. Please enter its code, or remove the line with F3, before saving.");

const Screen kScreens[] = {Screen::OutPatient, Screen::InPatient, Screen::Receivable, Screen::Assessment};

const char* nameOf(Screen s) {
  switch (s) {
    case Screen::OutPatient: return "charge entry";
    case Screen::InPatient: return "in-patient request";
    case Screen::Receivable: return "receivable entry";
    case Screen::Assessment: return "assessment";
  }
  return "";
}

void priceFiles(TestDb& db) {
  entrytest::addExam(db, QStringLiteral("E001"), QStringLiteral("COLONOSCOPY"), QStringLiteral("EY"), {4500, 4500, 4500, 4500, 4500, 4500, 4500, 4500});
  entrytest::addExam(db, QStringLiteral("E002"), QStringLiteral("GASTROSCOPY"), QStringLiteral("EY"), {2800, 2800, 2800, 2800, 2800, 2800, 2800, 2800});
  entrytest::addExam(db, QStringLiteral("E003"), QStringLiteral("ERCP"), QStringLiteral("EY"), {5500, 5500, 5500, 5500, 5500, 5500, 5500, 5500});
  entrytest::addExam(db, QStringLiteral("LB001"), QStringLiteral("COMPLETE BLOOD COUNT"), QStringLiteral("LB"), {350, 350, 350, 350, 350, 350, 350, 350});
  entrytest::addRevenueCode(db, QStringLiteral("EY"), QStringLiteral("ENDOSCOPY"));
  entrytest::addRevenueCode(db, QStringLiteral("US"), QStringLiteral("ULTRASOUND"));
  entrytest::addRevenueCode(db, QStringLiteral("LB"), QStringLiteral("LABORATORY"));
}

// The screen's parts with the patient each screen prices by (room class A
// for the in-patient request).
struct Lines : Entry {
  Lines(TestDb& db, Screen screen) : Entry(db, screen) {
    requests::PatientFacts p;
    p.idNum = screen == Screen::InPatient ? QStringLiteral("2600007") : QStringLiteral("2600007B");
    p.roomClassCode = QStringLiteral("A");
    pricing->setPatient(p);
    pricing->setMessageTitle(QStringLiteral("Line Screen"));
  }
  // Department, then the code on line row, by Enter, as the clerk types it.
  void typeLine(int row, const QString& department, const QString& code) {
    click(row, col::Department);
    type(department);
    // The department's own exams open the list at once, except on the assessment.
    if (grid.screen() != Screen::Assessment && department == QLatin1String("EY")) codePicker.answers.push_back(code);
    enter();
    ASSERT_EQ(grid.Col(), col::Code);
    if (cell(row, col::Code) != code) {
      type(code);
      enter();
    }
    ASSERT_EQ(cell(row, col::Code), code) << messages.prompts().join('|').toStdString();
  }
  QString line(int row) const {
    return cell(row, col::Department) + "|" + cell(row, col::Code) + "|" + cell(row, col::Price) + "|" + cell(row, col::Amount);
  }
};

}  // namespace

// E001 at 4,500.00; its department retyped and taken by Enter, or by Save
// over the open cell.
TEST(LineItem, ADepartmentChangedUnderAPricedLineTakesItsCodePriceAndAmountAway) {
  const struct {
    const char* name;
    const char* typed;
    bool bySave;
    const char* line;  // line 1 after the step
    bool saveGoesOn;   // Save may go on (to the save's own refusal of the line)
  } cases[] = {
      {"another section, Enter", "US", false, "US|||", true},
      {"another section, Save", "US", true, "US|||", true},
      {"not on file, Enter", "ZZ", false, "EY|E001|4,500.00|4,500.00", false},
      {"not on file, Save", "ZZ", true, "EY|E001|4,500.00|4,500.00", false},
      {"its own again, Enter", "EY", false, "EY|E001|4,500.00|4,500.00", false},
      {"its own again, Save", "EY", true, "EY|E001|4,500.00|4,500.00", true},
  };
  for (const Screen screen : kScreens) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(nameOf(screen)) + ", " + c.name);
      TestDb db;
      priceFiles(db);
      Lines e(db, screen);
      e.typeLine(1, QStringLiteral("EY"), QStringLiteral("E001"));
      ASSERT_EQ(e.line(1), "EY|E001|4,500.00|4,500.00");
      e.click(1, col::Department);
      e.type(QString::fromLatin1(c.typed));
      e.messages.clear();
      if (c.bySave)
        EXPECT_EQ(e.save(), c.saveGoesOn);
      else
        e.enter();
      EXPECT_EQ(e.line(1), QString::fromLatin1(c.line));
      EXPECT_EQ(e.messages.prompts(), QString::fromLatin1(c.typed) == QLatin1String("ZZ") ? QStringList{"Item does not exists."} : QStringList{});
      const bool cleared = QString::fromLatin1(c.typed) == QLatin1String("US");
      if (cleared) {
        EXPECT_EQ(e.grid.Col(), col::Code) << "on as on a new line";
        EXPECT_TRUE(e.cell(1, col::Quantity).isEmpty());
        EXPECT_TRUE(e.cell(1, col::RoutinePrice).isEmpty());
      }
      EXPECT_EQ(e.view.total, cleared ? "0.00" : "4,500.00");
      // The line the clerk still sees is never dropped: the save names it.
      EXPECT_EQ(requests::lineRefusal(e.grid, 1), cleared ? kNoCodeOnLine1Us : QString());
    }
  }
}

// A department with no items or stock of its own (laboratory): Enter leads
// on to its code, looked up among the section's items, so the line is one
// the save takes.
TEST(LineItem, ASectionWithoutItemsLeadsToItsCodeNeverToAnAmountAlone) {
  for (const Screen screen : kScreens) {
    SCOPED_TRACE(nameOf(screen));
    TestDb db;
    priceFiles(db);
    Lines e(db, screen);
    e.click(1, col::Department);
    e.type(QStringLiteral("LB"));
    e.enter();
    EXPECT_EQ(e.grid.Col(), col::Code);
    e.type(QStringLiteral("LB001"));
    e.enter();
    EXPECT_EQ(e.line(1), "LB|LB001|350.00|350.00") << e.messages.prompts().join('|').toStdString();
    EXPECT_EQ(requests::lineRefusal(e.grid, 1), QString());
  }
}

// A coded line without a department is refused by the save, naming it.
TEST(LineItem, TheSaveRefusesACodeWithoutItsDepartment) {
  TestDb db;
  for (const char* department : {"", "  "}) {
    SCOPED_TRACE(department);
    requests::RequestGrid grid;
    grid.setTextMatrix(1, col::Department, QString::fromLatin1(department));
    grid.setTextMatrix(1, col::Code, QStringLiteral("E001"));
    grid.setMoney(1, col::Amount, vb::Money::fromInt(4500));
    EXPECT_EQ(requests::lineRefusal(grid, 1), "Line 1 (E001): " + requests::noDepartmentText());
  }
}

// The receivable entry charges a STAT exam its routine price and a quarter:
// a code retyped on a STAT line keeps the type and is charged by it.
TEST(LineItem, ACodeRetypedOnAStatLineIsChargedByItsType) {
  const struct {
    const char* type;
    const char* line;
  } cases[] = {
      {"STAT", "EY|E003|6,875.00|13,750.00"},
      {"ROUTINE", "EY|E003|5,500.00|11,000.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    TestDb db;
    priceFiles(db);
    Lines e(db, Screen::Receivable);
    e.typeLine(1, QStringLiteral("EY"), QStringLiteral("E001"));
    e.grid.setTextMatrix(1, col::Type, QString::fromLatin1(c.type));
    e.grid.setQuantityAndAmount(1, vb::Quantity::fromInt(2));
    e.click(1, col::Code);
    e.type(QStringLiteral("E003"));
    e.enter();
    EXPECT_EQ(e.cell(1, col::Type), QString::fromLatin1(c.type));
    EXPECT_EQ(e.line(1), QString::fromLatin1(c.line));
    EXPECT_EQ(e.view.total, QString::fromLatin1(c.line).section('|', 3));
  }
}

// The same exam on another line, by Enter or by Save over the open cell: one
// message, under the screen's own title, and the line keeps what it had (a
// new line nothing, line 2's own E002 at its price); the editor stands over
// the cell again, showing the line's own code.
TEST(LineItem, AnExamAlreadyOnTheRequestIsSaidOnceAndChangesNothing) {
  const struct {
    const char* name;
    bool priced;  // line 2 holds E002 before the retype
    bool bySave;
    const char* line;
    const char* total;
  } cases[] = {
      {"a new line, Enter", false, false, "EY|||", "4,500.00"},
      {"a new line, Save", false, true, "EY|||", "4,500.00"},
      {"a priced line, Enter", true, false, "EY|E002|2,800.00|2,800.00", "7,300.00"},
      {"a priced line, Save", true, true, "EY|E002|2,800.00|2,800.00", "7,300.00"},
  };
  for (const Screen screen : kScreens) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(nameOf(screen)) + ", " + c.name);
      TestDb db;
      priceFiles(db);
      Lines e(db, screen);
      e.typeLine(1, QStringLiteral("EY"), QStringLiteral("E001"));
      e.grid.appendRow();
      if (c.priced) {
        e.typeLine(2, QStringLiteral("EY"), QStringLiteral("E002"));
      } else {
        e.grid.setTextMatrix(2, col::Department, QStringLiteral("EY"));
      }
      e.click(2, col::Code);
      e.type(QStringLiteral("E001"));
      e.messages.clear();
      if (c.bySave)
        EXPECT_FALSE(e.save());
      else
        e.enter();
      ASSERT_EQ(e.messages.prompts(), QStringList{"Exam already selected."});
      EXPECT_EQ(e.messages.last().title, "Line Screen");
      EXPECT_EQ(e.line(2), QString::fromLatin1(c.line));
      EXPECT_EQ(e.view.total, QString::fromLatin1(c.total));
      EXPECT_EQ(e.view.shown, entrytest::FakeView::Text);
      EXPECT_EQ(std::make_pair(e.view.row, e.view.column), std::make_pair(2, col::Code));
      EXPECT_EQ(e.view.text, e.cell(2, col::Code));
      if (c.priced) {
        EXPECT_EQ(requests::lineRefusal(e.grid, 2), QString()) << "the line is saved as it stands";
      }
    }
  }
}

// A look-up that takes no exam leaves a line that had one at the routine
// price of its own exam, so a type chosen afterwards prices it by that exam;
// a line without one shows the look-up's 0.00. E001 is on line 1; line 2 is
// new or holds E002 at 2,800.00 when its code is refused.
TEST(LineItem, ARefusedCodeLeavesTheRoutinePriceTheLineHad) {
  const struct {
    const char* name;
    bool priced;        // line 2 holds E002 before the refusal
    bool byDepartment;  // the list the department opens is closed (no code typed)
    const char* typed;  // the code typed, its list closed
    const char* said;
    const char* routine;
    const char* line;
  } cases[] = {
      {"a new line, a code not on file", false, false, "EY999", "Invalid Code.", "0.00", "EY|||"},
      {"a new line, its department's list closed", false, true, "", "", "0.00", "EY|||"},
      {"a new line, an exam already on the request", false, false, "E001", "Exam already selected.", "0.00", "EY|||"},
      {"a priced line, a code not on file", true, false, "EY999", "Invalid Code.", "2,800.00", "EY|E002|2,800.00|2,800.00"},
      {"a priced line, an exam already on the request", true, false, "E001", "Exam already selected.", "2,800.00",
       "EY|E002|2,800.00|2,800.00"},
  };
  for (const Screen screen : kScreens) {
    for (const auto& c : cases) {
      // The assessment's department opens no list.
      if (c.byDepartment && screen == Screen::Assessment) continue;
      SCOPED_TRACE(std::string(nameOf(screen)) + ", " + c.name);
      TestDb db;
      priceFiles(db);
      Lines e(db, screen);
      e.typeLine(1, QStringLiteral("EY"), QStringLiteral("E001"));
      e.grid.appendRow();
      if (c.priced) e.typeLine(2, QStringLiteral("EY"), QStringLiteral("E002"));
      e.messages.clear();
      if (!c.priced) {
        e.click(2, col::Department);
        e.type(QStringLiteral("EY"));
        if (screen != Screen::Assessment) e.codePicker.answers.push_back(std::nullopt);
        e.enter();
        ASSERT_EQ(e.grid.Col(), col::Code);
      }
      if (!c.byDepartment) {
        e.click(2, col::Code);
        e.type(QString::fromLatin1(c.typed));
        e.codePicker.answers.push_back(std::nullopt);
        e.enter();
      }
      EXPECT_EQ(e.messages.prompts().join('|'), QString::fromLatin1(c.said));
      EXPECT_EQ(e.cell(2, col::RoutinePrice), QString::fromLatin1(c.routine));
      EXPECT_EQ(e.line(2), QString::fromLatin1(c.line));
      EXPECT_EQ(e.cell(1, col::RoutinePrice), "4,500.00") << "another line keeps its own";
    }
  }
}

// A ward nurse's lines as the ward's requests load them (E001 and E002 of
// request N-7001), then an empty line. Her line's item is hers: its code or
// department retyped, by Enter or by Save over the open cell, is refused in
// words and the cell put back, so the line is posted as her request; the
// same code or department again goes on.
TEST(LineItem, AWardNursesLineKeepsHerItem) {
  const struct {
    const char* name;
    int column;
    const char* typed;
    bool bySave;
    bool refused;
  } cases[] = {
      {"another code, Enter", col::Code, "E001", false, true},
      {"another code, Save", col::Code, "E001", true, true},
      {"another code not on the request, Enter", col::Code, "E003", false, true},
      {"another department, Enter", col::Department, "US", false, true},
      {"another department, Save", col::Department, "US", true, true},
      {"its own code again, Enter", col::Code, "E002", false, false},
      {"its own department again, Enter", col::Department, "EY", false, false},
  };
  for (const Screen screen : {Screen::OutPatient, Screen::InPatient}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(nameOf(screen)) + ", " + c.name);
      TestDb db;
      priceFiles(db);
      Lines e(db, screen);
      e.grid.loadNurseCommunication({{"EY", "E001", "COLONOSCOPY", "", "4,500.00", "1", "4,500.00", "N-7001"},
                                     {"EY", "E002", "GASTROSCOPY", "", "2,800.00", "1", "2,800.00", "N-7001"}},
                                    {});
      e.click(2, c.column);
      e.type(QString::fromLatin1(c.typed));
      e.messages.clear();
      if (c.bySave)
        EXPECT_EQ(e.save(), !c.refused);
      else
        e.enter();
      EXPECT_EQ(e.line(2), "EY|E002|2,800.00|2,800.00");
      EXPECT_EQ(e.cell(2, col::NurseRequestNum), "N-7001");
      EXPECT_EQ(e.view.total, "7,300.00");
      EXPECT_EQ(requests::lineRefusal(e.grid, 2), QString());
      if (!c.refused) {
        EXPECT_EQ(e.messages.prompts(), QStringList{});
        continue;
      }
      EXPECT_EQ(e.messages.prompts(), QStringList{requests::wardItemText(2, QStringLiteral("E002"), QStringLiteral("N-7001"))});
      EXPECT_EQ(e.messages.prompts().value(0),
                "Line 2 (E002) is the ward request N-7001: its department and code are the nurse's and cannot be changed."
                " To charge another item, delete this line with F3 and add a line.");
      EXPECT_EQ(std::make_pair(e.view.row, e.view.column), std::make_pair(2, c.column)) << "the editor over the cell again";
      EXPECT_EQ(e.view.text, e.cell(2, c.column));
    }
  }
}

// Line 1 E003 (5,500.00), line 2 E001 (4,500.00); each road that changes an
// amount, on every screen that types request lines: txtGross is the sum of
// the lines after it.
TEST(LineItem, TheTotalIsTheSumOfTheLinesWhateverChangesAnAmount) {
  enum Road { Quantity, CodeRetyped, RefusedCode, DepartmentEnter, DepartmentSave, F3, Markup, Stat, WardLoad, Package, Opening };
  const struct {
    const char* name;
    Road road;
    const char* total;
    std::vector<Screen> screens;  // empty: every screen
  } cases[] = {
      {"a quantity, Enter", Quantity, "14,500.00", {}},
      {"a code retyped, Enter", CodeRetyped, "8,300.00", {}},
      {"a refused code", RefusedCode, "10,000.00", {}},
      {"a new department, Enter", DepartmentEnter, "5,500.00", {}},
      {"a new department, Save over the cell", DepartmentSave, "5,500.00", {}},
      {"F3", F3, "5,500.00", {}},
      {"a mark-up of 25%", Markup, "12,500.00", {}},
      {"STAT", Stat, "11,125.00", {Screen::Receivable}},
      {"a ward request loaded", WardLoad, "1,200.00", {Screen::OutPatient, Screen::InPatient}},
      // GASTROSCOPY at 2,800.00 added by the package picker.
      {"a package picked", Package, "12,800.00", {Screen::OutPatient, Screen::InPatient, Screen::Receivable}},
      // The screen opened afresh on a receipt that paid COLONOSCOPY.
      {"the opening, a receipt's lines loaded", Opening, "4,500.00", {Screen::OutPatient, Screen::InPatient}},
  };
  for (const Screen screen : kScreens) {
    for (const auto& c : cases) {
      if (!c.screens.empty() && std::find(c.screens.begin(), c.screens.end(), screen) == c.screens.end()) continue;
      SCOPED_TRACE(std::string(nameOf(screen)) + ", " + c.name);
      TestDb db;
      priceFiles(db);
      Lines e(db, screen);
      e.typeLine(1, QStringLiteral("EY"), QStringLiteral("E003"));
      e.grid.appendRow();
      e.typeLine(2, QStringLiteral("EY"), QStringLiteral("E001"));
      ASSERT_EQ(e.view.total, "10,000.00");
      switch (c.road) {
        case Quantity:
          e.click(2, col::Quantity);
          e.type(QStringLiteral("2"));
          e.enter();
          break;
        case CodeRetyped:
        case RefusedCode:
          e.click(2, col::Code);
          e.type(c.road == CodeRetyped ? QStringLiteral("E002") : QStringLiteral("E003"));
          e.enter();
          break;
        case DepartmentEnter:
        case DepartmentSave:
          e.click(2, col::Department);
          e.type(QStringLiteral("US"));
          if (c.road == DepartmentEnter)
            e.enter();
          else
            e.save();
          break;
        case F3: {
          e.click(2, col::Code);
          int key = requests::RequestEntry::kF3;
          e.entry->grdPackage_KeyDown(key, 0);
          break;
        }
        case Markup: ASSERT_TRUE(requests::applyMarkup(e.grid, QStringLiteral("25"), QStringLiteral("*"))); break;
        case Stat: {
          e.click(2, col::Type);
          int key = 's';
          e.entry->cboEntry_KeyPress(key);
          key = requests::RequestEntry::kEnter;
          e.entry->cboEntry_KeyPress(key);
          break;
        }
        case WardLoad: e.grid.loadNurseCommunication({{"EY", "E001", "COLONOSCOPY", "", "1,200.00", "1", "1,200.00", "N-7001"}}, {}); break;
        case Package: {
          db.exec(QStringLiteral("INSERT INTO STATION..tbPackage (PackageCode, Description, Gross, ModuleID, Status)"
                                 " VALUES ('PK09', 'GASTRO PACKAGE', '2800', 16, 'A')"));
          db.exec(QStringLiteral("INSERT INTO STATION..tbPackageItems (PackageCode, ItemID, RevenueID, Description, Quantity, Amount,"
                                 " LocationID, Status) VALUES ('PK09', 'E002', 'EY', 'GASTROSCOPY', '1', '2800.00', '', '1')"));
          requests::PackageState package;
          requests::PackagePicker picker(e.app, package);
          picker.Load_Packages();
          ASSERT_TRUE(picker.choosePackage(0));
          requests::PackageItemsList crossed;
          ASSERT_EQ(picker.Accept(e.grid, &crossed).result, requests::PackagePicker::AcceptResult::Accepted);
          break;
        }
        case Opening:
          db.exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, AssessDate, Code, Amount, RevenueId, SectionID,"
                                 " Quantity, RecordStatus, ORNumber, Charged) VALUES ('H100', '2600007B', ?, 'E001', 4500, 'EY', 'EY', 1,"
                                 " '1', 'OR-9', 0)"),
                  {QDateTime(QDate(2026, 3, 2), QTime(8, 0))});
          e.grid.Initialize_PackageGrid(screen);
          requests::loadCashLines(e.app, QStringLiteral("OR-9"), e.grid);
          break;
      }
      EXPECT_EQ(e.view.total, QString::fromLatin1(c.total));
      EXPECT_EQ(e.view.total, requests::RequestGrid::totalText(e.grid.totalAmount()));
    }
  }
}

// What the save makes of a line without a code: a wholly empty line is
// skipped; a department or an amount the clerk sees is refused by name.
TEST(LineItem, TheSaveNamesALineThatShowsADepartmentOrAnAmountWithoutACode) {
  const struct {
    const char* name;
    const char* department;
    std::optional<int> amount;
    const char* refusal;
  } cases[] = {
      {"wholly empty", "", std::nullopt, ""},
      {"a blank department", "  ", std::nullopt, ""},
      {"an amount of nothing", "", 0, ""},
      {"a department", "XR", std::nullopt, "Line 2 (XR) has no item code. Please enter its code, or remove the line with F3, before saving."},
      {"a department, amount nothing", "XR", 0,
       "Line 2 (XR) has no item code. Please enter its code, or remove the line with F3, before saving."},
      {"an amount", "", 500, "Line 2 has an amount but no item code. Please enter its code, or remove the line with F3, before saving."},
      {"a department and an amount", "EY", 500,
       "Line 2 (EY) has an amount but no item code. Please enter its code, or remove the line with F3, before saving."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    requests::RequestGrid grid;
    grid.setTextMatrix(1, col::Department, QStringLiteral("EY"));
    grid.setTextMatrix(1, col::Code, QStringLiteral("E001"));
    grid.setMoney(1, col::Amount, vb::Money::fromInt(4500));
    grid.appendRow();
    grid.setTextMatrix(2, col::Department, QString::fromLatin1(c.department));
    if (c.amount) grid.setMoney(2, col::Amount, vb::Money::fromInt(*c.amount));
    EXPECT_EQ(requests::lineRefusal(grid, 2), QString::fromLatin1(c.refusal));
  }
}
