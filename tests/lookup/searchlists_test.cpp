// The lists the screens open with, at any size of the files: the visits still
// open and short name prefixes give the rows they always gave, and names are
// found whatever the case of letters beyond ASCII.
#include "lookupfixture.h"
#include "server/schema.h"

#include <gtest/gtest.h>

using namespace lookuptest;
using testsupport::TestDb;

namespace {

// The values come out in the order of the rows, so comparing the result with a list checks the
// sort order as well as which rows were found.
QStringList column(const sql::Rows& rows, const char* name) {
  QStringList out;
  for (const sql::Record& r : rows) out << r.text(QString::fromLatin1(name));
  return out;
}

}  // namespace

TEST(RegisteredOpdList, OpenVisitsAndShortPrefixesListTheSameRowsAsBefore) {
  TestDb db;
  const QDateTime out(QDate(2026, 3, 2), QTime(11, 0));
  struct Patient {
    const char* hosp;
    const char* last;
    const char* first;
    const char* visit;
    bool open;
  };
  // Six visits are open and four are closed. The names mix upper and lower case, and pairs such as
  // DEL ROSARIO and DELA CRUZ, or SANTOS and SANTOS-REYES, differ only late in the name, so a slip
  // in the sort order or in the prefix match changes some expected list.
  const Patient patients[] = {
      {"1001", "SANTOS", "MARIA", "5001B", true},       {"1002", "Santos", "ana", "5002B", false},
      {"1003", "SALAZAR", "JOSE", "5003B", true},       {"1004", "REYES", "PEDRO", "5004B", true},
      {"1005", "SORIANO", "LUZ", "5005B", false},       {"1006", "sy", "ben", "5006B", true},
      {"1007", "DELA CRUZ", "JUAN", "5007B", true},     {"1008", "DEL ROSARIO", "ROSA", "5008B", false},
      {"1009", "SANTOS-REYES", "CARLO", "5009B", true}, {"1010", "TAN", "LIM", "5010B", false},
  };
  for (const Patient& p : patients) {
    addMaster(db, QString::fromLatin1(p.hosp), QString::fromLatin1(p.last), QString::fromLatin1(p.first));
    // A null QVariant leaves the visit open, and a date and time closes it.
    addVisit(db, QString::fromLatin1(p.visit), QString::fromLatin1(p.hosp), p.open ? QVariant() : QVariant(out));
  }
  struct Case {
    const char* flag;
    const char* text;
    QStringList visits;
  };
  // Flag "0" keeps the open visits and "1" lists the closed ones too. Rows sort by last name
  // whatever its case, then by first name: under "1" and "S", Santos ana (5002B) comes before
  // SANTOS MARIA (5001B). "TAN" under "0" finds nothing because 5010B is closed, and "del" loses
  // 5008B for the same reason.
  const Case cases[] = {
      // What the charge entry opens with: every open visit, by name.
      {"0", "", {"5007B", "5004B", "5003B", "5001B", "5009B", "5006B"}},
      {"0", "s", {"5003B", "5001B", "5009B", "5006B"}},
      {"0", "SA", {"5003B", "5001B", "5009B"}},
      {"0", "del", {"5007B"}},
      {"0", "SANTOS", {"5001B", "5009B"}},
      {"0", "TAN", {}},
      {"1", "S", {"5003B", "5002B", "5001B", "5009B", "5005B", "5006B"}},
      {"1", "", {"5008B", "5007B", "5004B", "5003B", "5002B", "5001B", "5009B", "5005B", "5006B", "5010B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flag) + " [" + c.text + "]");
    const auto rows = db.conn().call(QStringLiteral("spGlobal_RegisteredOPD"),
                                     {QString::fromLatin1(c.flag), QStringLiteral("0"), QString::fromLatin1(c.text)});
    EXPECT_EQ(column(rows, "IDNum"), c.visits);
  }
}

// The open visits are listed by the names they keep beside them; those must
// follow the master file however the visit or the patient was written.
TEST(RegisteredOpdList, OpenVisitsFollowTheirPatientsNames) {
  TestDb db;
  // Each call queries the list afresh, so the checks below see the effect of the write just before
  // them. The text goes through fromUtf8 because some searches hold an ñ.
  const auto current = [&](const char* text) {
    return column(
        db.conn().call(QStringLiteral("spGlobal_RegisteredOPD"), {QStringLiteral("0"), QStringLiteral("0"), QString::fromUtf8(text)}),
        "IDNum");
  };
  addMaster(db, QStringLiteral("1001"), QStringLiteral("SANTOS"), QStringLiteral("MARIA"));
  addMaster(db, QStringLiteral("1002"), QStringLiteral("Peña"), QStringLiteral("Ana"));
  addVisit(db, QStringLiteral("5001B"), QStringLiteral("1001"));
  addVisit(db, QStringLiteral("5002B"), QStringLiteral("1002"));
  // Registered before the patient's record reached the master file.
  addVisit(db, QStringLiteral("5003B"), QStringLiteral("1003"));
  // 5003B is missing here, since hospital number 1003 has no master row yet. Once ABAD is added
  // the visit appears, and at the front, without the visit itself being written again.
  EXPECT_EQ(current(""), (QStringList{"5002B", "5001B"}));
  addMaster(db, QStringLiteral("1003"), QStringLiteral("ABAD"), QStringLiteral("LEO"));
  EXPECT_EQ(current(""), (QStringList{"5003B", "5002B", "5001B"}));
  EXPECT_EQ(current("peñ"), QStringList{"5002B"});

  // A patient renamed: found under the new name only, in its place.
  db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = 'AGUILAR' WHERE HospNum = '1001'"));
  // AGUILAR sorts between ABAD and Peña, so 5001B moves from last place to second.
  EXPECT_EQ(current(""), (QStringList{"5003B", "5001B", "5002B"}));
  EXPECT_EQ(current("SAN"), QStringList{});
  EXPECT_EQ(current("agu"), QStringList{"5001B"});
  // Only the first name changes this time, and it must reach the visit too: with two patients
  // named ABAD, BEA (5004B) has to come before ZENAIDA (5003B).
  db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET FirstName = 'ZENAIDA' WHERE HospNum = '1003'"));
  addMaster(db, QStringLiteral("1004"), QStringLiteral("ABAD"), QStringLiteral("BEA"));
  addVisit(db, QStringLiteral("5004B"), QStringLiteral("1004"));
  EXPECT_EQ(current("abad"), (QStringList{"5004B", "5003B"}));

  // A visit put on another patient's record.
  db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET HospNum = '1002' WHERE IdNum = '5001B'"));
  EXPECT_EQ(current("agu"), QStringList{});
  QStringList pena = current("PEÑA");
  // Both visits now belong to patient 1002 and carry the same name, so the names do not settle
  // which comes first. Sorting takes that order out of the comparison.
  pena.sort();
  EXPECT_EQ(pena, (QStringList{"5001B", "5002B"}));
}

// A database an earlier release filled gets its visits' names when upgraded.
TEST(RegisteredOpdList, UpgradingGivesExistingVisitsTheirPatientsNames) {
  TestDb db(TestDb::Start::Empty);
  sql::Connection& c = db.conn();
  // The schema stops at 21 while the patients and visits are written, so the rows are already
  // there when the second upgradeSchema call, given no number, carries on from that point.
  server::upgradeSchema(c, 21);
  addMaster(db, QStringLiteral("1001"), QStringLiteral("SANTOS"), QStringLiteral("MARIA"));
  addMaster(db, QStringLiteral("1002"), QStringLiteral("ABAD"), QStringLiteral("LEO"));
  addVisit(db, QStringLiteral("5001B"), QStringLiteral("1001"));
  addVisit(db, QStringLiteral("5002B"), QStringLiteral("1002"));
  // This visit is closed. It shares patient 1002 with 5002B, so an upgrade that took it for an
  // open one would show it in the first list below.
  addVisit(db, QStringLiteral("5003B"), QStringLiteral("1002"), QDateTime(QDate(2026, 3, 2), QTime(11, 0)));
  server::upgradeSchema(c);
  EXPECT_EQ(column(c.call(QStringLiteral("spGlobal_RegisteredOPD"), {QStringLiteral("0"), QStringLiteral("0"), QString()}), "IDNum"),
            (QStringList{"5002B", "5001B"}));
  EXPECT_EQ(
      column(c.call(QStringLiteral("spGlobal_RegisteredOPD"), {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("S")}), "IDNum"),
      QStringList{"5001B"});
}

TEST(NameSearch, FindsLettersBeyondAsciiWhicheverCaseIsTyped) {
  TestDb db;
  // Peña and Pena differ in one letter only. Ignoring case must not turn into ignoring the tilde,
  // so the search for "pen" below has to find 2003 alone.
  addMaster(db, QStringLiteral("2001"), QStringLiteral("Peña"), QStringLiteral("Ana"));
  addMaster(db, QStringLiteral("2002"), QStringLiteral("PEÑALOSA"), QStringLiteral("José"));
  addMaster(db, QStringLiteral("2003"), QStringLiteral("Pena"), QStringLiteral("Ben"));
  addMaster(db, QStringLiteral("2004"), QStringLiteral("Müller"), QStringLiteral("Örjan"));
  addAdmission(db, QStringLiteral("300001"), QStringLiteral("2002"));
  addWalkIn(db, QStringLiteral("T1"), QStringLiteral("Ñoño"), QStringLiteral("Eñe"));
  struct Case {
    const char* procedure;
    QStringList args;
    const char* column;
    QStringList found;
  };
  // The procedures take the typed name at different places in their arguments. The two Endo
  // searches return the admission number: 300001 belongs to patient 2002, so "peñal" matches
  // PEÑALOSA, and "peña" with "jo" matches PEÑALOSA, José.
  const Case cases[] = {
      {"spGlobal_RegularPatients", {"", "0", "peña"}, "HospNum", {"2001", "2002"}},
      {"spGlobal_RegularPatients", {"", "0", "PEÑA"}, "HospNum", {"2001", "2002"}},
      {"spGlobal_RegularPatients", {"", "0", "pen"}, "HospNum", {"2003"}},
      {"spGlobal_RegularPatients", {"", "0", "mü"}, "HospNum", {"2004"}},
      {"spGlobal_CashPatient", {"0", "ñoñ"}, "HospNum", {"T1"}},
      {"sp_Endo_getpatientbylastname", {"I", "peñal"}, "IdNum", {"300001"}},
      {"sp_Endo_getpatientbyfirstname", {"I", "peña", "jo"}, "IdNum", {"300001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.procedure) + " " + c.args.join(QLatin1Char(',')).toStdString());
    sql::Params args;
    for (const QString& a : c.args) args << a;
    EXPECT_EQ(column(db.conn().call(QString::fromLatin1(c.procedure), args), c.column), c.found);
  }
  // EXPLAIN QUERY PLAN and its wording belong to SQLite, so the check is made on that backend
  // only.
  if (db.backend() == sql::Backend::SQLite) {
    // The search still walks the name index rather than every patient.
    const sql::Rows plan = db.conn().query(QStringLiteral("EXPLAIN QUERY PLAN SELECT HospNum FROM PATIENT_DATA..tbMaster M WHERE ") +
                                               db.conn().dialect().upper(QStringLiteral("M.LastName")) + QStringLiteral(" >= ? AND ") +
                                               db.conn().dialect().upper(QStringLiteral("M.LastName")) + QStringLiteral(" < ?"),
                                           {QStringLiteral("PEÑA"), QStringLiteral("PEÑB")});
    // The plan can have several rows, so their detail texts are joined before looking for the name
    // of the index.
    EXPECT_TRUE(column(plan, "detail").join(QLatin1Char(' ')).contains(QStringLiteral("ix_tbMaster_LastName")));
  }
}
