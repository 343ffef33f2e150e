// The department request grid without its window: the exempt sets per
// department, the moves of the box, the Enter step of each column (the code
// with its price, checks, profile and details; the quantity against the
// exam's maximum; STAT; remarks), Accept into the orders grid, Delete and
// F3, and the profile lists and maximum quantities the steps read.
#include "requestgridfixture.h"

#include "clinical/ordering/exampick.h"

#include <gtest/gtest.h>

using namespace ordering;
using requestgridtest::Grid;
using Outcome = NurseRequestEntry::Outcome;

namespace {

// The loop goes from column 1 up to Remarks, so the result is in ascending order and can be
// compared with a literal list such as {1, 6, 7}.
std::vector<int> openColumns(Grid& t) {
  std::vector<int> out;
  for (int c = 1; c <= rqcol::Remarks; ++c)
    if (!t.lines().ExcemptCol(c)) out.push_back(c);
  return out;
}

// Rows become "exam/profile" strings in list order, duplicates kept. A comparison therefore also
// checks the order of the members and how often a profile was loaded, as in "L2/P1", "L4/P1".
QStringList profileExams(const ProfileList& list) {
  QStringList out;
  for (const ProfileMember& m : list.rows()) out << m.examId + QLatin1Char('/') + m.profileId;
  return out;
}

// The line of an exam on one of the screen's lists.
int lineOf(ExamList& list, const char* code) {
  // The match is on the end of the trimmed line text, and the first hit wins. Give the whole code:
  // "2" would stop at whichever line ending in 2 comes first, be it "L2" or "12". No match gives
  // -1, which callers must check before using it as a line.
  for (int i = 0; i < list.count(); ++i)
    if (list.text(i).trimmed().endsWith(QLatin1String(code))) return i;
  return -1;
}

// A click that ticks the exam's line on the screen's list, its details answered.
void tickOnList(Grid& t, const char* listName, const char* code) {
  ExamList& l = t.send.list(QLatin1String(listName));
  const int line = lineOf(l, code);
  // A failed ASSERT leaves just this helper, not the test that called it, so the caller goes on
  // without the click.
  ASSERT_GE(line, 0) << code;
  // The tick is set before the click is handled, as a checkbox would already have changed by then.
  // A refused exam can then be seen by its tick having been taken back.
  l.setTicked(line, true);
  // The click gets a script of its own, so it uses up none of the answers queued in t.details for
  // the grid.
  orderingtest::ScriptedDetails listDetails;
  listDetails.answer();
  ExamPick(t.nurse.app, listDetails).click(*deptPick(QLatin1String(listName)), l, line, t.send.orders(), t.ctx);
}

// Each order reads as "LB L2", in the row order of the orders grid. Department and code are
// trimmed because codes may be stored with leading blanks.
QStringList orderedCodes(Grid& t) {
  QStringList out;
  for (const Order& o : t.send.orders().rows()) out << o.dept.trimmed() + QLatin1Char(' ') + o.code.trimmed();
  return out;
}

}  // namespace

// The numbers are grid columns: 1 is Code, 3 Qty, 6 Stat and 7 Remarks. WC and NE differ from the
// others just by the missing 3.
TEST(RequestGridRows, QuantityOpensForTheDepartmentsThatTakeOne) {
  const struct {
    const char* dept;
    std::vector<int> open;
  } cases[] = {{"LB", {1, 3, 6, 7}}, {"XR", {1, 3, 6, 7}}, {"US", {1, 3, 6, 7}}, {"MR", {1, 3, 6, 7}},
               {"MI", {1, 3, 6, 7}}, {"CT", {1, 3, 6, 7}}, {"WC", {1, 6, 7}},    {"NE", {1, 6, 7}}};
  // One grid is reopened for all departments, so open() must replace the exempt columns of the
  // department before. If it only added to them, WC's closed quantity would still be closed in a
  // department tested after it.
  Grid t;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dept);
    t.open(QLatin1String(c.dept));
    EXPECT_EQ(openColumns(t), c.open);
  }
}

