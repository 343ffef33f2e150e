// The client editions' reports, each against a checked-in text: results
// saved through the editions' own argument lists, so each report reads the
// columns its form stores. The generic forms' two files print the Joral
// layout in a Joral hospital; a file is found whatever the case of its name.
#include "editionfixture.h"

#include "core/reporthelpers.h"
#include "platform/reports/report.h"
#include "results/resultprint.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

using namespace resulttest;
using namespace editiontest;

namespace {

using Values = std::vector<std::pair<QString, QString>>;

// Who did the exam, as every edition sends it.
Values team(bool allNurses) {
  // Each pair is an argument's name and its value. NurseID2 is in neither form of the list, so
  // that slot is left to argumentsFor.
  Values v{{QStringLiteral("EndoscopistID"), QStringLiteral("D01")},
           {QStringLiteral("Endoscopist"), QStringLiteral("DR. JOSE PROTACIO RIZAL")},
           {QStringLiteral("AnesthesiologistID"), QStringLiteral("D02")},
           {QStringLiteral("Anesthesiologist"), QStringLiteral("DR. ANA SANTOS")},
           {QStringLiteral("NurseID1"), QStringLiteral("N1")}};
  // The flag adds only the third nurse slot, which leaves a gap between the first and the third
  // for the report to deal with.
  if (allNurses) v.push_back({QStringLiteral("NurseID3"), QStringLiteral("N2")});
  return v;
}

// The left list is taken by value, so shared lists such as `times` and `exam` stay unchanged when
// a test builds on them. The right side is appended as it is: a name found on both sides would
// stand twice.
Values operator+(Values a, const Values& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A verified result keeps the date it was signed; the test fixes it.
void signedOn(ResultDesk& d, const QString& request) {
  // Call this after the save, because an UPDATE changes nothing while the request has no result
  // row. With a fixed date the printed signature matches the checked-in text on whatever day the
  // test runs.
  d.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoResult SET VerifyDate = ? WHERE RequestNum = ?"),
            {QDateTime(QDate(2026, 3, 5), QTime(16, 20)), request});
}

// The file's name and the expected text's name are kept apart because they can differ in case and
// ending: "ERCP.RPT" is compared with "ERCP.rpt.joral.expected.txt".
struct Case {
  QString file;  // as the form names it
  QString request;
  QString expected;  // the checked-in text
};

// The results must be saved, and signed where wanted, before this is called.
void expectReports(EditionDesk& d, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    // A failed load leaves this helper at once, so the cases after it are not tried; the prompts
    // shown to the user are printed as the reason. The request number is passed twice, as the last
    // of the report's listed values and as an argument of its own.
    ASSERT_TRUE(results::LoadResultReport(d.app, c.file, {d.app.HospitalName, d.app.Address1, c.request}, c.request))
        << d.messages.prompts().join(QLatin1Char('\n')).toStdString();
    // The report is read through the shared app object, so its text is taken before the next case
    // loads another.
    const QString text = d.app.Report->toPlainText();
    EXPECT_EQ(text, expectedText(c.expected)) << text.toStdString();
  }
}

}  // namespace

