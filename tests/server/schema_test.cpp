#include "server/database.h"
#include "server/demodata.h"
#include "server/passwordhash.h"
#include "server/registry.h"
#include "server/schema.h"
#include "support/testdb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::TestDb;

TEST(Schema, ANewDatabaseReachesTheLatestVersionAndUpgradingAgainChangesNothing) {
  TestDb db;
  EXPECT_EQ(server::schemaVersion(db.conn()), server::latestSchemaVersion());
  EXPECT_EQ(server::upgradeSchema(db.conn()), server::latestSchemaVersion());
  EXPECT_EQ(db.conn().query(QStringLiteral("SELECT Version FROM CLINICAL_AREA..tbSchemaVersion")).size(),
            size_t(server::schemaSteps().size()));
  for (const char* t : {"tbEndoSlip", "tbHospitalInfo", "tbUserLogs"})
    EXPECT_TRUE(server::tableExists(db.conn(), QStringLiteral("CLINICAL_AREA"), QString::fromLatin1(t))) << t;
  EXPECT_TRUE(server::tableExists(db.conn(), QStringLiteral("PATIENT_DATA"), QStringLiteral("tbMaster")));
  EXPECT_FALSE(server::tableExists(db.conn(), QStringLiteral("PATIENT_DATA"), QStringLiteral("tbEndoSlip")));
}

TEST(Procedures, AreFoundByQualifiedNameInAnyCaseAndUnqualifiedOnesRunInTheDefaultDatabase) {
  // Both write: found among the procedures handed a save's run.
  const auto& r = server::procedures();
  EXPECT_NE(r.findWriting(QStringLiteral("CLINICAL_AREA..sp_Endo_IncRefNum")), nullptr);
  EXPECT_NE(r.findWriting(QStringLiteral("clinical_area..SP_ENDO_INCREFNUM")), nullptr);
  EXPECT_NE(r.findWriting(QStringLiteral("sp_Endo_IncRefNum")), nullptr);
  EXPECT_NE(r.findWriting(QStringLiteral("Clinical_Area..spSaveUserLogs")), nullptr);
  EXPECT_EQ(r.findWriting(QStringLiteral("STATION..sp_Endo_IncRefNum")), nullptr);
  EXPECT_EQ(r.find(QStringLiteral("STATION..sp_Endo_IncRefNum")), nullptr);
}

TEST(Passwords, AreSaltedAndVerifiedOnlyWithTheRightSecret) {
  const auto a = server::hashPassword(QStringLiteral("s3cret"), 50);
  const auto b = server::hashPassword(QStringLiteral("s3cret"), 50);
  EXPECT_NE(a.salt, b.salt);
  EXPECT_NE(a.hash, b.hash);
  EXPECT_FALSE(a.hash.contains(QStringLiteral("s3cret")));
  EXPECT_TRUE(server::verifyPassword(QStringLiteral("s3cret"), a.salt, a.hash, a.iterations));
  EXPECT_FALSE(server::verifyPassword(QStringLiteral("S3cret"), a.salt, a.hash, a.iterations));
  EXPECT_FALSE(server::verifyPassword(QStringLiteral("s3cret"), a.salt, a.hash, a.iterations + 1));
  EXPECT_FALSE(server::verifyPassword(QStringLiteral(""), QString(), QString(), 0));
}

TEST(DemoData, FillsANewEmbeddedDatabaseOnceWithAUsableHospital) {
  if (TestDb::selectedBackend() != sql::Backend::SQLite) GTEST_SKIP() << "the demo hospital is the embedded default";
  QTemporaryDir dir;
  const auto info = sql::ConnectionInfo::parse(dir.filePath(QStringLiteral("new-folder")));
  {
    auto c = server::openHospital(info, {.demoDataWhenNew = true});
    EXPECT_EQ(c->query(QStringLiteral("SELECT * FROM PATIENT_DATA..tbHospitalInfo")).size(), 1u);
    EXPECT_EQ(c->query(QStringLiteral("SELECT * FROM CLINICAL_AREA..tbHospitalInfo")).size(), 1u);
    EXPECT_GE(c->query(QStringLiteral("SELECT * FROM PASSWORD..tbUsers")).size(), 2u);
  }
  // A second start finds the database and adds nothing.
  auto c = server::openHospital(info, {.demoDataWhenNew = true});
  EXPECT_EQ(c->query(QStringLiteral("SELECT * FROM PATIENT_DATA..tbHospitalInfo")).size(), 1u);
}

