// The data conventions every subsystem relies on: the kind a patient's numbers
// tell, and the letters of the nursing station's records.
#include "server/demodata.h"
#include "server/patientnumbers.h"
#include "server/procedures/ward_requests.h"
#include "server/registry.h"
#include "server/schema.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using server::PatientKind;
using testsupport::TestDb;

namespace {

qint64 pendingCount(TestDb& db) { return db.call("CLINICAL_AREA..sp_EndoCheckPending").front().integer(QStringLiteral("TotalPending")); }

// The steps of the plan the backend chooses for a statement.
// The plan of a statement. On the server, `kept` asks for the plan it keeps
// for a statement run many times, made for no value in particular.
QStringList planOf(sql::Connection& c, const server::WardLinesQuery& q, bool kept = false) {
  QStringList plan;
  if (c.backend() == sql::Backend::SQLite) {
    for (const auto& r : c.query(QStringLiteral("EXPLAIN QUERY PLAN ") + q.statement, q.params)) plan << r.value(3).toString();
    return plan;
  }
  c.execute(kept ? QStringLiteral("SET plan_cache_mode = force_generic_plan") : QStringLiteral("SET plan_cache_mode = auto"));
  // PostgreSQL prepares no EXPLAIN: the statement is prepared by name and its
  // execution explained, with the test's own department code.
  QString text = q.statement;
  int n = 0;
  for (qsizetype at = text.indexOf(QLatin1Char('?')); at >= 0; at = text.indexOf(QLatin1Char('?'), at))
    text.replace(at, 1, QStringLiteral("$%1").arg(++n));
  c.execute(QStringLiteral("PREPARE endo_poll AS ") + text);
  QStringList args;
  for (const QVariant& v : q.params) args << QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
  for (const auto& r : c.query(QStringLiteral("EXPLAIN EXECUTE endo_poll(") + args.join(QStringLiteral(", ")) + QLatin1Char(')')))
    plan << r.value(0).toString();
  c.execute(QStringLiteral("DEALLOCATE endo_poll"));
  c.execute(QStringLiteral("SET plan_cache_mode = auto"));
  return plan;
}

}  // namespace

TEST(PatientNumbers, TellThePatientsKind) {
  const struct {
    const char* idNum;
    const char* hospNum;
    bool admission;
    bool visit;
    PatientKind kind;
  } cases[] = {
      {"2600001", "000101", true, false, PatientKind::In},
      {" 2600001 ", "000101", true, false, PatientKind::In},
      {"2600001", "T0000124", true, false, PatientKind::In},  // an admission number wins over the hospital number
      {"2600001B", "000102", false, true, PatientKind::Out},
      {"2600001b", "000102", false, true, PatientKind::Out},
      {"T0000124", "T0000124", false, false, PatientKind::Cash},
      {"T0000124", "t0000124", false, false, PatientKind::Cash},
      {"", "000103", false, false, PatientKind::Out},
      {"", "T0000124", false, false, PatientKind::Cash},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.idNum) + "/" + c.hospNum);
    const QString id = QString::fromLatin1(c.idNum), hosp = QString::fromLatin1(c.hospNum);
    EXPECT_EQ(server::isAdmissionNumber(id), c.admission);
    EXPECT_EQ(server::isVisitNumber(id), c.visit);
    EXPECT_EQ(server::patientKind(id, hosp), c.kind);
  }
}

