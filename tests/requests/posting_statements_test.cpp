// What a posting sends for each kind of line, on both request screens and in
// the three modes: the arguments of every statement, read without a database.
#include "requests/postingstatements.h"
#include "requests/requestgrid.h"

#include <gtest/gtest.h>

using namespace requests;

namespace {

// Has whole seconds because the expected texts show no fraction: this value reads
// 2026-03-02T14:05:09 in the argument lists below.
const QDateTime kWhen(QDate(2026, 3, 2), QTime(14, 5, 9));

// The hospital number and idNum carry outer spaces so that the expected lists show which
// statements pass them on as typed. The request row expects H100, while the nurse log book expects
// the spaces kept; the bill expects "ID7 " with its space.
PostingHeader header(const char* patientClass, PostingMode mode) {
  PostingHeader h;
  h.in.patientClass = QString::fromLatin1(patientClass);
  h.in.mode = mode;
  h.in.hospNum = QStringLiteral(" H100 ");
  h.in.idNum = QStringLiteral("ID7 ");
  h.in.room = QStringLiteral("R201");
  h.in.doctorId = QStringLiteral("D01");
  h.in.doctorName = QStringLiteral("DR. REYES");
  h.in.lastName = QStringLiteral("DELA CRUZ");
  h.in.firstName = QStringLiteral("JUAN");
  h.in.patIdNum = QStringLiteral("ID7");
  // Differs from doctorId so that a swap shows: the request row carries D01 in the normal and ward
  // request modes, and D09 in a cash posting.
  h.in.requestingDoctorId = QStringLiteral("D09");
  h.in.cashOrNum = QStringLiteral("OR-55");
  h.in.nurseRequestNum = QStringLiteral("NR1");
  h.in.markupValue = *vb::Quantity::parse(QStringLiteral("1.25"));
  h.sectionCode = QStringLiteral("EY");
  h.deptRevenueId = QStringLiteral("EY");
  h.employeeCode = QStringLiteral("1001");
  h.packageId = QStringLiteral("PK9");
  // A cash posting is referred to by its receipt, OR-55, and the other two modes by the charge
  // slip, C1234Y. The value comes back in the request, bill, cash, stock card, package and audit
  // expectations.
  h.reference = mode == PostingMode::Cash ? h.in.cashOrNum : QStringLiteral("C1234Y");
  h.postingDate = kWhen;
  return h;
}

// Two pieces at 750.25 make the amount of 1,500.50, which the argument lists show as 1500.5. The
// default ward request number equals the header's NR1, so a test that must tell the line's number
// from the header's passes another, such as NR4.
PostingLine line(const char* dept, const char* code, const char* location = "", const char* nurseNum = "NR1") {
  PostingLine l;
  l.posted.department = QString::fromLatin1(dept);
  l.posted.code = QString::fromLatin1(code);
  l.posted.description = QStringLiteral("ITEM ") + l.posted.code;
  l.posted.quantity = vb::Quantity::fromInt(2);
  l.posted.amount = vb::Money::parse(QStringLiteral("1,500.50")).value();
  l.posted.price = vb::Money::parse(QStringLiteral("750.25")).value();
  l.posted.requestNum = QStringLiteral("5001");
  l.posted.location = QString::fromLatin1(location);
  l.nurseRequestNum = QString::fromLatin1(nurseNum);
  return l;
}

// Flattens the arguments for comparison with one joined string. Types are lost on the way: a null
// and an empty text both become an empty string, and the number 2 looks like the text "2". A test
// that cares about the type has to check the variant itself.
QStringList texts(const sql::Params& p) {
  QStringList out;
  for (const QVariant& v : p) out << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate) : v.toString());
  return out;
}

// Empty parts are kept, so "5001||2" gives three arguments with an empty one in the middle. Spaces
// are kept too, which lets "ID7 " differ from "ID7".
QStringList split(const char* joined) { return QString::fromUtf8(joined).split(QLatin1Char('|')); }

}  // namespace

