/*
 * Fills a new installation with its demo hospital. loadDemoData opens one save and hands it to
 * each area's loader in turn, so all of them write through the same object and read the same time
 * from it. The foundation loader goes first and lays down the hospital settings, patients,
 * companies, revenue codes and login users whose keys other loaders repeat. Most rows pass through
 * insertRows; rows that need a computed hash are written one by one.
 */
#include "server/demodata.h"

#include "platform/sql/save.h"
#include "server/passwordhash.h"

#include <QDateTime>

namespace server {

// Values are bound to the placeholders by position, so each list must follow the column order of
// the statement. An empty set of lists runs nothing.
void insertRows(sql::Save& s, const QString& insert, const std::vector<QVariantList>& values) {
  for (const auto& v : values) s.exec(insert, v);
}

// Set but empty counts as unset and gives the default. The variable is read again on each call, so
// a caller sees its value at that moment.
QString demoPassword() {
  const QString s = qEnvironmentVariable("ENDO_DEMO_PASSWORD");
  return s.isEmpty() ? QStringLiteral("demo") : s;
}

// The order of the calls matters: loadWardItemsDemo updates the prepaid request left waiting by
// loadMainWindowDemo, and would miss it if moved ahead.
void loadDemoData(sql::Connection& c) {
  sql::runSave(c, [&](sql::Save& s) {
    loadFoundationDemo(s);
    loadRightsDemo(s);
    loadValidationDemo(s);
    loadLookupDemo(s);
    loadMainWindowDemo(s);
    loadRequestsDemo(s);
    loadWardItemsDemo(s);
    loadResultsDemo(s);
    loadAssessmentDemo(s);
    loadReceivablesDemo(s);
    loadSupervisorDemo(s);
    loadCancellationDemo(s);
    loadNoticesDemo(s);
    loadEditionsDemo(s);
    loadClinicalDemo(s);
    loadChartDemo(s);
    loadOrderingDemo(s);
    loadResultReviewDemo(s);
    loadPickListsDemo(s);
    loadResultInquiryDemo(s);
    loadRequestGridDemo(s);
  });
}

void loadFoundationDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  const QVariant null;