TEST(RequestGridRows, HomeEndAndArrowsMoveWithinTheOpenColumns) {
  Grid t(QStringLiteral("XR"));
  t.take("X2");  // at most 3: QTY stays open
  ASSERT_EQ(t.g().Col(), rqcol::Qty);
  // The keys are the Windows virtual key codes: 35 End, 36 Home, 37 Left, 39 Right. End and Home
  // go one open column on or back, not to the edge: End on Code lands on Qty, and a second one on
  // Stat. Left and Right leave the box where it is, yet still count as Placed.
  const struct {
    int fromCol;
    int key;
    int toCol;
  } moves[] = {{rqcol::Code, 36, rqcol::Code},    {rqcol::Code, 35, rqcol::Qty},        {rqcol::Qty, 35, rqcol::Stat},
               {rqcol::Stat, 35, rqcol::Remarks}, {rqcol::Remarks, 35, rqcol::Remarks}, {rqcol::Remarks, 36, rqcol::Stat},
               {rqcol::Stat, 36, rqcol::Qty},     {rqcol::Qty, 36, rqcol::Code},        {rqcol::Stat, 37, rqcol::Stat},
               {rqcol::Stat, 39, rqcol::Stat}};
  for (const auto& m : moves) {
    SCOPED_TRACE(std::to_string(m.fromCol) + " key " + std::to_string(m.key));
    // The column is set anew for each case, so no move depends on where the one before it ended.
    t.g().setCol(m.fromCol);
    QString box;
    EXPECT_EQ(t.entry.keyDown(m.key, box), Outcome::Placed);
    EXPECT_EQ(t.g().Col(), m.toCol);
  }
  // Up and Down stay within the lines; a key of no move is not the grid's.
  ASSERT_EQ(t.lines().dataRows(), 2);
  QString box;
  // 38 is Up and 40 is Down. These steps build on each other: from row 1, Up stays at 1, Down goes
  // to 2, a second Down is held at 2 because there are two lines, and Up returns to 1.
  const struct {
    int key;
    int row;
  } rows[] = {{38, 1}, {40, 2}, {40, 2}, {38, 1}};
  for (const auto& r : rows) {
    EXPECT_EQ(t.entry.keyDown(r.key, box), Outcome::Placed);
    EXPECT_EQ(t.g().Row(), r.row);
  }
  // 65 is the letter A. Ignored, unlike Placed, tells the caller that the key was not handled
  // here.
  EXPECT_EQ(t.entry.keyDown(65, box), Outcome::Ignored);
}

TEST(RequestGridRows, EnterInEachColumnTakesItsValueAndMovesOn) {
  Grid t;
  orderingtest::ScriptedDetails& d = t.details;
  RequestDetails answer;
  answer.StatCode = QStringLiteral("Y");
  // The line break is there on purpose: a grid cell holds one line, so CR and LF each become a
  // blank, which gives the two blanks expected in "FASTING  SINCE 10PM".
  answer.Remarks = QStringLiteral("FASTING\r\nSINCE 10PM");
  answer.SpecimenCode = QStringLiteral("S01");
  answer.TransplantID = QStringLiteral("1");
  answer.DialysisID = QStringLiteral("2");
  answer.AMPickUp = true;
  answer.PreviousSample = true;
  answer.ProcedureReason = QStringLiteral("ANEMIA");
  d.answers.push_back(answer);
  // The box is passed by reference and comes back as the catalogue code: " l1 " is trimmed and put
  // in capitals before it is looked up.
  QString box = QStringLiteral(" l1 ");
  EXPECT_EQ(t.enter(box), Outcome::Placed);
  EXPECT_EQ(box, QStringLiteral("L1"));
  // This must be an ASSERT, since the next lines index asked[0].
  ASSERT_EQ(d.asked.size(), 1u);
  EXPECT_EQ(d.asked[0].deptId, QStringLiteral("LB"));
  EXPECT_EQ(d.asked[0].examId, QStringLiteral("L1"));
  EXPECT_TRUE(d.asked[0].specimenEnabled);
  const struct {
    int col;
    QString text;
  } cells[] = {{rqcol::Code, QStringLiteral("L1")},      {rqcol::Description, QStringLiteral("CBC WITH PLATELET COUNT")},
               {rqcol::Qty, QStringLiteral("1")},        {rqcol::Section, QStringLiteral("HE")},
               {rqcol::Stat, QStringLiteral("Y")},       {rqcol::Remarks, QStringLiteral("FASTING  SINCE 10PM")},
               {rqcol::Reason, QStringLiteral("ANEMIA")}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.col);
    EXPECT_EQ(t.cell(1, c.col), c.text);
  }
  // The details the grid does not show are the line's.
  requestgridtest::expectDetailsOf(t.lines().line(1).order, answer);
  EXPECT_EQ(t.g().moneyAt(1, rqcol::Amount), vb::Money::fromInt(450));
  // A complete line has a blank one below; a quantity of one skips QTY.
  EXPECT_EQ(t.lines().dataRows(), 2);
  EXPECT_EQ(t.g().Col(), rqcol::Stat);
  // A wrong STAT entry is handled more mildly than a wrong code or quantity: the message is shown
  // and the cell keeps its "Y", but the step still counts as Placed and the box moves on to
  // Remarks.
  EXPECT_EQ(t.enter("x"), Outcome::Placed);
  EXPECT_EQ(t.shown(), QStringList{QStringLiteral("Please enter Y for STAT or N for ROUTINE.")});
  EXPECT_EQ(t.cell(1, rqcol::Stat), QStringLiteral("Y"));
  EXPECT_EQ(t.g().Col(), rqcol::Remarks);
  t.g().setCol(rqcol::Stat);
  t.enter("n");
  EXPECT_EQ(t.cell(1, rqcol::Stat), QStringLiteral("N"));
  // The apostrophe is taken out before the text is cut to 100 characters. "PATIENTS OWN" is 12
  // characters, so 88 of the 120 X's remain; cutting first would leave one fewer.
  QString remarks = QStringLiteral("PATIENT'S OWN") + QString(120, QLatin1Char('X'));
  EXPECT_EQ(t.enter(remarks), Outcome::Placed);
  EXPECT_EQ(t.cell(1, rqcol::Remarks), QString(QStringLiteral("PATIENTS OWN") + QString(120, QLatin1Char('X'))).left(100));
  EXPECT_EQ(t.g().Row(), 2);
  EXPECT_EQ(t.g().Col(), rqcol::Code);
}

