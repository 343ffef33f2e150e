// Demo results of the other departments for the clinical screen's result
// pages, on admission 2600001 (HospNum 000101, admitted three days ago) and
// admission 2600002 (000104): x-ray, ultrasound and CT results, laboratory
// results over the stay (every section the list tints, two results of one
// exam in a day, a result not yet given, a non-numeric one), heart station
// exams of each report form, rehabilitation, nuclear and pulmonary results. Each result's request is a
// processed line of the nurses' log book, so tracking and pages agree.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include <QDateTime>

namespace server {

namespace {

// Inserts results into a table per kind of department and, for each result, a matching line in the
// nurses' log book. loadResultReviewDemo settles the admission date and hands it to four loaders,
// each of which walks a local table of rows dated by counting days from it. A loader inserts the
// result and then calls logProcessed with the same request number. That number is the link between
// a result and its log line, and between a heart exam and its measures, so it must stay unique and
// be spelled alike in both places.
struct Stay {
  const char* idNum;
  const char* hospNum;
};
// The IdNum is also the key by which loadResultReviewDemo looks up the admission date for all the
// rows.
const Stay kDelaCruz{"2600001", "000101"};
const Stay kSantos{"2600002", "000104"};

// Writes the log line that goes with one result, already in its processed state: RecordStatus 'X',
// processed half an hour after the request. PatientType is fixed at 'I', so it suits admissions
// but not out-patient visits. Callers must pass the request number and time they gave the result,
// otherwise the log and the result page disagree.
void logProcessed(sql::Save& s, const Stay& stay, const QString& dept, const QString& item, const QString& description,
                  const QString& requestNum, const QDateTime& requested) {
  // The department code is bound twice, as RevenueID and again at the end as DepartmentID.
  // Quantity is 1 and Amount 0, so these lines carry no price.
  s.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                        " Amount, RequestNum, RequestBy, RequestDate, RecordStatus, processby, processdate, DepartmentID)"
                        " VALUES (?, ?, 'I', ?, ?, ?, 1, 0, ?, 'NURSE', ?, 'X', '1001', ?, ?)"),
         {QString::fromLatin1(stay.hospNum), QString::fromLatin1(stay.idNum), dept, item, description, requestNum, requested,
          requested.addSecs(1800), dept});
}