TEST(DemoData, LoadsOnTheBackendUnderTestAndEveryDemoUserCanLogIn) {
  TestDb db;
  server::loadDemoData(db.conn());
  EXPECT_EQ(db.conn().query(QStringLiteral("SELECT * FROM PATIENT_DATA..tbHospitalInfo")).size(), 1u);
  for (const auto& u : db.conn().query(QStringLiteral("SELECT * FROM PASSWORD..tbUsers"))) {
    SCOPED_TRACE(u.text(QStringLiteral("UserID")).toStdString());
    EXPECT_TRUE(server::verifyPassword(server::demoPassword(), u.text(QStringLiteral("PasswordSalt")),
                                       u.text(QStringLiteral("PasswordHash")), int(u.integer(QStringLiteral("PasswordIterations")))));
  }
}

TEST(ServerPassword, IsNeverAskedForAFolder) {
  // A folder that cannot be opened is told as it is, without asking.
  QTemporaryDir dir;
  auto missing = sql::ConnectionInfo::parse(dir.filePath(QStringLiteral("not-there")));
  int asked = 0;
  EXPECT_THROW(server::openHospitalAsking(missing, {.createFolder = false},
                                          [&](const QString&) -> std::optional<QString> {
                                            ++asked;
                                            return QStringLiteral("x");
                                          }),
               sql::SqlError);
  EXPECT_EQ(asked, 0);
}

// A new hospital's first load, or a department moving its records in: the
// tables are empty (and analysed so) when the loading session's triggers
// first plan their statements, and they grow as it goes. Each row loaded
// must still find the rows its patient's names are copied to by number, not
// by reading the tables: the load then costs the same per row to the end.
TEST(NameCopies, ALoadFindsEachPatientsRowsByNumberWhileTheTablesGrow) {
  TestDb db;
  if (db.backend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database always takes the index for an equality on a key";
  db.exec(QStringLiteral("ANALYZE"));
  const auto load = db.openAnother();  // a session that has planned nothing yet
  sql::Connection& c = *load;
  sql::Transaction tx(c);
  const int patients = 300;
  for (int i = 0; i < patients; ++i) {
    const QString hosp = QString::number(500000 + i);
    // The patient's records before the patient himself, as records moved in
    // from another file may come.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum) VALUES (?, ?)"), {QString(hosp + QLatin1Char('B')), hosp});
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, HospNum, IdNum, RefNum, RevenueID, ItemID, RequestDate)"
                             " VALUES (?, ?, ?, ?, 'EY', 'EY001', ?)"),
              {QString::number(9000000 + i), hosp, QString(hosp + QLatin1Char('B')), QStringLiteral("C%1Y").arg(i),
               QDateTime(QDate(2026, 3, 2), QTime(8, 0)).addSecs(i)});
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RequestNum, RevenueID) VALUES (?, ?, ?, 'EY')"),
              {hosp, QString(hosp + QLatin1Char('B')), QStringLiteral("N%1").arg(i)});
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, 'ANA')"),
              {hosp, QStringLiteral("NAME%1").arg(i)});
  }
  for (const char* table : {"tbmaster", "tboutpatient", "tbendomaster", "tbnurselogbook", "tbcashpatient"}) {
    SCOPED_TRACE(table);
    const auto scans = c.first(QStringLiteral("SELECT COALESCE(SUM(seq_scan), 0) AS n FROM pg_stat_xact_user_tables WHERE relname = ?"),
                               {QString::fromLatin1(table)});
    ASSERT_TRUE(scans.has_value());
    EXPECT_LT(scans->integer(QStringLiteral("n")), 10) << "whole-table reads while loading " << patients << " patients";
  }
  // And each copy holds its patient's name.
  for (const char* copy : {"SELECT PatientLastName AS n FROM PATIENT_DATA..tbOutPatient WHERE HospNum = '500123'",
                           "SELECT PatientLastName AS n FROM CLINICAL_AREA..tbEndoMaster WHERE HospNum = '500123'",
                           "SELECT PatientLastName AS n FROM STATION..tbNurseLogBook WHERE HospNum = '500123'"}) {
    SCOPED_TRACE(copy);
    const auto r = c.first(QString::fromLatin1(copy));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->text(QStringLiteral("n")), QStringLiteral("NAME123"));
  }
  tx.commit();
}