TEST(RequestGridRows, CodeStepRefusalsEmptyTheLine) {
  Grid t;
  t.take("L1");
  t.g().setRow(2);
  t.g().setCol(rqcol::Code);
  // The same exam on another line.
  QString box = QStringLiteral("L1");
  EXPECT_EQ(t.enter(box), Outcome::Refused);
  EXPECT_TRUE(box.isEmpty());
  EXPECT_EQ(t.nurse.messages.last().prompt, QStringLiteral("Can't request the same examination."));
  EXPECT_EQ(t.nurse.messages.last().title, QStringLiteral("Notification"));
  EXPECT_TRUE(t.cell(2, rqcol::Code).isEmpty());
  EXPECT_TRUE(t.cell(2, rqcol::Description).isEmpty());

  // Already on the orders grid for this department; another's is no bar.
  Order o;
  o.dept = QStringLiteral("LB");
  // The leading blanks check that codes are compared trimmed: the "L5" typed below must still
  // match this order.
  o.code = QStringLiteral("  L5");
  t.send.orders().write(o);
  // The same Order object is reused, so its other fields carry over. L8 is ordered for XR, and the
  // laboratory's own L8 must still be accepted.
  o.dept = QStringLiteral("XR");
  o.code = QStringLiteral("L8");
  t.send.orders().write(o);
  box = QStringLiteral("L5");
  EXPECT_EQ(t.enter(box), Outcome::Refused);
  EXPECT_EQ(t.nurse.messages.last().prompt, QStringLiteral("Examination is already in the Orders List."));
  t.take("L8");
  EXPECT_EQ(t.cell(2, rqcol::Code), QStringLiteral("L8"));

  // The details cancelled: nothing of the exam stays.
  ASSERT_EQ(t.lines().dataRows(), 3);
  t.g().setRow(3);
  t.g().setCol(rqcol::Code);
  t.details.cancel();
  box = QStringLiteral("L2");
  EXPECT_EQ(t.enter(box), Outcome::Refused);
  EXPECT_TRUE(box.isEmpty());
  // The check runs past Remarks up to Count, because cells such as Reason are filled from the
  // details as well and could be left behind. Column 0 is not looked at.
  for (int c = 1; c < rqcol::Count; ++c) EXPECT_TRUE(t.cell(3, c).isEmpty()) << c;

  // A code the catalogue does not know, the picker closed: nothing changes.
  t.picker.answers.push_back(std::nullopt);
  box = QStringLiteral("ZZZ");
  EXPECT_EQ(t.enter(box), Outcome::Refused);
  EXPECT_EQ(box, QStringLiteral("ZZZ"));
}

TEST(RequestGridRows, AnUnpricedLineIsNeverCompleteAndAcceptNamesIt) {
  Grid t(QStringLiteral("XR"));
  // A room not on file gives the stay no rate letter.
  t.ctx.header.txtRoom = QStringLiteral("999");
  t.take("12");
  EXPECT_TRUE(t.cell(1, rqcol::Amount).isEmpty());
  // A line without an amount is not complete, so no blank line is added below it and the count
  // stays at 1.
  EXPECT_EQ(t.lines().dataRows(), 1);
  // Accept is all or nothing here: it returns false, names the line by code and description, and
  // writes nothing to the orders.
  EXPECT_FALSE(t.entry.Accept());
  EXPECT_TRUE(t.nurse.messages.last().prompt.contains(QStringLiteral("12  CHEST PA")));
  EXPECT_TRUE(t.send.orders().empty());
  // An exam without a price typed over a priced one leaves no price behind.
  Grid u(QStringLiteral("XR"));
  u.take("12");
  ASSERT_TRUE(u.g().moneyAt(1, rqcol::Amount));
  // The rate is cleared after "12" has been priced and before X2 is typed over it, so a price left
  // on the line could only be the one of "12".
  u.fixture.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoXrayExam SET RateC = NULL WHERE XrayExamID = 'X2'"));
  u.g().setRow(1);
  u.g().setCol(rqcol::Code);
  u.details.answer();
  u.enter("X2");
  // This makes sure X2 was really taken. Without it, a refused entry that emptied the line would
  // pass the price check below for the wrong reason.
  ASSERT_EQ(u.cell(1, rqcol::Code), QStringLiteral("X2"));
  EXPECT_FALSE(u.g().moneyAt(1, rqcol::Amount));
}