// The three results differ in state and in what they fill in, so the layout is compared with a
// signed result, with drafts, and with sections left out.
TEST(EditionReports, JoralResultsPrintTheirEditionsLayout) {
  EditionDesk d(QStringLiteral("JORAL"));
  // Without a birth date, nothing worked out from it, such as an age, can make the text change
  // with the day the test runs.
  d.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET BirthDate = NULL"));
  const EditionCase joral = edition(QStringLiteral("Joral"));
  // A verified colonoscopy with every nurse slot but one.
  d.conn().call(kSave, argumentsFor(joral, QStringLiteral("R-A"),
                                    team(true) + Values{{QStringLiteral("UserID"), QStringLiteral("1001")},
                                                        {QStringLiteral("Examdate"), QStringLiteral("3/4/2026 09:30:00 AM")},
                                                        {QStringLiteral("Medications"), QStringLiteral("MIDAZOLAM 3 MG IV")},
                                                        {QStringLiteral("History"), QStringLiteral("HEMATOCHEZIA")},
                                                        {QStringLiteral("Biopsy"), QStringLiteral("Y")},
                                                        {QStringLiteral("rectal"), QStringLiteral("N")},
                                                        {QStringLiteral("Result1"), QStringLiteral("RULE OUT POLYP")},
                                                        {QStringLiteral("result4"), QStringLiteral("6 MM SESSILE POLYP, REMOVED")},
                                                        {QStringLiteral("result11"), QStringLiteral("POOR PREPARATION OF THE CECUM")},
                                                        {QStringLiteral("result12"), QStringLiteral("NONE")},
                                                        {QStringLiteral("Remarks"), QStringLiteral("REPEAT IN 3 YEARS")},
                                                        {QStringLiteral("Verifier"), QStringLiteral("N2")}}));
  // Only R-A names a verifier, so only R-A gets a date. It has to be set between the save and the
  // print.
  signedOn(d, QStringLiteral("R-A"));
  // An ERCP and a flexible sigmoidoscopy still in draft.
  d.conn().call(kSave, argumentsFor(joral, QStringLiteral("R-B"),
                                    team(false) + Values{{QStringLiteral("Examdate"), QStringLiteral("3/4/2026 01:15:00 PM")},
                                                         {QStringLiteral("Result1"), QStringLiteral("OBSTRUCTIVE JAUNDICE")},
                                                         {QStringLiteral("result5"), QStringLiteral("DILATED, 14 MM, ONE STONE")},
                                                         {QStringLiteral("result10"), QStringLiteral("NEGATIVE")},
                                                         {QStringLiteral("Remarks"), QStringLiteral("SPHINCTEROTOMY, STONE EXTRACTED")}}));
  // "rectal" is "Y" here, "N" in R-A and not given in R-B, so the three reports cover both answers
  // and a missing one.
  d.conn().call(kSave, argumentsFor(joral, QStringLiteral("R-C"),
                                    team(false) + Values{{QStringLiteral("Examdate"), QStringLiteral("3/4/2026 03:00:00 PM")},
                                                         {QStringLiteral("result3"), QStringLiteral("INTERNAL HEMORRHOIDS")},
                                                         {QStringLiteral("result9"), QStringLiteral("REACHED 60 CM ONLY")},
                                                         {QStringLiteral("rectal"), QStringLiteral("Y")}}));
  // The forms' names: "ERCP.RPT" is the file "ERCP.rpt".
  expectReports(
      d, {{QStringLiteral("Colonoscopy.RPT"), QStringLiteral("R-A"), QStringLiteral("Colonoscopy.RPT.joral.expected.txt")},
          {QStringLiteral("ERCP.RPT"), QStringLiteral("R-B"), QStringLiteral("ERCP.rpt.joral.expected.txt")},
          {QStringLiteral("FlexibleSigmoidoscopy.RPT"), QStringLiteral("R-C"), QStringLiteral("FlexibleSigmoidoscopy.RPT.expected.txt")}});
}

