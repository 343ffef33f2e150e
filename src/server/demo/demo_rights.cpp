// The demo hospital's rights: the catalogue, the department's users and what
// each may do, a few program access entries and the supervisor password.
//
// The supervisor password is the hospital's client code ("SIMC") followed by
// the secret of the setting ENDO_DEMO_OPD_PASSWORD (default "opd"), so
// "SIMCopd" by default; the secret is stored only as a salted hash.
#include "server/demodata.h"
#include "platform/sql/save.h"

namespace server {

namespace {

QString demoOpdPassword() {
  const QString s = qEnvironmentVariable("ENDO_DEMO_OPD_PASSWORD");
  return s.isEmpty() ? QStringLiteral("opd") : s;
}

}  // namespace

void loadRightsDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  struct Right {
    const char* id;
    const char* description;
    const char* status;
  };
  const Right catalogue[] = {
      {"1", "Cash Assessment Entry", "A"},
      {"2", "Out-Patient Charge Entry", "A"},
      {"3", "In-Patient Charge Entry", "A"},
      {"4", "List of Discharges", "A"},
      {"5", "Pharmacy Request Entry", "A"},
      {"6", "Result Inquiry", "A"},
      {"7", "Request Cancellation", "A"},
      {"8", "Reprint Charge Slip", "A"},
      {"9", "Assessment Status", "A"},
      {"10", "Pharmacy Request Status", "A"},
      {"11", "Patient's Ledger", "A"},
      {"12", "Walk-In Patient Master File", "A"},
      {"13", "Transaction Report", "A"},
      {"14", "Monthly Reports", "A"},
      {"15", "Statistical Report", "A"},
      {"16", "Daily Income Reports", "A"},
      {"17", "List of Exams", "A"},
      {"18", "Exam Master File (not in use)", "I"},
      {"19", "Result Entry and Editing", "A"},
      {"20", "Print Result", "A"},
      {"21", "Patient Browser and Discharge Order", "A"},
      {"22", "Result Verification (not in use)", "I"},
      {"23", "Cancel Result", "A"},
  };
  for (const Right& r : catalogue)
    s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoUserSettings (ItemID, Description, Status) VALUES (?, ?, ?)"),
           {QString::fromLatin1(r.id), QString::fromLatin1(r.description), QString::fromLatin1(r.status)});

  struct User {
    const char* code;
    const char* position;
    const char* rights;
  };
  const User users[] = {
      // The department's clerk: charges, results, cancellations and reports.
      {"1001", "ENDOSCOPY CLERK", "|1|2|3|6|7|8|9|11|12|13|14|15|16|17|19|20"},
      // The ward nurse: requests, pharmacy, discharges and the patient browser.
      {"1002", "STAFF NURSE", "|2|3|4|5|6|10|21"},
      {"9001", "DEPARTMENT SUPERVISOR", "|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|19|20|21|23"},
  };
  for (const User& u : users) {
    s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoDeptUsers (EmployeeCode, RevenueID, Position) VALUES (?, 'EY', ?)"),
           {QString::fromLatin1(u.code), QString::fromLatin1(u.position)});
    s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoUserRights (EmployeeID, EmployeeRights, UpdatedBy, UpdatedDate)"
                          " VALUES (?, ?, '9001', ?)"),
           {QString::fromLatin1(u.code), QString::fromLatin1(u.rights), now});
  }

  for (const auto& [description, status] : {std::pair{"CHARGE ENTRY", "A"}, std::pair{"RESULT ENTRY", "A"},
                                            std::pair{"PERIOD REPORTS", "A"}, std::pair{"OLD RESULT FORMS", "I"}})
    s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbProgramAccess (Description, Status) VALUES (?, ?)"),
           {QString::fromLatin1(description), QString::fromLatin1(status)});

  s.call(QStringLiteral("PATIENT_DATA..sp_Set_OPDPassword"), {demoOpdPassword()});
}

}  // namespace server
