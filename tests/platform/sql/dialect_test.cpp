/*
 * Runs one table of statements through the rewrite of both backends and compares each result
 * letter for letter. A name written database..table comes out with a single dot: SQLite gets main
 * for CLINICAL_AREA and upper case for the other databases, PostgreSQL gets lower case throughout.
 */
#include "platform/sql/dialect.h"
#include "platform/sql/connectioninfo.h"

#include <gtest/gtest.h>

using sql::Backend;
using sql::Dialect;

TEST(Dialect, RewritesDatabaseQualifiedNamesForEachBackend) {
  // The database's name is matched whatever its case, while the table's keeps its letters:
  // Build_file..tbCoRevenuecode gives BUILD_FILE.tbCoRevenuecode and build_file.tbCoRevenuecode.
  struct Case {
    const char* in;
    const char* sqlite;
    const char* pg;
  } cases[] = {
      {"Select chargeslip from CLINICAL_AREA..tbEndoSlip", "Select chargeslip from main.tbEndoSlip",
       "Select chargeslip from clinical_area.tbEndoSlip"},
      {"SELECT * FROM Clinical_area..tbHospitalInfo", "SELECT * FROM main.tbHospitalInfo", "SELECT * FROM clinical_area.tbHospitalInfo"},
      {"select a.x from PATIENT_DATA..tbPatient a join BUILD_FILE..tbCoCompany b on 1=1",
       "select a.x from PATIENT_DATA.tbPatient a join BUILD_FILE.tbCoCompany b on 1=1",
       "select a.x from patient_data.tbPatient a join build_file.tbCoCompany b on 1=1"},
      {"Build_file..tbCoRevenuecode", "BUILD_FILE.tbCoRevenuecode", "build_file.tbCoRevenuecode"},
      // Single dots and decimals are left alone.
      {"SELECT a.b, 1.5 FROM t a", "SELECT a.b, 1.5 FROM t a", "SELECT a.b, 1.5 FROM t a"},
  };
  const Dialect lite(Backend::SQLite), pg(Backend::PostgreSQL);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(lite.rewrite(QString::fromLatin1(c.in)), QString::fromLatin1(c.sqlite));
    EXPECT_EQ(pg.rewrite(QString::fromLatin1(c.in)), QString::fromLatin1(c.pg));
  }
}

