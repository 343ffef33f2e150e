/*
 * Sets up a database, a nurse's application and a patient context for the result tests, with
 * helpers that insert results and read expected texts. A test builds Review, adds its rows through
 * conn() and only then opens the patient or a page, since a list shows what was stored when it was
 * loaded. The insert helpers take one moment from the caller and work out the row's other date
 * from it. Dates are fixed through at(), which lets whole reports be compared with files kept in
 * the source tree.
 */
#pragma once
// The chart's nurse workstation and patients (admission 2600001 of H1,
// visit 2600101B of H2) with results of the other departments: a few
// laboratory results, heart station exams of each report form,
// rehabilitation, nuclear and pulmonary results, all dated in March 2026.

#include "clinical/chart/chartfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace reviewtest {

using namespace charttest;

// A local time in March 2026: at(4, 8) is 4 March, 08:00. The day has to be 1 to 31, as QDate does
// not roll over into the next month.
inline QDateTime at(int day, int hour, int minute = 0) { return QDateTime(QDate(2026, 3, day), QTime(hour, minute)); }

// Because the function stands in this header, __FILE__ names the header and not the test that
// includes it. The relative paths below therefore start from this directory.
inline QString sourceDir() { return QFileInfo(QStringLiteral(__FILE__)).dir().absolutePath(); }

// Points the reports directory at the tree's own reports, three levels up, unless the environment
// already names one.
inline void useTreeReports() {
  if (qEnvironmentVariableIsEmpty("ENDO_REPORTS_DIR"))
    qputenv("ENDO_REPORTS_DIR", QDir(sourceDir() + QStringLiteral("/../../../reports")).absolutePath().toUtf8());
}

// A file that cannot be opened gives a text with its path, so the comparison fails and shows which
// file was looked for.
inline QString expectedText(const QString& name) {
  QFile f(sourceDir() + QStringLiteral("/../../fixtures/clinical/results/") + name);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(missing %1)").arg(f.fileName());
}

// One laboratory result.
inline void addLab(sql::Connection& c, const QString& idNum, const QString& request, const QString& slip, const QString& section,
                   const QString& examId, const QString& exam, const QVariant& result, const QDateTime& when,
                   const QString& normal = QStringLiteral("1 - 10")) {
  // The hospital number follows from the stay: 2600001 is H1 and any other number is filed under
  // H2. The request is dated an hour before the result, so a result of 08:00 was asked for at
  // 07:00.
  c.execute(QStringLiteral("INSERT INTO LABORATORY..tbLabResult (RequestNum, ChargeSlip, HospNum, IdNum, SectionName, LabExamID, LabExam,"
                           " NormalValue, Result, Unit, RequestDate, ResultDate, SignedBy)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'g/L', ?, ?, 'REYES RMT')"),
            {request, slip, idNum == QLatin1String("2600001") ? QStringLiteral("H1") : QStringLiteral("H2"), idNum, section, examId, exam,
             normal, result, when.addSecs(-3600), when});
}

// Here the moment given is that of the transaction, and the result follows two hours later. The
// row is filed under H1 whatever the stay, so pass a stay of that patient.
inline void addHeart(sql::Connection& c, const QString& idNum, const QString& request, const QString& form, const QString& exam,
                     const QDateTime& when, const QString& attending = QStringLiteral("D01"),
                     const QString& cardiologist = QStringLiteral("D02")) {
  c.execute(
      QStringLiteral("INSERT INTO STATION..tbNurseHeartResult (RequestNum, HospNum, IdNum, ExamID, ExamName, Form, TransDate, ResultDate,"
                     " AttnDoctor, Cardiologist, Findings, Interpretation) VALUES (?, 'H1', ?, 'HS1', ?, ?, ?, ?, ?, ?, ?, ?)"),
      {request, idNum, exam, form, when, when.addSecs(7200), attending, cardiologist, QString(QStringLiteral("Findings of ") + request),
       QString(QStringLiteral("INTERPRETATION OF ") + request)});
}

inline void addMeasure(sql::Connection& c, const QString& request, int line, const QString& measure, const QString& value) {
  c.execute(
      QStringLiteral("INSERT INTO STATION..tbNurseHeartMeasure (RequestNum, LineNo, Measure, Value, NormalValue) VALUES (?, ?, ?, ?, 'n')"),
      {request, line, measure, value});
}

// Each of the four texts gets its own prefix, so a test can tell which column a control shows:
// "one" is stored as "interpretation one" in the last. The result is dated an hour after the
// moment given.
inline void addDeptResult(sql::Connection& c, const QString& dept, const QString& idNum, const QString& ref, const QString& request,
                          const QString& exam, const QDateTime& when, const QVariant& doctor, const QString& text) {
  c.execute(QStringLiteral("INSERT INTO STATION..tbNurseDeptResult (DeptCode, RefNum, RequestNum, HospNum, IdNum, ExamName, TransDate,"
                           " ResultDate, DoctorID, Result, InitialEvaluation, Endorsement, Interpretation)"
                           " VALUES (?, ?, ?, 'H1', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {dept, ref, request, idNum, exam, when, when.addSecs(3600), doctor, QString(QStringLiteral("result ") + text),
             QString(QStringLiteral("evaluation ") + text), QString(QStringLiteral("endorsement ") + text),
             QString(QStringLiteral("interpretation ") + text)});
}

// The nurse on the clinical screen's patient.
struct Review {
  // Declared before the nurse, who is built from its connection details, and so destroyed after
  // her.
  ChartDb d;
  Nurse n{d.db.info()};
  chart::ClinicalContext ctx;
  Review() {
    useTreeReports();
    n.app.HospitalName = QStringLiteral("TEST GENERAL HOSPITAL");
    n.app.Address1 = QStringLiteral("1 Test Street");
    n.app.NurseResults = std::make_unique<Caspen::clsResults>(n.app.conEndo);
    n.app.LabResultViewer = std::make_unique<Drumlin::labresultviewer>();
    n.app.RadiologySearch = std::make_unique<Velkor::clsVelkor>();
    n.app.RadiologySearch->InitConnection(n.app.conEndo);
  }
  // Left to the caller and not done by the constructor, so that a fixture can insert its rows
  // first. The context must be open before the header is loaded from it.
  void open(const char* hosp = "H1", const char* id = "2600001", const char* type = "I") {
    chart::PatientHeader header(n.app);
    ctx.open(chart::stayOf({QString::fromLatin1(hosp), QString::fromLatin1(id), QString::fromLatin1(type)}));
    header.Load_PatientHeader(ctx);
  }
  sql::Connection& conn() { return n.conn(); }
};

}  // namespace reviewtest
