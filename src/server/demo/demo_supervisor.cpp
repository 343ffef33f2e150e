// The supervisor's demo rows: the cancer institute's five sections with a few
// priced items each, and paid receipts waiting to be charged by a walk-in, a
// regular out-patient and a confined patient.
#include "server/buildfileitems.h"
#include "server/demodata.h"
#include "platform/sql/save.h"

#include <QDateTime>

namespace server {

void loadSupervisorDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  insertRows(
      s,
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus, WithItems, SearchInventory)"
                     " VALUES (?, ?, 'N', 'A', 'N', 0)"),
      {{"RL", "LINAC"}, {"BT", "BRACHYTHERAPY"}, {"SB", "BRACHY SUPPLIES"}, {"TC", "CHEMOTHERAPY"}, {"3D", "CONFORMAL RADIOGRAPHY"}});
  struct Item {
    const char* section;
    int number;
    const char *name, *a, *b, *c, *d, *e, *fix, *status;
  };
  const Item items[] = {
      {"RL", 1, "LINAC TREATMENT PER FRACTION", "4500", "4800", "5200", "5600", "6000", "Y", "A"},
      {"RL", 2, "LINAC SIMULATION", "7500", "8000", "8500", "9000", "9500", "Y", "A"},
      {"RL", 3, "TREATMENT PLANNING (2D)", "6000", "6300", "6800", "7200", "7600", "N", "A"},
      {"RL", 4, "ELECTRON BEAM PER FRACTION", "5200", "5500", "5900", "6300", "6700", "N", "I"},
      {"BT", 1, "HDR BRACHYTHERAPY, INTRACAVITARY", "18000", "19000", "20500", "22000", "23500", "Y", "A"},
      {"BT", 2, "HDR BRACHYTHERAPY, INTERSTITIAL", "25000", "26500", "28000", "30000", "32000", "Y", "A"},
      {"BT", 3, "BRACHYTHERAPY PLANNING", "5500", "5800", "6200", "6600", "7000", "N", "A"},
      {"SB", 1, "APPLICATOR SET, TANDEM AND OVOID", "3500", "3500", "3800", "4000", "4200", "Y", "A"},
      {"SB", 2, "INTERSTITIAL NEEDLE", "850", "850", "900", "950", "1000", "Y", "A"},
      {"SB", 3, "VAGINAL CYLINDER, DISPOSABLE", "1200.50", "1250", "1300", "1350", "1400", "N", "A"},
      {"TC", 1, "CHEMOTHERAPY ADMINISTRATION, IV PUSH", "1500", "1650", "1800", "2000", "2200", "N", "A"},
      {"TC", 2, "CHEMOTHERAPY ADMINISTRATION, INFUSION", "2500", "2700", "2900", "3100", "3300", "N", "A"},
      {"TC", 3, "CHEMOPORT FLUSHING", "800", "850", "900", "950", "1000", "Y", "A"},
      {"3D", 1, "3D CONFORMAL PLANNING", "15000", "16000", "17000", "18000", "19000", "Y", "A"},
      {"3D", 2, "3D CONFORMAL TREATMENT PER FRACTION", "6500", "6900", "7300", "7700", "8100", "Y", "A"},
  };
  const QString insert = QStringLiteral(
      "INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, ItemNumber, OtherRevenue, RateA, RateB, RateC, RateD,"
      " RateE, RateF, RateG, RateH, Fixrate, Status, Common) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y')");
  for (const Item& i : items) {
    const QString section = QString::fromLatin1(i.section);
    s.exec(insert, {itemCode(section, i.number), section, i.number, QString::fromLatin1(i.name), i.a, i.b, i.c, i.d, i.e, i.a, i.a, i.a,
                    i.fix, i.status});
  }

  // Paid at the cashier, not yet charged: a walk-in's exam, and a confined
  // patient's exam with its drug (the regular out-patient's is the request
  // demo's receipt OR-55010), dated by the demo's one time as every other
  // demo row is, so they stand in order beside them.
  insertRows(
      s,
      QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, RequestNum, Code, Amount, UserID,"
                     " RefNum, RevenueId, SectionID, RequestDoctorID, Quantity, RequestDoctor, RecordStatus, ORNumber, PaidDate)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, '1001', ?, ?, 'EY', ?, 1, ?, '1', ?, ?)"),
      {{"T121", "T121", "LIM, ANTONIO SY", now.addSecs(-3600), "EY9020", "EY001", "6500", "EY120", "EY", "DR002", "DR. JOSEFINA RIZAL",
        "OR-55040", now.addSecs(-3000)},
       {"000106", "2600004", "DELA CRUZ, MARIA REYES", now.addSecs(-2400), "EY9030", "EY002", "11500", "EY130", "EY", "DR003",
        "DR. ANDRES BONIFACIO", "OR-55050", now.addSecs(-1800)},
       {"000106", "2600004", "DELA CRUZ, MARIA REYES", now.addSecs(-2400), "EY9031", "PH0002", "960", "EY130", "PH", "DR003",
        "DR. ANDRES BONIFACIO", "OR-55050", now.addSecs(-1800)}});
}

}  // namespace server