// A refused quantity does not put back what was there before; it sets the line to 1 and the amount
// to the price of one. For X2 at 800, "3" gives 2400, while "4", "0", an empty box, "." and "1/2"
// all end at 1 and 800.
TEST(RequestGridRows, QuantityAgainstTheExamsMaximum) {
  const struct {
    const char* dept;
    const char* code;
    const char* typed;
    const char* message;  // empty: taken
    const char* qty;
    int amount;
  } cases[] = {
      {"XR", "X2", "3", "", "3", 2400},
      {"XR", "X2", "4", "Quantity should be > 0 and <= 3.", "1", 800},
      {"XR", "X2", "0", "Quantity should be > 0 and <= 3.", "1", 800},
      {"XR", "X2", "", "Quantity should be > 0 and <= 3.", "1", 800},
      {"XR", "X2", ".", "Quantity should be > 0 and <= 3.", "1", 800},
      {"XR", "X2", "1/2", "Quantity should be > 0 and <= 3.", "1", 800},
      {"XR", "12", "2", "You can only enter one(1) as quantity for this procedure.", "1", 550},
      {"LB", "L5", "2", "You may only enter one(1) as quantity for this procedure.", "1", 1700},
      {"LB", "L8", "2", "You may only enter one(1) as quantity for this procedure.", "1", 950},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " typed " + c.typed);
    // A new grid for each case keeps messages and quantities from one case out of the next.
    Grid t(QLatin1String(c.dept));
    t.take(c.code);
    // The column is set by hand because an exam with a maximum of one skips QTY, and the step
    // would otherwise not be reached.
    t.g().setCol(rqcol::Qty);
    QString box = QLatin1String(c.typed);
    const Outcome o = t.enter(box);
    // An empty message marks a quantity that is taken; the test looks at the first character, not
    // at a null pointer.
    if (*c.message) {
      EXPECT_EQ(o, Outcome::Refused);
      EXPECT_EQ(t.nurse.messages.last().prompt, QLatin1String(c.message));
      EXPECT_EQ(t.g().Col(), rqcol::Qty);
      EXPECT_EQ(box, QLatin1String(c.qty));
    } else {
      EXPECT_EQ(o, Outcome::Placed);
      EXPECT_EQ(t.g().Col(), rqcol::Stat);
    }
    EXPECT_EQ(t.cell(1, rqcol::Qty), QLatin1String(c.qty));
    EXPECT_EQ(t.g().moneyAt(1, rqcol::Amount), vb::Money::fromInt(c.amount));
  }
  // Twice on one line: the price of one times the last quantity.
  Grid t(QStringLiteral("XR"));
  t.take("X2");
  t.enter("3");
  t.g().setCol(rqcol::Qty);
  t.enter("2");
  // The second quantity must multiply the price of one, not the amount shown: 2 x 800 is 1600,
  // whereas 2 x 2400 would give 4800.
  EXPECT_EQ(t.g().moneyAt(1, rqcol::Amount), vb::Money::fromInt(1600));
  // Other departments keep the quantity of one.
  Grid n(QStringLiteral("MR"));
  // The cells are filled directly instead of through the Code step, so this line has no exam
  // looked up or priced. Typing "5" is then accepted without a message, but the cell stays at 1.
  n.g().setCell(rqcol::Code, QStringLiteral("M1"));
  n.g().setCell(rqcol::Description, QStringLiteral("MRI"));
  n.g().setCell(rqcol::Qty, QStringLiteral("1"));
  n.g().setCol(rqcol::Qty);
  EXPECT_EQ(n.enter("5"), Outcome::Placed);
  EXPECT_EQ(n.cell(1, rqcol::Qty), QStringLiteral("1"));
}