// Loads the laboratory results, all for kDelaCruz. Repeated exams are what give the stay a course
// over time: hemoglobin runs 98, 92, 104, 112, 118 from day 0 to day 3.
void loadLaboratory(sql::Save& s, const QDateTime& admitted) {
  struct Lab {
    // Days counted from the admission date, 0 being the day of admission, and the hour in which
    // the result comes out.
    int day, hour;
    const char *request, *slip, *section, *exam, *examId, *normal, *unit;
    // A QVariant rather than text, so that a row can carry SQL NULL for a result that has not been
    // given.
    QVariant result;
  };
  const QVariant none;
  // Each row has its own request number, while the slip groups rows ordered together. The two
  // hemoglobins of day 1 are on slips C1002L and C1003L, at 06:30 and 18:30. Results are stored as
  // text, so "12.50" and "1.40" keep their trailing zeros and words fit the same column.
  const Lab labs[] = {
      {0, 9, "L-5001", "C1001L", "BLOOD CHEMISTRY", "FASTING BLOOD SUGAR", "LB010", "70 - 110", "mg/dL", "126"},
      {0, 9, "L-5002", "C1001L", "BLOOD CHEMISTRY", "CREATININE", "LB011", "0.6 - 1.2", "mg/dL", "1.40"},
      {0, 9, "L-5003", "C1001L", "BLOOD CHEMISTRY", "POTASSIUM", "LB012", "3.5 - 5.1", "mmol/L", "3.2"},
      {0, 10, "L-5004", "C1001L", "HEMATOLOGY", "HEMOGLOBIN", "LB001", "120 - 160", "g/L", "98"},
      {0, 10, "L-5005", "C1001L", "HEMATOLOGY", "WBC COUNT", "LB002", "5.0 - 10.0", "x10^9/L", "12.50"},
      {0, 10, "L-5006", "C1001L", "SEROLOGY", "HBsAg SCREENING", "LB020", "NON-REACTIVE", "", "NON-REACTIVE"},
      {0, 11, "L-5007", "C1001L", "BLOOD BANK", "BLOOD TYPING", "LB030", "", "", "O POSITIVE"},
      {0, 11, "L-5008", "C1001L", "CLINICAL MICROSCOPY", "URINE SPECIFIC GRAVITY", "LB040", "1.005 - 1.030", "", "1.020"},
      {1, 6, "L-5011", "C1002L", "HEMATOLOGY", "HEMOGLOBIN", "LB001", "120 - 160", "g/L", "92"},
      {1, 18, "L-5012", "C1003L", "HEMATOLOGY", "HEMOGLOBIN", "LB001", "120 - 160", "g/L", "104"},
      {1, 6, "L-5013", "C1002L", "BLOOD CHEMISTRY", "POTASSIUM", "LB012", "3.5 - 5.1", "mmol/L", "3.9"},
      {1, 8, "L-5014", "C1002L", "MICBIOLOGY", "BLOOD CULTURE", "LB050", "NO GROWTH", "", none},
      {1, 8, "L-5015", "C1002L", "VIROLOGY", "DENGUE NS1 ANTIGEN", "LB060", "NEGATIVE", "", "NEGATIVE"},
      {2, 7, "L-5021", "C1004L", "HEMATOLOGY", "HEMOGLOBIN", "LB001", "120 - 160", "g/L", "112"},
      {2, 7, "L-5022", "C1004L", "HEMATOLOGY", "WBC COUNT", "LB002", "5.0 - 10.0", "x10^9/L", "0.5"},
      {2, 7, "L-5023", "C1004L", "BLOOD CHEMISTRY", "CREATININE", "LB011", "0.6 - 1.2", "mg/dL", "1.1"},
      {2, 9, "L-5024", "C1004L", "HISTOPATHOLOGY", "GASTRIC BIOPSY", "LB070", "", "", "CHRONIC GASTRITIS, H. PYLORI POSITIVE"},
      {3, 6, "L-5031", "C1005L", "HEMATOLOGY", "HEMOGLOBIN", "LB001", "120 - 160", "g/L", "118"},
      {3, 6, "L-5032", "C1005L", "BLOOD CHEMISTRY", "FASTING BLOOD SUGAR", "LB010", "70 - 110", "mg/dL", "101"},
  };
  for (const Lab& l : labs) {
    // For hour 9 the request is at 08:00 and the result at 09:30. QTime wraps at midnight without
    // changing the date, so an hour of 0 would put the request at 23:00 of the same day, after its
    // result; keep hours at 1 or more.
    const QDateTime requested(admitted.date().addDays(l.day), QTime(l.hour, 0).addSecs(-3600));
    const QDateTime resulted(admitted.date().addDays(l.day), QTime(l.hour, 30));
    s.exec(QStringLiteral("INSERT INTO LABORATORY..tbLabResult (RequestNum, ChargeSlip, ORNum, HospNum, IdNum, SectionName, LabExamID,"
                          " LabExam, NormalValue, Result, Unit, RequestDate, ResultDate, SignedBy, SignerTitle)"
                          " VALUES (?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'REYES, LIZA RMT', 'Medical Technologist')"),
           {QString::fromLatin1(l.request), QString::fromLatin1(l.slip), QString::fromLatin1(kDelaCruz.hospNum),
            QString::fromLatin1(kDelaCruz.idNum), QString::fromLatin1(l.section), QString::fromLatin1(l.examId),
            QString::fromLatin1(l.exam), QString::fromLatin1(l.normal), l.result, QString::fromLatin1(l.unit), requested, resulted});
    // Logged under "LB" with the request time used above, so a row of hour 9 is shown as processed
    // at 08:30, an hour before its result.
    logProcessed(s, kDelaCruz, QStringLiteral("LB"), QString::fromLatin1(l.examId), QString::fromLatin1(l.exam),
                 QString::fromLatin1(l.request), requested);
  }
}