// The counter is neither padded nor cut: 7 without a suffix gives C7, and 1000000 keeps all its
// digits. plainNumber drops the thousands comma and trailing zeros, so 1,500.50 becomes 1500.5,
// while four decimals and the sign survive in -0.0025.
TEST(PostingNumbers, SlipNumberIsCounterBetweenCAndSuffix) {
  EXPECT_EQ(chargeSlipNumber(1234, QStringLiteral("Y")), "C1234Y");
  EXPECT_EQ(chargeSlipNumber(1234, QStringLiteral("D")), "C1234D");
  EXPECT_EQ(chargeSlipNumber(7, QString()), "C7");
  EXPECT_EQ(chargeSlipNumber(1000000, QStringLiteral("Y")), "C1000000Y");
  EXPECT_EQ(plainNumber(vb::Money::parse(QStringLiteral("1500")).value()), "1500");
  EXPECT_EQ(plainNumber(vb::Money::parse(QStringLiteral("1,500.50")).value()), "1500.5");
  EXPECT_EQ(plainNumber(vb::Money::parse(QStringLiteral("-0.0025")).value()), "-0.0025");
  EXPECT_EQ(plainNumber(vb::Money()), "0");
  EXPECT_EQ(plainNumber(2.0), "2");
  EXPECT_EQ(plainNumber(0.5), "0.5");
}

TEST(PostingLines, GridCellsBecomeLineValues) {
  RequestGrid g;
  g.Initialize_PackageGrid(Screen::OutPatient);
  // Five rows are numbered 0 to 4; the lines under test go in rows 1 to 4.
  g.setRows(5);
  const struct {
    int row;
    const char *dept, *code, *price, *qty, *amount, *location, *col8;
  } cells[] = {
      {1, "EY", " EY001 ", "6,500.00", "", "6,500.00", "", ""},
      {2, "MD", "DR01", "999", "1", "2,000.00", "", ""},
      {3, "PH", "SYR5", "", "1,500", "", " PH01 ", "NR77"},
      {4, "CS", "GAUZE", "12.50", "0.5", "6.25", "", ""},
  };
  for (const auto& c : cells) {
    g.setTextMatrix(c.row, col::Department, QString::fromLatin1(c.dept));
    g.setTextMatrix(c.row, col::Code, QString::fromLatin1(c.code));
    g.setTextMatrix(c.row, col::Particular, QStringLiteral(" NAME "));
    g.setTextMatrix(c.row, col::Price, QString::fromLatin1(c.price));
    g.setTextMatrix(c.row, col::Quantity, QString::fromLatin1(c.qty));
    g.setTextMatrix(c.row, col::Amount, QString::fromLatin1(c.amount));
    g.setTextMatrix(c.row, col::Location, QString::fromLatin1(c.location));
    g.setTextMatrix(c.row, col::NurseRequestNum, QString::fromLatin1(c.col8));
  }
  // A line typed on the screen holds its section's with-items mark where the
  // department step puts it; it is no ward request number.
  g.setTextMatrix(4, col::WithItems, QStringLiteral("N"));
  const PostingHeader normal = header("O", PostingMode::Normal);
  const PostingHeader nurse = header("I", PostingMode::NurseCommunication);
  const struct {
    int row;
    const char *code, *price, *amount, *location, *nurseNum;
    double qty;
  } expected[] = {
      {1, "EY001", "6500", "6500", "", "NR1", 1.0},   // empty quantity is 1
      {2, "DR01", "2000", "2000", "", "NR1", 1.0},    // a doctor's fee is priced at its amount
      {3, "SYR5", "0", "0", "PH01", "NR77", 1500.0},  // no price, no amount: 0; the line's own ward request
      {4, "GAUZE", "12.5", "6.25", "", "NR1", 0.5},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.row);
    // Read as a ward request, where a line's own number comes before the header's: row 3 gives its
    // NR77, and row 1, whose cell is empty, falls back to the header's NR1.
    const PostingLine l = readLine(g, e.row, nurse);
    EXPECT_EQ(l.posted.row, e.row);
    EXPECT_EQ(l.code(), e.code);
    EXPECT_EQ(l.posted.description, "NAME");
    EXPECT_EQ(plainNumber(l.posted.price), e.price);
    EXPECT_EQ(plainNumber(l.posted.amount), e.amount);
    EXPECT_EQ(l.posted.location, e.location);
    EXPECT_EQ(l.posted.quantity.toDouble(), e.qty);
    EXPECT_EQ(l.nurseRequestNum, e.nurseNum);
  }
  // Outside a ward request column 8 holds no request number.
  EXPECT_EQ(readLine(g, 3, normal).nurseRequestNum, "NR1");
}