TEST(RequestGridRows, ProfilesAgainstTheLinesAndTheOrders) {
  // The profile's exams already on the grid leave it; the profile stays.
  {
    Grid t;
    t.take("L1");
    t.take("L2");
    t.take("L4");
    t.take("P1");
    EXPECT_EQ(t.nurse.messages.last().prompt,
              QStringLiteral("The Exam FASTING BLOOD SUGAR in the ORDER LIST is included in this Profile(SUGAR AND LIPIDS)"));
    EXPECT_EQ(t.entry.codes(), (QStringList{QStringLiteral("L1"), QStringLiteral("P1"), QString()}));
    EXPECT_EQ(t.g().Row(), 2);
    EXPECT_EQ(t.cell(2, rqcol::Number), QStringLiteral("2"));
    EXPECT_EQ(profileExams(t.entry.profiles()), (QStringList{QStringLiteral("L2/P1"), QStringLiteral("L4/P1")}));
    // A member exam after its profile is refused.
    t.g().setRow(3);
    t.g().setCol(rqcol::Code);
    EXPECT_EQ(t.enter("L4"), Outcome::Refused);
    EXPECT_EQ(t.nurse.messages.last().prompt, QStringLiteral("This Exam LIPID PROFILE is included in this Profile(SUGAR AND LIPIDS)"));
    EXPECT_TRUE(t.cell(3, rqcol::Code).isEmpty());
  }
  // None on the grid, one on the orders grid: it leaves the orders grid and
  // its list line is unticked.
  {
    Grid t;
    ExamList& lab = t.send.list(QStringLiteral("lstListLaboratory"));
    int line = -1;
    for (int i = 0; i < lab.count(); ++i)
      if (lab.text(i).trimmed().endsWith(QLatin1String("L2"))) line = i;
    ASSERT_GE(line, 0);
    lab.setTicked(line, true);
    orderingtest::ScriptedDetails listDetails;
    listDetails.answer();
    ExamPick(t.nurse.app, listDetails).click(*deptPick(QStringLiteral("lstListLaboratory")), lab, line, t.send.orders(), t.ctx);
    ASSERT_FALSE(t.send.orders().empty());
    // The order came from a list, so taking it off the orders must also clear the tick there.
    // Otherwise the list would show an exam that is no longer ordered.
    t.take("P1");
    EXPECT_TRUE(t.send.orders().empty());
    EXPECT_FALSE(lab.ticked(line));
  }
  // A member of a profile the screen already holds is refused too.
  {
    Grid t;
    // These are the profiles the screen has from earlier, not those of the lines being typed. The
    // refusal comes before the details are asked, as the empty asked list below shows.
    t.screenProfiles.add({QStringLiteral("L4"), QStringLiteral("LIPID PROFILE"), QStringLiteral("P1"), QStringLiteral("SUGAR AND LIPIDS")});
    EXPECT_EQ(t.enter("L4"), Outcome::Refused);
    EXPECT_TRUE(t.details.asked.empty());
  }
}

TEST(RequestGridRows, AProfileReplacesOnlyLaboratoryOrdersOfItsExams) {
  // Another department's exam may carry a member's code: it is not the
  // member, and neither leaves the orders nor is named as one.
  const QString lipids = QStringLiteral("The Exam LIPID PROFILE in the ORDER LIST is included in this Profile(SUGAR AND LIPIDS)");
  // In the second case just the laboratory's L4 is named and taken off, although US has an L4 too.
  // In the first case nothing matches by department, so no message is expected. P1 comes last
  // because Accept adds it after the orders that remain.
  const struct {
    const char* what;
    std::vector<std::pair<const char*, const char*>> ordered;  // department, code
    QStringList left;
    QStringList shown;
  } cases[] = {
      {"an x-ray exam of a member's code", {{"XR", "L2"}}, {"XR L2", "LB P1"}, {}},
      {"beside a laboratory member", {{"XR", "L2"}, {"US", "L4"}, {"LB", "L4"}}, {"XR L2", "US L4", "LB P1"}, {lipids}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Grid t;
    for (const auto& [dept, code] : k.ordered) {
      Order o;
      o.dept = QLatin1String(dept);
      o.code = QLatin1String(code);
      o.description = QStringLiteral("ORDERED BEFORE");
      t.send.orders().write(o);
    }
    // The conflict with the orders is settled at the Code step, before Accept. Accept then just
    // adds P1.
    t.take("P1");
    EXPECT_EQ(t.shown(), k.shown);
    ASSERT_TRUE(t.entry.Accept());
    EXPECT_EQ(orderedCodes(t), k.left);
  }
}

// Accept adds below what is already ordered: the earlier x-ray stays as row 0, and the lines
// follow in grid order. The trailing blank line has no code and is left out, which makes three
// rows and not four.
TEST(RequestGridRows, AcceptHandsEveryCodedLineToTheOrdersGrid) {
  Grid t;
  Order earlier;
  earlier.dept = QStringLiteral("XR");
  earlier.code = QStringLiteral("12");
  t.send.orders().write(earlier);
  t.take("P1", QStringLiteral("Y"));
  t.take("L1");
  ASSERT_TRUE(t.entry.Accept());
  const std::vector<Order> rows = t.send.orders().rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].dept, QStringLiteral("LB"));
  EXPECT_EQ(rows[1].code, QStringLiteral("P1"));
  EXPECT_EQ(rows[1].description, QStringLiteral("SUGAR AND LIPIDS"));
  EXPECT_EQ(rows[1].quantity, vb::Quantity::fromInt(1));
  EXPECT_EQ(rows[1].amount, vb::Money::fromInt(1100));
  EXPECT_EQ(rows[1].section, QStringLiteral("CH"));
  EXPECT_EQ(rows[1].stat, QStringLiteral("Y"));
  EXPECT_EQ(rows[1].specimen, QStringLiteral("0"));
  EXPECT_FALSE(rows[1].picked);
  EXPECT_EQ(rows[2].code, QStringLiteral("L1"));
  EXPECT_EQ(rows[2].amount, vb::Money::fromInt(450));
  // The members of an accepted profile pass from the grid to the screen's list. That list is what
  // later refuses a member exam typed on its own.
  EXPECT_EQ(profileExams(t.screenProfiles), (QStringList{QStringLiteral("L2/P1"), QStringLiteral("L4/P1")}));
  // An empty grid hands nothing on.
  Grid e;
  // Having nothing to hand on is not a failure: Accept returns true, in contrast to a line without
  // a price.
  ASSERT_TRUE(e.entry.Accept());
  EXPECT_TRUE(e.send.orders().empty());
  EXPECT_TRUE(e.screenProfiles.empty());
}