TEST(PatientNumbers, EveryDemoStayAndWalkInFollowsTheRuleAndTheDemoRequestsArePending) {
  TestDb db;
  server::loadDemoData(db.conn());
  sql::Connection& c = db.conn();
  const auto admissions = c.query(QStringLiteral("SELECT IdNum FROM PATIENT_DATA..tbPatient"));
  const auto visits = c.query(QStringLiteral("SELECT IdNum FROM PATIENT_DATA..tbOutPatient"));
  const auto walkIns = c.query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbCashPatient"));
  ASSERT_FALSE(admissions.empty());
  ASSERT_FALSE(visits.empty());
  ASSERT_FALSE(walkIns.empty());
  for (const auto& r : admissions)
    EXPECT_TRUE(server::isAdmissionNumber(r.text(QStringLiteral("IdNum")))) << r.text(QStringLiteral("IdNum")).toStdString();
  for (const auto& r : visits)
    EXPECT_TRUE(server::isVisitNumber(r.text(QStringLiteral("IdNum")))) << r.text(QStringLiteral("IdNum")).toStdString();
  for (const auto& r : walkIns)
    EXPECT_TRUE(server::isCashHospitalNumber(r.text(QStringLiteral("HospNum")))) << r.text(QStringLiteral("HospNum")).toStdString();
  // Every stay a ward or a posting names is one of those, of its own kind.
  for (const char* table : {"STATION..tbNurseCommunicationFile", "STATION..tbNurseLogBook", "CLINICAL_AREA..tbEndoMaster"})
    for (const auto& r : c.query(QStringLiteral("SELECT IdNum, PatientType FROM ") + QString::fromLatin1(table))) {
      const QString id = r.text(QStringLiteral("IdNum"));
      SCOPED_TRACE(std::string(table) + " " + id.toStdString());
      // A walk-in's request carries the hospital number in place of a stay.
      const QString expected = server::isAdmissionNumber(id)      ? QStringLiteral("I")
                               : server::isCashHospitalNumber(id) ? QStringLiteral("W")
                                                                  : QStringLiteral("O");
      EXPECT_EQ(r.text(QStringLiteral("PatientType")), expected);
    }
  EXPECT_TRUE(c.first(QStringLiteral("SELECT lastopd FROM PATIENT_DATA..tbLastWalkInNum"))
                  ->text(QStringLiteral("lastopd"))
                  .startsWith(QLatin1Char('T')));

  // The demo's ward requests are pending; only an empty status is.
  const qint64 demo = pendingCount(db);
  EXPECT_EQ(demo, 2);
  // Revoked, shown as revoked, paid and processed lines of a new request.
  for (const char* status : {"R", "C", "1", "X"})
    db.exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID,"
                           " RequestNum, RecordStatus) VALUES ('2600002', '000104', 'I', 'EY', 'EY', 'EY001', 'N-9', ?)"),
            {QString::fromLatin1(status)});
  EXPECT_EQ(pendingCount(db), demo);
  db.exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = '' WHERE RecordStatus = 'X'"));
  EXPECT_EQ(pendingCount(db), demo + 1);
}

TEST(SchemaUpgrade, TheLettersStepTurnsOldPendingIntoEmptyAndOldRevokedIntoR) {
  TestDb db(TestDb::Start::Empty);
  sql::Connection& c = db.conn();
  server::upgradeSchema(c, 6);
  ASSERT_EQ(server::schemaVersion(c), 6);
  // As the earlier release wrote them: "R" pending, "C" revoked, "X" taken.
  const struct {
    const char* request;
    QVariant before;
    QVariant after;
  } cases[] = {
      {"N-1", QStringLiteral("R"), QVariant()},
      {"N-2", QStringLiteral("C"), QStringLiteral("R")},
      {"N-3", QStringLiteral("X"), QStringLiteral("X")},
      {"N-4", QStringLiteral("1"), QStringLiteral("1")},
      {"N-5", QVariant(), QVariant()},
  };
  for (const auto& k : cases) {
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID,"
                             " RequestNum, RecordStatus) VALUES ('2600001', '000101', 'I', 'EY', 'EY', 'EY001', ?, ?)"),
              {QString::fromLatin1(k.request), k.before});
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID,"
                             " RequestNum, RecordStatus) VALUES ('2600001', '000101', 'I', 'EY', 'EY', 'EY001', ?, ?)"),
              {QString::fromLatin1(k.request), k.before});
  }

  EXPECT_EQ(server::upgradeSchema(c), 6);
  EXPECT_EQ(server::schemaVersion(c), server::latestSchemaVersion());
  for (const char* table : {"STATION..tbNurseCommunicationFile", "STATION..tbNurseLogBook"})
    for (const auto& k : cases) {
      SCOPED_TRACE(std::string(table) + " " + k.request);
      const auto r =
          c.first(QStringLiteral("SELECT RecordStatus FROM ") + QString::fromLatin1(table) + QStringLiteral(" WHERE RequestNum = ?"),
                  {QString::fromLatin1(k.request)});
      ASSERT_TRUE(r);
      EXPECT_EQ(r->isNull(QStringLiteral("RecordStatus")), k.after.isNull());
      EXPECT_EQ(r->text(QStringLiteral("RecordStatus")), k.after.toString());
    }
  // The old pending request and the one never marked are the pending ones.
  std::vector<QString> pending;
  for (const auto& w : server::pendingWardRequests(c, QStringLiteral("EY"))) pending.push_back(w.first.RequestNum);
  EXPECT_EQ(pending, (std::vector<QString>{QStringLiteral("N-1"), QStringLiteral("N-5")}));
}

