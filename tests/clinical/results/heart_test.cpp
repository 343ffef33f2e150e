// The heart station's prints: each form's command, report, title and
// values, the screen's own patient's address on every kind, the doctors'
// names of the details, each report against its checked-in text, and two
// workstations printing two patients' results at once.
#include "reviewfixture.h"

#include "clinical/results/heartstation.h"
#include "clinical/results/radiologyprint.h"
#include "platform/reports/report.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace reviewtest;
using namespace resultreview;

namespace {

// Fills every print with the same patient, and only the request number varies, so the tests can
// spell out expected values literally. The blank before the comma in the patient's name is
// deliberate input: the value lists expect it unchanged.
HeartPrint printOf(const QString& request) {
  HeartPrint p;
  p.requestNum = request;
  p.cardiologist = QStringLiteral("D02");
  p.employeeName = QStringLiteral("BAUTISTA, ROSALIE");
  p.patientName = QStringLiteral("DELA CRUZ ,JUAN SANTOS");
  p.age = QStringLiteral("68");
  p.sex = QStringLiteral("M");
  p.civilStatus = QStringLiteral("MARRIED");
  p.room = QStringLiteral("301");
  p.hospNum = QStringLiteral("H1");
  p.doctor2 = QStringLiteral("DOC2, ANA M");
  p.address = QStringLiteral("12 Mabini St., Poblacion, Marikina, Metro Manila");
  return p;
}

// Turns each value into its text so that a whole list compares in one check. An empty variant and
// an empty string both come out as "", so these checks cannot tell them apart, nor a number from
// its digits.
QStringList texts(const QVariantList& values) {
  QStringList out;
  for (const QVariant& v : values) out << v.toString();
  return out;
}

// Makes a report's text repeatable by masking the print time. Only a stamp directly followed by
// "Page" is replaced, as in "03/04/2026 09:15 AM   Page", which becomes "(now) Page" with a single
// blank. Other dates in the report stay and are compared.
QString rendered(reports::Report& r) {
  QString text = r.toPlainText();
  text.replace(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d [AP]M\\s+Page")), QStringLiteral("(now) Page"));
  return text;
}

}  // namespace

TEST(HeartForms, EachFormCodeHasItsCommandReportTitleAndValues) {
  const HeartPrint p = printOf(QStringLiteral("H-1"));
  const QString addr = p.address;
  struct Case {
    const char *code, *command, *report, *title;
    QStringList values;
  };
  // The values go by position, and the order differs by form. A has the room before the doctor,
  // while B and C have an empty value, the doctor, then the room. D moves the hospital number to
  // third place and carries no doctor's name. B alone omits the hospital number.
  const Case cases[] = {
      {"A",
       "STATION..sp_Nurse_Get_2dechoResults",
       "2decho1.RPT",
       "View 2decho Result",
       {"H-1", "BAUTISTA, ROSALIE", "DELA CRUZ ,JUAN SANTOS", "68", "M", "MARRIED", "301", "DOC2, ANA M", "D02", addr, "H1"}},
      {"B",
       "STATION..sp_Nurse_GetVenousDuplexResult",
       "rptVenousLower.RPT",
       "View Venous Duplex Lower Result",
       {"H-1", "BAUTISTA, ROSALIE", "DELA CRUZ ,JUAN SANTOS", "68", "M", "", "DOC2, ANA M", "301", "D02", addr}},
      {"C",
       "STATION..sp_Nurse_GetCerebroResult",
       "rptcerebro.RPT",
       "View Cerebro Result",
       {"H-1", "BAUTISTA, ROSALIE", "DELA CRUZ ,JUAN SANTOS", "68", "M", "", "DOC2, ANA M", "301", "D02", addr, "H1"}},
      {"D",
       "STATION..sp_Nurse_GetECGResult",
       "rptECG.RPT",
       "View ECG Result",
       {"H-1", "BAUTISTA, ROSALIE", "H1", "DELA CRUZ ,JUAN SANTOS", "68", "M", "301", "", "D02", addr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const HeartForm* f = heartForm(QString::fromLatin1(c.code));
    // Stops the whole test on an unknown code, because the lines below dereference the form.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->command, QString::fromLatin1(c.command));
    EXPECT_EQ(f->report, QString::fromLatin1(c.report));
    EXPECT_EQ(f->title, QString::fromLatin1(c.title));
    EXPECT_EQ(texts(heartReportParameters(*f, p)), c.values);
  }
  // Only the exact codes print.
  for (const char* other : {"a", " A", "A ", "", "E"}) EXPECT_EQ(heartForm(QString::fromLatin1(other)), nullptr) << other;
  // The 2D echo command carries the screen's own patient, address included;
  // every command names the workstation.
  EXPECT_EQ(texts(heartCommandArguments(*heartForm("A"), p, "WS1")),
            QStringList({"H-1", "D02", "DELA CRUZ ,JUAN SANTOS", "68", "M", "MARRIED", "301", addr, "WS1"}));
  EXPECT_EQ(texts(heartCommandArguments(*heartForm("C"), p, "WS1")), QStringList({"H-1", "WS1"}));
}

// Stores one result per form code for admission 2600001, so "H-" plus the code gives its request,
// and one ECG, H-X, for another visit. H-X has to share form D with H-D for the two-workstation
// test.
struct HeartPrints : ::testing::Test, Review {
  HeartPrints() {
    n.app.CurrentUser->SQLConnection();
    addHeart(conn(), "2600001", "H-A", "A", "2D ECHOCARDIOGRAPHY", at(4, 9));
    addHeart(conn(), "2600001", "H-B", "B", "VENOUS DUPLEX SCAN", at(4, 10));
    addHeart(conn(), "2600001", "H-C", "C", "CEREBRO DUPLEX SCAN", at(4, 11));
    // The last doctor code is stored with blanks around it, so form D's report is made from an
    // untrimmed code.
    addHeart(conn(), "2600001", "H-D", "D", "12-LEAD ECG", at(4, 12), "D01", " D03 ");
    addHeart(conn(), "2600101B", "H-X", "D", "12-LEAD ECG", at(2, 8), "D03", "D04");
    for (const char* r : {"H-A", "H-B", "H-C", "H-D"}) {
      addMeasure(conn(), QString::fromLatin1(r), 1, QStringLiteral("Rate"), QStringLiteral("80 /min"));
      // Puts the request number into the measurement's name, as in "H-D measure", so a printed
      // text reveals whose lines it holds.
      addMeasure(conn(), QString::fromLatin1(r), 2, QString::fromLatin1(r) + QStringLiteral(" measure"), QStringLiteral("1.0 cm"));
    }
    addMeasure(conn(), QStringLiteral("H-X"), 1, QStringLiteral("Rhythm of H-X"), QStringLiteral("Atrial fibrillation"));
  }
};

TEST_F(HeartPrints, TheDetailsNameEachDoctorByTheTrimmedCode) {
  EXPECT_EQ(heartDoctorName(n.app, QStringLiteral("D01")), "DR. ANA DOC1");
  // Letter case is ignored as well as the blanks. The next two checks fix that an unknown or null
  // code gives an empty name.
  EXPECT_EQ(heartDoctorName(n.app, QStringLiteral(" d02 ")), "DR. ANA DOC2");
  EXPECT_EQ(heartDoctorName(n.app, QStringLiteral("NOPE")), "");
  EXPECT_EQ(heartDoctorName(n.app, QString()), "");
}

TEST_F(HeartPrints, EachReportShowsThePatientMeasurementsFindingsAndDoctors) {
  for (const char* code : {"A", "B", "C", "D"}) {
    SCOPED_TRACE(code);
    const HeartForm& f = *heartForm(QString::fromLatin1(code));
    ASSERT_TRUE(openHeartReport(n.app, f, printOf(QStringLiteral("H-") + QString::fromLatin1(code))))
        << n.messages.prompts().join('|').toStdString();
    const QString text = rendered(*n.app.Report);
    // The expected file is named after the report, for example "rptECG.RPT.expected.txt". A
    // mismatch prints the whole masked text for comparison.
    EXPECT_EQ(text, expectedText(f.report + QStringLiteral(".expected.txt"))) << text.toStdString();
  }
}

TEST_F(HeartPrints, TwoWorkstationsPrintingAtOnceEachGetTheirOwnPatient) {
  Nurse other{d.db.info()};
  // The stored print lines are told apart by this key; with equal keys the checks below could not
  // show two separate prints.
  ASSERT_NE(n.app.WorkstationKey, other.app.WorkstationKey);
  ASSERT_TRUE(openHeartReport(n.app, *heartForm("D"), printOf(QStringLiteral("H-D"))));
  HeartPrint theirs = printOf(QStringLiteral("H-X"));
  theirs.patientName = QStringLiteral("GARCIA ,JOSE RAMOS");
  // Both reports are opened before either is rendered, and both use form D, so lines leaking
  // between workstations would show up in the texts.
  ASSERT_TRUE(openHeartReport(other.app, *heartForm("D"), theirs));
  // The first nurse's report runs after the second nurse gathered hers.
  const QString mine = n.app.Report->toPlainText();
  const QString hers = other.app.Report->toPlainText();
  EXPECT_TRUE(mine.contains("H-D measure")) << mine.toStdString();
  EXPECT_FALSE(mine.contains("Rhythm of H-X")) << mine.toStdString();
  EXPECT_TRUE(hers.contains("Rhythm of H-X")) << hers.toStdString();
  EXPECT_FALSE(hers.contains("H-D measure")) << hers.toStdString();
  EXPECT_TRUE(hers.contains("GARCIA ,JOSE RAMOS"));
  // Printing again replaces the workstation's lines, never adds to them.
  ASSERT_TRUE(openHeartReport(n.app, *heartForm("D"), printOf(QStringLiteral("H-D"))));
  // The fixture gives H-D two measurements, so two prints must still leave 2 lines; adding to the
  // earlier ones would leave 4.
  EXPECT_EQ(conn()
                .first(QStringLiteral("SELECT COUNT(*) AS n FROM STATION..tbNurseHeartPrint WHERE PrintKey = ?"), {n.app.WorkstationKey})
                ->integer(QStringLiteral("n")),
            2);
}

TEST(RadiologyPrint, TwelveValuesAndTheSignerBySection) {
  testsupport::TestDb db;
  db.addSettings();
  db.addUser(QStringLiteral("NURSE"), QStringLiteral("1002"), QStringLiteral("BAUTISTA, ROSALIE"), QStringLiteral("pw"));
  Nurse n{db.info()};
  // The last case, a lower-case code with a leading blank, must choose the same signer and section
  // as "UL".
  const struct {
    const char *dept, *signer, *section;
  } cases[] = {{"XR", "Radiologist", "RADIOLOGY SECTION"},
               {"UL", "Ultrasonologist", "ULTRASOUND SECTION"},
               {"CT", "Radiologist", "CT-SCAN SECTION"},
               {" ul", "Ultrasonologist", "ULTRASOUND SECTION"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dept);
    const RadiologyPick pick{QString::fromLatin1(c.dept), QStringLiteral("X-100"), QStringLiteral("03/04/2026"), QStringLiteral("2600001")};
    // The request number stands fourth and tenth, the date seventh and twelfth. The department is
    // passed on as given, so " ul" keeps its blank and lower case in ninth place even though the
    // signer was found from it.
    EXPECT_EQ(texts(radiologyParameters(n.app, pick)),
              QStringList({"TEST GENERAL HOSPITAL", "1 Test Street", "1002", "X-100", "1002", QString::fromLatin1(c.signer), "03/04/2026",
                           "2600001", QString::fromLatin1(c.dept), "X-100", "INTERPRETATION", "03/04/2026"}));
    // The section's name is not among the twelve values, so it is checked separately from the same
    // untrimmed code.
    EXPECT_EQ(sectionName(pick.deptCode), QString::fromLatin1(c.section));
  }
}
