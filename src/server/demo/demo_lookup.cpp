// Demo rows for the look-ups: patients of every kind (walk-ins, out-patients,
// in-patients open, closed and on cash basis, billed), the walk-in counter,
// addresses, doctors, rooms, the department's exams with their rates and the
// exam catalogues.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include <QDateTime>

namespace server {

// Fills the look-up tables from literal rows, mixing two kinds of statement. The UPDATEs complete
// patients, admissions and revenue codes that must already be stored, since an UPDATE on a missing
// row changes nothing; the INSERTs add new rows without checking for old ones. Rows are tied
// together only by repeated codes such as hospital numbers, doctor IDs, rooms and zip codes, so a
// code changed in one list must be changed in the others. Stay dates are counted back from one
// s.now(), which keeps the intervals between them the same whenever the data is loaded.
void loadLookupDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  // Passed where a column is to have no value, such as the discharge date of an open stay.
  const QVariant null;

  // Every ZipCode given to a patient or walk-in below has its row here. Patients also keep town
  // and province as text of their own, so renaming a town here does not rename it in their
  // addresses.
  insertRows(s, QStringLiteral("INSERT INTO BUILD_FILE..tbCoAddress (ZipCode, Town, Province) VALUES (?, ?, ?)"),
             {
                 {"1800", "MARIKINA", "METRO MANILA"},
                 {"1600", "PASIG", "METRO MANILA"},
                 {"1200", "MAKATI", "METRO MANILA"},
                 {"1400", "CALOOCAN", "METRO MANILA"},
                 {"1440", "VALENZUELA", "METRO MANILA"},
                 {"4026", "SANTA ROSA", "LAGUNA"},
                 {"2000", "SAN FERNANDO", "PAMPANGA"},
             });
  // Each pair follows the placeholders, so the new zip code comes first and the hospital number
  // that selects the patient second.
  insertRows(s, QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET ZipCode = ? WHERE HospNum = ?"),
             {{"1800", "000101"}, {"1600", "000102"}, {"1200", "000103"}, {"1400", "000104"}, {"1440", "000105"}});
  // 000107 has no ZipCode, which gives the look-ups a patient whose address is known only from the
  // text columns.
  insertRows(
      s,
      QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus,"
                     " HouseStreet, Barangay, Town, Province, SeniorCitizen, ZipCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {
          {"000106", "DELA CRUZ", "MARIA", "REYES", "F", QDate(1995, 2, 28), 1, "21 Kalayaan St.", "Tumana", "Marikina", "Metro Manila", 0,
           "1800"},
          {"000107", "TAN", "WILLIAM", "GO", "M", QDate(1966, 9, 9), 2, "9 Ongpin St.", "Binondo", "Manila", "Metro Manila", 1, null},
          {"000108", "VILLANUEVA", "ROSA", "DIAZ", "F", QDate(2015, 6, 1), 0, "14 Narra St.", "Balibago", "Santa Rosa", "Laguna", 0,
           "4026"},
          {"000109", "MENDOZA", "CARLOS", "AQUINO", "M", QDate(1980, 12, 24), 4, "77 Lakandula St.", "Dolores", "San Fernando", "Pampanga",
           0, "2000"},
      });
  // Admissions: open (2600001, -0002 cash basis), closed and billed
  // (2600003, -0005 without a recorded age), and open ones of the new patients.
  s.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET Age = ? WHERE IdNum = ?"), {68, "2600001"});
  // The open stay on cash basis; 2600006 below is the closed one.
  s.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET CashBasis = 1 WHERE IdNum = ?"), {"2600002"});
  // Has no WHERE, so it overwrites the admitting doctor of every admission stored so far. The four
  // inserted below name both doctors themselves; after them, this statement would replace any
  // admitting doctor that differed from the attending one.
  s.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AdmittingDr = AttendingDr"));
  // Base date of the new stays. With the offsets below, 2600004 came 6 days ago and 2600007 came 4
  // days ago; 2600005 stayed from 18 to 10 days ago, and 2600006 from 36 to 31 days ago.
  const QDateTime admitted = now.addDays(-6);
  // A stay is open while DcrDate and BillingDate are null; the two closed ones are billed at the
  // moment of discharge. Age is a stored figure, not worked out from BirthDate, and comes here as
  // a number, as 0 and as null, so readers of the column meet all three.
  insertRows(
      s,
      QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, RoomID,"
                     " AttendingDr, AdmittingDr, Age, CashBasis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {
          {"2600004", "000106", "HMO002", admitted, null, null, "402", "DR003", "DR003", 31, 0},
          {"2600005", "000107", "CASH", admitted.addDays(-12), admitted.addDays(-4), admitted.addDays(-4), "301", "DR002", "DR002", 0, 0},
          {"2600006", "000109", "CORP01", admitted.addDays(-30), admitted.addDays(-25), admitted.addDays(-25), "210", "DR001", "DR001",
           null, 1},
          {"2600007", "000108", "CASH", admitted.addDays(2), null, null, "305", "DR004", "DR004", 10, 0},
      });
  // Three different states: 2600103B came two hours ago and is still open, 2600104B is discharged
  // but not billed, and 2600105B was billed ten minutes ago without a discharge date.
  insertRows(s,
             QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, DoctorID)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {
                 {"2600103B", "000103", "CORP01", now.addSecs(-7200), null, null, "DR003"},
                 {"2600104B", "000106", "CASH", now.addDays(-2), now.addDays(-2), null, "DR001"},
                 {"2600105B", "000109", "HMO001", now.addDays(-1), null, now.addSecs(-600), "DR002"},
             });
  // The open stay has no final diagnosis or procedures yet, while the closed one has both.
  // loadClinicalDemo adds the impression and blood type of 2600001 by UPDATE, so it needs this row
  // to be there first.
  insertRows(
      s,
      QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IdNum, AdmittingDiagnosis, ChiefComplaint, FinalDiagnosis, Procedures)"
                     " VALUES (?, ?, ?, ?, ?)"),
      {
          {"2600001", "UPPER GI BLEEDING", "VOMITING OF BLOOD", null, null},
          {"2600003", "CHOLEDOCHOLITHIASIS", "ABDOMINAL PAIN", "CHOLEDOCHOLITHIASIS", "ERCP"},
      });
  // The visit itself is not among those inserted above; only its history is added here.
  insertRows(s,
             QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IdNum, ChiefComplaint, HowAdmitted, Weight, Height, BloodType)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {{"2600101B", "EPIGASTRIC PAIN", "WALK-IN", "58", "160", "O+"}});

  // Walk-ins and their counter: the next walk-in is T124.
  insertRows(
      s,
      QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName, MiddleName, HouseStreet, Barangay, ZipCode,"
                     " Sex, BirthDate, Civilstatusid, Age, RegisterDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {
          {"T121", "LIM", "ANTONIO", "SY", "5 Sampaguita St.", "Malanday", "1440", "M", QDate(1977, 4, 18), 2, "48", now.addDays(-20)},
          {"T122", "O'NEIL", "SARAH", "", "8 Ilang-Ilang St.", "Tumana", "1800", "F", QDate(1988, 10, 3), 1, "37", now.addDays(-9)},
          {"T123", "DELA CRUZ", "PEDRO", "LIM", "3 Rosal St.", "Balibago", "4026", "M", QDate(2001, 9, 24), 1, "24", now.addDays(-1)},
      });
  // Both columns hold the number of the last walk-in above, T123: once padded to seven digits
  // behind the T, once as the bare number. A walk-in added to that list means raising both, or the
  // next number handed out would already be taken.
  s.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbLastWalkInNum (lastopd, transnum) VALUES (?, ?)"), {"T0000123", "123"});

  // Names are kept in parts here, but loadEditionsDemo writes the full names of DR001 and DR003
  // into its results as plain text, so a doctor renamed here has to be renamed there too.
  insertRows(s,
             QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Status)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {
                 {"DR001", "AQUINO", "BENIGNO", "CRUZ", "GASTROENTEROLOGY", "A"},
                 {"DR002", "RIZAL", "JOSEFINA", "MERCADO", "INTERNAL MEDICINE", "A"},
                 {"DR003", "BONIFACIO", "ANDRES", "DE CASTRO", "SURGERY", "A"},
                 {"DR004", "LUNA", "ANTONIO", "NOVICIO", "PULMONOLOGY", "A"},
             });
  // The four rooms are those of the admissions inserted above, and 301 is also the room on the
  // bill lines of loadClinicalDemo.
  insertRows(s, QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, Description) VALUES (?, ?, ?)"),
             {{"210", "B", "WARD 210"}, {"301", "C", "PRIVATE 301"}, {"305", "C", "PRIVATE 305"}, {"402", "D", "SUITE 402"}});

  // Revenue codes: doctors' fees and the department's exams carry no stock;
  // pharmacy and supplies are looked up in the inventory.
  insertRows(
      s, QStringLiteral("UPDATE BUILD_FILE..tbCoRevenueCode SET WithItems = ?, SearchInventory = ?, InvCode = ? WHERE RevenueID = ?"),
      {{"N", 0, null, "EY"}, {"N", 0, null, "MD"}, {"Y", 1, "PH", "PH"}, {"Y", 1, "CS", "CS"}, {"N", 0, null, "LB"}, {"N", 0, null, "XR"}});
  // Inserted whole, where the codes above were only updated. It follows the same pattern: a code
  // that does not search the inventory has no InvCode.
  s.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus, LocationID,"
                        " StockcardRevenueid, WithItems, SearchInventory, InvCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {"PT", "PHYSICAL THERAPY", "Y", "A", null, null, "N", 0, null});

  // HMORateA stands after RateH, so the ninth amount in a row is the HMO one: for EY001, RateA is
  // 6500, RateH 7000 and HMORateA 7200. EY004 and EY006 are the exams with Outpatient N.
  // loadMainWindowDemo skips exam codes it finds stored, so these names and rates stand only if
  // they are loaded before it. FormType is not set here; loadEditionsDemo assigns it for a client
  // hospital.
  insertRows(
      s,
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, RateA, RateB, RateC,"
                     " RateD, RateE, RateF, RateG, RateH, HMORateA, Fixrate, Outpatient, Common, Status)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {
          {"EY001", "EY", "ESOPHAGOGASTRODUODENOSCOPY", "6500", "7000", "7800", "8500", "9500", "6500", "6000", "7000", "7200", "Y", "Y",
           "Y", "A"},
          {"EY002", "EY", "COLONOSCOPY", "9000", "9500", "10500", "11500", "12500", "9000", "8500", "9500", "9900", "Y", "Y", "Y", "A"},
          {"EY003", "EY", "SIGMOIDOSCOPY", "5000", "5500", "6000", "6500", "7000", "5000", "4800", "5500", "5500", "Y", "Y", "Y", "A"},
          {"EY004", "EY", "ERCP", "25000", "26000", "28000", "30000", "32000", "25000", "24000", "26000", "27000", "Y", "N", "Y", "A"},
          {"EY005", "EY", "BRONCHOSCOPY", "12000", "12500", "13500", "14500", "15500", "12000", "11500", "12500", "13000", "Y", "Y", "Y",
           "A"},
          {"EY006", "EY", "PEG INSERTION", "18000", "19000", "20000", "21000", "22000", "18000", "17500", "19000", "19500", "N", "N", "Y",
           "A"},
          {"LB001", "LB", "COMPLETE BLOOD COUNT", "350", "400", "450", "500", "550", "350", "300", "400", "380", "Y", "Y", "Y", "A"},
          {"LB002", "LB", "PROTHROMBIN TIME", "550", "600", "650", "700", "750", "550", "500", "600", "580", "Y", "Y", "Y", "A"},
          {"XR001", "XR", "CHEST PA", "450", "500", "550", "600", "650", "450", "400", "500", "480", "Y", "Y", "Y", "A"},
      });
  // Each row leaves out one value, RateC in the first and Classification in the second, so that
  // the look-up meets gaps in either column.
  insertRows(
      s,
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoNucExam (NucExamID, NucExam, NucSectionID, RateA, RateB, RateC, RateD, RateE, RateF,"
                     " Status, Classification) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {
          {"NU001", "THYROID SCAN", "N", "3500", "3800", null, "4200", "4500", "3500", "A", "B"},
          {"NU002", "BONE SCAN", "N", "8500", "9000", "9500", "10000", "10500", "8500", "A", null},
      });
  // Unlike the other two exam catalogues, this one is filled with codes and names only, without
  // rates.
  insertRows(s, QStringLiteral("INSERT INTO BUILD_FILE..tbCoUltraExam (UltraExamID, UltraExam) VALUES (?, ?)"),
             {{"US001", "WHOLE ABDOMEN"}, {"US002", "HEPATOBILIARY TREE"}, {"US003", "KUB"}, {"US004", "PELVIC"}});
}

}  // namespace server