// R-A is verified and signed, while R-B and R-C name no verifier and stay drafts.
TEST(EditionReports, VbnxResultsPrintWithStartAndEndTimes) {
  EditionDesk d(QStringLiteral("VBNX"));
  d.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET BirthDate = NULL"));
  const EditionCase vbnx = edition(QStringLiteral("VBNX"));
  // The first two results share this exam of 35 minutes, from 9:05 to 9:40. The third gives its
  // own start and no end.
  const Values times{{QStringLiteral("Examdate"), QStringLiteral("3/4/2026 09:05:00 AM")},
                     {QStringLiteral("Examdate_Ended"), QStringLiteral("3/4/2026 09:40:00 AM")}};
  d.conn().call(kSave, argumentsFor(vbnx, QStringLiteral("R-A"),
                                    team(true) + times +
                                        Values{{QStringLiteral("Verifier"), QStringLiteral("N2")},
                                               {QStringLiteral("Anesthesia"), QStringLiteral("PROPOFOL")},
                                               {QStringLiteral("Biopsy"), QStringLiteral("Y")},
                                               {QStringLiteral("result7"), QStringLiteral("ANGIODYSPLASIA")},
                                               {QStringLiteral("result11"), QStringLiteral("NONE")},
                                               {QStringLiteral("result12"), QStringLiteral("LOOPING AT THE SPLENIC FLEXURE")},
                                               {QStringLiteral("Remarks"), QStringLiteral("IRON SUPPLEMENTS")}}));
  // As in the Joral test, the date is fixed after the save and before the reports are compared.
  signedOn(d, QStringLiteral("R-A"));
  // This result fills Interpretation and leaves out Remarks, the other way round from R-A.
  d.conn().call(kSave, argumentsFor(vbnx, QStringLiteral("R-B"),
                                    team(false) + times +
                                        Values{{QStringLiteral("result3"), QStringLiteral("LA GRADE A ESOPHAGITIS")},
                                               {QStringLiteral("result6"), QStringLiteral("NORMAL")},
                                               {QStringLiteral("Interpretation"), QStringLiteral("EROSIVE ESOPHAGITIS")}}));
  // The end never stored: the start stands for it.
  d.conn().call(kSave, argumentsFor(vbnx, QStringLiteral("R-C"),
                                    team(false) + Values{{QStringLiteral("Examdate"), QStringLiteral("3/4/2026 02:00:00 PM")},
                                                         {QStringLiteral("Result1"), QStringLiteral("DYSPHAGIA, STROKE")},
                                                         {QStringLiteral("Result2"), QStringLiteral("20 FR TUBE PLACED")},
                                                         {QStringLiteral("result4"), QStringLiteral("HIDDEN GASTRIC TEXT")},
                                                         {QStringLiteral("result10"), QStringLiteral("PEG IN PLACE")}}));
  // The save above was given no end time, and this clears the column whatever the save put there.
  // The report then has a start of 2:00 PM and a NULL end to work with. Run before the save, it
  // would find no row to clear.
  d.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoResult SET Examdate_Ended = NULL WHERE RequestNum = 'R-C'"));
  expectReports(d, {{QStringLiteral("Colonoscopy_VBNX.RPT"), QStringLiteral("R-A"), QStringLiteral("Colonoscopy_VBNX.RPT.expected.txt")},
                    {QStringLiteral("Endoscopy_VBNX.RPT"), QStringLiteral("R-B"), QStringLiteral("Endoscopy_VBNX.RPT.expected.txt")},
                    {QStringLiteral("PEG_VBNX.RPT"), QStringLiteral("R-C"), QStringLiteral("PEG_VBNX.RPT.expected.txt")}});
}

// Two argument lists serve three report files: "KOVA 41" saves R-A and R-C, "KOVA 42" saves R-B.
// The edition used for a save must fit the report that later reads the row.
TEST(EditionReports, KovaResultsPrintTheirAnswersAndTheColonoscopysNarrativePage) {
  EditionDesk d(QStringLiteral("KOVA"));
  d.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET BirthDate = NULL"));
  // What all three exams have in common. It names no verifier, so none of the results is signed.
  const Values exam{{QStringLiteral("UserID"), QStringLiteral("N2")},
                    {QStringLiteral("Examdate"), QStringLiteral("4/5/2026 09:05:00 AM")},
                    {QStringLiteral("Examdate_Ended"), QStringLiteral("4/5/2026 09:40:00 AM")},
                    {QStringLiteral("sedation"), QStringLiteral("Y")},
                    {QStringLiteral("History"), QStringLiteral("PATIENT`S FATHER HAD COLON CANCER")}};
  d.conn().call(kSave, argumentsFor(edition(QStringLiteral("KOVA 41")), QStringLiteral("R-A"),
                                    team(false) + exam +
                                        Values{{QStringLiteral("result14"), QStringLiteral("EPIGASTRIC PAIN")},
                                               {QStringLiteral("result6"), QStringLiteral("ERYTHEMATOUS MUCOSA")},
                                               {QStringLiteral("result13"), QStringLiteral("NONE")},
                                               {QStringLiteral("rapidurease"), QStringLiteral("Y")},
                                               {QStringLiteral("Remarks"), QStringLiteral("H. PYLORI ERADICATION")}}));
  // UpTo is passed only with the "KOVA 42" list; it is the text that completes the colonoscopy's
  // narrative sentence.
  d.conn().call(kSave, argumentsFor(edition(QStringLiteral("KOVA 42")), QStringLiteral("R-B"),
                                    team(false) + exam +
                                        Values{{QStringLiteral("result17"), QStringLiteral("SCREENING")},
                                               {QStringLiteral("result7"), QStringLiteral("NORMAL ILEOCECAL VALVE")},
                                               {QStringLiteral("result10"), QStringLiteral("GOOD")},
                                               {QStringLiteral("result16"), QStringLiteral("NONE TAKEN")},
                                               {QStringLiteral("Biopsy"), QStringLiteral("N")},
                                               {QStringLiteral("UpTo"), QStringLiteral("THE TERMINAL ILEUM")}}));
  // The same argument list as R-A, but printed through Flexi_KOVA.RPT, so one set of columns has
  // to suit two layouts.
  d.conn().call(kSave, argumentsFor(edition(QStringLiteral("KOVA 41")), QStringLiteral("R-C"),
                                    team(false) + exam +
                                        Values{{QStringLiteral("result4"), QStringLiteral("DIVERTICULA")},
                                               {QStringLiteral("result13"), QStringLiteral("NONE")},
                                               {QStringLiteral("Biopsy"), QStringLiteral("Y")}}));
  expectReports(d,
                {{QStringLiteral("Esophagogastro_KOVA.RPT"), QStringLiteral("R-A"), QStringLiteral("Esophagogastro_KOVA.RPT.expected.txt")},
                 {QStringLiteral("Colonoscopy_KOVA.RPT"), QStringLiteral("R-B"), QStringLiteral("Colonoscopy_KOVA.RPT.expected.txt")},
                 {QStringLiteral("Flexi_KOVA.RPT"), QStringLiteral("R-C"), QStringLiteral("Flexi_KOVA.RPT.expected.txt")}});
}

