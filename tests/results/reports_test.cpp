// The result reports against checked-in texts, the colonoscopy to PDF with
// its photo, and the rich-text export read back by a word processor's tool.
#include "resultfixture.h"

#include "platform/reports/report.h"
#include "platform/reports/rtfwriter.h"
#include "results/resultprint.h"

#include <QFileInfo>
#include <QProcess>

using namespace resulttest;

namespace {

// Hands back what the program printed on standard output, or an empty string if it could not be
// started or was still running after 30 seconds. The exit code is not looked at, so a missing tool
// shows up in the callers as words or lines not found in an empty text.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A result of every older form and a colonoscopy with a photo, at fixed
// dates; no birth date, so no age that grows with the years.
void addResults(ResultDesk& d) {
  d.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET BirthDate = NULL"));
  const QDateTime when(QDate(2026, 3, 2), QTime(14, 5, 0));
  QByteArray photo;
  d.picture(QStringLiteral("p.png"), "PNG", &photo);
  // The rows are written straight into the table, not through the save procedures, so a column
  // left out of an INSERT gets nothing filled in on its behalf. The checked-in texts depend on
  // these exact values: a change here means a change there.
  d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, ResultDate, Medications, Indication, Result1, result4,"
                           " Findings, PostDiagnosis, diagnosis, colonoscopist, Endoscopist, Biopsy, rectal, TECH, Photo)"
                           " VALUES ('R-D', ?, 'MIDAZOLAM 3 MG', 'BLEEDING', 'NORMAL', '6 MM POLYP', 'ONE POLYP', 'POLYP, REMOVED',"
                           " 'REPEAT IN 5 YEARS', 'DR. ANA SANTOS', 'DR. JOSE PROTACIO RIZAL', 'Y', 'N', 'R. CRUZ', ?)"),
            {when, photo});
  d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, ResultDate, Casenum, Result1, Result2, result6, result7,"
                           " result13, Operativefindings, diagnosis, Histopath, Endoscopist, Refby)"
                           " VALUES ('R-C', ?, 'G-1', '160 CM', '60 KG', 'NONE', 'LOSARTAN', 'MELENA', 'ULCER', 'DUODENAL ULCER',"
                           " 'PENDING', 'DR. ANA SANTOS', 'DR. REYES')"),
            {when});
  d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, ResultDate, Casenum, Indication, Findings, Impression,"
                           " BiopsyText, Endoscopist) VALUES ('R-A', ?, 'U-1', 'PAIN', 'ANTRAL ULCER', 'GASTRIC ULCER', 'TAKEN',"
                           " 'DR. JOSE PROTACIO RIZAL')"),
            {when});
  // This row is dated by SaveDate where the other three use ResultDate. The strings with bars hold
  // one 0 or 1 per position: '0|0|1|0|0|1' has the third and sixth of six set. result4 is empty
  // and result5 is NULL, so the report meets both kinds of missing value.
  d.db.exec(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, SaveDate, Casenum, Result1, Result2, result3, result4,"
                     " result5, result6, result7, result8, result11, result12, Findings, Remarks, Endoscopist, Anesthesiologist,"
                     " nurse) VALUES ('R-B', ?, 'B-1', 'COUGH', '0', '0|0|1|0|0|1', '', NULL, '0|1|0', '0|0|0|1', 'CA', '3 PIECES',"
                     " '1|0|0|0|0|1|0|0|0|0|0|0', 'MASS', 'FOR HISTOPATH', 'DR. ANA SANTOS', 'DR. JOSE PROTACIO RIZAL', 'R. BAUTISTA')"),
      {when});
}