// Loads x-ray, ultrasound and CT results into one table, told apart by the department code in each
// row. That code also goes to logProcessed, so each exam is logged under its own department.
void loadRadiology(sql::Save& s, const QDateTime& admitted) {
  struct Radio {
    const char *dept, *request, *examId, *exam;
    int day, hour;
    // The reader is stored as RadiologistID, and the text holds findings and impression together,
    // parted by a blank line.
    const char *reader, *text;
  };
  const Radio results[] = {
      {"XR", "X-8001", "XR001", "CHEST PA", 0, 10, "DR003",
       "Both lung fields are clear. The heart is not enlarged. Both hemidiaphragms and costophrenic sulci are intact.\n\n"
       "IMPRESSION: NORMAL CHEST."},
      {"XR", "X-8002", "XR005", "PLAIN ABDOMEN, UPRIGHT AND SUPINE", 1, 9, "DR003",
       "Non-obstructive bowel gas pattern. No free air under the hemidiaphragms.\n\nIMPRESSION: NEGATIVE FOR OBSTRUCTION."},
      {"US", "U-8101", "US002", "WHOLE ABDOMEN ULTRASOUND", 1, 14, "DR002",
       "The liver is normal in size with increased parenchymal echogenicity. The gallbladder, pancreas, spleen and kidneys are"
       " unremarkable.\n\nIMPRESSION: FATTY LIVER, GRADE I."},
      {"CT", "C-8201", "CT003", "CT SCAN, CRANIAL (PLAIN)", 2, 11, "DR003",
       "No intra-axial or extra-axial hemorrhage. The ventricles and sulci are normal for age.\n\nIMPRESSION: NORMAL PLAIN CRANIAL CT."},
  };
  for (const Radio& r : results) {
    // The hour is that of the exam itself. The chest film of hour 10 is requested at 09:00, logged
    // as processed at 09:30, examined at 10:00 and resulted at 14:00.
    const QDateTime examined(admitted.date().addDays(r.day), QTime(r.hour, 0));
    s.exec(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamCode, ExamName, RequestDate,"
                          " ExamDate, ResultDate, Interpretation, RadiologistID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {QString::fromLatin1(r.dept), QString::fromLatin1(r.request), QString::fromLatin1(kDelaCruz.hospNum),
            QString::fromLatin1(kDelaCruz.idNum), QString::fromLatin1(r.examId), QString::fromLatin1(r.exam), examined.addSecs(-3600),
            examined, examined.addSecs(4 * 3600), QString::fromLatin1(r.text), QString::fromLatin1(r.reader)});
    logProcessed(s, kDelaCruz, QString::fromLatin1(r.dept), QString::fromLatin1(r.examId), QString::fromLatin1(r.exam),
                 QString::fromLatin1(r.request), examined.addSecs(-3600));
  }
}