// The in-patient screen treats E3 much like the own section, with a log book line and a bill form
// of its own, while the out-patient screen treats it as any other department. A location leads to
// the stock card for PH but not for the own section, and a cash posting goes to the cash route
// even with a location. An own-section cash line gets a log book line for in-patients and none for
// out-patients.
TEST(PostingRoutes, EachLineGetsTheRecordsAndChargesOfItsDepartment) {
  using N = NurseRecords;
  using C = Charges;
  using B = BillForm;
  const auto Normal = PostingMode::Normal;
  const auto Nurse = PostingMode::NurseCommunication;
  const auto Cash = PostingMode::Cash;
  const struct {
    const char* cls;
    PostingMode mode;
    const char* dept;
    const char* location;
    N nurse;
    C charges;
    B form;
  } cases[] = {
      {"O", Normal, "EY", "", N::NewLogBookLine, C::Bill, B::OwnSection},
      {"O", Normal, "MD", "", N::None, C::Bill, B::OtherDepartment},
      {"O", Normal, "PH", "PH01", N::None, C::StockCard, B::OtherDepartment},
      {"O", Normal, "XR", "", N::None, C::Bill, B::OtherDepartment},
      {"O", Normal, "E3", "", N::None, C::Bill, B::OtherDepartment},
      {"O", Normal, "EY", "PH01", N::NewLogBookLine, C::Bill, B::OwnSection},
      {"O", Nurse, "EY", "", N::MarkWardRequest, C::Bill, B::OwnSection},
      // A ward request's lines of other departments settle her records too.
      {"O", Nurse, "PH", "PH01", N::MarkWardRequest, C::StockCard, B::OtherDepartment},
      {"O", Nurse, "MD", "", N::MarkWardRequest, C::Bill, B::OtherDepartment},
      {"O", Cash, "EY", "", N::None, C::Cash, B::OwnSection},
      {"O", Cash, "PH", "PH01", N::None, C::Cash, B::OtherDepartment},
      {"I", Normal, "EY", "", N::NewLogBookLine, C::Bill, B::OwnSection},
      {"I", Normal, "E3", "", N::NewLogBookLine, C::Bill, B::E3},
      {"I", Normal, "E3", "PH01", N::NewLogBookLine, C::Bill, B::E3},
      {"I", Normal, "MD", "", N::None, C::Bill, B::OtherDepartment},
      {"I", Normal, "PH", "PH01", N::None, C::StockCard, B::OtherDepartment},
      {"I", Normal, "XR", "", N::None, C::Bill, B::OtherDepartment},
      {"I", Normal, "ey", "", N::None, C::Bill, B::OtherDepartment},  // exact, case included
      {"I", Nurse, "EY", "", N::MarkWardRequest, C::Bill, B::OwnSection},
      {"I", Nurse, "E3", "", N::MarkWardRequest, C::Bill, B::E3},
      {"I", Nurse, "PH", "PH01", N::MarkWardRequest, C::StockCard, B::OtherDepartment},
      {"I", Cash, "EY", "", N::NewLogBookLine, C::Cash, B::OwnSection},
      {"I", Cash, "E3", "", N::NewLogBookLine, C::Cash, B::E3},
      {"I", Cash, "PH", "PH01", N::None, C::Cash, B::OtherDepartment},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + c.dept + " " + c.location + " mode " + std::to_string(int(c.mode)));
    const PostingHeader h = header(c.cls, c.mode);
    const PostingLine l = line(c.dept, "X1", c.location);
    EXPECT_EQ(nurseRecordsFor(h, l), c.nurse);
    EXPECT_EQ(chargesFor(h, l), c.charges);
    EXPECT_EQ(billFormFor(h, l), c.form);
  }
}