TEST(RequestGridRows, DeleteTakesTheLineAndItsProfilesExams) {
  Grid t;
  t.take("L1");
  t.take("P1");
  ASSERT_EQ(t.lines().dataRows(), 3);
  // No: nothing changes.
  t.g().setRow(2);
  // The answer has to be queued before the call, since deleteCurrentLine asks for confirmation
  // while it runs.
  t.nurse.messages.answer(vb::vbNo);
  EXPECT_FALSE(t.entry.deleteCurrentLine());
  EXPECT_EQ(t.nurse.messages.last().prompt, QStringLiteral("Are you sure to delete the request?"));
  EXPECT_EQ(t.nurse.messages.last().title, QStringLiteral("Confirmation"));
  EXPECT_EQ(t.lines().dataRows(), 3);
  t.nurse.messages.answer(vb::vbYes);
  EXPECT_TRUE(t.entry.deleteCurrentLine());
  EXPECT_EQ(t.entry.codes(), (QStringList{QStringLiteral("L1"), QString()}));
  // The profile's members must go with its line. If they stayed, L2 and L4 would go on being
  // refused as part of a profile that is no longer requested.
  EXPECT_TRUE(t.entry.profiles().empty());
  // The blank line moves up from 3 to 2 and must be numbered again.
  EXPECT_EQ(t.cell(2, rqcol::Number), QStringLiteral("2"));
  // The blank line cannot be deleted.
  t.g().setRow(2);
  EXPECT_FALSE(t.entry.deleteCurrentLine());
  EXPECT_EQ(t.nurse.messages.last().prompt, QStringLiteral("Row cannot be deleted because there are no entries yet."));
  EXPECT_EQ(t.nurse.messages.last().title, QStringLiteral("Notification"));
  // The only line is emptied, not removed.
  t.g().setRow(2);
  t.lines().removeLine(2);
  t.g().setRow(1);
  t.nurse.messages.answer(vb::vbYes);
  EXPECT_TRUE(t.entry.deleteCurrentLine());
  EXPECT_EQ(t.lines().dataRows(), 1);
  EXPECT_TRUE(t.cell(1, rqcol::Code).isEmpty());
  EXPECT_TRUE(t.cell(1, rqcol::Reason).isEmpty());

  // F3: line 1 emptied and kept, another removed, with its profile's exams.
  Grid f;
  f.take("P1");
  f.take("L1");
  f.g().setRow(2);
  f.entry.DeleteRow(2);
  EXPECT_EQ(f.entry.codes(), (QStringList{QStringLiteral("P1"), QString()}));
  f.entry.DeleteRow(1);
  EXPECT_EQ(f.lines().dataRows(), 2);
  EXPECT_TRUE(f.cell(1, rqcol::Code).isEmpty());
  // The price of one is kept beside the cells, so empty cells alone do not prove that it is gone.
  EXPECT_FALSE(f.lines().line(1).unitPrice);
  EXPECT_TRUE(f.entry.profiles().empty());
}

