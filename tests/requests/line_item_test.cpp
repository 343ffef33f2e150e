// What a request line's item is charged under, on every screen that types
// request lines (charge entry, in-patient request, receivable entry, cash
// assessment): a department changed under a priced line never keeps the old
// code; a section without items of its own leads on to a code, never to an
// amount the save would refuse; a code retyped on a STAT line is charged by
// its type; an exam already on the request is said once, under the screen's
// title.
#include "entryfixture.h"
#include "requests/requestposting.h"

#include <gtest/gtest.h>

using entrytest::Entry;
using requests::Screen;
using testsupport::TestDb;
namespace col = requests::col;

namespace {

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
// over the open cell (completeOpenCell).
TEST(LineItem, ADepartmentChangedUnderAPricedLineTakesItsCodePriceAndAmountAway) {
  const struct {
    const char* name;
    const char* typed;
    bool bySave;
    const char* line;  // line 1 after the step
    bool saveGoesOn;   // Save may go on to post
  } cases[] = {
      {"another section, Enter", "US", false, "US|||", false},
      {"another section, Save", "US", true, "US|||", false},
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
        EXPECT_EQ(e.entry->completeOpenCell(), c.saveGoesOn);
      else
        e.enter();
      EXPECT_EQ(e.line(1), QString::fromLatin1(c.line));
      EXPECT_EQ(e.messages.prompts(), QString::fromLatin1(c.typed) == QLatin1String("ZZ") ? QStringList{"Item does not exists."} : QStringList{});
      if (QString::fromLatin1(c.typed) == QLatin1String("US")) {
        EXPECT_EQ(e.grid.Col(), col::Code) << "on as on a new line";
        EXPECT_TRUE(e.cell(1, col::Quantity).isEmpty());
        EXPECT_TRUE(e.cell(1, col::RoutinePrice).isEmpty());
      }
      EXPECT_EQ(requests::lineRefusal(e.grid, 1), QString());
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

// The same exam on another line: one message, under the screen's own title,
// and the code cell empty for another.
TEST(LineItem, AnExamAlreadyOnTheRequestIsSaidOnceUnderTheScreensTitle) {
  for (const Screen screen : kScreens) {
    SCOPED_TRACE(nameOf(screen));
    TestDb db;
    priceFiles(db);
    Lines e(db, screen);
    e.typeLine(1, QStringLiteral("EY"), QStringLiteral("E001"));
    e.grid.appendRow();
    e.grid.setTextMatrix(2, col::Department, QStringLiteral("EY"));
    e.click(2, col::Code);
    e.type(QStringLiteral("E001"));
    e.messages.clear();
    e.enter();
    ASSERT_EQ(e.messages.prompts(), QStringList{"Exam already selected."});
    EXPECT_EQ(e.messages.last().title, "Line Screen");
    EXPECT_TRUE(e.cell(2, col::Code).isEmpty());
  }
}