// The main window asks every second; the history of processed lines grows
// without end, so the poll must read the pending lines through their index.
TEST(WardRequestLetters, ThePendingPollReadsOnlyThePendingLinesThroughTheirIndex) {
  TestDb db;
  sql::Connection& c = db.conn();
  constexpr int kHistory = 300000;
  const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(kHistory);
  {
    sql::Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID,"
                             " RequestNum, RecordStatus, referencenum) ") +
              series +
              QStringLiteral("SELECT CAST(2000000 + i / 4 AS VARCHAR(20)), '000101', 'I', 'EY', 'EY', 'EY001',"
                             " CAST(i AS VARCHAR(20)), 'X', 'C1Y' FROM n"));
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID,"
                             " RequestNum, RecordStatus, referencenum) ") +
              series +
              QStringLiteral("SELECT CAST(2000000 + i / 4 AS VARCHAR(20)), '000101', 'I', 'EY', 'EY', 'EY001',"
                             " CAST(i AS VARCHAR(20)), CASE WHEN i % 10 = 0 THEN 'R' ELSE 'X' END, 'C1Y' FROM n"));
    for (const char* request : {"N-1", "N-2"})
      c.execute(
          QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID,"
                         " RequestNum, RecordStatus) VALUES ('2600001', '000101', 'I', 'EY', 'EY', 'EY001', ?, NULL)"),
          {QString::fromLatin1(request)});
    c.execute(
        QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID,"
                       " RequestNum, RecordStatus) VALUES ('2600002', '000104', 'I', 'EY', 'EY', 'EY002', 'N-3', '')"));
    // Other sections' waiting work, which the department's poll passes by.
    const QString waiting = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) ");
    for (const char* file : {"tbNurseCommunicationFile", "tbNurseLogBook"})
      c.execute(
          QStringLiteral("INSERT INTO STATION..%1 (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID, RequestNum) ")
              .arg(QString::fromLatin1(file)) +
          waiting +
          QStringLiteral("SELECT CAST(3000000 + i / 2 AS VARCHAR(20)), '000105', 'I', 'XR', 'XR', 'XR001', 'W' || CAST(i AS VARCHAR(20))"
                         " FROM n"));
    tx.commit();
  }
  // The server keeps its statistics (autovacuum); an embedded database has
  // none, and its planner must find the index all the same.
  const bool sqlite = c.backend() == sql::Backend::SQLite;
  if (!sqlite) c.execute(QStringLiteral("ANALYZE"));
  EXPECT_EQ(pendingCount(db), 3);

  // Each file is read from the department's own entries of the indexes led
  // by the department (the log book's by its department and by its revenue
  // code). On the server also by the plan it keeps for the count it runs
  // every second, on tables not yet vacuumed, as these are.
  const struct {
    server::WardLinesQuery query;
    const char* table;
    std::vector<const char*> indexes;
  } polls[] = {
      {server::pendingCommunicationLines(QStringLiteral("EY")), "tbNurseCommunicationFile", {"ix_tbNurseCommunicationFile_DeptWaiting"}},
      {server::pendingLogBookLines(QStringLiteral("EY")),
       "tbNurseLogBook",
       {"ix_tbNurseLogBook_DeptWaiting", "ix_tbNurseLogBook_RevenueWaiting"}},
      {server::pendingWardRequestCountQuery(QStringLiteral("EY")),
       "both, counted",
       {"ix_tbNurseCommunicationFile_DeptWaiting", "ix_tbNurseLogBook_DeptWaiting", "ix_tbNurseLogBook_RevenueWaiting"}},
  };
  for (const auto& p : polls)
    for (const bool kept : sqlite ? std::vector<bool>{false} : std::vector<bool>{false, true}) {
      SCOPED_TRACE(std::string(p.table) + (kept ? ", the plan kept" : ""));
      const QStringList plan = planOf(c, p.query, kept);
      const QString text = plan.join(QLatin1Char('\n'));
      SCOPED_TRACE(text.toStdString());
      for (const char* index : p.indexes) EXPECT_TRUE(text.contains(QString::fromLatin1(index), Qt::CaseInsensitive)) << index;
      // No step reads a whole table of the nurse records.
      for (const QString& step : plan) {
        if (sqlite) {
          const bool wholeTable = step.startsWith(QLatin1String("SCAN ")) && !step.contains(QLatin1String(" INDEX "));
          EXPECT_FALSE(wholeTable && QStringList({"L", "K", "C"}).contains(step.section(QLatin1Char(' '), 1, 1))) << step.toStdString();
        } else {
          EXPECT_FALSE(step.contains(QLatin1String("Seq Scan on tbnurse"))) << step.toStdString();
        }
      }
    }
}

