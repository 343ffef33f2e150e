// The data conventions every subsystem relies on: the kind a patient's numbers
// tell, and the letters of the nursing station's records.
#include "server/demodata.h"
#include "server/patientnumbers.h"
#include "server/procedures/nurselogbook.h"
#include "server/procedures/ward_requests.h"
#include "server/registry.h"
#include "server/schema.h"
#include "support/statementplan.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <algorithm>

using server::PatientKind;
using testsupport::TestDb;

namespace {

qint64 pendingCount(TestDb& db) { return db.call("CLINICAL_AREA..sp_EndoCheckPending").front().integer(QStringLiteral("TotalPending")); }

// The plan of the pending test's statement (see statementplan.h).
QStringList planOf(sql::Connection& c, const server::WardLinesQuery& q, bool kept = false) {
  return testsupport::planSteps(c, q.statement, q.params, kept);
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

// A save's pending test asks, of one stay's items and the departments they
// are asked of, which still have a line waiting. A long stay holds
// thousands of lines, the pharmacy's above all, many of them waiting: the
// test must read the waiting lines of the items asked, through the index
// made for it, whatever the backend knows of the table (just loaded,
// analysed, vacuumed), and not the stay's lines of the department, which
// grow with every save.
TEST(PendingTest, ALongStaysTestReadsOnlyTheItemsAskedThroughTheirIndex) {
  TestDb db;
  sql::Connection& c = db.conn();
  const bool sqlite = c.backend() == sql::Backend::SQLite;
  const QString stay = QStringLiteral("2600001");
  const QDateTime morning(QDate(2026, 3, 2), QTime(8, 0));
  {
    sql::Transaction tx(c);
    // The stay's 13,000 lines: three in five for the pharmacy, the rest for
    // the laboratory and x-ray, over 400 items; one in four waiting.
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID,"
                             " RequestNum, RecordStatus, RequestDate) ") +
                  series.arg(13000) +
                  QStringLiteral("SELECT ?, '000101', 'I', R, R, 'IT' || CAST(i % 400 AS VARCHAR(10)), 'L' || CAST(i AS VARCHAR(10)),"
                                 " CASE WHEN i % 4 = 0 THEN NULL ELSE 'X' END, ?"
                                 " FROM (SELECT i, CASE i % 5 WHEN 0 THEN 'LB' WHEN 1 THEN 'XR' ELSE 'PH' END AS R FROM n) s"),
              {stay, morning});
    // Other stays' lines, a tenth of them waiting at the pharmacy.
    c.execute(
        QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID,"
                       " RequestNum, RecordStatus, RequestDate) ") +
            series.arg(12000) +
            QStringLiteral("SELECT CAST(2700000 + i / 4 AS VARCHAR(20)), '000102', 'I', 'PH', 'PH', 'IT' || CAST(i % 400 AS VARCHAR(10)),"
                           " 'M' || CAST(i AS VARCHAR(10)), CASE WHEN i % 10 = 0 THEN '' ELSE 'X' END, ? FROM n"),
        {morning});
    // The lines the answers name: an item waiting twice and taken once, an
    // item waiting at another department, an item revoked.
    const struct {
      const char *item, *dept, *status;
      int hour;
    } named[] = {
        {"AMOX", "PH", nullptr, 10}, {"AMOX", "PH", "", 11}, {"AMOX", "PH", "X", 12}, {"CBC", "LB", nullptr, 9}, {"FBS", "LB", "R", 13}};
    int n = 0;
    for (const auto& l : named)
      c.execute(
          QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID, RequestNum,"
                         " RecordStatus, RequestDate) VALUES (?, '000101', 'I', ?, ?, ?, ?, ?, ?)"),
          {stay, QLatin1String(l.dept), QLatin1String(l.dept), QLatin1String(l.item), QStringLiteral("N%1").arg(++n),
           l.status ? QVariant(QLatin1String(l.status)) : QVariant(), QDateTime(morning.date(), QTime(l.hour, 0))});
    tx.commit();
  }
  const auto asked = [](std::initializer_list<std::pair<const char*, const char*>> items) {
    std::vector<server::AskedItem> out;
    for (const auto& [item, dept] : items) out.push_back({QLatin1String(item), QLatin1String(dept)});
    return out;
  };
  // A ward's 20-line pharmacy request, a clinical send of exams of two
  // departments, and a pick's test of one exam.
  std::vector<server::AskedItem> ward = asked({{"AMOX", "PH"}, {"CBC", "PH"}, {"FBS", "PH"}});
  for (int i = 0; i < 17; ++i) ward.push_back({QStringLiteral("NEW%1").arg(i), QStringLiteral("PH")});
  const std::vector<server::AskedItem> send = asked({{"CBC", "LB"}, {"FBS", "LB"}, {"CXR", "XR"}, {"AMOX", "XR"}});
  const std::vector<server::AskedItem> pick = asked({{"CBC", "LB"}});

  // A vacuum changes nothing SQLite plans by (and cannot run on a file
  // attached beside nine others).
  const struct {
    const char* state;
    const char* statement;  // brings the table to the state, or none
  } states[] = {
      {"just loaded", nullptr},
      {"analysed", "ANALYZE STATION..tbNurseLogBook"},
      {"vacuumed", sqlite ? nullptr : "VACUUM (ANALYZE) STATION..tbNurseLogBook"},
  };
  for (const auto& s : states) {
    if (s.statement) c.execute(QLatin1String(s.statement));
    const std::pair<const char*, const std::vector<server::AskedItem>*> roads[] = {{"ward", &ward}, {"send", &send}, {"pick", &pick}};
    for (const auto& [name, items] : roads)
      for (const bool kept : sqlite ? std::vector<bool>{false} : std::vector<bool>{false, true}) {
        SCOPED_TRACE(std::string(s.state) + ", " + name + (kept ? ", the plan kept" : ""));
        const QStringList plan = planOf(c, server::pendingLinesQuery(c.dialect(), stay, *items), kept);
        const QString text = plan.join(QLatin1Char('\n'));
        SCOPED_TRACE(text.toStdString());
        // Probed by stay and item in the items' index...
        EXPECT_TRUE(text.contains(QLatin1String("ix_tbNurseLogBook_PendingItems"), Qt::CaseInsensitive));
        EXPECT_TRUE(sqlite ? text.contains(QLatin1String("ItemID=?")) : std::any_of(plan.begin(), plan.end(), [](const QString& step) {
          return step.contains(QLatin1String("Index Cond")) && step.contains(QLatin1String("itemid"));
        }));
        // ...and through no other index of the log book, nor the whole table.
        for (const QString& step : plan) {
          const bool otherIndex = step.contains(QLatin1String("ix_tbNurseLogBook_"), Qt::CaseInsensitive) &&
                                  !step.contains(QLatin1String("ix_tbNurseLogBook_PendingItems"), Qt::CaseInsensitive);
          const bool wholeTable = step.contains(QLatin1String("Seq Scan on tbnurselogbook")) || step.startsWith(QLatin1String("SCAN L"));
          EXPECT_FALSE(otherIndex || wholeTable) << step.toStdString();
        }
      }
    // Each item's newest line waiting at its own department.
    SCOPED_TRACE(s.state);
    const auto dates = [&](const std::vector<server::AskedItem>& items) {
      QStringList out;
      for (const auto& r : server::pendingLines(c, stay, items))
        out << (r ? r->dateTime(QStringLiteral("RequestDate")).toString(QStringLiteral("HH:mm")) : QStringLiteral("-"));
      return out;
    };
    EXPECT_EQ(dates(ward).mid(0, 4), (QStringList{"11:00", "-", "-", "-"}));
    EXPECT_EQ(dates(send), (QStringList{"09:00", "-", "-", "-"}));
  }
}
