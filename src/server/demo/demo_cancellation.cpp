// Demo charge slips a clerk can find in "Request Cancellation" and revoke, as
// a posting leaves them: the request rows, the bill lines, the stock card of
// a drug taken from the pharmacy and the nurse's log-book line of the exam.
// Admission 2600004 (DELA CRUZ) is open; admission 2600005 (TAN) is billed,
// so its slip shows the billed-patient notice.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include "platform/vb/money.h"

namespace server {

// Each line becomes a request row first, then takes one of two ways: a line with a stock location
// gets a stock card and lowers the stock, the others get a bill line, and the department's own
// exams a log-book line too. Everything is written through the caller's save.
void loadCancellationDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  // Ninety minutes before the save's own time. All rows share this one moment, so request, bill,
  // stock card and log book agree.
  const QDateTime posted = now.addSecs(-5400);
  struct Line {
    const char *request, *hosp, *id, *kind, *slip, *item, *department, *description, *location, *room;
    int quantity;
    const char* amount;
  };
  // The first three lines share slip C0995Y, so one slip holds an exam, a doctor's fee and a drug.
  // Only the drug names a location, and that field decides which tables a line reaches.
  const Line lines[] = {
      {"4951", "000106", "2600004", "I", "C0995Y", "EY002", "EY", "COLONOSCOPY", "", "402", 1, "10500"},
      {"4952", "000106", "2600004", "I", "C0995Y", "DR003", "MD", "", "", "402", 1, "3000"},
      {"4953", "000106", "2600004", "I", "C0995Y", "PH0002", "PH", "MIDAZOLAM 5MG/ML AMPULE", "PH01", "402", 2, "960"},
      {"4954", "000103", "2600103B", "O", "C0996Y", "EY001", "EY", "ESOPHAGOGASTRODUODENOSCOPY", "", "OPD", 1, "6500"},
      {"4955", "000107", "2600005", "I", "C0994Y", "EY001", "EY", "ESOPHAGOGASTRODUODENOSCOPY", "", "301", 1, "6500"},
  };
  for (const Line& l : lines) {
    const QString dept = QString::fromLatin1(l.department);
    // An amount text that does not parse becomes a default Money instead of stopping the load.
    const QVariant amount = QVariant::fromValue(vb::Money::parse(QString::fromLatin1(l.amount)).value_or(vb::Money()));
    const bool fee = dept == QLatin1String("MD");
    // RevenueID is 'EY' for every line, even the fee and the drug; the line's own department goes
    // into Department. The request number is stored again as NurseRequestNum, the same number the
    // log-book line carries.
    s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity,"
                          " DoctorID, PatientType, RefNum, UserID, NurseRequestNum, DoctorLineFlag, Department, RequestDate, CashBasis)"
                          " VALUES (?, 'EY', ?, ?, ?, ?, ?, 'DR003', ?, ?, '1001', ?, ?, ?, ?, 0)"),
           {QString::fromLatin1(l.request), QString::fromLatin1(l.hosp), QString::fromLatin1(l.id), QString::fromLatin1(l.item), amount,
            l.quantity, QString::fromLatin1(l.kind), QString::fromLatin1(l.slip), QString::fromLatin1(l.request),
            fee ? QStringLiteral("1") : QStringLiteral("0"), dept, posted});
    if (*l.location) {
      s.exec(QStringLiteral(
                 "INSERT INTO INVENTORY..tbInvStockCard (ItemID, RefNum, Idnum, HospNum, TransDate, Quantity, Amount, UserID,"
                 " LocationID, Room, InventoryType, RevenueID, ChargeType) VALUES (?, ?, ?, ?, ?, ?, ?, '1001', ?, ?, 'PH', 'PH', 'I')"),
             {QString::fromLatin1(l.item), QString::fromLatin1(l.slip), QString::fromLatin1(l.id), QString::fromLatin1(l.hosp), posted,
              l.quantity, amount, QString::fromLatin1(l.location), QString::fromLatin1(l.room)});
      // Lowers the stock by the quantity on the card, here 2, relative to what is there. The
      // item's row at that location must already exist, or the update changes nothing.
      s.exec(QStringLiteral("UPDATE INVENTORY..tbinvent SET OnHand = OnHand - ? WHERE ItemID = ? AND LocationID = ?"),
             {l.quantity, QString::fromLatin1(l.item), QString::fromLatin1(l.location)});
      // The drug's amount is already on its stock card; going on would record the 960 a second
      // time as a bill line.
      continue;
    }
    // Separates the department's own exams from the fees: exam 4951 is billed with an empty
    // RequestingSection and charge type "D", fee 4952 with "EY" and "P".
    const bool own = dept == QLatin1String("EY");
    s.exec(QStringLiteral(
               "INSERT INTO BILLING..tbBillDetail (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID,"
               " Quantity, RequestingSection, ChargeType, RoomID, DoctorID, DoctorName) VALUES (?, ?, ?, ?, ?, ?, ?, '1001', ?, ?, ?, ?,"
               " 'DR003', 'DR. ANDRES BONIFACIO')"),
           {QString::fromLatin1(l.kind), QString::fromLatin1(l.id), posted, QString::fromLatin1(l.slip), QString::fromLatin1(l.item),
            amount, dept, l.quantity, own ? QString() : QStringLiteral("EY"), fee ? QStringLiteral("P") : QStringLiteral("D"),
            QString::fromLatin1(l.room)});
    // Fees have no log-book line. For an exam, RequestNum and referencenum repeat the request and
    // slip numbers above, and must stay equal to them for the rows to be matched.
    if (own)
      s.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                            " Amount, RequestNum, RequestBy, RequestDate, RecordStatus, referencenum, processby, processdate, DepartmentID)"
                            " VALUES (?, ?, ?, 'EY', ?, ?, ?, ?, ?, '1001', ?, 'X', ?, '1001', ?, 'EY')"),
             {QString::fromLatin1(l.hosp), QString::fromLatin1(l.id), QString::fromLatin1(l.kind), QString::fromLatin1(l.item),
              QString::fromLatin1(l.description), l.quantity, amount, QString::fromLatin1(l.request), posted, QString::fromLatin1(l.slip),
              posted});
  }
}

}  // namespace server