// The department's count and list are its own requests whatever other
// sections have waiting: lines that name another section in either file,
// department-less lines of their requests, and the department's own requests
// to the pharmacy.
TEST(WardRequestLetters, ThePollCountsTheDepartmentsRequestsWhateverOtherSectionsHaveWaiting) {
  TestDb db;
  const QString comm = QStringLiteral(
      "INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID, RequestNum,"
      " RecordStatus, RequestDate) VALUES (?, '000101', 'I', ?, ?, 'IT1', ?, ?, ?)");
  const QString log = QStringLiteral(
      "INSERT INTO STATION..tbNurseLogBook (IdNum, HospNum, PatientType, DepartmentID, RevenueID, RequestDeptID, ItemID, RequestNum,"
      " RecordStatus, RequestDate) VALUES (?, '000101', 'I', ?, ?, ?, 'IT1', ?, ?, ?)");
  const QVariant none;
  const QString x = QStringLiteral("X");
  int minute = 0;
  const auto at = [&minute] { return QDateTime(QDate(2026, 3, 2), QTime(8, 0)).addSecs(60 * ++minute); };
  const struct {
    bool communication;
    const char *idNum, *request;
    QVariant department;
    const char* revenue;
    QVariant status;
  } own[] = {
      {true, "2600001", "N-1", "EY", "EY", none},  // names the department
      {true, "2600001", "N-1", none, "PH", none},  // a sedative asked with it
      {true, "2600002", "N-2", none, "EY", none},  // no department, its own code
      {true, "2600003", "N-3", "EY", "EY", x},     // the exam taken, a supply left waiting
      {true, "2600003", "N-3", none, "CS", none},       {false, "2600004", "N-4", "EY", "EY", none},  // only the log book holds it
      {false, "2600005", "N-5", none, "EY", QString()},                                               // by its code, empty status
      {false, "2600006", "N-6", "PH", "EY", none},  // by its code, whatever its department
      {true, "2600007", "N-7", "EY", "EY", none},   // both files: counted once
      {false, "2600007", "N-7", "EY", "EY", none},
  };
  for (const auto& l : own)
    db.exec(l.communication ? comm : log, l.communication
                                              ? sql::Params{QString::fromLatin1(l.idNum), l.department, QString::fromLatin1(l.revenue),
                                                            QString::fromLatin1(l.request), l.status, at()}
                                              : sql::Params{QString::fromLatin1(l.idNum), l.department, QString::fromLatin1(l.revenue),
                                                            QVariant(), QString::fromLatin1(l.request), l.status, at()});
  const QStringList expected{"N-1", "N-2", "N-3", "N-4", "N-5", "N-6", "N-7"};
  const auto listed = [&db] {
    QStringList out;
    for (const auto& w : server::pendingWardRequests(db.conn(), QStringLiteral("EY"))) out << w.first.RequestNum;
    return out;
  };
  ASSERT_EQ(pendingCount(db), expected.size());
  ASSERT_EQ(listed(), expected);

  // Other sections' waiting work, many times the department's.
  for (int i = 0; i < 60; ++i) {
    const QString id = QString::number(2700000 + i), request = QStringLiteral("W-%1").arg(i);
    const QString section = QStringList{"XR", "LB", "US"}.at(i % 3);
    db.exec(comm, {id, section, section, request, none, at()});
    db.exec(comm, {id, none, QStringLiteral("CS"), request, none, at()});  // a supply asked with another section's exam
    db.exec(log, {id, section, section, none, QString(QStringLiteral("L") + request), i % 2 ? none : QVariant(QString()), at()});
    db.exec(log, {id, none, section, none, QString(QStringLiteral("M") + request), none, at()});
    // The department's own requests to the pharmacy wait at the pharmacy.
    db.exec(log,
            {id, QStringLiteral("PH"), QStringLiteral("PH"), QStringLiteral("EY"), QString(QStringLiteral("P") + request), none, at()});
  }
  // Another section's line in one of the department's requests, and another
  // section's request of the same number for another patient.
  db.exec(comm, {QStringLiteral("2600001"), QStringLiteral("XR"), QStringLiteral("XR"), QStringLiteral("N-1"), none, at()});
  db.exec(comm, {QStringLiteral("2799999"), none, QStringLiteral("CS"), QStringLiteral("N-2"), none, at()});
  EXPECT_EQ(pendingCount(db), expected.size());
  EXPECT_EQ(listed(), expected);
  // Each other section sees its own.
  EXPECT_EQ(server::pendingWardRequestCount(db.conn(), QStringLiteral("XR")), 20 + 20 + 20 + 1);
}
