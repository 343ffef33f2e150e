// Every row a save writes carries the one time of its run, read at its
// start: the request posting, the cash assessment, the ward save and the
// clinical send, each on a workstation whose clock moves on a second at
// every read, on both backends. A save that read the time again for one of
// its statements, or took it from anywhere but its run, stamps two.
#include "stayroads.h"

#include "billing/assessmentfixture.h"
#include "support/stayclosings.h"

#include "billing/assessmentsave.h"
#include "requests/requestposting.h"

#include <gtest/gtest.h>
#include <set>

namespace savetime {

// Far from every date the fixtures hold.
const QDateTime kFrom(QDate(2031, 5, 5), QTime(9, 0, 0, 600));

// A time-stamp column a save fills.
struct Stamp {
  const char* table;
  const char* column;
};

using Look = std::function<void(sql::Connection&)>;

struct Road {
  const char* name;
  std::vector<Stamp> stamps;
  // Runs the save on a workstation of its own, whose connection reads its
  // time from `clock`, then hands `look` a connection to its database.
  std::function<void(const sql::Connection::Clock& clock, const Look& look)> run;
};

// The request posting of an admission from the in-patient list: the
// department's own exam (a request, a log-book line, a bill), a pharmacy
// item (a stock card) and an x-ray (another department's bill).
void posting(const sql::Connection::Clock& clock, const Look& look) {
  postingtest::PostingDb fixture;
  postingtest::Workstation ws(fixture.db.info());
  ws.conn().setClock(clock);
  requests::RequestGrid grid;
  postingtest::fillGrid(grid, requests::Screen::InPatient,
                        {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"},
                         {"PH", "SYR5", "SYRINGE", "12.5", "2", "25", "PH01"},
                         {"XR", "XR01", "CHEST PA", "450", "1", "450"}});
  requests::PostingInput in = postingtest::postingInput(true);
  in.opening = core::RequestOpening::InPatientList;
  requests::RequestPosting(ws.app, in).post(grid);
  look(fixture.db.conn());
}

void assessment(const sql::Connection::Clock& clock, const Look& look) {
  assessmenttest::AssessmentDb d;
  d.ws.conn().setClock(clock);
  requests::RequestGrid grid;
  assessmenttest::fillLines(grid, {{"EY", "E001", "COLONOSCOPY", "4500.00", "2", "9000.00"},
                                   {"MD", "D01", "(PF) DR. RIZAL, JOSE", "", "", "1,500.00"},
                                   {"PH", "SYR5", "SYRINGE 5CC", "12.50", "3", ""}});
  billing::AssessmentSave(d.app, assessmenttest::visitInput()).save(grid);
  look(d.db.conn());
}

// A save of the ward's roads for the admission, on the ordering fixture.
std::function<void(const sql::Connection::Clock&, const Look&)> onTheWard(
    std::optional<core::Refusal> (*save)(orderingtest::Station&, const stayroads::Stay&, int)) {
  return [save](const sql::Connection::Clock& clock, const Look& look) {
    orderingtest::OrderingDb fixture;
    stayroads::prepare(fixture.db.conn());
    testsupport::openChargeRow(fixture.db.conn(), stayroads::kAdmission.idNum);
    orderingtest::Station ws(fixture.db.info());
    ws.conn().setClock(clock);
    const std::optional<core::Refusal> refused = save(ws, stayroads::kAdmission, 1);
    ASSERT_FALSE(refused) << refused->text.toStdString();
    look(fixture.db.conn());
  };
}

TEST(SaveTime, EveryRowOfASaveCarriesTheOneTimeOfItsRun) {
  const Road roads[] = {
      {"request posting",
       {{"CLINICAL_AREA..tbEndoMaster", "RequestDate"},
        {"STATION..tbNurseLogBook", "RequestDate"},
        {"STATION..tbNurseLogBook", "processdate"},
        {"BILLING..tbBillDetail", "TransDate"},
        {"INVENTORY..tbInvStockCard", "TransDate"},
        {"CLINICAL_AREA..tbUserLogs", "LogDate"}},
       &posting},
      {"cash assessment", {{"BILLING..tbCashAssessment", "AssessDate"}, {"CLINICAL_AREA..tbUserLogs", "LogDate"}}, &assessment},
      {"ward save", {{"STATION..tbNurseLogBook", "RequestDate"}, {"BUILD_FILE..tbLogUserUpdate", "LogDate"}}, onTheWard(&stayroads::wardSave)},
      {"clinical send",
       {{"STATION..tbNurseLogBook", "RequestDate"}, {"CLINICAL_AREA..tbUserLogs", "LogDate"}},
       onTheWard(&stayroads::clinicalSend)},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    int reads = 0;
    std::set<QDateTime> times;
    QStringList unstamped;
    road.run([&reads] { return kFrom.addSecs(++reads); },
             [&](sql::Connection& c) {
               for (const Stamp& s : road.stamps) {
                 const QString column = QString::fromLatin1(s.column);
                 const sql::Rows rows = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ?").arg(column, QLatin1String(s.table)),
                                                {QDateTime(kFrom.date(), QTime(0, 0))});
                 if (rows.empty()) unstamped << QLatin1String(s.table) + QLatin1Char('.') + column;
                 for (const sql::Record& r : rows) times.insert(r.dateTime(column));
               }
             });
    EXPECT_EQ(unstamped, QStringList()) << "columns the save stamped with no time of its clock";
    ASSERT_EQ(times.size(), 1u) << "times on the rows of one save: " << [&] {
      QStringList shown;
      for (const QDateTime& t : times) shown << t.toString(Qt::ISODate);
      return shown.join(QLatin1Char(' ')).toStdString();
    }();
    // A reading of the workstation's clock, cut to the second.
    const QDateTime at = *times.begin();
    EXPECT_EQ(at.time().msec(), 0);
    EXPECT_GE(at, kFrom.addSecs(1).addMSecs(-600));
    EXPECT_LE(at, kFrom.addSecs(reads));
  }
}

}  // namespace savetime
