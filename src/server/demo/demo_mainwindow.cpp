// A month of the department's work so that the main window's signals and the
// period reports show something on a new installation.
#include "server/demodata.h"
#include "platform/sql/save.h"

#include "platform/vb/money.h"

#include <QDateTime>
#include <tuple>

namespace server {

namespace {

// True when the query returns at least one row. The values in the row are not looked at, so the
// selected column does not matter.
bool exists(sql::Connection& c, const QString& select, const sql::Params& params) { return c.first(select, params).has_value(); }

}  // namespace

// Writes the rows in groups: sayings, exams, requests, cash assessments, stock and waiting work.
// Only the exams are checked against what is stored; the other groups are inserted
// unconditionally, so the loader is meant for a database that does not have them yet. The patients
// and stays are named by literal numbers and are not created here. loadNoticesDemo deletes and
// rewrites the discharge notice made at the end, so it has to run later.
void loadMainWindowDemo(sql::Save& s) {
  const QDateTime& now = s.now();
  // Requests are placed at fixed clock times on days counted from this date; the assessments and
  // waiting work are counted back from the present moment instead.
  const QDate today = now.date();
  const QVariant null;

  // Sayings are read as UTF-8, so one with accents or curly quotes can be added; the codes further
  // down go through fromLatin1, which would garble such characters.
  for (const auto& saying : std::vector<std::pair<const char*, const char*>>{
           {"The best way to find yourself is to lose yourself in the service of others.",
            "Serve one another humbly in love. (Galatians 5:13)"},
           {"Kindness is a language the deaf can hear and the blind can see.", "A cheerful heart is good medicine. (Proverbs 17:22)"},
           {"Wherever the art of medicine is loved, there is also a love of humanity.", "Carry each other's burdens. (Galatians 6:2)"},
       })
    s.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbSayingOfTheDay (Saying, Verse) VALUES (?, ?)"),
           {QString::fromUtf8(saying.first), QString::fromUtf8(saying.second)});

