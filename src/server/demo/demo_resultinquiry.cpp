// Demo rows of the result inquiry: in each of x-ray, CT scan, ultrasound and
// laboratory, results of an admission (2600004, DELA CRUZ MARIA, 000106), an
// out-patient visit (2600101B, REYES MARIA, 000102) and a walk-in (LIM
// ANTONIO, T121), each under a request, a charge slip and an official
// receipt, so every search finds someone of every kind.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include <QDateTime>

namespace server {

namespace {

// Crosses a short list of stays with two local tables of exams and inserts one result row for each
// pair, nine in RADIOLOGY and nine in LABORATORY. The stay supplies the patient's numbers and the
// letter that ends the charge slip, and the exam supplies the wording. Running counters produce
// both the document numbers and the times, so adding a stay or an exam shifts the numbers of the
// rows after it.
struct InquiryStay {
  const char* idNum;
  const char* hospNum;
  const char* slipSuffix;
};
// The walk-in has no separate hospital number here, so T121 stands in both columns.
const InquiryStay kInquiryStays[] = {{"2600004", "000106", "A"}, {"2600101B", "000102", "B"}, {"T121", "T121", "C"}};

}  // namespace

void loadResultInquiryDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  // Base time of all results, 09:00 two days before loading; the loops below add whole hours to
  // it.
  const QDateTime day(now.date().addDays(-2), QTime(9, 0));
  struct Radio {
    const char *dept, *examId, *exam, *reader, *text;
  };
  const Radio radio[] = {
      {"XR", "XR001", "CHEST PA", "DR003", "Both lung fields are clear. The heart is not enlarged.\n\nIMPRESSION: NORMAL CHEST."},
      {"CT", "CT003", "CT SCAN, CRANIAL (PLAIN)", "DR003",
       "No hemorrhage, mass or midline shift. The ventricles are normal for age.\n\nIMPRESSION: NORMAL PLAIN CRANIAL CT."},
      {"US", "US002", "WHOLE ABDOMEN ULTRASOUND", "DR002",
       "The liver, gallbladder, pancreas, spleen and kidneys are unremarkable.\n\nIMPRESSION: NORMAL WHOLE ABDOMEN ULTRASOUND."},
  };
  // Counts across both loops and is not reset per stay, so each radiology row gets its own number,
  // 1 to 9.
  int n = 0;
  for (const InquiryStay& stay : kInquiryStays) {
    for (const Radio& r : radio) {
      ++n;
      // Row 1 is examined at 10:00 and row 9 at 18:00. The request is one hour earlier and the
      // result three hours later, so the last result is at 21:00 the same day.
      const QDateTime examined = day.addSecs(3600 * n);
      // The counter is padded to two digits. The CT scan of the second stay is n = 5, which gives
      // request "CT-8405", slip "C8405B" and receipt "OR-8405".
      s.exec(
          QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamCode, ExamName, RefNum,"
                         " ORNumber, RequestDate, ExamDate, ResultDate, Interpretation, RadiologistID)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {QString::fromLatin1(r.dept), QStringLiteral("%1-84%2").arg(QString::fromLatin1(r.dept)).arg(n, 2, 10, QLatin1Char('0')),
           QString::fromLatin1(stay.hospNum), QString::fromLatin1(stay.idNum), QString::fromLatin1(r.examId), QString::fromLatin1(r.exam),
           QStringLiteral("C84%1%2").arg(n, 2, 10, QLatin1Char('0')).arg(QString::fromLatin1(stay.slipSuffix)),
           QStringLiteral("OR-84%1").arg(n, 2, 10, QLatin1Char('0')), examined.addSecs(-3600), examined, examined.addSecs(3 * 3600),
           QString::fromLatin1(r.text), QString::fromLatin1(r.reader)});
    }
  }
  struct Lab {
    const char *section, *examId, *exam, *normal, *unit, *result;
  };
  const Lab labs[] = {
      {"HEMATOLOGY", "LB001", "HEMOGLOBIN", "120 - 160", "g/L", "131"},
      {"HEMATOLOGY", "LB002", "WBC COUNT", "5.0 - 10.0", "x10^9/L", "7.2"},
      {"BLOOD CHEMISTRY", "LB010", "FASTING BLOOD SUGAR", "70 - 110", "mg/dL", "94"},
  };
  int k = 0;
  for (const InquiryStay& stay : kInquiryStays) {
    ++k;
    // Built once per stay, so its three laboratory results share one slip, "C8502B" for the second
    // stay, and likewise one receipt.
    const QString slip = QStringLiteral("C85%1%2").arg(k, 2, 10, QLatin1Char('0')).arg(QString::fromLatin1(stay.slipSuffix));
    int line = 0;
    for (const Lab& l : labs) {
      ++line;
      // Four hours per stay leave room for four exams before the times of two stays meet. The
      // first result is at 14:00; the last, 3 * 4 + 3 = 15 hours after 09:00, falls at midnight,
      // on the next date.
      const QDateTime resulted = day.addSecs(3600 * (k * 4 + line));
      // The request number joins both counters unpadded, so exam 3 of stay 2 is "L-8523"; this
      // stays unambiguous while both are single digits. The result is bound before the unit,
      // unlike the field order in Lab.
      s.exec(QStringLiteral("INSERT INTO LABORATORY..tbLabResult (RequestNum, ChargeSlip, ORNum, HospNum, IdNum, SectionName, LabExamID,"
                            " LabExam, NormalValue, Result, Unit, RequestDate, ResultDate, SignedBy, SignerTitle)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'REYES, LIZA RMT', 'Medical Technologist')"),
             {QStringLiteral("L-85%1%2").arg(k).arg(line), slip, QStringLiteral("OR-85%1").arg(k, 2, 10, QLatin1Char('0')),
              QString::fromLatin1(stay.hospNum), QString::fromLatin1(stay.idNum), QString::fromLatin1(l.section),
              QString::fromLatin1(l.examId), QString::fromLatin1(l.exam), QString::fromLatin1(l.normal), QString::fromLatin1(l.result),
              QString::fromLatin1(l.unit), resulted.addSecs(-5400), resulted});
    }
  }
}

}  // namespace server