// Loads the heart station exams of both stays, then the measured values that belong to them. The
// measures are a separate table tied to the exams by request number only, so a renamed request
// must be changed in both lists.
void loadHeartStation(sql::Save& s, const QDateTime& admitted) {
  struct Heart {
    // Points at one of the two constants above, which last for the whole program; this is the one
    // loader whose rows choose their patient.
    const Stay* stay;
    const char *request, *examId, *exam, *form, *attn, *cardio;
    int day;
    const char *findings, *interpretation;
  };
  // kDelaCruz has one exam of each form, A to D, while kSantos repeats forms A and D, so the same
  // form can be seen with different findings.
  const Heart exams[] = {
      {&kDelaCruz, "H-3001", "HS001", "2D ECHOCARDIOGRAPHY", "A", "DR001", "DR002", 0,
       "Normal left ventricular dimensions with concentric remodeling. No regional wall motion abnormality.",
       "CONCENTRIC LEFT VENTRICULAR REMODELING WITH NORMAL SYSTOLIC FUNCTION (EF 62%)."},
      {&kDelaCruz, "H-3002", "HS002", "VENOUS DUPLEX SCAN (LOWER)", "B", "DR001", "DR002", 1,
       "The common femoral, superficial femoral and popliteal veins are compressible with phasic flow.",
       "NO DEEP VENOUS THROMBOSIS OF BOTH LOWER EXTREMITIES."},
      {&kDelaCruz, "H-3003", "HS003", "CEREBROVASCULAR DUPLEX SCAN", "C", "DR001", "DR002", 1,
       "Minimal intimal thickening of both common carotid arteries. Normal flow velocities.",
       "MINIMAL ATHEROSCLEROTIC CHANGES, NO HEMODYNAMICALLY SIGNIFICANT STENOSIS."},
      {&kDelaCruz, "H-3004", "HS004", "12-LEAD ECG", "D", "DR001", "DR002", 2, "Sinus rhythm, rate 88/min. Normal axis.",
       "NORMAL SINUS RHYTHM. NON-SPECIFIC ST-T WAVE CHANGES."},
      {&kSantos, "H-3101", "HS001", "2D ECHOCARDIOGRAPHY", "A", "DR002", "DR002", 1, "Dilated left atrium. Mild mitral regurgitation.",
       "LEFT ATRIAL ENLARGEMENT, MILD MITRAL REGURGITATION, PRESERVED EF (58%)."},
      {&kSantos, "H-3102", "HS004", "12-LEAD ECG", "D", "DR002", "DR002", 1, "Atrial fibrillation with controlled ventricular response.",
       "ATRIAL FIBRILLATION, RATE 76/MIN."},
  };
  for (const Heart& h : exams) {
    // Every exam is done at 14:00 of its day, with the result at 17:00. The day counts from the
    // admission date passed in, which is that of kDelaCruz, for the rows of kSantos too.
    const QDateTime done(admitted.date().addDays(h.day), QTime(14, 0));
    s.exec(QStringLiteral("INSERT INTO STATION..tbNurseHeartResult (RequestNum, HospNum, IdNum, ExamID, ExamName, Form, TransDate,"
                          " ResultDate, AttnDoctor, Cardiologist, Findings, Interpretation) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {QString::fromLatin1(h.request), QString::fromLatin1(h.stay->hospNum), QString::fromLatin1(h.stay->idNum),
            QString::fromLatin1(h.examId), QString::fromLatin1(h.exam), QString::fromLatin1(h.form), done, done.addSecs(3 * 3600),
            QString::fromLatin1(h.attn), QString::fromLatin1(h.cardio), QString::fromLatin1(h.findings),
            QString::fromLatin1(h.interpretation)});
    // The log request is an hour before the exam, 13:00, which makes the processing time 13:30.
    logProcessed(s, *h.stay, QStringLiteral("HS"), QString::fromLatin1(h.examId), QString::fromLatin1(h.exam),
                 QString::fromLatin1(h.request), done.addSecs(-3600));
  }
  struct Measure {
    const char *request, *measure, *value, *normal;
  };
  // Rows of one request must stand together, because the loop below numbers them by noticing when
  // the request changes. Values are text with their units, so "Compressible" fits beside "3.1 cm".
  // Some lie outside the normal range, such as the septum of 1.2 cm against 0.6 - 1.1.
  const Measure measures[] = {
      {"H-3001", "Aortic root", "3.1 cm", "2.0 - 3.7 cm"},
      {"H-3001", "Left atrium", "3.6 cm", "1.9 - 4.0 cm"},
      {"H-3001", "LV end-diastolic dimension", "4.8 cm", "3.5 - 5.6 cm"},
      {"H-3001", "Interventricular septum", "1.2 cm", "0.6 - 1.1 cm"},
      {"H-3001", "Ejection fraction", "62 %", "55 - 75 %"},
      {"H-3002", "Common femoral vein", "Compressible", ""},
      {"H-3002", "Popliteal vein", "Compressible", ""},
      {"H-3003", "Right ICA peak systolic velocity", "68 cm/s", "< 125 cm/s"},
      {"H-3003", "Left ICA peak systolic velocity", "72 cm/s", "< 125 cm/s"},
      {"H-3004", "Rate", "88 /min", "60 - 100"},
      {"H-3004", "PR interval", "0.16 s", "0.12 - 0.20 s"},
      {"H-3004", "QRS duration", "0.08 s", "< 0.12 s"},
      {"H-3004", "QT interval", "0.38 s", "< 0.44 s"},
      {"H-3101", "Left atrium", "4.6 cm", "1.9 - 4.0 cm"},
      {"H-3101", "Ejection fraction", "58 %", "55 - 75 %"},
      {"H-3102", "Rate", "76 /min", "60 - 100"},
      {"H-3102", "Rhythm", "Atrial fibrillation", "Sinus"},
  };
  int line = 0;
  QString last;
  for (const Measure& m : measures) {
    const QString request = QString::fromLatin1(m.request);
    line = request == last ? line + 1 : 1;
    last = request;
    s.exec(
        QStringLiteral("INSERT INTO STATION..tbNurseHeartMeasure (RequestNum, LineNo, Measure, Value, NormalValue) VALUES (?, ?, ?, ?, ?)"),
        {request, line, QString::fromLatin1(m.measure), QString::fromLatin1(m.value), QString::fromLatin1(m.normal)});
  }
}

