// Demo rows of the receivable entry: billed admissions of an HMO, of the
// international company and of a cash account, each discharged and billed,
// for late charges; the "FN" doctors' fees.
#include "server/demodata.h"
#include "platform/sql/save.h"

namespace server {

void loadReceivablesDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  // The second department of doctors' fees the receivable entry charges.
  s.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus) VALUES (?, ?, ?, ?)"),
         {QStringLiteral("FN"), QStringLiteral("OTHER DOCTOR'S FEE"), QStringLiteral("Y"), QStringLiteral("A")});
  insertRows(
      s,
      QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate,"
                     " HouseStreet, Barangay, Town, Province) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {
          {"001701", "AQUINO", "TERESITA", "BAUTISTA", "F", QDate(1961, 8, 12), "9 Kamias Rd.", "Pinyahan", "Quezon City", "Metro Manila"},
          {"001702", "NAKAMURA", "KENJI", "", "M", QDate(1977, 2, 3), "Unit 5 Ayala Tower", "Bel-Air", "Makati", "Metro Manila"},
          {"001703", "FLORES", "BENJAMIN", "CRUZ", "M", QDate(1969, 10, 21), "22 Dahlia St.", "Tumana", "Marikina", "Metro Manila"},
      });
  insertRows(s,
             QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, RoomID,"
                            " AttendingDr, Age) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {
                 {"2617001", "001701", "HMO001", now.addDays(-6), now.addDays(-1), now.addDays(-1), "301", "DR001", 65},
                 {"2617002", "001702", "CORP01", now.addDays(-5), now.addDays(-1), now.addSecs(-7200), "210", "DR002", 49},
                 {"2617003", "001703", "CASH", now.addDays(-4), now.addSecs(-10800), now.addSecs(-3600), "305", "DR003", 57},
             });
}

}  // namespace server
