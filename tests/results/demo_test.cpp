// The demo hospital's result entry: a request of every form type, saved
// results of the older and newer forms, a photo, the default endoscopist,
// and the data conventions (digits for admissions, "B" for visits, "T" for
// walk-ins).
#include "results/clsimages.h"
#include "server/demodata.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

// Each check reads the loaded demo data back through the database, by procedure calls or plain
// queries, so the rows are tested as a reader of the database gets them and not as the loader
// wrote them.
TEST(ResultDemo, EveryFormTypeHasARequestAndSavedResultsOpen) {
  testsupport::TestDb db;
  server::loadDemoData(db.conn());
  sql::Connection& c = db.conn();
  QString letters;
  // The eight letters are joined in request order, so one comparison checks them all and the place
  // of a wrong letter names its request: "ABXDEFGH" would point to 4903. Taking front() relies on
  // a row coming back for each number.
  for (int n = 4901; n <= 4908; ++n)
    letters += c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_GetFormType"), {QString::number(n)}).front().text(QStringLiteral("FormType"));
  EXPECT_EQ(letters, "ABCDEFGH");
  for (const char* request : {"4901", "4902", "4903", "4904"}) {
    SCOPED_TRACE(request);
    // A count of exactly one catches a doubled row as well as a missing result.
    EXPECT_EQ(c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_Result"), {QString::fromLatin1(request)}).size(), 1u);
    EXPECT_EQ(c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_GetPatientInfo"), {QString::fromLatin1(request)}).size(), 1u);
  }
  EXPECT_EQ(results::clsImages(c).GetPhoto(QStringLiteral("4904")).state, results::ShownPhoto::Picture);
  EXPECT_EQ(
      c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_GetPatientInfo"), {QStringLiteral("4908")}).front().text(QStringLiteral("LastName")),
      "AGUILAR");
  EXPECT_EQ(c.call(QStringLiteral("sp_Endo_ResultMaster"), {QStringLiteral("MENDOZA")}).size(), 1u);
  EXPECT_EQ(
      c.first(QStringLiteral("SELECT DoctorID FROM CLINICAL_AREA..tbEndoscopist WHERE isDefault = 1"))->text(QStringLiteral("DoctorID")),
      "DR001");
  // The bounds are compared as quoted values. All the numbers in the range have four digits, so
  // text order and number order agree.
  for (const sql::Record& r : c.query(QStringLiteral("SELECT IdNum, HospNum, PatientType FROM CLINICAL_AREA..tbEndoMaster"
                                                     " WHERE RequestNum >= '4901' AND RequestNum <= '4908'"))) {
    const QString id = r.text(QStringLiteral("IdNum")), type = r.text(QStringLiteral("PatientType"));
    SCOPED_TRACE(id.toStdString());
    if (type == QLatin1String("I")) {
      // toULongLong gives 0 for text that is not wholly a number, so "12B" would fail here and a
      // positive value shows a plain number.
      EXPECT_GT(id.toULongLong(), 0u);
    } else if (type == QLatin1String("O")) {
      EXPECT_TRUE(id.endsWith(QLatin1Char('B')));
    } else {
      // Every type other than "I" and "O" comes here, and the mark is looked for in HospNum, not
      // in IdNum.
      EXPECT_TRUE(r.text(QStringLiteral("HospNum")).startsWith(QLatin1Char('T')));
    }
  }
}

// Each setting gets a new database and a new load, so the hospital row of one pass cannot answer
// for the next.
TEST(ResultDemo, TheClientSettingGivesTheHospitalItsCodeAndTheEditionRequestsTheirStates) {
  struct Case {
    const char* setting;
    const char* code;
  };
  // "kova" becomes "KOVA", so the setting's case does not matter. "QMTR" and an empty setting both
  // end as "SIMC".
  for (const Case& k : {Case{"kova", "KOVA"}, Case{"JORAL", "JORAL"}, Case{"QMTR", "SIMC"}, Case{"", "SIMC"}}) {
    SCOPED_TRACE(k.setting);
    // The variable has to be set before loadDemoData runs, as nothing else carries the setting to
    // it.
    qputenv("ENDO_DEMO_CLIENT", k.setting);
    testsupport::TestDb db;
    server::loadDemoData(db.conn());
    // The environment belongs to the whole process, so the variable is removed right after the
    // load to keep it from tests that run later.
    qunsetenv("ENDO_DEMO_CLIENT");
    sql::Connection& c = db.conn();
    EXPECT_EQ(c.first(QStringLiteral("SELECT ClientName FROM PATIENT_DATA..tbHospitalInfo"))->text(QStringLiteral("ClientName")),
              QString::fromLatin1(k.code));
    QString letters;
    for (const char* request : {"4911", "4912", "4913", "4914", "4915"})
      letters += c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_GetFormType"), {QString::fromLatin1(request)})
                     .front()
                     .text(QStringLiteral("FormType"));
    // The letters are the same under every setting, although the form a letter opens depends on
    // the hospital's code.
    EXPECT_EQ(letters, "ABCAB");
    // The three states: 4913 has a request but no result, 4914 a result without a verify date,
    // 4915 a result with one.
    EXPECT_TRUE(c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_Result"), {QStringLiteral("4913")}).empty());
    const sql::Rows draft = c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_Result"), {QStringLiteral("4914")});
    const sql::Rows verified = c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_Result"), {QStringLiteral("4915")});
    // These two stop the test on a wrong count, because front() below needs a row.
    ASSERT_EQ(draft.size(), 1u);
    ASSERT_EQ(verified.size(), 1u);
    EXPECT_FALSE(draft.front().dateTime(QStringLiteral("VerifyDate")).isValid());
    EXPECT_TRUE(verified.front().dateTime(QStringLiteral("VerifyDate")).isValid());
    // No procedure is done before it was requested.
    for (const sql::Record& r : c.query(QStringLiteral("SELECT M.RequestNum, M.RequestDate, R.Examdate FROM CLINICAL_AREA..tbEndoMaster M"
                                                       " JOIN CLINICAL_AREA..tbEndoResult R ON R.RequestNum = M.RequestNum"
                                                       " WHERE R.Examdate IS NOT NULL"))) {
      SCOPED_TRACE(r.text(QStringLiteral("RequestNum")).toStdString());
      // Equal times pass, so an exam may start at the moment of its request.
      EXPECT_LE(r.dateTime(QStringLiteral("RequestDate")), r.dateTime(QStringLiteral("Examdate")));
    }
  }
}
