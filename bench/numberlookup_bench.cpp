// The look-ups by number (a patient's hospital number, a walk-in's, an
// admission and an open visit) at a hospital of 200,000 patients, each
// through our procedure on our connection beside the best statement written
// by hand for the same row: prepared once (handsession.h) on the same
// session on SQLite, on one of its own on the server, every value read, the
// age worked out on the server's day read in
// the same statement. A sample is twenty look-ups of twenty numbers, so a
// look-up of a few tens of microseconds is timed over more than the clock's
// grain. Then the plan of each statement by hand. Target: within 1.5x.
//
// Run: build/bench/bench_numberlookup. ENDO_BENCH_PG=postgresql://user@host:port/db
// adds a PostgreSQL run; ENDO_BENCH_SQLITE=folder keeps (and reuses) the
// filled SQLite files (those of bench_lookup serve); ENDO_BENCH_ROUNDS sets
// the rounds (default 40).
#include "benchenvironment.h"
#include "benchrun.h"
#include "benchserver.h"
#include "fakehospital.h"
#include "handsession.h"
#include "statementplan.h"

#include "lookup/procedurecall.h"
#include "server/civilstatus.h"
#include "server/database.h"
#include "server/procedures/lookup_age.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

constexpr int kPerSample = 20;

// A look-up by hand: its statement prepared once; the row's values read, and
// its age worked out where it has one.
class HandLookup {
public:
  HandLookup(bench::HandSession& s, const sql::Connection& c, const QString& text) : m_q(s, c.dialect(), text) {}
  std::size_t run(const QString& number) {
    m_q.exec({number});
    const int n = m_q.columns();
    const int now = m_q.indexOf(QStringLiteral("ServerNow")), birth = m_q.indexOf(QStringLiteral("BirthDate"));
    std::size_t rows = 0;
    while (m_q.next()) {
      QVariantList values;
      values.reserve(n);
      for (int i = 0; i < n; ++i) values << m_q.value(i);
      if (now >= 0 && birth >= 0) {
        const QDate today = QDate::fromString(values.at(now).toString().left(10), Qt::ISODate);
        const QDate born = QDate::fromString(values.at(birth).toString().left(10), Qt::ISODate);
        values << server::ageInYears(born, today);
      }
      m_rows.push_back(std::move(values));
      ++rows;
    }
    m_q.finish();
    m_rows.clear();
    return rows;
  }

private:
  bench::HandQuery m_q;
  std::vector<QVariantList> m_rows;
};

struct NumberLookup {
  const char* name;
  QString procedure;
  QStringList argsBefore;  // the number follows them
  QString hand;
  QStringList numbers;
};

