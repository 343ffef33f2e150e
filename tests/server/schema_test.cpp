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
  const auto& r = server::procedures();
  EXPECT_NE(r.find(QStringLiteral("CLINICAL_AREA..sp_Endo_IncRefNum")), nullptr);
  EXPECT_NE(r.find(QStringLiteral("clinical_area..SP_ENDO_INCREFNUM")), nullptr);
  EXPECT_NE(r.find(QStringLiteral("sp_Endo_IncRefNum")), nullptr);
  EXPECT_NE(r.find(QStringLiteral("Clinical_Area..spSaveUserLogs")), nullptr);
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

TEST(ServerPassword, IsAskedOnlyWhenTheServerWantsOneThatWasNeverGiven) {
  const auto pg = sql::ConnectionInfo::parse(QStringLiteral("postgresql://endo@db.example:5432/hospital"));
  auto withPassword = pg;
  withPassword.password = QStringLiteral("given");
  const auto folder = sql::ConnectionInfo::parse(QStringLiteral("/tmp/hospital"));
  const sql::SqlError noPassword(QStringLiteral("connection to server failed: fe_sendauth: no password supplied"));
  const sql::SqlError wrong(QStringLiteral("FATAL:  password authentication failed for user \"endo\""));
  EXPECT_TRUE(server::wantsServerPassword(pg, noPassword));
  EXPECT_FALSE(server::wantsServerPassword(pg, wrong));
  EXPECT_FALSE(server::wantsServerPassword(withPassword, noPassword));
  EXPECT_FALSE(server::wantsServerPassword(folder, noPassword));
  // The address shown and handed on never carries the password.
  EXPECT_EQ(sql::ConnectionInfo::parse(QStringLiteral("postgresql://endo:s3cret@db.example:5432/hospital")).display(),
            QStringLiteral("postgresql://endo@db.example:5432/hospital"));
  EXPECT_EQ(sql::ConnectionInfo::parse(QStringLiteral("postgresql://endo:s3cret@db.example:5432/hospital")).password,
            QStringLiteral("s3cret"));

  // Any other failure is reported as it is, without asking.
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
