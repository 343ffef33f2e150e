// The roads on which the nurse charges a department to the clinical
// screen's stay (an exam list's tick, the department's button, the others
// list's tick and the send) judge the stay by one rule: for each state of
// the stay, every road of a department shows the same box (words, icon,
// title), or every one goes on (the row written, the grid or window opened,
// the orders sent).
#include "stayroads.h"

#include "clinical/chart/accountchecks.h"
#include "clinical/ordering/exampick.h"
#include "clinical/ordering/nurserequest.h"
#include "clinical/ordering/otherdepartments.h"
#include "clinical/ordering/picklist.h"
#include "clinical/ordering/sendrequests.h"

#include <gtest/gtest.h>

using namespace ordering;

// Named: the test programs are built a few files at a time.
namespace stayruletest {

using Box = std::optional<core::Refusal>;

struct Dept {
  const char* code;
  const char* flag;  // its flag on the stay's charge row; nullptr: the billing office's mark
  core::Refusal cashBasis;
};

const Dept kDepts[] = {
    {"LB", "Okeylab", {chart::kCashBasisMessage, vb::vbExclamation, vb::kMessage}},
    {"US", "Okeyultra", {kUltrasoundCashBasisMessage, vb::vbExclamation, vb::kMessage}},
    {"CT", "OkeyCT", {deptCashBasisMessage(QStringLiteral("for ( CT-SCAN Charges ) by the Billing Officer. "), false), vb::vbExclamation,
                      kNotification}},
    {"MR", "okeymri", {deptCashBasisMessage(QStringLiteral("for ( MRI Charges ) by the Credit & Collection Officer. "), true),
                       vb::vbExclamation, kNotification}},
    {"NE", nullptr, {deptCashBasisMessage(QStringLiteral("for ( NEUROLOGY ) by the Credit & Collection Officer. "), true),
                     vb::vbExclamation, kNotification}},
};
const core::Refusal kClosed{chart::kClosedAccountMessage, vb::vbExclamation, vb::kMessage};

struct Screen {
  orderingtest::OrderingDb fixture;
  orderingtest::Station nurse{fixture.db.info()};
  sql::Connection& c = fixture.db.conn();
  chart::ClinicalContext ctx = orderingtest::admissionContext();
  int saved = 0;
  Screen() { stayroads::prepare(c); }
  Box shown() const { return nurse.messages.shown().empty() ? Box() : Box(testsupport::shownRefusal(nurse.messages)); }
};

// What a road did: the box it showed, and whether it went on.
struct Seen {
  Box box;
  bool wentOn = false;
};

// The screen's exam list of the department, its first exam ticked.
Seen tick(Screen& s, const Dept& d) {
  const char* list = QLatin1String(d.code) == QLatin1String("LB") ? "lstListLaboratory" : "lstListUltra";
  SendRequests send;
  send.Form_Initialize(s.c, 13000);
  ExamList& lines = send.list(QLatin1String(list));
  lines.setTicked(0, true);
  orderingtest::ScriptedDetails details;
  details.answer();
  s.nurse.messages.clear();
  ExamPick(s.nurse.app, details).click(*deptPick(QLatin1String(list)), lines, 0, send.orders(), s.ctx);
  return {s.shown(), !send.orders().empty()};
}

Seen button(Screen& s, const Dept& d) {
  for (const DeptButton& b : deptButtons())
    if (b.dept == QLatin1String(d.code)) {
      const Box box = deptButtonRefusal(s.nurse.app, b, s.ctx);
      return {box, !box};
    }
  throw std::logic_error("no button");
}

Seen othersList(Screen& s, const Dept& d) {
  ExamList others{QStringLiteral("lstListOthers")};
  others.add(otherLine(QStringLiteral("DEPARTMENT"), QLatin1String(d.code)));
  others.setTicked(0, true);
  s.nurse.messages.clear();
  const OthersStep step = OthersList(s.nurse.app).lstListOthers_Click(others, 0, s.ctx);
  return {s.shown(), step.kind != OthersStep::Kind::Nothing};
}

Seen send(Screen& s, const Dept& d) {
  OrdersGrid grid;
  grid.layout(13000);
  Order o;
  o.dept = QLatin1String(d.code);
  o.code = QStringLiteral("X%1").arg(++s.saved);
  o.description = QStringLiteral("EXAM");
  o.amount = vb::Money::fromInt(100);
  o.stat = QStringLiteral("N");
  grid.write(o);
  stayroads::Approves approval;
  s.nurse.messages.clear();
  const SaveOutcome outcome = OrderSave(s.nurse.app, approval).cmdSave_Click(grid, s.ctx);
  return {s.shown(), outcome == SaveOutcome::Saved};
}

struct NurseRoad {
  const char* name;
  Seen (*run)(Screen&, const Dept&);
  QStringList depts;  // the departments it orders from
};
const NurseRoad kRoads[] = {
    {"tick", &tick, {"LB", "US"}},
    {"department button", &button, {"LB", "US"}},
    {"others list", &othersList, {"CT", "MR", "NE"}},
    {"send", &send, {"LB", "US", "CT", "MR", "NE"}},
};

enum class Expect { Open, Closed, CashBasis };

struct State {
  const char* name;
  // Sets the state for every department at once.
  std::function<void(Screen&)> set;
  Expect flagged, marked;  // for a department tested by its flag, by the office's mark
};

void setFlags(Screen& s, const QVariant& value) {
  for (const Dept& d : kDepts)
    if (d.flag) s.c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET %1 = ? WHERE IdNum = '2600001'").arg(QLatin1String(d.flag)), {value});
}
void markNeurology(Screen& s, const QVariant& value) {
  s.c.execute(QStringLiteral("INSERT INTO STATION..tbNurseDeptCashBasis (IdNum, RevenueID, CashBasis) VALUES ('2600001', 'NE', ?)"), {value});
}

const std::vector<State>& states() {
  static const std::vector<State> all{
      {"open", [](Screen&) {}, Expect::Open, Expect::Open},
      {"billed",
       [](Screen& s) { s.c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-03-05 10:00:00' WHERE IdNum = '2600001'")); },
       Expect::Closed, Expect::Closed},
      {"under cash basis (0)",
       [](Screen& s) {
         setFlags(s, 0);
         markNeurology(s, 1);
       },
       Expect::CashBasis, Expect::CashBasis},
      {"flags NULL, the office's mark NULL",
       [](Screen& s) {
         setFlags(s, QVariant(QMetaType(QMetaType::Int)));
         markNeurology(s, QVariant(QMetaType(QMetaType::Int)));
       },
       Expect::CashBasis, Expect::Open},
      // Made by another module before billing made the stay's charge row.
      {"no charge row", [](Screen& s) { s.c.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '2600001'")); },
       Expect::Open, Expect::Open},
      // The browser's kind says visit, the number an admission's, and a billed
      // visit bears the same number: the stay is the one its number names.
      {"an open admission the browser called a visit",
       [](Screen& s) {
         s.c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, BillingDate) VALUES ('2600001', 'H1', '2026-03-05 10:00:00')"));
         s.ctx.open({QStringLiteral("2600001"), QStringLiteral("H1"), false});
       },
       Expect::Open, Expect::Open},
  };
  return all;
}

}  // namespace stayruletest

using namespace stayruletest;

TEST(NurseStayRule, EveryRoadOfADepartmentShowsTheSameBoxForTheSameStay) {
  for (const State& state : states()) {
    Screen s;
    state.set(s);
    for (const NurseRoad& road : kRoads) {
      for (const Dept& d : kDepts) {
        if (!road.depts.contains(QLatin1String(d.code))) continue;
        SCOPED_TRACE(std::string(state.name) + ", " + road.name + ", " + d.code);
        const Expect expect = d.flag ? state.flagged : state.marked;
        const Box expected = expect == Expect::Open ? Box() : Box(expect == Expect::Closed ? kClosed : d.cashBasis);
        const Seen seen = road.run(s, d);
        EXPECT_EQ(seen.box, expected);
        EXPECT_EQ(seen.wentOn, !expected) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
      }
    }
  }
}