  // The department's exams, unless the price file already has them.
  struct Exam {
    const char* code;
    const char* name;
    // Whole amounts without decimals; Money::fromInt converts them when the row is written.
    int rateA;
    int rateB;
  };
  // Fallback names and rates. When the exams of loadLookupDemo are stored, all four codes are
  // found and nothing here is used; EY003, for one, then stays SIGMOIDOSCOPY.
  const Exam exams[] = {{"EY001", "UPPER GI ENDOSCOPY", 6500, 7000},
                        {"EY002", "COLONOSCOPY", 9500, 10000},
                        {"EY003", "ERCP", 25000, 26500},
                        {"EY004", "BRONCHOSCOPY", 12000, 12500}};
  for (const Exam& e : exams) {
    // Looks for the code within section EY, so the same code under another section would not stop
    // the insert.
    if (exists(s.connection(),
               QStringLiteral("SELECT OtherRevenueID FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'EY' AND OtherRevenueID = ?"),
               {QString::fromLatin1(e.code)}))
      continue;
    // Fills only the first two rates; the remaining columns are left to the table's defaults.
    s.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, RateA, RateB)"
                          " VALUES (?, 'EY', ?, ?, ?)"),
           {QString::fromLatin1(e.code), QString::fromLatin1(e.name), QVariant::fromValue(vb::Money::fromInt(e.rateA)),
            QVariant::fromValue(vb::Money::fromInt(e.rateB))});
  }

  // Requests of this month: in-patients and out-patients on charge slips, cash
  // patients on receipts, one revoked line.
  struct Request {
    // Sets the day and also shifts the hour of the request.
    int daysAgo;
    const char* hosp;
    // Stay number, which must agree with the type: those ending in B are the out-patient visits,
    // O, and the others admissions, I.
    const char* id;
    const char* item;
    int amount;
    const char* type;
    // Charge slip number, or for the rows with cash set to 1 the receipt number, beginning with
    // OR-.
    const char* ref;
    int cash;
    const char* status;
  };
  // The request on OR-55001 belongs with assessment EY101 below: same visit, exam, amount and
  // receipt. Change them together.
  const Request requests[] = {
      {0, "000102", "2600101B", "EY001", 6500, "O", "C1001Y", 0, "W"},  {0, "000105", "2600102B", "EY002", 9500, "O", "OR-55001", 1, ""},
      {1, "000101", "2600001", "EY003", 25000, "I", "C1000Y", 0, "W"},  {2, "000104", "2600002", "EY001", 7000, "I", "C0999Y", 0, "R"},
      {3, "000102", "2600101B", "EY004", 12000, "O", "C0998Y", 0, "W"}, {5, "000105", "2600102B", "EY001", 6500, "O", "OR-54990", 1, "W"},
  };
  // Numbers follow the order of the list, 5001 to 5006, clear of the 4911 to 4915 that
  // loadEditionsDemo uses.
  int n = 5001;
  for (const Request& r : requests) {
    // Spreads the requests over the morning and noon: 0 days ago gives 9:30, 1 gives 10:30 and 3
    // gives 12:30, while 5 wraps round to 9:30 again.
    const QDateTime when = QDateTime(today.addDays(-r.daysAgo), QTime(9 + r.daysAgo % 5, 30));
    s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity,"
                          " DoctorID, PatientType, RefNum, UserID, DoctorLineFlag, Department, RequestDate, CashBasis, RequestStatus)"
                          " VALUES (?, 'EY', ?, ?, ?, ?, 1, 'DR001', ?, ?, '1001', '0', 'EY', ?, ?, ?)"),
           {QString::number(n++), QString::fromLatin1(r.hosp), QString::fromLatin1(r.id), QString::fromLatin1(r.item),
            QVariant::fromValue(vb::Money::fromInt(r.amount)), QString::fromLatin1(r.type), QString::fromLatin1(r.ref), when, r.cash,
            QString::fromLatin1(r.status)});
  }

  // Cash assessments: one paid, one waiting at the cashier, one revoked.
  struct Assessment {
    const char* ref;
    const char* item;
    int amount;
    const char* status;
    // Also decides whether a paid date is written.
    const char* orNumber;
  };
  const Assessment assessments[] = {
      {"EY101", "EY002", 9500, "1", "OR-55001"}, {"EY102", "EY001", 6500, "", ""}, {"EY103", "EY004", 12000, "R", ""}};
  // Gives the assessments request numbers EY9001 to EY9003, separate from their RefNum, EY101 to
  // EY103.
  int req = 9001;
  for (const Assessment& a : assessments) {
    // All three belong to one visit, so a single patient shows every state. Each was assessed two
    // hours ago; one with a receipt number was paid an hour later, and without one PaidDate stays
    // null.
    s.exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, RequestNum, Code, Amount,"
                          " UserID, RefNum, RevenueId, SectionID, RequestDoctorID, Quantity, RequestDoctor, RecordStatus, ORNumber,"
                          " PaidDate) VALUES ('000105', '2600102B', 'GARCIA, JOSE RAMOS', ?, ?, ?, ?, '1001', ?, 'EY', 'EY', 'DR001', 1,"
                          " 'DR. DOCTOR ONE', ?, ?, ?)"),
           {now.addSecs(-7200), QString(QStringLiteral("EY") + QString::number(req++)), QString::fromLatin1(a.item),
            QVariant::fromValue(vb::Money::fromInt(a.amount)), QString::fromLatin1(a.ref), QString::fromLatin1(a.status),
            QString::fromLatin1(a.orNumber), *a.orNumber ? QVariant(now.addSecs(-3600)) : null});
  }

  // Supplies on hand at the stock locations the department draws from.
  for (const auto& i : std::vector<std::tuple<const char*, const char*, const char*, int>>{
           {"PH0001", "LIDOCAINE 10% SPRAY 50ML", "PH01", 12},
           {"PH0002", "MIDAZOLAM 5MG/ML AMPULE", "PH01", 40},
           {"CS0001", "BITE BLOCK, DISPOSABLE", "CS01", 75},
           {"CS0002", "BIOPSY FORCEPS, SINGLE USE", "CS01", 0},
       }) {
    s.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName) VALUES (?, ?)"),
           {QString::fromLatin1(std::get<0>(i)), QString::fromLatin1(std::get<1>(i))});
    // Stock is held per item and location, apart from the item's name. CS0002 has 0 on hand, so an
    // item that has run out can be seen as well.
    s.exec(QStringLiteral("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES (?, ?, ?)"),
           {QString::fromLatin1(std::get<0>(i)), QString::fromLatin1(std::get<2>(i)), std::get<3>(i)});
  }

  // Waiting work that the main window signals.
  s.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                        " Amount, RequestNum, RequestBy, RequestDate, RecordStatus, DepartmentID) VALUES"
                        " ('000101', '2600001', 'I', 'EY', 'EY002', 'COLONOSCOPY', 1, 9500, 'N-7001', 'NURSE', ?, NULL, 'EY')"),
         {now.addSecs(-900)});
  // Written without a RecordStatus, unlike the notices of loadNoticesDemo.
  s.exec(QStringLiteral(
             "INSERT INTO STATION..tbDischargeNotice (IDNum, DischargeNurse, NoticeDate) VALUES ('2600002', 'BAUTISTA, ROSALIE', ?)"),
         {now.addSecs(-1800)});
  // Kept in a table of its own, so it does not count among the requests inserted above.
  s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbPrepaidRequest (RevenueID, HospNum, IdNum, ItemID, RequestDate) VALUES"
                        " ('EY', '000102', '2600101B', 'EY004', ?)"),
         {now.addSecs(-600)});
}

}  // namespace server
