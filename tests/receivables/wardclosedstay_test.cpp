// A ward save for a stay closed at another desk after the screen opened:
// each edition, on the admission and the visit of the fixture, for each way
// a stay closes. The save refuses in the box (words, icon, title) the
// patient's loading shows for that state (or saves, where the loading would
// still take the patient), and a refused save stores nothing and takes no
// request number.
#include "wardfixture.h"
#include "lookup/lookupfixture.h"
#include "support/shownrefusal.h"
#include "support/stayclosings.h"

#include "receivables/wardpatient.h"
#include "receivables/wardsave.h"

#include <gtest/gtest.h>

using namespace receivables;

namespace {

const QString kClosed = QStringLiteral("Patient's account has already been closed.");
const QString kAdmissionCashBasis = QStringLiteral("Patient's account has been placed under cash basis.");
const QString kVisitCashBasis = QStringLiteral("Cannot post charges because the patient's account has been made under cash basis. ");
const QString kVisitBilled = QStringLiteral(
    "Cannot post charges because the patient's account has already been closed. \r\nPlease contact BILLING DEPARTMENT for further instructions.");
const QString kVisitDischarged = QStringLiteral(
    "Cannot post charges because the patient's visit has already been discharged. \r\nPlease contact BILLING DEPARTMENT for further "
    "instructions.");

int counter(wardtest::WardDesk& d) {
  return d.rows(QStringLiteral("SELECT requestnum FROM STATION..tbNurseRequestCounter"), {"requestnum"}).value(0).toInt();
}

}  // namespace

TEST(WardClosedStay, ASaveForAStayClosedSinceTheScreenOpenedIsRefusedInTheLoadingsWords) {
  const struct {
    const WardEdition* edition;
    bool admission;
    // The refusal of each way, in stayClosings() order; "" saves.
    std::vector<QString> refusals;
  } roads[] = {
      {&pharmacyEdition(), true, {kClosed, kAdmissionCashBasis, kClosed, {}, {}}},
      {&pharmacyEdition(), false, {{}, kVisitCashBasis, {}, kVisitDischarged, kVisitBilled}},
      {&centralSupplyEdition(), true, {{}, kAdmissionCashBasis, kClosed, {}, {}}},
      {&centralSupplyEdition(), false, {{}, kVisitCashBasis, {}, kVisitDischarged, kVisitBilled}},
  };
  const auto& ways = testsupport::stayClosings();
  for (const auto& road : roads) {
    for (size_t w = 0; w < ways.size(); ++w) {
      const testsupport::StayClosing& way = ways[w];
      if (!(road.admission ? way.admissions : way.visits)) continue;
      SCOPED_TRACE(road.edition->formName.toStdString() + (road.admission ? " admission, " : " visit, ") + way.name);
      wardtest::WardDesk d;
      lookuptest::ScriptedPickLists lists;
      const QString id = road.admission ? QStringLiteral("2618001") : QStringLiteral("1801B");
      testsupport::openChargeRow(d.db.conn(), id);
      const auto load = [&] {
        WardPatientSearch search(d.app, lists, *road.edition);
        const bool taken = road.admission ? search.Load_InPatient(id) : search.Load_OutPatient(id);
        return std::pair{taken, search.found()};
      };
      // The screen opens on the stay and a line is typed.
      ASSERT_EQ(load(), std::pair(true, true)) << d.messages.prompts().join(QLatin1Char('/')).toStdString();
      WardItemGrid g(*road.edition);
      wardtest::fill(g, {{road.edition->pharmacy() ? "10001" : "20001", "ITEM", "TID", "1", "1"}});
      // Another desk closes it.
      way.close(d.db.conn(), id);
      const WardSaveHeader header{road.admission ? QStringLiteral("H1") : QStringLiteral("H2"), id, QStringLiteral("DR9"), !road.admission};
      const QString& expected = road.refusals[w];
      core::Refusal refused;
      try {
        WardSave(d.app, g).save(header);
      } catch (const WardSaveRefused& r) {
        refused = r;
      }
      EXPECT_EQ(refused.text, expected);
      EXPECT_EQ(d.app.db().transactionDepth(), 0);
      if (!expected.isEmpty()) {
        EXPECT_TRUE(d.logBook().isEmpty()) << "a refused save stored a line";
        EXPECT_EQ(counter(d), 1) << "a refused save took a request number";
        // The loading, asked now, refuses the stay in the same box (words,
        // icon and title), or no longer lists it (a discharged visit).
        d.messages.clear();
        lists.answers.push_back({false, QString()});  // the visits' list, closed without a pick
        const auto [taken, found] = load();
        EXPECT_FALSE(taken);
        if (found) {
          ASSERT_EQ(d.messages.shown().size(), 1u);
          EXPECT_EQ(testsupport::shownRefusal(d.messages), refused);
        }
      } else {
        EXPECT_EQ(d.logBook().size(), 1);
        EXPECT_EQ(counter(d), 2);
      }
    }
  }
}
