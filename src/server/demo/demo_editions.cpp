// The client editions of result entry on the demo hospital: the setting
// ENDO_DEMO_CLIENT ("JORAL", "VBNX" or "KOVA") gives the demo hospital that
// client code when its database is first created, and three requests of
// TAN, LOURDES (form letters "A", "B" and "C") open the edition's three
// forms without a saved result. A fourth ("A") has a saved draft, a fifth
// ("B") a verified result, so the states show at once.
#include "server/demodata.h"

#include <QDateTime>

namespace server {

QString demoClientCode() {
  const QString s = qEnvironmentVariable("ENDO_DEMO_CLIENT").trimmed().toUpper();
  for (const char* code : {"JORAL", "VBNX", "KOVA"})
    if (s == QLatin1String(code)) return s;
  return QString();
}

void loadEditionsDemo(sql::Connection& c) {
  const QString client = demoClientCode();
  if (!client.isEmpty()) c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?"), {client});

  const QDateTime now = c.serverNow();
  const QDate today = now.date();
  struct Request {
    const char* num;
    const char* item;
    const char* ref;
  };
  for (const Request& r : {Request{"4911", "EY001", "C0911Y"}, Request{"4912", "EY005", "C0912Y"}, Request{"4913", "EY008", "C0913Y"},
                           Request{"4914", "EY001", "C0914Y"}, Request{"4915", "EY005", "C0915Y"}})
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity,"
                             " DoctorID, PatientType, RefNum, UserID, DoctorLineFlag, Department, RequestDate, CashBasis, RequestStatus)"
                             " VALUES (?, 'EY', '000202', '2600202', ?, 6500, 1, 'DR002', 'I', ?, '1001', '0', 'EY', ?, 0, ?)"),
              {QString::fromLatin1(r.num), QString::fromLatin1(r.item), QString::fromLatin1(r.ref), QDateTime(today, QTime(9, 0)),
               QString::fromLatin1(r.num) >= QLatin1String("4914") ? QStringLiteral("W") : QString()});

  const QDateTime started(today, QTime(9, 30));
  const QString insert = QStringLiteral(
      "INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, Examdate, Examdate_Ended, SaveDate, UserID, VerifyDate, Verifier,"
      " EndoscopistID, Endoscopist, AnesthesiologistID, Anesthesiologist, NurseID1, Nurse1, Medications, History, instrument,"
      " Anesthesia, Biopsy, rectal, sedation, Result1, Result2, result3, Remarks)"
      " VALUES (?, ?, ?, ?, '1001', ?, ?, 'DR001', 'DR. BENIGNO CRUZ AQUINO', 'DR003', 'DR. ANDRES DE CASTRO BONIFACIO', '2001',"
      " 'MENDOZA, LIZA GARCIA', 'MIDAZOLAM 3 MG IV', 'EPIGASTRIC PAIN, 2 WEEKS', 'OLYMPUS GIF-H190', 'CONSCIOUS SEDATION', 'Y', 'N', 'Y', ?,"
      " ?, ?, ?)");
  const QVariant null;
  c.execute(insert, {"4914", started, started.addSecs(1800), started.addSecs(3600), null, null, "RULE OUT COLONIC POLYP",
                     "NORMAL COLONOSCOPY", "NORMAL ANAL TONE.", "REPEAT COLONOSCOPY IN 10 YEARS."});
  c.execute(insert, {"4915", started.addDays(-1), started.addDays(-1).addSecs(2400), started.addDays(-1).addSecs(3600),
                     started.addDays(-1).addSecs(4000), "9001", "OBSTRUCTIVE JAUNDICE", "CHOLEDOCHOLITHIASIS, STONE EXTRACTED",
                     "NORMAL ESOPHAGUS.", "REPEAT LIVER FUNCTION TESTS IN 2 WEEKS."});
}

}  // namespace server
