// Demo rows for request entry: what a newcomer needs to enter, price and post
// a request at once. Revenue codes of every kind (the department's own, the
// doctors' fees, pharmacy and central supply with stock, sections without
// stock), drugs and supplies with prices and stock, rooms of every rate class,
// stays of every kind of account, packages, pending ward requests, markups and
// a paid cash assessment waiting to be charged. Patients, doctors and exams
// are those of the look-up demo.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include <QDateTime>

namespace server {

void loadRequestsDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  const QVariant null;

  // Revenue codes: the laboratory and the endoscopy ancillary section are
  // entered as lines without stock; pharmacy and central supply keep stock.
  // The ancillary section's lines are its items, picked from its list.
  insertRows(s, QStringLiteral("UPDATE BUILD_FILE..tbCoRevenueCode SET EndoActive = ? WHERE RevenueID = ?"), {{"Y", "LB"}});
  s.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus, LocationID,"
                        " StockcardRevenueid, WithItems, SearchInventory, InvCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {"E3", "ENDOSCOPY ANCILLARY", "Y", "A", null, null, "Y", 0, null});
  insertRows(
      s,
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, RateA, RateB, RateC,"
                     " RateD, RateE, RateF, RateG, RateH, HMORateA, Fixrate, Outpatient, Common, Status)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {{"E3001", "E3", "CAPSULE ENDOSCOPY", "18000", "18500", "19500", "20500", "21500", "18000", "17500", "18500", "19000", "Y", "Y", "Y",
        "A"},
       {"E3002", "E3", "ESOPHAGEAL MANOMETRY", "4500", "4800", "5200", "5600", "6000", "4500", "4200", "4800", "4900", "Y", "Y", "Y", "A"},
       {"E3003", "E3", "ENDOSCOPE DISINFECTION", "750", "800", "850", "900", "950", "750", "700", "800", "780", "Y", "Y", "Y", "A"}});

  // Exams: HMO and ICU rates, and the doctors' fees of the department.
  insertRows(s,
             QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET HMORateB = ?, HMORateC = ?, HMOICURATE = ?"
                            " WHERE OtherSectionID = 'EY' AND OtherRevenueID = ?"),
             {{"7400", "7600", "8800", "EY001"}, {"10100", "10300", "12000", "EY002"}, {"5700", "5900", "6800", "EY003"}});

  // Rooms of every rate class; out-patients are priced by the room "OPD".
  insertRows(s, QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, Description) VALUES (?, ?, ?)"),
             {{"101", "A", "WARD 101"},
              {"501", "E", "ICU 501"},
              {"502", "F", "ISOLATION 502"},
              {"601", "G", "PRESIDENTIAL SUITE 601"},
              {"OPD", "A", "OUT-PATIENT DEPARTMENT"}});

  // An HMO whose account "VA" carries its company markup on HMO prices.
  s.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company, MarkupIn, MarkupOut, InterNational, HMO)"
                        " VALUES (?, ?, ?, ?, ?, ?)"),
         {"VA", "VETERANS ASSISTANCE HEALTH PLAN", "10", "10", "N", "Y"});
  const QDateTime admitted = now.addDays(-2);
  insertRows(s,
             QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, RoomID,"
                            " AttendingDr, AdmittingDr, Age, CashBasis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {{"2600008", "000105", "VA", admitted, null, null, "501", "DR001", "DR001", 35, 0},
              {"2600009", "000107", "CORP01", admitted.addDays(1), null, null, "601", "DR002", "DR002", 59, 0},
              {"2600010", "000109", "CASH", admitted, null, null, "101", "DR003", "DR003", 45, 0}});
  insertRows(s,
             QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, DoctorID)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {{"2600106B", "000104", "VA", now.addSecs(-2400), null, null, "DR004"}});
  insertRows(s, QStringLiteral("INSERT INTO STATION..tbPHICPatient (IdNum, PHICNum) VALUES (?, ?)"), {{"2600008", "19-000555123-4"}});

  // Drugs and supplies: prices for in- and out-patients, generic names, stock
  // at the locations (one item with none left). Numeric codes are taken at
  // once; any other text opens the list.
  insertRows(s,
             QStringLiteral("UPDATE INVENTORY..tbInvMaster SET GenericName = ?, SellingPriceIn = ?, SellingPriceOut = ?, Status = 'A'"
                            " WHERE ItemID = ?"),
             {{"LIDOCAINE", "1250.50", "1100", "PH0001"},
              {"MIDAZOLAM", "480", "450", "PH0002"},
              {"BITE BLOCK", "95.25", "90", "CS0001"},
              {"BIOPSY FORCEPS", "1850", "1800", "CS0002"}});
  insertRows(s,
             QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName, GenericName, SellingPriceIn, SellingPriceOut, Status)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {{"200101", "DIPRIVAN 1% 20ML VIAL", "PROPOFOL", "980", "940", "A"},
              {"200102", "BUSCOPAN 20MG/ML AMPULE", "HYOSCINE BUTYLBROMIDE", "165.75", "150", "A"},
              {"300101", "SUCTION CATHETER FR 14", "SUCTION CATHETER", "45", "42", "A"},
              {"300199", "OLD GAUZE PAD", "GAUZE", "5", "5", "I"}});
  insertRows(s, QStringLiteral("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES (?, ?, ?)"),
             {{"200101", "PH01", 30}, {"200102", "PH01", 25}, {"300101", "CS01", 200}, {"300199", "CS01", 10}});
  insertRows(s, QStringLiteral("INSERT INTO STATION..tbPNFList (DrugCode) VALUES (?)"), {{"PH0002"}, {"200101"}});

  // Packages of the department's request screens (module 16); one item of
  // the first is offered crossed out.
  insertRows(s,
             QStringLiteral("INSERT INTO STATION..tbPackage (PackageCode, Description, Gross, ModuleID, Status) VALUES (?, ?, ?, 16, 'A')"),
             {{"PK001", "EGD PACKAGE", "7940.00"}, {"PK002", "COLONOSCOPY PACKAGE", "10555.25"}});
  insertRows(
      s,
      QStringLiteral("INSERT INTO STATION..tbPackageItems (PackageCode, ItemID, RevenueID, Description, Quantity, Amount, LocationID,"
                     " Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
      {{"PK001", "EY001", "EY", "ESOPHAGOGASTRODUODENOSCOPY", 1, "6500", "", "1"},
       {"PK001", "PH0001", "PH", "LIDOCAINE 10% SPRAY 50ML", 1, "1250.50", "PH01", "1"},
       {"PK001", "CS0001", "CS", "BITE BLOCK, DISPOSABLE", 2, "190.50", "CS01", "2"},
       {"PK002", "EY002", "EY", "COLONOSCOPY", 1, "9000", "", "1"},
       {"PK002", "PH0002", "PH", "MIDAZOLAM 5MG/ML AMPULE", 2, "960", "PH01", "1"},
       {"PK002", "CS0001", "CS", "BITE BLOCK, DISPOSABLE", 1, "95.25", "CS01", "1"},
       {"PK002", "200102", "PH", "BUSCOPAN 20MG/ML AMPULE", 3, "500", "PH01", "1"}});

  // Pending ward requests: an admission's colonoscopy with its sedative (the
  // log-book line of the exam is the main window's demo), and an out-patient's
  // STAT request.
  const QString comm = QStringLiteral(
      "INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID, Description,"
      " ItemType, Price, Quantity, Amount, RequestNum, RequestBy, RequestDate, Remarks, DoctorID, RecordStatus, Highlight)"
      " VALUES (?, ?, ?, 'EY', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?)");
  insertRows(s, comm,
             {{"2600001", "000101", "I", "EY", "EY002", "COLONOSCOPY", "ROUTINE", "10500", 1, "10500", "N-7001", "NURSE", now.addSecs(-900),
               "NPO SINCE MIDNIGHT; BOWEL PREP DONE", "DR001", ""},
              {"2600001", "000101", "I", "PH", "PH0002", "MIDAZOLAM 5MG/ML AMPULE", "ROUTINE", "480", 2, "960", "N-7001", "NURSE",
               now.addSecs(-900), "NPO SINCE MIDNIGHT; BOWEL PREP DONE", "DR001", ""},
              {"2600102B", "000105", "O", "EY", "EY001", "ESOPHAGOGASTRODUODENOSCOPY", "STAT", "6500", 1, "6500", "N-7002", "BAUTISTA, R.",
               now.addSecs(-300), "ACTIVE UPPER GI BLEEDING", "00", "Y"}});
  insertRows(
      s,
      QStringLiteral(
          "INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount,"
          " RequestNum, RequestBy, RequestDate, RecordStatus, DepartmentID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, 'EY')"),
      {{"000101", "2600001", "I", "PH", "PH0002", "MIDAZOLAM 5MG/ML AMPULE", 2, "960", "N-7001", "NURSE", now.addSecs(-900)},
       {"000105", "2600102B", "O", "EY", "EY001", "ESOPHAGOGASTRODUODENOSCOPY", 1, "6500", "N-7002", "BAUTISTA, R.", now.addSecs(-300)}});

  // Markups the request screens offer; the inactive one is only in the editor.
  insertRows(s,
             QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMarkupsettings (MarkupID, Markup, Description, Status, Operation)"
                            " VALUES (?, ?, ?, ?, ?)"),
             {{1, "25", "HOLIDAY", "A", "*"}, {2, "150", "AFTER 5 P.M. / STAT FEE", "A", "+"}, {3, "10", "SUNDAY (OLD RATE)", "I", "*"}});

  // Cash: the receipt the main window's demo already charged, and a paid
  // receipt waiting to be charged (an exam and a drug of the pharmacy).
  s.exec(QStringLiteral("UPDATE BILLING..tbCashAssessment SET Charged = 1, ChargedDate = PaidDate WHERE ORNumber = ?"), {"OR-55001"});
  insertRows(
      s,
      QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, RequestNum, Code, Amount, UserID,"
                     " RefNum, RevenueId, SectionID, RequestDoctorID, Quantity, RequestDoctor, RecordStatus, ORNumber, PaidDate)"
                     " VALUES ('000105', '2600102B', 'GARCIA, JOSE RAMOS', ?, ?, ?, ?, '1001', ?, ?, 'EY', 'DR001', ?,"
                     " 'DR. BENIGNO AQUINO', '1', 'OR-55010', ?)"),
      {{now.addSecs(-5400), "EY9010", "EY003", "5000", "EY110", "EY", 1, now.addSecs(-4800)},
       {now.addSecs(-5400), "EY9011", "PH0001", "1250.50", "EY110", "PH", 1, now.addSecs(-4800)}});

  // The demo's requests and slips used the first numbers; postings go on
  // after them.
  s.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = ?, requestnum = ?"), {1002, 5101});
}

}  // namespace server
