// The client editions of result entry on the demo hospital: the setting
// ENDO_DEMO_CLIENT ("JORAL", "VBNX", "KOVA" or "ZULB") gives the demo hospital that
// client code when its database is first created, and the form letters "A",
// "B" and "C" to the exams of the edition's three forms. Three requests of
// TAN, LOURDES open those forms without a saved result; a fourth ("A") has a
// saved draft, a fifth ("B") a verified result, so the states show at once.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include <QDateTime>

namespace server {

QString demoClientCode() {
  const QString s = qEnvironmentVariable("ENDO_DEMO_CLIENT").trimmed().toUpper();
  // ZULB keeps the generic result forms; its request details ask for the
  // stay's transplant and dialysis state.
  for (const char* code : {"JORAL", "VBNX", "KOVA", "ZULB"})
    if (s == QLatin1String(code)) return s;
  return QString();
}

namespace {

// The exams of letters "A", "B" and "C" at each client hospital; the generic
// letters stay without a client code.
struct ClientExams {
  const char* client;
  const char* exams[3];
};
constexpr ClientExams kClientExams[] = {{"", {"EY001", "EY005", "EY008"}},
                                        {"JORAL", {"EY002", "EY004", "EY003"}},
                                        {"VBNX", {"EY002", "EY010", "EY011"}},
                                        {"KOVA", {"EY001", "EY002", "EY003"}}};

}  // namespace

void loadEditionsDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  const QString client = demoClientCode();
  s.exec(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, RateA, RateB, RateC,"
                     " RateD, RateE, RateF, RateG, RateH, Fixrate, Outpatient, Common, Status)"
                     " VALUES ('EY011', 'EY', 'PERCUTANEOUS ENDOSCOPIC GASTROSTOMY', 15000, 16000, 17000, 18000, 19000, 15000,"
                     " 14000, 16000, 'Y', 'Y', 'Y', 'A')"));
  const char* const* exams = kClientExams[0].exams;
  for (const ClientExams& k : kClientExams)
    if (client == QLatin1String(k.client)) exams = k.exams;
  if (!client.isEmpty()) {
    s.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?"), {client});
    // A client hospital opens only its own three forms.
    s.exec(
        QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET FormType = NULL WHERE OtherSectionID = 'EY' AND FormType IN"
                       " ('A', 'B', 'C')"));
    for (int i = 0; i < 3; ++i)
      s.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET FormType = ? WHERE OtherSectionID = 'EY' AND OtherRevenueID = ?"),
             {QString(QLatin1Char('A' + i)), QString::fromLatin1(exams[i])});
  }

  const QDate today = now.date();
  struct Request {
    const char* num;
    const char* item;
    const char* ref;
    int daysAgo;  // the verified result was examined yesterday, so its request is of yesterday too
  };
  for (const Request& r :
       {Request{"4911", exams[0], "C0911Y", 0}, Request{"4912", exams[1], "C0912Y", 0}, Request{"4913", exams[2], "C0913Y", 0},
        Request{"4914", exams[0], "C0914Y", 0}, Request{"4915", exams[1], "C0915Y", 1}})
    s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity,"
                          " DoctorID, PatientType, RefNum, UserID, DoctorLineFlag, Department, RequestDate, CashBasis, RequestStatus)"
                          " VALUES (?, 'EY', '000202', '2600202', ?, 6500, 1, 'DR002', 'I', ?, '1001', '0', 'EY', ?, 0, ?)"),
           {QString::fromLatin1(r.num), QString::fromLatin1(r.item), QString::fromLatin1(r.ref),
            QDateTime(today.addDays(-r.daysAgo), QTime(9, 0)),
            QString::fromLatin1(r.num) >= QLatin1String("4914") ? QStringLiteral("W") : QString()});

  const QDateTime started(today, QTime(9, 30));
  const QString insert = QStringLiteral(
      "INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, Examdate, Examdate_Ended, SaveDate, UserID, VerifyDate, Verifier,"
      " EndoscopistID, Endoscopist, AnesthesiologistID, Anesthesiologist, NurseID1, Nurse1, Medications, History, instrument,"
      " Anesthesia, Biopsy, rectal, sedation, Result1, Result2, result3, Remarks)"
      " VALUES (?, ?, ?, ?, '1001', ?, ?, 'DR001', 'DR. BENIGNO CRUZ AQUINO', 'DR003', 'DR. ANDRES DE CASTRO BONIFACIO', '2001',"
      " 'MENDOZA, LIZA GARCIA', 'MIDAZOLAM 3 MG IV', 'EPIGASTRIC PAIN, 2 WEEKS', 'OLYMPUS GIF-H190', 'CONSCIOUS SEDATION', 'Y', 'N', 'Y', "
      "?,"
      " ?, ?, ?)");
  const QVariant null;
  s.exec(insert, {"4914", started, started.addSecs(1800), started.addSecs(3600), null, null, "RULE OUT COLONIC POLYP", "NORMAL COLONOSCOPY",
                  "NORMAL ANAL TONE.", "REPEAT COLONOSCOPY IN 10 YEARS."});
  s.exec(insert, {"4915", started.addDays(-1), started.addDays(-1).addSecs(2400), started.addDays(-1).addSecs(3600),
                  started.addDays(-1).addSecs(4000), "9001", "OBSTRUCTIVE JAUNDICE", "CHOLEDOCHOLITHIASIS, STONE EXTRACTED",
                  "NORMAL ESOPHAGUS.", "REPEAT LIVER FUNCTION TESTS IN 2 WEEKS."});
}

}  // namespace server