// The eleventh argument follows the mode: the line's request number 5001 normally, the ward's NR4
// for a ward request, empty for cash. The fourteenth is 1 for MD and 0 for the other departments
// shown, except on an in-patient cash posting, where MD leaves it empty.
TEST(PostingArguments, RequestRowInEachModeOfBothScreens) {
  const auto Normal = PostingMode::Normal;
  const auto Nurse = PostingMode::NurseCommunication;
  const auto Cash = PostingMode::Cash;
  const struct {
    const char* cls;
    PostingMode mode;
    const char* dept;
    const char* args;
  } cases[] = {
      {"O", Normal, "EY", "EY|H100|ID7|5001|X1|1500.5|D01|O|C1234Y|1001|5001||2|0|EY|2026-03-02T14:05:09"},
      {"O", Normal, "MD", "EY|H100|ID7|5001|X1|1500.5|D01|O|C1234Y|1001|5001||2|1|MD|2026-03-02T14:05:09"},
      {"O", Nurse, "EY", "EY|H100|ID7|5001|X1|1500.5|D01|O|C1234Y|1001|NR4||2|0|EY|2026-03-02T14:05:09"},
      {"O", Cash, "EY", "EY|H100|ID7|5001|X1|1500.5|D09|O|OR-55|1001|||2|0|EY|2026-03-02T14:05:09"},
      {"O", Cash, "MD", "EY|H100|ID7|5001|X1|1500.5|D09|O|OR-55|1001|||2|1|MD|2026-03-02T14:05:09"},
      {"I", Normal, "EY", "EY|H100|ID7|5001|X1|1500.5|D01|I|C1234Y|1001|5001||2|0|EY|2026-03-02T14:05:09"},
      {"I", Normal, "MD", "EY|H100|ID7|5001|X1|1500.5|D01|I|C1234Y|1001|5001||2|1|MD|2026-03-02T14:05:09"},
      {"I", Nurse, "E3", "EY|H100|ID7|5001|X1|1500.5|D01|I|C1234Y|1001|NR4||2|0|E3|2026-03-02T14:05:09"},
      {"I", Cash, "MD", "EY|H100|ID7|5001|X1|1500.5|D09|I|OR-55|1001|||2||MD|2026-03-02T14:05:09"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // The line's NR4 differs from the header's NR1, so a ward request row that took the header's
    // number would fail here.
    EXPECT_EQ(texts(addRequestArgs(header(c.cls, c.mode), line(c.dept, "X1", "", "NR4"))), split(c.args));
  }
}

// The tenth argument names the charging section, EY, when the line belongs to another department
// or E3, and is empty for the own section. The eleventh is P for MD and D for the rest.
// Out-patient bills carry OPD as the room although the header holds R201.
TEST(PostingArguments, TheThreeBillFormsAndTheOutPatientForms) {
  const struct {
    const char* cls;
    const char* dept;
    const char* args;
  } cases[] = {
      // In-patient: form 1 (16), form 2 "E3" (15), form 3 (14).
      {"I", "EY", "I|ID7 |2026-03-02T14:05:09|C1234Y|X1|1500.5|EY|1001|2||D|R201|D01|DR. REYES|1.25|PK9"},
      {"I", "E3", "I|ID7 |2026-03-02T14:05:09|C1234Y|X1|1500.5|E3|1001|2|EY|D|R201|D01|DR. REYES|1.25"},
      {"I", "MD", "I|ID7 |2026-03-02T14:05:09|C1234Y|X1|1500.5|MD|1001|2|EY|P|R201|D01|DR. REYES"},
      {"I", "XR", "I|ID7 |2026-03-02T14:05:09|C1234Y|X1|1500.5|XR|1001|2|EY|D|R201|D01|DR. REYES"},
      // Out-patient: own section (16, markup 0) and other departments (14).
      {"O", "EY", "O|ID7 |2026-03-02T14:05:09|C1234Y|X1|1500.5|EY|1001|2||D|OPD|D01|DR. REYES|0|PK9"},
      {"O", "MD", "O|ID7 |2026-03-02T14:05:09|C1234Y|X1|1500.5|MD|1001|2|EY|P|OPD|D01|DR. REYES"},
      {"O", "E3", "O|ID7 |2026-03-02T14:05:09|C1234Y|X1|1500.5|E3|1001|2|EY|D|OPD|D01|DR. REYES"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const sql::Params args = addBillArgs(header(c.cls, PostingMode::Normal), line(c.dept, "X1"));
    // Comparing whole lists checks the number of arguments as well as their values, so a line sent
    // through the wrong form, 14 arguments in place of 16, fails here.
    EXPECT_EQ(texts(args), split(c.args));
    // The transaction date goes as a date-time, never as a formatted text.
    EXPECT_EQ(args.at(2).typeId(), QMetaType::QDateTime);
  }
}

TEST(PostingArguments, NurseRecordsCashUpdatesStockCardAndAudit) {
  const PostingHeader outNormal = header("O", PostingMode::Normal);
  const PostingHeader inNormal = header("I", PostingMode::Normal);
  const PostingHeader inNurse = header("I", PostingMode::NurseCommunication);
  const PostingLine ey = line("EY", "X1", "", "NR4");
  // The log book takes the line's request number 5001 and not the ward's NR4. The thirteenth
  // argument is EY for an out-patient and empty for an in-patient.
  EXPECT_EQ(texts(addNurseLogBookArgs(outNormal, ey)), split(" H100 |ID7|X1|ITEM X1|1500.5|1001|1001|C1234Y|EY|O|5001|2|EY|2026-03-02T14:05:09"));
  EXPECT_EQ(texts(addNurseLogBookArgs(inNormal, ey)), split(" H100 |ID7|X1|ITEM X1|1500.5|1001|1001|C1234Y|EY|I|5001|2||2026-03-02T14:05:09"));
  // The two ward checks take nearly the same values in a different order: this one has ID7 fifth,
  // the log book check has "ID7 " third with its space. Both end in the line's NR4.
  EXPECT_EQ(texts(checkNurseCommunicationArgs(inNurse, ey)), split("0|I|EY|X1|ID7|NR4"));
  EXPECT_EQ(texts(checkNurseLogBookArgs(inNurse, ey)), split("0|I|ID7 |EY|X1|NR4"));
  EXPECT_EQ(texts(checkNurseCommunicationArgs(header("O", PostingMode::NurseCommunication), ey)), split("0|O|EY|X1|ID7|NR4"));

  const struct {
    const char* cls;
    const char* dept;
    const char* args;
  } cash[] = {
      {"O", "EY", "OR-55|X1|EY||2026-03-02T14:05:09"}, {"O", "PH", "OR-55|X1|PH|EY|2026-03-02T14:05:09"},
      {"O", "MD", "OR-55|X1|MD|EY|2026-03-02T14:05:09"}, {"I", "EY", "OR-55|X1|EY||2026-03-02T14:05:09"},
      {"I", "SB", "OR-55|X1|SB||2026-03-02T14:05:09"},   {"I", "MD", "OR-55|X1|MD|EY|2026-03-02T14:05:09"},
  };
  // The fourth argument is EY when the line belongs to another department and empty for the own
  // section. SB on the in-patient screen is left empty as well, unlike MD.
  for (const auto& c : cash) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(texts(updateCashArgs(header(c.cls, PostingMode::Cash), line(c.dept, "X1"))), split(c.args));
  }

  const PostingLine supply = line("PH", "SYR5", "PH01");
  // Type C books the item under CS; D and an empty type both leave it under the line's department,
  // PH. The inventory type and the stock's revenue department must agree in each case.
  for (const auto& [type, expected] : {std::pair{"C", "CS"}, std::pair{"D", "PH"}, std::pair{"", "PH"}}) {
    const Pelgrin::StockCardLine s = stockCardLine(inNormal, supply, QString::fromLatin1(type));
    EXPECT_EQ(s.InventoryType, expected);
    EXPECT_EQ(s.StockRevenueID, expected);
    EXPECT_EQ(s.TransDate, kWhen);
    EXPECT_EQ(s.RefNum, "C1234Y");
    EXPECT_EQ(s.LocationID, "PH01");
    EXPECT_EQ(s.ItemID, "SYR5");
    EXPECT_EQ(s.Quantity, 2.0);
    EXPECT_EQ(s.Amount, supply.posted.amount);
    EXPECT_EQ(s.Room, "R201");
    EXPECT_EQ(s.ChargeType, "I");
  }
  EXPECT_EQ(texts(markPackageArgs(inNormal, supply)), split("PK9|SYR5|C1234Y|ID7 "));
  // Compared to the last character, trailing space included. The bracket holds the posting's
  // reference and the item code, so the same line reads C1234Y on a charge and OR-55 on a cash
  // posting.
  EXPECT_EQ(auditText(inNormal, supply), "Save Charges for Patient: DELA CRUZ,JUAN ( C1234Y - SYR5 ) ");
  EXPECT_EQ(auditText(header("O", PostingMode::Cash), supply), "Save Charges for Patient: DELA CRUZ,JUAN ( OR-55 - SYR5 ) ");
}