// Here the real page break is tested, which the plain text comparison does not do. Only chosen
// phrases are looked for, so the birth date may stay as it is.
TEST(EditionReports, KovaColonoscopyPrintsToPdfWithItsNarrativeOnPageTwo) {
  EditionDesk d(QStringLiteral("KOVA"));
  d.conn().call(kSave, argumentsFor(edition(QStringLiteral("KOVA 42")), QStringLiteral("R-B"),
                                    team(false) + Values{{QStringLiteral("Examdate"), QStringLiteral("4/5/2026 09:05:00 AM")},
                                                         {QStringLiteral("UpTo"), QStringLiteral("THE CECUM")}}));
  // The test stops here on failure, because writePdf below needs a loaded report.
  ASSERT_TRUE(results::LoadResultReport(d.app, QStringLiteral("Colonoscopy_KOVA.RPT"),
                                        {d.app.HospitalName, d.app.Address1, QStringLiteral("R-B")}, QStringLiteral("R-B")));
  const QString pdf = QDir(d.files.path()).filePath(QStringLiteral("kova.pdf"));
  d.app.Report->writePdf(pdf);
  QProcess p;
  // The final "-" makes pdftotext write to standard output, where the test reads it, and "-layout"
  // keeps words that share a line together.
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // This is also false when the program cannot be started, so the test needs pdftotext on the
  // machine. The limit is 30 seconds.
  ASSERT_TRUE(p.waitForFinished(30000));
  // pdftotext ends each page with a form feed, so two pages come as "one\ftwo\f". Skipping empty
  // parts drops the piece after the last feed, which would otherwise count as a third page.
  const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  // The checks below read the second page by index, so fewer than two pages must end the test.
  ASSERT_GE(pages.size(), 2);
  EXPECT_TRUE(pages.at(0).contains(QStringLiteral("COLONOSCOPY REPORT"))) << pages.at(0).toStdString();
  // The match is by case, so the heading in capitals may not stand on page one, while the word in
  // small letters would pass.
  EXPECT_FALSE(pages.at(0).contains(QStringLiteral("PROCEDURE")));
  // "THE CECUM" is the UpTo value saved above, set into the report's own sentence.
  EXPECT_TRUE(pages.at(1).contains(QStringLiteral("direct visualization up to THE CECUM"))) << pages.at(1).toStdString();
  // The save passed only the code N1 for the nurse, so the name printed here was looked up from
  // the code.
  EXPECT_TRUE(pages.at(1).contains(QStringLiteral("REYES, ANA B"))) << pages.at(1).toStdString();
}

