// Indexes on tables of another database, and the code-point order prefix
// searches rely on, written once for both backends.
#include "platform/sql/dialect.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using sql::Backend;
using sql::Dialect;

TEST(DialectIndex, NamesTheIndexInTheTablesDatabase) {
  const Dialect lite(Backend::SQLite), pg(Backend::PostgreSQL);
  const QString ddl = QStringLiteral("CREATE INDEX ix_name ON PATIENT_DATA..tbMaster (UPPER(LastName){BINARY}, HospNum)");
  EXPECT_EQ(lite.ddl(ddl), QStringLiteral("CREATE INDEX PATIENT_DATA.ix_name ON tbMaster (UPPER(LastName), HospNum)"));
  EXPECT_EQ(pg.ddl(ddl), QStringLiteral("CREATE INDEX ix_name ON patient_data.tbMaster (UPPER(LastName) COLLATE \"C\", HospNum)"));
  EXPECT_EQ(lite.ddl(QStringLiteral("create unique index if not exists ux ON CLINICAL_AREA..tbX (a)")),
            QStringLiteral("create unique index if not exists main.ux ON tbX (a)"));
  // Other statements are left as they were.
  EXPECT_EQ(lite.ddl(QStringLiteral("CREATE TABLE BUILD_FILE..tbY (a INTEGER)")),
            QStringLiteral("CREATE TABLE BUILD_FILE.tbY (a INTEGER)"));
  // A statement marked for one backend is nothing on the other.
  const QString trigger = QStringLiteral("{SQLITE}CREATE TRIGGER PATIENT_DATA..tr AFTER INSERT ON tbMaster BEGIN SELECT 1; END");
  EXPECT_EQ(lite.ddl(trigger), QStringLiteral("CREATE TRIGGER PATIENT_DATA.tr AFTER INSERT ON tbMaster BEGIN SELECT 1; END"));
  EXPECT_EQ(pg.ddl(trigger), QString());
  const QString function =
      QStringLiteral("{POSTGRESQL}CREATE FUNCTION PATIENT_DATA..fn() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$");
  EXPECT_EQ(pg.ddl(function),
            QStringLiteral("CREATE FUNCTION patient_data.fn() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$"));
  EXPECT_EQ(lite.ddl(function), QString());
}

TEST(DialectIndex, TheSchemaIndexesServeAPrefixSearch) {
  testsupport::TestDb db;
  auto& c = db.conn();
  for (int i = 0; i < 300; ++i)
    db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, 'X')"),
            {QStringLiteral("H%1").arg(i), QStringLiteral("NAME%1").arg(i, 3, 10, QLatin1Char('0'))});
  QString plan;
  if (db.backend() == Backend::SQLite) {
    const QString name = c.dialect().upper(QStringLiteral("LastName"));
    for (const auto& r : c.query(QStringLiteral("EXPLAIN QUERY PLAN SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE ") + name +
                                     QStringLiteral(" >= ? AND ") + name + QStringLiteral(" < ?"),
                                 {QStringLiteral("NAME01"), QStringLiteral("NAME02")}))
      plan += r.text(QStringLiteral("detail"));
  } else {
    c.execute(QStringLiteral("ANALYZE patient_data.tbMaster"));
    c.execute(QStringLiteral("SET enable_seqscan = off"));
    // The server cannot prepare an EXPLAIN: the bounds are constants here.
    for (const auto& r :
         c.query(QStringLiteral("EXPLAIN SELECT HospNum FROM PATIENT_DATA..tbMaster"
                                " WHERE UPPER(LastName) COLLATE \"C\" >= 'NAME01' AND UPPER(LastName) COLLATE \"C\" < 'NAME02'")))
      plan += r.value(0).toString();
    c.execute(QStringLiteral("SET enable_seqscan = on"));
  }
  EXPECT_TRUE(plan.contains(QStringLiteral("ix_tbmaster_lastname"), Qt::CaseInsensitive)) << plan.toStdString();
}