// A result of each of the four newer forms, at fixed dates; three photos on
// the endoscopy.
void addNewerResults(ResultDesk& d) {
  d.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET BirthDate = NULL"));
  const QDateTime when(QDate(2026, 3, 4), QTime(9, 30, 0));
  QByteArray photo;
  d.picture(QStringLiteral("p.png"), "PNG", &photo);
  // The three photo columns get the same bytes, so a report of R-H has three pictures to place.
  // TECH is stored with a space on either side, which the comparison of the whole text takes in as
  // the report prints it.
  d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, ResultDate, Medications, instrument, TECH, PreDiagnosis,"
                           " Result1, result4, PostDiagnosis, Findings, result8, diagnosis, Endoscopist, colonoscopist, Photo, Photo1,"
                           " Photo2) VALUES ('R-H', ?, 'HYPERTENSIVE', 'PROPOFOL', ' N. REYES ', 'DYSPEPSIA', 'STANDARD', 'ANTRUM',"
                           " 'GASTRITIS', 'ERYTHEMA', 'CLO TEST SENT', 'PPI FOR 8 WEEKS', 'DR. JOSE PROTACIO RIZAL', 'DR. ANA SANTOS',"
                           " ?, ?, ?)"),
            {when, photo, photo, photo});
  // The three doctor columns hold three different names, so a name in the report's text can be
  // traced to the column it was read from.
  d.db.exec(QStringLiteral(
                "INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, ResultDate, Bowel, ORNumber, Biopsy, rectal, TECH,"
                " Result2, result10, Findings, diagnosis, colonoscopist, Anesthesiologist, Endoscopist) VALUES ('R-G', ?, 'FLEET ENEMA',"
                " 'OR-7781', 'N', 'Y', 'R. CRUZ', 'DIVERTICULA', 'NONE', 'DIVERTICULOSIS', 'HIGH FIBER DIET', 'DR. ANA SANTOS',"
                " 'DR. JOSE PROTACIO RIZAL', 'DR. NOT SHOWN')"),
            {when});
  d.db.exec(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, ResultDate, pylori, Result1, result3, Findings, diagnosis,"
                     " Endoscopist, Anesthesiologist) VALUES ('R-F', ?, 'P', 'NORMAL', 'BULBAR ULCER', 'ULCER', 'ERADICATION THERAPY',"
                     " 'DR. JOSE PROTACIO RIZAL', 'DR. ANA SANTOS')"),
      {when});
  d.db.exec(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, ResultDate, Indication, result3, result4, Findings, diagnosis,"
                     " Endoscopist, Assistant, colonoscopist) VALUES ('R-E', ?, 'JAUNDICE', 'BULGING', 'DILATED, 14 MM', 'CBD STONE',"
                     " 'STONE EXTRACTED; REPEAT LFT', 'DR. JOSE PROTACIO RIZAL', 'DR. ANA SANTOS', 'DR. ANA SANTOS')"),
      {when});
}

}  // namespace

TEST(ResultReports, EachNewerFormsReportShowsItsResultAsTheCheckedInText) {
  ResultDesk d;
  addNewerResults(d);
  // Each report file is paired with the request whose row addNewerResults filled for it, for
  // example Sigmoidoscopy.RPT with R-G. One desk serves all four, so each load has to put its own
  // report in place of the last one.
  for (const auto& [file, request] : {std::pair{"Endoscopy.RPT", "R-H"}, std::pair{"Sigmoidoscopy.RPT", "R-G"},
                                      std::pair{"UpperGastro.RPT", "R-F"}, std::pair{"ERCP.rpt", "R-E"}}) {
    SCOPED_TRACE(file);
    const QString r = QString::fromLatin1(request);
    // The report's parameters are the hospital, its address and the request, in that order; the
    // request is then passed once more by itself. ASSERT leaves the test when a load fails, so
    // Report is not read after a failed load.
    ASSERT_TRUE(results::LoadResultReport(d.app, QString::fromLatin1(file), {d.app.HospitalName, d.app.Address1, r}, r));
    const QString text = d.app.Report->toPlainText();
    // For Endoscopy.RPT the text compared is the fixture Endoscopy.RPT.expected.txt. The actual
    // text is printed on a mismatch, so it can be compared with the fixture by eye.
    EXPECT_EQ(text, expectedText(QString::fromLatin1(file) + QStringLiteral(".expected.txt"))) << text.toStdString();
  }
}

TEST(ResultReports, EndoscopyPrintsToPdfWithItsThreePhotos) {
  ResultDesk d;
  addNewerResults(d);
  ASSERT_TRUE(results::LoadResultReport(d.app, QStringLiteral("Endoscopy.RPT"), {d.app.HospitalName, d.app.Address1, QStringLiteral("R-H")},
                                        QStringLiteral("R-H")));
  // Counted in the document before any PDF is written: a failure here lies in loading the photos,
  // a failure only in the count further down lies in writing them.
  EXPECT_EQ(d.app.Report->document().images.size(), 3);
  const QString pdf = QDir(d.files.path()).filePath(QStringLiteral("endoscopy.pdf"));
  d.app.Report->writePdf(pdf);
  // The last argument "-" sends the text to standard output, which is where run() picks it up;
  // "-layout" keeps the words placed as on the page.
  const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  for (const char* words : {"ENDOSCOPY REPORT", "Biopsy Taken From", "ANTRUM", "PPI FOR 8 WEEKS", "DR. JOSE PROTACIO RIZAL"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(words))) << words << "\n" << text.toStdString();
  // The list's two heading lines, then one line per picture.
  const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Five lines in all. The count is exact, so three photos with equal bytes must still be listed
  // three times, and an extra picture fails the test as a lost one does.
  EXPECT_EQ(images.size(), 2 + 3) << images.join(QLatin1Char('\n')).toStdString();
}