TEST(EditionReports, TheVerifierSignsWithTheNamePartsTheStaffFileHas) {
  EditionDesk d;
  // N5 has NULL for both given names and N6 has a first name of one blank, the two ways in which a
  // part can be missing.
  d.db.exec(
      QStringLiteral("INSERT INTO PASSWORD..tbStaffUsers (EmployeeCode, LastName, FirstName, MiddleName, Position, Active) VALUES"
                     " ('N5', 'SOLIS', NULL, NULL, 'NURSE', 1), ('N6', 'UY', ' ', 'P', 'NURSE', 1)"));
  struct Verifier {
    const char* code;
    const char* signs;
  };
  // The comma belongs to the first name: N1 has all parts and gives "REYES, ANA B", while N5 gives
  // "SOLIS" alone. A blank first name counts as none, so N6 gives "UY P" without a comma. X77 is
  // not among the staff added here and signs with the code itself.
  for (const Verifier& v : {Verifier{"N1", "REYES, ANA B"}, Verifier{"N2", "CRUZ, LEA"}, Verifier{"N5", "SOLIS"}, Verifier{"N6", "UY P"},
                            Verifier{"X77", "X77"}}) {
    SCOPED_TRACE(v.code);
    // Each pass inserts a row for R-A again, so the row of the verifier before it has to go first.
    d.db.exec(QStringLiteral("DELETE FROM CLINICAL_AREA..tbEndoResult"));
    // The row is written directly, not through the save, with just the request, date and verifier.
    d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, VerifyDate, Verifier) VALUES ('R-A', ?, ?)"),
              {QDateTime(QDate(2026, 3, 5), QTime(16, 20)), QString::fromLatin1(v.code)});
    // The signature block is loaded as a report of its own, with the request number as its one
    // parameter.
    ASSERT_TRUE(core::LoadReport(d.app, core::ReportPath(QStringLiteral("ResultSignatures.rpt")), QStringLiteral("CLINICAL_AREA"),
                                 {QStringLiteral("R-A")}));
    const QString text = d.app.Report->toPlainText();
    // The text around the name is part of the match, so a stray comma or blank after "SOLIS" would
    // fail. The stored 16:20 must print as 04:20 PM.
    EXPECT_TRUE(text.contains(QStringLiteral("Verified by: %1    on March 05, 2026 04:20 PM").arg(QLatin1String(v.signs))))
        << text.toStdString();
  }
}

TEST(EditionReports, AReportFileIsFoundWhateverTheCaseOfItsName) {
  EditionDesk d;
  // The names are asked for in upper, lower and mixed forms, and each must pass both the existence
  // check and the load.
  for (const QString& asked : {QStringLiteral("ERCP.RPT"), QStringLiteral("ercp.rpt"), QStringLiteral("colonoscopy_kova.rpt")}) {
    SCOPED_TRACE(asked.toStdString());
    EXPECT_TRUE(core::FileExists(core::ReportPath(asked)));
    EXPECT_TRUE(core::LoadReport(d.app, core::ReportPath(asked), QStringLiteral("CLINICAL_AREA"), {}));
  }
  EXPECT_FALSE(core::FileExists(core::ReportPath(QStringLiteral("ERCP2.RPT"))));
  // A missing report makes the load return false instead of throwing.
  EXPECT_FALSE(core::LoadReport(d.app, core::ReportPath(QStringLiteral("ERCP2.RPT")), QStringLiteral("CLINICAL_AREA"), {}));
  // One prompt in all: the failed load tells the user once, and the existence checks and the three
  // good loads before it say nothing.
  EXPECT_EQ(d.messages.prompts().size(), 1);
  // So the folder never holds two files that one name could mean.
  QSet<QString> seen;
  // Only the folder itself is read, as the iterator is not told to enter subfolders.
  for (QDirIterator it(core::ReportsFolder(), QDir::Files); it.hasNext();) {
    const QString name = QFileInfo(it.next()).fileName();
    // Names are compared in small letters, so "ERCP.rpt" and "ERCP.RPT" would both be "ercp.rpt"
    // and the second would fail.
    EXPECT_FALSE(seen.contains(name.toLower())) << name.toStdString();
    seen.insert(name.toLower());
  }
  // An empty or wrong folder would pass the loop without a single check, so a fair number of files
  // must have been seen.
  EXPECT_GT(seen.size(), 20);
}
