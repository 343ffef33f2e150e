// Demo rows of the clinical screen's department pick lists: a few exams of
// each department with all eight rates (one CT code of five characters),
// MRI, the centre for women, neurology and the operating room on the others
// list, admission 2600002 marked special (rate "F"), and for admission
// 2600001 pulmonary already cleared, audiometry under cash basis and
// neurology under the billing office's cash basis.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include "platform/vb/money.h"

#include <QDateTime>

namespace server {

void loadPickListsDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  struct Exam {
    const char* table;
    const char* code;
    const char* name;
    int rateA;
  };
  const Exam exams[] = {
      {"CT", "CT02", "CT SCAN BRAIN PLAIN", 4500},
      {"CT", "CT03", "CT SCAN CHEST WITH CONTRAST", 8500},
      {"CT", "CT104", "CT ANGIOGRAPHY, CORONARY", 18000},
      {"PT", "PT02", "ULTRASOUND THERAPY", 350},
      {"PT", "PT03", "HOT MOIST PACK", 250},
      {"PT", "PT04", "GAIT TRAINING", 400},
      {"RTS", "RT02", "SPIROMETRY, PRE AND POST", 1200},
      {"RTS", "RT03", "NEBULIZATION", 300},
      {"Audio", "AU02", "PURE TONE AUDIOMETRY", 900},
      {"Audio", "AU03", "TYMPANOMETRY", 700},
      {"HS", "HS02", "ECG 12 LEADS", 350},
      {"HS", "HS03", "2D ECHOCARDIOGRAPHY", 3500},
      {"HS", "HS04", "TREADMILL STRESS TEST", 2800},
  };
  for (const Exam& e : exams) {
    // Each class a tenth dearer than the one before; the special rate F
    // below the ward's.
    QVariantList values{QLatin1String(e.code), QLatin1String(e.name)};
    for (int k = 0; k < 8; ++k) values << QVariant::fromValue(vb::Money::fromInt(k == 5 ? e.rateA * 9 / 10 : e.rateA + e.rateA * k / 10));
    s.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCo%1Exam (%1ExamID, %1Exam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH,"
                          " Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')")
               .arg(QLatin1String(e.table)),
           values);
  }
  insertRows(s, QStringLiteral("INSERT INTO STATION..tbNurseOtherExams (RevenueID, ItemName) VALUES (?, ?)"),
             {{"MR", "MAGNETIC RESONANCE IMAGING"}, {"WC", "CENTRE FOR WOMEN"}, {"NE", "NEUROLOGY"}, {"OR", "OPERATING ROOM"}});
  // What those lines order in the request grid: the sections' own items.
  insertRows(s,
             QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, RateA, RateB,"
                            " RateC, RateD, RateE, RateF, RateG, RateH, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')"),
             {{"MR001", "MR", "MRI BRAIN PLAIN", "9500", "10000", "11000", "12000", "13000", "9000", "9500", "10000"},
              {"MR002", "MR", "MRI LUMBOSACRAL SPINE", "12000", "12500", "13500", "14500", "15500", "11500", "12000", "12500"},
              {"WC001", "WC", "MAMMOGRAPHY", "2500", "2700", "3000", "3300", "3600", "2400", "2500", "2700"},
              {"NE001", "NE", "ELECTROENCEPHALOGRAM", "3000", "3200", "3500", "3800", "4100", "2800", "3000", "3200"}});
  insertRows(s, QStringLiteral("INSERT INTO STATION..tbNursePatientType (IdNum, PatientClass, isSpecial) VALUES (?, ?, ?)"),
             {{"2600002", "I", 1}, {"2600001", "I", 0}});
  s.exec(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IdNum, DepartmentID, ClearDate, ClearRemarks, ClearedBy)"
                        " VALUES ('2600001', 'PA', ?, 'NO PENDING EXAMS', '1001')"),
         {now.addSecs(-120 * 60)});
  s.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyAU = 0 WHERE IdNum = '2600001'"));
  s.exec(QStringLiteral("INSERT INTO STATION..tbNurseDeptCashBasis (IdNum, RevenueID, CashBasis) VALUES ('2600001', 'NE', 1)"));
}

}  // namespace server