// Loads rehabilitation, nuclear and pulmonary results into one shared table, all for kDelaCruz.
// The departments fill different columns of it: PT rows have a reference number, result,
// evaluation and endorsement, while NU and PA rows have only an interpretation. Unused columns
// receive empty strings, not NULL.
void loadOtherDepartments(sql::Save& s, const QDateTime& admitted) {
  struct Other {
    // The exam code goes only to the log line; the result row identifies the exam by its name.
    const char *dept, *ref, *request, *examId, *exam, *doctor;
    int day;
    const char *result, *evaluation, *endorsement, *interpretation;
  };
  const Other others[] = {
      {"PT", "PT-0101", "P-4001", "PT001", "CHEST PHYSIOTHERAPY", "DR004", 1,
       "Tolerated percussion and postural drainage. Productive cough.", "Decreased breath sounds, right base. Weak cough.",
       "Continue twice a day. Incentive spirometry every hour while awake.", ""},
      {"PT", "PT-0102", "P-4002", "PT002", "AMBULATION TRAINING", "DR004", 2, "Walked 30 metres with a walker, minimal assistance.",
       "Generalized weakness after bed rest.", "Ambulate three times a day with assistance.", ""},
      {"NU", "", "N-6001", "NU001", "THYROID SCAN", "DR003", 1, "", "", "",
       "DIFFUSELY ENLARGED THYROID WITH HOMOGENEOUS TRACER UPTAKE. NO COLD NODULE."},
      {"PA", "", "R-7001", "PA001", "SPIROMETRY", "DR004", 2, "", "", "",
       "MILD OBSTRUCTIVE VENTILATORY DEFECT WITH SIGNIFICANT BRONCHODILATOR RESPONSE."},
      {"PA", "", "R-7002", "PA002", "ARTERIAL BLOOD GAS", "DR004", 3, "", "", "", "COMPENSATED RESPIRATORY ACIDOSIS."},
  };
  for (const Other& o : others) {
    // Done at 10:00 and resulted at 12:00; the log line below has the request at 09:00 and
    // processing at 09:30.
    const QDateTime done(admitted.date().addDays(o.day), QTime(10, 0));
    s.exec(QStringLiteral("INSERT INTO STATION..tbNurseDeptResult (DeptCode, RefNum, RequestNum, HospNum, IdNum, ExamName, TransDate,"
                          " ResultDate, DoctorID, Result, InitialEvaluation, Endorsement, Interpretation)"
                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {QString::fromLatin1(o.dept), QString::fromLatin1(o.ref), QString::fromLatin1(o.request), QString::fromLatin1(kDelaCruz.hospNum),
            QString::fromLatin1(kDelaCruz.idNum), QString::fromLatin1(o.exam), done, done.addSecs(2 * 3600), QString::fromLatin1(o.doctor),
            QString::fromLatin1(o.result), QString::fromLatin1(o.evaluation), QString::fromLatin1(o.endorsement),
            QString::fromLatin1(o.interpretation)});
    logProcessed(s, kDelaCruz, QString::fromLatin1(o.dept), QString::fromLatin1(o.examId), QString::fromLatin1(o.exam),
                 QString::fromLatin1(o.request), done.addSecs(-3600));
  }
}

}  // namespace

// Entry point for these rows: finds the day the stay began and runs the four loaders with it. They
// use only the date part, so the hour of admission has no effect on the times of the results.
void loadResultReviewDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  // Reads the stored admission date so that day 0 of the results matches the stay as it was
  // loaded; the admission should therefore be in place before this runs.
  const auto admitted =
      s.first(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"), {QString::fromLatin1(kDelaCruz.idNum)});
  // If no such admission is found, the stay is taken to have begun three days before loading,
  // which puts the rows of day 3 on the current date.
  const QDateTime start = admitted ? admitted->dateTime(QStringLiteral("AdmDate")) : now.addDays(-3);
  loadRadiology(s, start);
  loadLaboratory(s, start);
  loadHeartStation(s, start);
  loadOtherDepartments(s, start);
}

}  // namespace server
