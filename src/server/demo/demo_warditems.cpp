// Demo rows of the ward item requests: patients of every path (open,
// cash basis, closed for the pharmacy, revoked registration), the pharmacy
// ("20") and central supply ("21") with stocked, empty and inactive items,
// dosages, generic names, pharmacy lines of each status, and prepaid requests.
#include "server/demodata.h"
#include "platform/sql/save.h"

namespace server {

// Has to run after loadMainWindowDemo, because the prepaid update near the end fills in a request
// which that loader leaves waiting. The patients come first, then the stock and dosages, then the
// request lines that name them by number and code.
void loadWardItemsDemo(sql::Save& s) {
  // Every date below is an offset from this one time, so the rows keep their distance from each
  // other whatever day the demo is loaded.
  const QDateTime& now = s.now();
  const QVariant null;
  // Numbers 001801 to 001804 stay clear of the 000101 to 000105 that loadFoundationDemo inserts
  // into the same table. 001801 and 001804 get both an admission and a visit below, 001802 only a
  // visit and 001803 only an admission.
  insertRows(
      s,
      QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate,"
                     " HouseStreet, Barangay, Town, Province, ZipCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {
          {"001801", "GARCIA", "LORNA", "SISON", "F", QDate(1958, 4, 3), "5 Mabini St.", "San Roque", "Marikina", "Metro Manila", "1801"},
          {"001802", "RAMOS", "EDGAR", "LIM", "M", QDate(1984, 11, 20), "18 Rizal Ave.", "Poblacion", "Makati", "Metro Manila", "1210"},
          {"001803", "SALAZAR", "NENITA", null, "F", QDate(1949, 7, 7), "3 Ilang-Ilang St.", "Malanday", "Valenzuela", "Metro Manila",
           "1444"},
          {"001804", "PASCUAL", "RODEL", "YU", "M", QDate(1990, 1, 30), "41 Luna St.", "Santolan", "Pasig", "Metro Manila", "1610"},
      });
  // The IdNum values are all digits, so patientKind reads these as in-patients. No discharge date
  // is named here, which leaves that column to the table's default.
  insertRows(s,
             QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, RoomID, AttendingDr)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {
                 {"2618001", "001801", "CASH", now.addDays(-3), "301", "DR001"},
                 {"2618002", "001803", "CASH", now.addDays(-2), "305", "DR002"},
                 {"2618003", "001804", "CASH", now.addDays(-9), "402", "DR003"},
             });
  // The closing "B" makes these visit numbers and keeps them from reading as admissions. They
  // registered 90, 60 and 30 minutes before the load; 1802B, with "R", is the revoked
  // registration.
  insertRows(s,
             QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DoctorID, OPDStatus)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {
                 {"1801B", "001802", "CASH", now.addSecs(-5400), "DR002", null},
                 {"1802B", "001804", "CASH", now.addSecs(-3600), "DR001", "R"},
                 {"1803B", "001801", "CASH", now.addSecs(-1800), "DR001", null},
             });
  // 2618002 is under cash basis, 2618003 closed for the pharmacy, 1803B under
  // cash basis; 2618001 and 1801B have no row and pass.
  insertRows(s, QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, Askcashbasis, OkeyPH, okeycs) VALUES (?, ?, ?, ?)"),
             {{"2618002", 1, 1, 1}, {"2618003", 0, 0, 1}, {"1803B", 1, 1, 1}});

  // These two locations stand beside PH01 and CS01 of loadFoundationDemo, with the same types "D"
  // and "C". The tbinvent rows below refer to "20" and "21", so the keys must change together.
  insertRows(s, QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, LocationName, InventoryType) VALUES (?, ?, ?)"),
             {{"20", "PHARMACY", "D"}, {"21", "CENTRAL SUPPLY", "C"}});
  // Prices are given as text, so no binary fraction comes between the literal and the database.
  // The in-patient pharmacy lines below carry amounts worked from SellingPriceIn: 9 x 18.50 =
  // 166.50 and 4 x 4.75 = 19. A changed price needs those amounts changed too.
  insertRows(s,
             QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName, GenericName, SellingPriceIn, SellingPriceOut, Status)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {
                 {"10001", "AMOXIL 500MG CAP", "AMOXICILLIN", "18.50", "17", "A"},
                 {"10002", "BIOGESIC 500MG TAB", "PARACETAMOL", "4.75", "4.50", "A"},
                 {"10003", "LOSEC 20MG CAP", "OMEPRAZOLE", "42", "40", "A"},
                 {"10004", "OLD ANTACID TAB", "ALUMINUM HYDROXIDE", "3", "3", "I"},
                 {"20001", "GAUZE PAD 4X4", "GAUZE", "6.25", "6", "A"},
                 {"20002", "SYRINGE 5CC", "SYRINGE", "12", "11", "A"},
                 {"20003", "IV CANNULA G22", "IV CANNULA", "85", "80", "A"},
                 {"20004", "OLD COTTON ROLL", "COTTON", "30", "30", "I"},
             });
  // Each item has stock at one location only. 10003 and 20003 are active with nothing on hand,
  // while 10004 and 20004 are inactive but still hold 40 and 25, so a test of stock and a test of
  // status each have a row that the other would not catch.
  insertRows(s, QStringLiteral("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES (?, ?, ?)"),
             {{"10001", "20", 120},
              {"10002", "20", 500},
              {"10003", "20", 0},
              {"10004", "20", 40},
              {"20001", "21", 300},
              {"20002", "21", 150},
              {"20003", "21", 0},
              {"20004", "21", 25}});
  // The link to the items is the text of GenericName, which must be spelled as in tbInvMaster.
  // Some items, such as OMEPRAZOLE, have no row in this list.
  insertRows(s, QStringLiteral("INSERT INTO INVENTORY..tbInvGeneric (GenericID, GenericName, ClassificationName) VALUES (?, ?, ?)"),
             {{"90001", "AMOXICILLIN", "ANTIBIOTIC"}, {"90002", "PARACETAMOL", "ANALGESIC"}, {"90003", "GAUZE", "DRESSING"}});
  // Status is fixed in the statement, so each list holds three values for four columns. Frequency
  // is the number of doses a day: every 6 hours gives 24 / 6 = 4, the same as QID.
  insertRows(s, QStringLiteral("INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Dosage, Frequency, Status) VALUES (?, ?, ?, 'A')"),
             {{"OD", "ONCE A DAY", 1},
              {"BID", "TWICE A DAY", 2},
              {"TID", "THREE TIMES A DAY", 3},
              {"QID", "FOUR TIMES A DAY", 4},
              {"Q6", "EVERY 6 HOURS", 4}});

  // Pharmacy lines the department asked for, one of each status.
  insertRows(
      s,
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, DepartmentID, RequestDeptID,"
                     " ItemID, Description, DosageID, Quantity, Amount, RequestNum, RequestBy, RequestDate, Remarks, DoctorID,"
                     " ByGeneric, RecordStatus) VALUES (?, ?, ?, 'PH', 'PH', 'EY', ?, ?, ?, ?, ?, ?, '1001', ?, ?, 'DR001', '0', ?)"),
      {
          {"001801", "2618001", "I", "10001", "AMOXIL 500MG CAP", "TID", 9, "166.50", "1", now.addSecs(-7200), "AFTER MEALS", null},
          {"001801", "2618001", "I", "10002", "BIOGESIC 500MG TAB", "Q6", 4, "19", "2", now.addSecs(-7100), null, "1"},
          {"001802", "1801B", "O", "10001", "AMOXIL 500MG CAP", "BID", 6, "111", "3", now.addSecs(-6000), null, "R"},
          {"001802", "1801B", "O", "10002", "BIOGESIC 500MG TAB", "OD", 2, "9.50", "4", now.addSecs(-5900), null, "X"},
      });
  // The lines above use request numbers 1 to 4, so the counter is moved past them; a line added
  // there needs this raised as well. There is no WHERE, so every row of the counter table is set,
  // and an empty table stays empty.
  s.exec(QStringLiteral("UPDATE STATION..tbNurseRequestCounter SET requestnum = 5"));

  // Prepaid requests: the main window's waiting one gets its receipt, then
  // two exams of one receipt, and one of another.
  s.exec(
      QStringLiteral("UPDATE CLINICAL_AREA..tbPrepaidRequest SET RefNum = 'OR-260101', DoctorID = 'DR002', Quantity = 1,"
                     " Amount = 25000 WHERE RefNum IS NULL"));
  // These rows bring their own RefNum, so the update above, which picks rows without one, could
  // not match them. The first two share OR-180001 and one request time, making a receipt of 6500 +
  // 5000 = 11500.
  insertRows(s,
             QStringLiteral("INSERT INTO CLINICAL_AREA..tbPrepaidRequest (RevenueID, HospNum, IdNum, ItemID, RequestDate, RefNum, DoctorID,"
                            " Quantity, Amount) VALUES ('EY', ?, ?, ?, ?, ?, ?, 1, ?)"),
             {
                 {"001802", "1801B", "EY001", now.addSecs(-2400), "OR-180001", "DR001", "6500"},
                 {"001802", "1801B", "EY003", now.addSecs(-2400), "OR-180001", "DR001", "5000"},
                 {"001801", "2618001", "EY002", now.addSecs(-1200), "OR-180002", "DR002", "9500"},
             });
}

}  // namespace server