TEST(ResultReports, EachReportShowsItsResultAsTheCheckedInText) {
  ResultDesk d;
  addResults(d);
  // requestFirst tells where the report expects the request among its three parameters, since the
  // older reports do not agree on it.
  struct Case {
    const char* file;
    const char* request;
    bool requestFirst;
  };
  for (const Case& c : {Case{"Colonoscopy.RPT", "R-D", false}, Case{"ResultColon.RPT", "R-C", true}, Case{"EndoResult.RPT", "R-A", true},
                        Case{"ResultBronchoscopy.RPT", "R-B", true}}) {
    SCOPED_TRACE(c.file);
    const QString request = QString::fromLatin1(c.request);
    // R-C gives {R-C, hospital, address}, while R-D gives {hospital, address, R-D}. The values go
    // by position, so the wrong order would put the request where the hospital's name belongs.
    const QVariantList params = c.requestFirst ? QVariantList{request, d.app.HospitalName, d.app.Address1}
                                               : QVariantList{d.app.HospitalName, d.app.Address1, request};
    ASSERT_TRUE(results::LoadResultReport(d.app, QString::fromLatin1(c.file), params, request));
    const QString text = d.app.Report->toPlainText();
    EXPECT_EQ(text, expectedText(QString::fromLatin1(c.file) + QStringLiteral(".expected.txt"))) << text.toStdString();
  }
}

// One desk goes through three stages, and their order counts: the good photo is printed first,
// then the same row gets a bad photo and is loaded again, and last the bronchoscopy of another row
// is exported.
TEST(ResultReports, ColonoscopyPrintsToPdfWithItsPhotoAndExportsToRtf) {
  ResultDesk d;
  addResults(d);
  ASSERT_TRUE(results::LoadResultReport(d.app, QStringLiteral("Colonoscopy.RPT"),
                                        {d.app.HospitalName, d.app.Address1, QStringLiteral("R-D")}, QStringLiteral("R-D")));
  EXPECT_EQ(d.app.Report->document().images.size(), 1);
  const QString pdf = QDir(d.files.path()).filePath(QStringLiteral("colon.pdf"));
  d.app.Report->writePdf(pdf);
  const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QStringLiteral("COLONOSCOPY REPORT"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Transverse Colon"))) << text.toStdString();
  const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  // Two heading lines and at least one picture make three. An empty answer from run() splits into
  // no lines and fails here.
  EXPECT_GE(images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3) << images.toStdString();

  // A photo that cannot be decoded stays out of the report.
  d.db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoResult SET Photo = ? WHERE RequestNum = 'R-D'"), {QByteArray("not a picture")});
  // The load itself must still succeed, so a bad photo costs the report its picture and not its
  // text. The empty list below also shows that the picture of the first load was not carried over.
  ASSERT_TRUE(results::LoadResultReport(d.app, QStringLiteral("Colonoscopy.RPT"),
                                        {d.app.HospitalName, d.app.Address1, QStringLiteral("R-D")}, QStringLiteral("R-D")));
  EXPECT_TRUE(d.app.Report->document().images.isEmpty());

  // The target is given without an extension and the returned path must end in .rtf, so later
  // steps use the returned path and not the one passed in. This report takes the request first, as
  // in the table of the test above.
  const QString rtf =
      results::ExportResultRtf(d.app, QStringLiteral("ResultBronchoscopy.RPT"), {QStringLiteral("R-B"), d.app.HospitalName, d.app.Address1},
                               QStringLiteral("R-B"), QDir(d.files.path()).filePath(QStringLiteral("broncho")));
  EXPECT_TRUE(rtf.endsWith(QStringLiteral("broncho.rtf")));
  const QString back = run(QStringLiteral("unrtf"), {QStringLiteral("--text"), rtf});
  // RLL, Redness and Stenosis stand in none of the values stored for R-B, so they must be the
  // report's own wording, while "Impression: CA" carries the row's result8 and O'HARA comes from
  // the patient.
  for (const char* words : {"BRONCHOSCOPY RESULT", "TEST GENERAL HOSPITAL", "O'HARA", "RLL", "Redness", "Stenosis", "Impression: CA",
                            "DR. ANA SANTOS", "Endoscopist"})
    EXPECT_TRUE(back.contains(QString::fromLatin1(words))) << words << "\n" << back.toStdString();
}