std::vector<NumberLookup> lookups(sql::Connection& c) {
  const QString now = c.dialect().serverNowText() + QStringLiteral(" AS ServerNow, ");
  QStringList hosp, walkIn, stay, visit;
  for (int i = 0; i < kPerSample; ++i) {
    hosp << fake::hospitalNumber(i * 9973 % fake::kPatients);
    walkIn << fake::walkInNumber(i * 997 % fake::kWalkIns);
    stay << fake::admissionNumber(i * 14983 % fake::kAdmissions);
    visit << fake::visitNumber(fake::kVisits - 1 - i * 50);  // the open ones are the latest
  }
  return {
      {"Regular/hospital number",
       QStringLiteral("CLINICAL_AREA..spGlobal_RegularPatients"),
       {QString(), QStringLiteral("1")},
       QStringLiteral("SELECT ") + now + QStringLiteral("M.HospNum, M.LastName, M.FirstName, M.MiddleName, M.CivilStatus, ") +
           server::civilstatus::sqlName(QStringLiteral("M.CivilStatus")) +
           QStringLiteral(" AS CivilStatusDesc, M.Sex, M.BirthDate, M.HouseStreet, M.Barangay, M.Town, M.Province, M.ZipCode"
                          " FROM PATIENT_DATA..tbMaster M WHERE M.HospNum = ?"),
       hosp},
      {"WalkIn/number",
       QStringLiteral("CLINICAL_AREA..spGlobal_CashPatient"),
       {QStringLiteral("1")},
       QStringLiteral("SELECT C.HospNum, C.LastName, C.FirstName, C.MiddleName, C.Civilstatusid AS CivilStatus, ") +
           server::civilstatus::sqlName(QStringLiteral("C.Civilstatusid")) +
           QStringLiteral(" AS CivilStatusDesc, C.Sex, C.BirthDate, C.Age, C.HouseStreet, C.Barangay, A.Town, A.Province, C.ZipCode"
                          " FROM PATIENT_DATA..tbCashPatient C LEFT JOIN BUILD_FILE..tbCoAddress A ON A.ZipCode = C.ZipCode"
                          " WHERE C.HospNum = ?"),
       walkIn},
      {"InPatient/admission number",
       QStringLiteral("CLINICAL_AREA..sp_Endo_getpatientbyidnum"),
       {QStringLiteral("I")},
       QStringLiteral("SELECT P.HospNum, P.IdNum, COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' ||"
                      " COALESCE(M.MiddleName, '') AS PatientName, P.BillingDate AS BilledDate, P.DcrDate,"
                      " CASE WHEN P.CashBasis = 1 THEN 'Not Okey' ELSE 'Okey' END AS CreditStatus, K.Company"
                      " FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum"
                      " LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = P.AccountNum WHERE P.IdNum = ?"),
       stay},
      {"ChargeEntry/open visit number",
       QStringLiteral("CLINICAL_AREA..spGlobal_RegisteredOPD"),
       {QStringLiteral("0"), QStringLiteral("1")},
       QStringLiteral("SELECT ") + now +
           QStringLiteral("O.IdNum AS IDNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.HospNum, O.AccountNum, K.Company,"
                          " O.DcrDate, O.BillingDate, M.CivilStatus, M.Sex, M.BirthDate, M.HouseStreet, M.Barangay, M.Town, M.Province"
                          " FROM PATIENT_DATA..tbOutPatient O JOIN PATIENT_DATA..tbMaster M ON M.HospNum = O.HospNum"
                          " LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = O.AccountNum WHERE O.IdNum = ? AND O.DcrDate IS NULL"),
       visit},
  };
}

void benchmarkOn(bool pg) {
  std::unique_ptr<QTemporaryDir> dir;
  QString where = qEnvironmentVariable("ENDO_BENCH_SQLITE");
  if (!pg && where.isEmpty()) {
    dir = std::make_unique<QTemporaryDir>();
    where = dir->path();
  }
  const auto conn = server::openHospital(pg ? bench::ownServer() : sql::ConnectionInfo::parse(where), {.demoDataWhenNew = false});
  sql::Connection& c = *conn;
  fake::fillHospital(c);
  const std::string backend = pg ? "PostgreSQL" : "SQLite";
  {
    const std::unique_ptr<bench::HandSession> session = bench::handSessionBeside(c);
    const std::vector<NumberLookup> all = lookups(c);
    std::vector<std::unique_ptr<HandLookup>> hand;
    std::vector<bench::Case> cases;
    for (const NumberLookup& l : all) {
      hand.push_back(std::make_unique<HandLookup>(*session, c, l.hand));
      HandLookup* h = hand.back().get();
      std::vector<lookup::ProcedureCall> calls;
      for (const QString& n : l.numbers) calls.push_back({l.procedure, l.argsBefore + QStringList{n}});
      cases.push_back({l.name,
                       [&c, calls] {
                         std::size_t rows = 0;
                         for (const lookup::ProcedureCall& call : calls) rows += call.run(c).size();
                         return rows;
                       },
                       [h, numbers = l.numbers] {
                         std::size_t rows = 0;
                         for (const QString& n : numbers) rows += h->run(n);
                         return rows;
                       },
                       0});
    }
    bench::runSideBySide(backend + ": 20 look-ups by number at 200,000 patients (target: ratio within 1.5x)", cases,
                         bench::roundsFromEnvironment(40));
    std::printf("\n%s: plans of the statements written by hand\n", backend.c_str());
    for (const NumberLookup& l : all)
      std::printf("%-36s %s\n", l.name, qPrintable(bench::plan(c, c.dialect().rewrite(l.hand), {l.numbers.front()})));
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The client's own time setting (see src/app/main.cpp).
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  benchmarkOn(false);
  if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) benchmarkOn(true);
  return 0;
}
