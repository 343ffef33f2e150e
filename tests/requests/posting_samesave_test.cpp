// What makes two postings the same posting, for one whose answer was lost:
// the same screen's header and lines, by their values. Anything that
// changes what a posting writes makes it another posting, which is never
// told the numbers of the first.
#include "posting_fixture.h"

#include "platform/sql/save.h"
#include "requests/postingstatements.h"
#include "requests/requestgrid.h"

#include <functional>
#include <gtest/gtest.h>

using requests::PostingHeader;
using requests::RequestGrid;
namespace col = requests::col;

namespace {

// Each object holds its own header and grid with equal starting values, so a test can alter one
// and compare it with another that was left alone.
struct PostingEntries {
  PostingHeader header;
  RequestGrid grid;

  PostingEntries() {
    header.in = postingtest::postingInput(false);
    header.sectionCode = QStringLiteral("EY");
    header.deptRevenueId = QStringLiteral("EY");
    header.employeeCode = QStringLiteral("1001");
    // The cells run department, code, description, price, quantity, amount and, for the pharmacy
    // item, stock location. Lines count from 1, so the changes below that name row 1 touch EY001
    // and those that name row 2 touch SYR5.
    postingtest::fillGrid(grid, requests::Screen::OutPatient,
                          {{"EY", "EY001", "UPPER GI", "6,500.00", "1", "6,500.00"}, {"PH", "SYR5", "SYRINGE", "12.50", "2", "25.00", "PH01"}});
  }
  // Worked out anew at each call from the header and grid as they stand, so a change made after
  // construction shows in the next call.
  QByteArray same() const { return requests::samePosting(header, grid).what; }
};

}  // namespace

TEST(SamePosting, AnythingThePostingWritesMakesAnotherPosting) {
  const struct {
    const char* change;
    // Alters the entries in place. Each change has to differ from the starting values: a quantity
    // of 3 against 2, or PH02 against PH01. Setting a value already there would make the
    // inequality below fail.
    std::function<void(PostingEntries&)> make;
  } changes[] = {
      {"another quantity", [](PostingEntries& p) { p.grid.setQuantity(2, col::Quantity, vb::Quantity::fromInt(3)); }},
      {"another amount", [](PostingEntries& p) { p.grid.setMoney(1, col::Amount, vb::Money::fromInt(6000)); }},
      {"another price", [](PostingEntries& p) { p.grid.setMoney(1, col::Price, vb::Money::fromInt(6000)); }},
      {"another code", [](PostingEntries& p) { p.grid.setTextMatrix(2, col::Code, QStringLiteral("SYR10")); }},
      {"another department", [](PostingEntries& p) { p.grid.setTextMatrix(2, col::Department, QStringLiteral("CS")); }},
      {"another stock location", [](PostingEntries& p) { p.grid.setTextMatrix(2, col::Location, QStringLiteral("PH02")); }},
      {"a line more", [](PostingEntries& p) { postingtest::fillGrid(p.grid, requests::Screen::OutPatient,
                                                             {{"EY", "EY001", "UPPER GI", "6,500.00", "1", "6,500.00"},
                                                              {"PH", "SYR5", "SYRINGE", "12.50", "2", "25.00", "PH01"},
                                                              {"EY", "EY002", "COLONOSCOPY", "7,000.00", "1", "7,000.00"}}); }},
      {"the lines in another order", [](PostingEntries& p) { postingtest::fillGrid(p.grid, requests::Screen::OutPatient,
                                                                            {{"PH", "SYR5", "SYRINGE", "12.50", "2", "25.00", "PH01"},
                                                                             {"EY", "EY001", "UPPER GI", "6,500.00", "1", "6,500.00"}}); }},
      {"another visit", [](PostingEntries& p) { p.header.in.idNum = QStringLiteral("2600008B"); }},
      {"another patient", [](PostingEntries& p) { p.header.in.hospNum = QStringLiteral("H200"); }},
      {"another doctor", [](PostingEntries& p) { p.header.in.doctorId = QStringLiteral("D02"); }},
      {"another requesting doctor", [](PostingEntries& p) { p.header.in.requestingDoctorId = QStringLiteral("D10"); }},
      {"another room", [](PostingEntries& p) { p.header.in.room = QStringLiteral("R201"); }},
      {"a cash posting", [](PostingEntries& p) { p.header.in.mode = requests::PostingMode::Cash; }},
      {"another receipt", [](PostingEntries& p) { p.header.in.cashOrNum = QStringLiteral("OR-56"); }},
      {"another ward request", [](PostingEntries& p) { p.header.in.nurseRequestNum = QStringLiteral("NR2"); }},
      {"opened from the in-patient list", [](PostingEntries& p) { p.header.in.opening = core::RequestOpening::InPatientList; }},
      {"the in-patient screen", [](PostingEntries& p) { p.header.in.patientClass = QStringLiteral("I"); }},
      {"a package", [](PostingEntries& p) { p.header.in.package = requests::PackageState{true, QStringLiteral("PKG1")}; }},
      {"a markup", [](PostingEntries& p) { p.header.in.markupValue = vb::Quantity::fromInt(1); }},
      {"another clerk", [](PostingEntries& p) { p.header.employeeCode = QStringLiteral("1002"); }},
  };
  // The reference for the whole test. It is const, so neither the loop nor the retyped check can
  // shift what the others are compared with.
  const PostingEntries first;
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    // Built inside the loop so that one row's change does not carry into the next. A difference is
    // then due to that row alone.
    PostingEntries other;
    // Has to come before the change. If two untouched screens already differed, say through a time
    // or a counter taken into the key, the inequality after the change would pass without proving
    // anything.
    EXPECT_EQ(other.same(), first.same()) << "the same screen again";
    c.make(other);
    EXPECT_NE(other.same(), first.same());
  }
  // The same values, however the cells were typed, and lines without a code
  // that the posting skips, leave it the same posting.
  PostingEntries retyped;
  // 6500 stands for 6,500.00, 1.0 for 1 and 12.5 for 12.50, so the key must rest on parsed numbers
  // and not on cell text. The third line is blank throughout, its code included.
  postingtest::fillGrid(retyped.grid, requests::Screen::OutPatient,
                        {{"EY", "EY001", "UPPER GI", "6500", "1.0", "6500"}, {"PH", "SYR5", "SYRINGE", "12.5", "2", "25", "PH01"}, {"", "", "", "", "", ""}});
  EXPECT_EQ(retyped.same(), first.same());
}