TEST(RequestGridProfiles, LoadingAndRemovingProfileRows) {
  requestgridtest::GridDb db;
  sql::Connection& c = db.db.conn();
  ProfileList list;
  // An exam that is not a profile returns false and adds nothing to the list.
  EXPECT_FALSE(LoadProfileList(c, QStringLiteral("L1"), list));
  EXPECT_TRUE(list.empty());
  ASSERT_TRUE(LoadProfileList(c, QStringLiteral(" P1 "), list));
  // Loading adds to the list and does not look for rows already there, so a second load gives four
  // rows. A caller that wants each member once must remove the profile's rows first.
  ASSERT_TRUE(LoadProfileList(c, QStringLiteral("P1"), list));
  EXPECT_EQ(profileExams(list),
            (QStringList{QStringLiteral("L2/P1"), QStringLiteral("L4/P1"), QStringLiteral("L2/P1"), QStringLiteral("L4/P1")}));
  EXPECT_EQ(list.rows()[0].examName, QStringLiteral("FASTING BLOOD SUGAR"));
  EXPECT_EQ(list.rows()[0].profileName, QStringLiteral("SUGAR AND LIPIDS"));

  const auto member = [](const char* exam, const char* profile) {
    return ProfileMember{QLatin1String(exam), QString(), QLatin1String(profile), QString()};
  };
  ProfileList three;
  // "PA " has a trailing blank and A3 comes after a row of PB. Removal must therefore compare
  // trimmed codes and go through the whole list, not stop at the first run of PA.
  for (const auto& m : {member("A1", "PA"), member("A2", "PA "), member("B1", "PB"), member("A3", "PA")}) three.add(m);
  const struct {
    const char* removed;
    QStringList left;
  } steps[] = {{" PA", {QStringLiteral("B1/PB")}}, {"PX", {QStringLiteral("B1/PB")}}, {"PB", {}}, {"PB", {}}};
  // The steps work on the same list in turn: " PA" leaves B1, "PX" matches nothing, "PB" empties
  // the list, and a second "PB" shows that removing from an empty list does no harm.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.removed);
    three.RemoveProfileRows(QLatin1String(s.removed));
    EXPECT_EQ(profileExams(three), s.left);
  }
}

TEST(RequestGridProfiles, MaximumQuantityPerExam) {
  requestgridtest::GridDb db;
  sql::Connection& c = db.db.conn();
  // U1 and U2 differ in Openquantity: with 0, the recorded maximum of 4 is not used and the answer
  // is 1; with 1, the maximum of 2 counts. Anything above one needs a procedure, an open quantity
  // and a recorded maximum together.
  c.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoUltraExam SET Isprocedure = 1, Openquantity = 0, MaxQty = 4 WHERE UltraExamID = 'U1'"));
  c.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoUltraExam SET Isprocedure = 1, Openquantity = 1, MaxQty = 2 WHERE UltraExamID = 'U2'"));
  const struct {
    const char* dept;
    const char* exam;
    int most;
  } cases[] = {
      {"XR", "X2", 3},                       // procedure with an open quantity
      {"XR", " X2 ", 3},                     // read without its blanks
      {"XR", "12", 1},                       // not a procedure
      {"LB", "L5", 1},                       // open, no maximum recorded
      {"LB", "L8", 1},                       // a maximum, but not a procedure
      {"US", "U1", 1},                       // quantity not open
      {"US", "U2", 2},   {"LB", "NONE", 1},  // not on file
      {"MR", "X2", 1},                       // a department without maxima
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.dept) + " " + k.exam);
    EXPECT_EQ(maxQuantity(c, QLatin1String(k.dept), QLatin1String(k.exam)), k.most);
  }
}

TEST(RequestGridRows, EscOnAProfilesDetailsLeavesTheEarlierOrders) {
  // The profile's exam stands on the lines, or else on the orders from the
  // list; Esc on the profile's details keeps it there, Enter replaces it.
  const struct {
    const char* where;
    bool onList;
    bool accepted;
  } cases[] = {{"on the lines, Esc", false, false},
               {"on the orders, Esc", true, false},
               {"on the lines, Enter", false, true},
               {"on the orders, Enter", true, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.where);
    Grid t;
    ExamList& lab = t.send.list(QStringLiteral("lstListLaboratory"));
    const int sugar = lineOf(lab, "L2");
    if (k.onList)
      tickOnList(t, "lstListLaboratory", "L2");
    else
      t.take("L2");
    t.take("L1");
    const int at = t.lines().dataRows();
    t.g().setRow(at);
    t.g().setCol(rqcol::Code);
    if (k.accepted)
      t.details.answer();
    else
      t.details.cancel();
    QString box = QStringLiteral("P1");
    EXPECT_EQ(t.enter(box), k.accepted ? Outcome::Placed : Outcome::Refused);
    // The message is expected with Esc as well as with Enter, so having seen it does not mean that
    // the earlier exam was removed.
    EXPECT_EQ(t.nurse.messages.last().prompt,
              QStringLiteral("The Exam FASTING BLOOD SUGAR in the ORDER LIST is included in this Profile(SUGAR AND LIPIDS)"));
    if (k.accepted) {
      EXPECT_EQ(t.entry.codes(), (QStringList{QStringLiteral("L1"), QStringLiteral("P1"), QString()}));
      EXPECT_TRUE(t.send.orders().empty());
      EXPECT_FALSE(lab.ticked(sugar));
      EXPECT_EQ(profileExams(t.entry.profiles()), (QStringList{QStringLiteral("L2/P1"), QStringLiteral("L4/P1")}));
      continue;
    }
    EXPECT_TRUE(box.isEmpty());
    // The members must not stay loaded after Esc, or L2, which is kept, would count as part of a
    // profile that was never taken.
    EXPECT_TRUE(t.entry.profiles().empty());
    if (k.onList) {
      EXPECT_EQ(t.entry.codes(), (QStringList{QStringLiteral("L1"), QString()}));
      EXPECT_EQ(orderedCodes(t), QStringList{QStringLiteral("LB L2")});
      EXPECT_TRUE(lab.ticked(sugar));
    } else {
      EXPECT_EQ(t.entry.codes(), (QStringList{QStringLiteral("L2"), QStringLiteral("L1"), QString()}));
      EXPECT_TRUE(t.send.orders().empty());
    }
    // What stays is still ordered whole: Accept hands it on.
    ASSERT_TRUE(t.entry.Accept());
    EXPECT_TRUE(orderedCodes(t).contains(QStringLiteral("LB L2")));
  }
}