  s.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, Address1, Title, TinNo, ClientName, PhoneNum,"
                        " ByGeneric, scdgetipdprice) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
         {QStringLiteral("SAN ISIDRO MEDICAL CENTER"), QStringLiteral("1234 Rizal Avenue, Sta. Cruz, Manila"),
          QStringLiteral("Endoscopy Department"), QStringLiteral("000-123-456-000"), QStringLiteral("SIMC"),
          QStringLiteral("(02) 8711-0000"), 0, 0});
  // The flags follow the column order: AllowZeroOnHand and isAllowHMORate are on, the other five
  // off.
  s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbHospitalInfo (IsInterNationalRate, AllowZeroOnHand, isAllowHMORate,"
                        " IsAllowAssessmentRateG, EnableEndoDLLResultEntry, IsAllowHMOPriceToAllPatients, ActivatePNF)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {0, 1, 1, 0, 0, 0, 0});
  // This requestnum is separate from the one in STATION..tbNurseRequestCounter, which
  // loadWardItemsDemo sets.
  s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoSlip (chargeslip, requestnum) VALUES (?, ?)"), {1001, 5001});

  // The values are bound, not pasted into the statement, so the apostrophe in O'BRIEN needs no
  // doubling. His middle name is an empty string, where loadWardItemsDemo stores null for a
  // patient without one.
  insertRows(
      s,
      QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate,"
                     " CivilStatus, HouseStreet, Barangay, Town, Province, SeniorCitizen) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {
          {"000101", "DELA CRUZ", "JUAN", "SANTOS", "M", QDate(1958, 3, 14), 2, "12 Mabini St.", "Poblacion", "Marikina", "Metro Manila",
           1},
          {"000102", "REYES", "MARIA", "LOPEZ", "F", QDate(1985, 7, 2), 1, "45 Luna St.", "San Roque", "Pasig", "Metro Manila", 0},
          {"000103", "O'BRIEN", "PATRICK", "", "M", QDate(1972, 11, 30), 2, "7 Acacia Lane", "Bel-Air", "Makati", "Metro Manila", 0},
          {"000104", "SANTOS", "ANA", "CRUZ", "F", QDate(1949, 1, 20), 3, "88 Bonifacio Ave.", "Bagong Silang", "Caloocan", "Metro Manila",
           1},
          {"000105", "GARCIA", "JOSE", "RAMOS", "M", QDate(1990, 5, 5), 1, "3 Sampaguita St.", "Malanday", "Valenzuela", "Metro Manila", 0},
      });
  // Markups are text so that 12.5 and 7.5 arrive as written. The AccountNum keys are repeated in
  // the admissions and visits below.
  insertRows(s,
             QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company, MarkupIn, MarkupOut, InterNational, HMO)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {
                 {"CASH", "CASH / PERSONAL ACCOUNT", "0", "0", "N", "N"},
                 {"HMO001", "MEDICARD PHILIPPINES", "10", "5", "N", "Y"},
                 {"HMO002", "MAXICARE HEALTHCARE", "12.5", "7.5", "N", "Y"},
                 {"CORP01", "PACIFIC SHIPPING CORP.", "15", "10", "Y", "N"},
             });
  // The other admission dates are counted from this one, not from now. 2600003 was admitted 3 + 10
  // = 13 days ago and discharged 3 + 2 = 5 days ago, a stay of 8 days; the other two have no
  // discharge or billing date.
  const QDateTime admitted = now.addDays(-3);
  insertRows(s,
             QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, RoomID,"
                            " AttendingDr) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {
                 {"2600001", "000101", "HMO001", admitted, null, null, "301", "DR001"},
                 {"2600002", "000104", "CASH", admitted.addDays(1), null, null, "305", "DR002"},
                 {"2600003", "000103", "CORP01", admitted.addDays(-10), admitted.addDays(-2), admitted.addDays(-2), "210", "DR001"},
             });
  insertRows(s,
             QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, DoctorID)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {
                 {"2600101B", "000102", "HMO002", now.addSecs(-3600), null, null, "DR002"},
                 {"2600102B", "000105", "CASH", now.addSecs(-1800), null, null, "DR001"},
             });
  // The revenue codes below name these keys in LocationID, so PH01 and CS01 must agree in both
  // lists.
  insertRows(s, QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, LocationName, InventoryType) VALUES (?, ?, ?)"),
             {
                 {"PH01", "MAIN PHARMACY", "D"},
                 {"CS01", "CENTRAL SUPPLY", "C"},
             });
  // A code without a location appears in both forms, an empty string for LB and null for the
  // others, so readers of LocationID meet each.
  insertRows(s,
             QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus, LocationID,"
                            " StockcardRevenueid) VALUES (?, ?, ?, ?, ?, ?)"),
             {
                 {"EY", "ENDOSCOPY", "Y", "A", null, null},
                 {"MD", "DOCTOR'S FEE", "Y", "A", null, null},
                 {"PH", "PHARMACY", "Y", "A", "PH01", "PH"},
                 {"CS", "CENTRAL SUPPLY", "Y", "A", "CS01", "CS"},
                 {"LB", "LABORATORY", "N", "A", "", null},
                 {"XR", "RADIOLOGY", "N", "A", null, null},
             });
  insertRows(s, QStringLiteral("INSERT INTO STATION..tbPHICPatient (IdNum, PHICNum) VALUES (?, ?)"), {{"2600001", "19-000123456-7"}});

  const int iterations = kDefaultHashIterations;
  const QString pw = demoPassword();
  struct DemoUser {
    const char* id;
    const char* code;
    const char* name;
    int supervisor;
  };
  // The second value ties the login to a staff row of loadValidationDemo, which also gives these
  // three employees their access codes. The name repeats that row as family name, comma, given
  // name.
  for (const DemoUser& u : {DemoUser{"ENDO", "1001", "SANTOS, MARIA CLARA", 0}, DemoUser{"NURSE", "1002", "BAUTISTA, ROSALIE", 0},
                            DemoUser{"SUPER", "9001", "VILLANUEVA, RAMON", 1}}) {
    // Hashing once per user gives each a salt of their own, so equal passwords do not show as
    // equal hashes.
    const PasswordHash h = hashPassword(pw, iterations);
    // Active is written as 1 in the statement, so eight columns take seven bound values.
    s.exec(
        QStringLiteral("INSERT INTO PASSWORD..tbUsers (UserID, EmployeeCode, EmployeeName, PasswordSalt, PasswordHash,"
                       " PasswordIterations, Supervisor, Active) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
        {QString::fromLatin1(u.id), QString::fromLatin1(u.code), QString::fromLatin1(u.name), h.salt, h.hash, h.iterations, u.supervisor});
  }
}

}  // namespace server