// The billing office writes a stay's charge row, or its mark of a
// department, for thousands of stays at once; each row written first takes
// its stay's own row (the triggers of the charge rows and marks). Each must
// find the stay by its key, never by reading a stay table whole, whatever
// the server knows of the tables (just loaded, analysed, vacuumed) when a
// session first plans the trigger's statements; and with the session's own
// settings: a planner setting of the function's own is saved, set and
// restored around every row written.
TEST(StayHolds, AnOfficesWritesFindEachStayByItsKey) {
  TestDb db;
  if (db.backend() != sql::Backend::PostgreSQL)
    GTEST_SKIP() << "the embedded database lets one writer in at a time: no trigger holds a stay";
  sql::Connection& c = db.conn();
  const int stays = 3000;
  {
    sql::Transaction tx(c);
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(stays);
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum) ") + series +
              QStringLiteral("SELECT CAST(2600000 + i AS VARCHAR(20)), CAST(100000 + i AS VARCHAR(20)) FROM n"));
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum) ") + series +
              QStringLiteral("SELECT CAST(2600000 + i AS VARCHAR(20)) || 'B', CAST(100000 + i AS VARCHAR(20)) FROM n"));
    for (const char* suffix : {"", " || 'B'"})
      c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, Askcashbasis, OkeyPH, okeycs) ") + series +
                QStringLiteral("SELECT CAST(2600000 + i AS VARCHAR(20))%1, 0, 1, 1 FROM n").arg(QLatin1String(suffix)));
    tx.commit();
  }
  const auto function = c.first(QStringLiteral("SELECT COALESCE(array_to_string(p.proconfig, ', '), '') AS settings FROM pg_proc p"
                                               " JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = ? AND p.proname = ?"),
                                {c.dialect().schemaOf(QStringLiteral("PATIENT_DATA")), QStringLiteral("fn_holdstayofrow")});
  ASSERT_TRUE(function.has_value());
  EXPECT_EQ(function->text(QStringLiteral("settings")), QString()) << "the function sets the planner around every row";

  const QString reads = QStringLiteral(
      "SELECT COALESCE(SUM(seq_scan), 0) AS whole, COALESCE(SUM(idx_scan), 0) AS keyed FROM pg_stat_xact_user_tables"
      " WHERE schemaname = ? AND relname IN ('tbpatient', 'tboutpatient')");
  const struct {
    const char* state;
    const char* statement;  // brings the tables to it, or none
  } states[] = {{"just loaded", nullptr},
                {"analysed", "ANALYZE PATIENT_DATA..tbPatient, PATIENT_DATA..tbOutPatient, PATIENT_DATA..tbPatient2"},
                {"vacuumed", "VACUUM (ANALYZE) PATIENT_DATA..tbPatient, PATIENT_DATA..tbOutPatient, PATIENT_DATA..tbPatient2"}};
  for (const auto& s : states) {
    SCOPED_TRACE(s.state);
    if (s.statement) c.execute(QLatin1String(s.statement));
    const auto office = db.openAnother();  // a session that has planned nothing yet
    sql::Transaction tx(*office);
    const auto counted = [&] { return *office->first(reads, {c.dialect().schemaOf(QStringLiteral("PATIENT_DATA"))}); };
    const sql::Record before = counted();
    // Admissions' and visits' pharmacy accounts closed, departments marked,
    // charge rows taken away: each row takes its stay in both tables.
    const int closed = office->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = 0 WHERE IdNum >= ? AND IdNum < ?"),
                                       {QStringLiteral("2601000"), QStringLiteral("2601500")});
    const int marked =
        office->execute(QStringLiteral("INSERT INTO STATION..tbNurseDeptCashBasis (IdNum, RevenueID, CashBasis)"
                                       " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100)"
                                       " SELECT CAST(2602000 + i AS VARCHAR(20)), 'NE', 1 FROM n"));
    const int taken = office->execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IdNum >= ? AND IdNum < ?"),
                                      {QStringLiteral("2602500"), QStringLiteral("2602550")});
    const sql::Record after = counted();
    ASSERT_EQ(closed, 2 * 500);
    ASSERT_EQ(marked, 100);
    ASSERT_EQ(taken, 2 * 50);
    EXPECT_EQ(after.integer(QStringLiteral("whole")) - before.integer(QStringLiteral("whole")), 0) << "a stay table read whole";
    // Each row written reads its stay by key in each stay table.
    EXPECT_EQ(after.integer(QStringLiteral("keyed")) - before.integer(QStringLiteral("keyed")), 2 * (closed + marked + taken));
    // Nothing stays written: the next state starts from the same rows.
  }
}
