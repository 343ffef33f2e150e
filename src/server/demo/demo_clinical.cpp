// Demo rows of the nurse's clinical screen, on stays the other demos hold:
// admission 2600001 (DELA CRUZ) with its impression, blood type, second and
// third attending doctors, a soft diet and bill lines to print a statement
// of; visit 2600102B (GARCIA) on a liquid diet. Discharge instructions must
// be complete before an order goes: the two visits have theirs, admission
// 2600004 (whose order was only saved on the ward) lacks the medications.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include "platform/vb/money.h"

#include <QDateTime>

namespace server {

void loadClinicalDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  insertRows(s, QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) VALUES (?, ?)"),
             {{"REG", "REGULAR DIET"},
              {"SOFT", "SOFT DIET"},
              {"CLQ", "CLEAR LIQUIDS"},
              {"NPO", "NOTHING BY MOUTH"},
              {"DM18", "DIABETIC DIET 1800 KCAL"}});
  insertRows(s, QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, Askcashbasis, OkeyPH, okeycs, DietID) VALUES (?, 0, 1, 1, ?)"),
             {{"2600001", "SOFT"}, {"2600102B", "CLQ"}});
  s.exec(
      QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET AdmittingImpression = ?, HowAdmitted = ?, BloodType = ? WHERE IdNum = ?"),
      {QStringLiteral("UPPER GI BLEEDING, R/O PEPTIC ULCER"), QStringLiteral("EMERGENCY ROOM"), QStringLiteral("O+"),
       QStringLiteral("2600001")});
  s.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDr2 = 'DR002', AttendingDr3 = 'DR004' WHERE IdNum = '2600001'"));

  s.exec(QStringLiteral("INSERT INTO STATION..tbnursing_settings (RequireDcrInstructionsBeforeClearance) VALUES (1)"));
  insertRows(s, QStringLiteral("INSERT INTO STATION..tbNurseDischargeInstructions (IDNum, Instructions, Medications) VALUES (?, ?, ?)"),
             {{"2600101B", "SOFT DIET FOR 3 DAYS. RETURN IF WITH BLACK STOOLS.", "OMEPRAZOLE 40MG ONCE A DAY BEFORE BREAKFAST"},
              {"2600102B", "NO SOLID FOOD UNTIL TOMORROW. FOLLOW-UP AT THE CLINIC IN 1 WEEK.", "SUCRALFATE 1G FOUR TIMES A DAY"},
              {"2600004", "BED REST, LOW-SALT DIET.", ""}});

  // Admission 2600001's bill: what the sections posted since the admission.
  struct Line {
    int hoursAgo;
    const char *ref, *revenue, *item;
    int quantity;
    const char* amount;
  };
  const Line lines[] = {{60, "C0990Y", "EY", "EY001", 1, "6500"},    {60, "C0990Y", "PH", "PH0001", 1, "350"},
                        {60, "C0990Y", "CS", "CS0001", 2, "190.50"}, {59, "C0990Y", "MD", "DR001", 1, "3000"},
                        {30, "PH2210", "PH", "PH0002", 2, "960"},    {12, "MD0051", "MD", "DR002", 1, "1500"}};
  for (const Line& l : lines)
    s.exec(QStringLiteral("INSERT INTO BILLING..tbBillDetail (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID,"
                          " Quantity, RoomID) VALUES ('I', '2600001', ?, ?, ?, ?, ?, '1001', ?, '301')"),
           {now.addSecs(-3600 * l.hoursAgo), QString::fromLatin1(l.ref), QString::fromLatin1(l.item),
            QVariant::fromValue(vb::Money::parse(QString::fromLatin1(l.amount)).value_or(vb::Money())), QString::fromLatin1(l.revenue),
            l.quantity});
}

}  // namespace server