TEST(RequestGridRows, AnExamOnTheOrdersIsRefusedWhicheverRoadItCameBy) {
  const struct {
    const char* road;
    const char* dept;
    const char* list;
    const char* code;
    bool gridFirst;
  } cases[] = {{"laboratory: grid, then list", "LB", "lstListLaboratory", "L2", true},
               {"laboratory: list, then grid", "LB", "lstListLaboratory", "L2", false},
               {"x-ray: grid, then list", "XR", "lstListXray", "12", true},
               {"x-ray: list, then grid", "XR", "lstListXray", "12", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.road);
    Grid t(QLatin1String(k.dept));
    ExamList& list = t.send.list(QLatin1String(k.list));
    const int line = lineOf(list, k.code);
    if (k.gridFirst) {
      t.take(k.code);
      ASSERT_TRUE(t.entry.Accept());
      ASSERT_EQ(t.send.orders().rows().size(), 1u);
      // The exam came onto the orders through the grid, so its list line was not ticked. The click
      // finds the order and must take back the tick that the helper has just set.
      tickOnList(t, k.list, k.code);
      EXPECT_FALSE(list.ticked(line));
    } else {
      tickOnList(t, k.list, k.code);
      ASSERT_EQ(t.send.orders().rows().size(), 1u);
      QString box = QLatin1String(k.code);
      EXPECT_EQ(t.enter(box), Outcome::Refused);
      EXPECT_TRUE(t.cell(1, rqcol::Code).isEmpty());
      // The refused line was emptied, so Accept has nothing to add and still returns true. The
      // tick from the first road must stay, as its order does.
      ASSERT_TRUE(t.entry.Accept());
      EXPECT_TRUE(list.ticked(line));
    }
    EXPECT_EQ(t.nurse.messages.last().prompt, kAlreadyInOrders);
    EXPECT_EQ(t.nurse.messages.last().title, QStringLiteral("Notification"));
    EXPECT_EQ(orderedCodes(t), QStringList{QLatin1String(k.dept) + QLatin1Char(' ') + QLatin1String(k.code)});
  }
  // The same code under another department is another exam.
  Grid t(QStringLiteral("XR"));
  Order lab;
  lab.dept = QStringLiteral("LB");
  lab.code = QStringLiteral("12");
  t.send.orders().write(lab);
  // The orders already hold a laboratory "12". The x-ray one must be added beside it, which shows
  // that department and code are compared together.
  tickOnList(t, "lstListXray", "12");
  EXPECT_EQ(orderedCodes(t), (QStringList{QStringLiteral("LB 12"), QStringLiteral("XR 12")}));
}

TEST(RequestGridRows, AmountsShowAsEveryAmountDoes) {
  Grid t(QStringLiteral("XR"));
  t.take("X2");  // 800 a film, three of them
  t.enter("3");
  EXPECT_EQ(t.cell(1, rqcol::Amount), QStringLiteral("2,400.00"));
  ASSERT_TRUE(t.entry.Accept());
  // The second order comes through the list and not the grid, so both ways of writing an amount
  // are checked for the thousands separator and two decimals.
  tickOnList(t, "lstListUltra", "U1");
  const ui::FlexGridModel& orders = t.send.orders().model();
  EXPECT_EQ(orders.TextMatrix(1, col::AMOUNT), QStringLiteral("2,400.00"));
  EXPECT_EQ(orders.TextMatrix(2, col::AMOUNT), QStringLiteral("2,200.00"));
}
