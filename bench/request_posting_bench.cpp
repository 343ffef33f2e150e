// Posting 20-line requests from the out-patient, the in-patient and the
// receivable screen, beside the same work written by hand (handsession.h):
// the program's statements, each prepared once, in one transaction begun as
// the program begins a save; on SQLite on the program's own session, on the
// server on a libpq session of their own. Run:
// build/bench/bench_request_posting; ENDO_BENCH_PG=postgresql://user@host:port/db
// adds a PostgreSQL run (the master rows are added once and reused; the
// postings pile up); ENDO_BENCH_ROUNDS sets the rounds (default 40).
#include "benchenvironment.h"
#include "benchserver.h"
#include "platform/vb/runtime.h"
#include "requests/markups.h"
#include "requests/requestgrid.h"
#include "requests/requestposting.h"
#include "server/database.h"

#include "benchrun.h"
#include "handsession.h"
#include "postingrequest.h"
#include "recordedstatements.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <memory>

namespace {

using namespace benchposting;

// Members are destroyed in reverse order: the hand session goes first, then the workstation state,
// the connection, and last the temporary folder. On SQLite the hand session works on the
// connection's own session, so it must not outlive conn, and the folder must stay until the
// database in it is closed.
struct Backend {
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<sql::Connection> conn;
  std::unique_ptr<core::AppState> app;
  std::unique_ptr<bench::HandSession> byHand;
};

// Fills b in dependency order: the connection first, then the master rows, the workstation state
// and the hand session, which all need conn. For SQLite the folder comes from ENDO_BENCH_SQLITE
// when that is set, otherwise it is a temporary one.
void open(Backend& b, bool pg) {
  {
    if (pg) {
      b.conn = server::openHospital(bench::ownServer(), {.demoDataWhenNew = false});
    } else if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_SQLITE")) {
      // A folder of one's choosing (a memory file system, say); the postings pile up.
      QDir().mkpath(qEnvironmentVariable("ENDO_BENCH_SQLITE"));
      b.conn = server::openHospital(sql::ConnectionInfo::parse(qEnvironmentVariable("ENDO_BENCH_SQLITE")), {.demoDataWhenNew = false});
    } else {
      // Only this branch sets dir, so only a folder made here is removed when the Backend goes.
      b.dir = std::make_unique<QTemporaryDir>();
      b.conn = server::openHospital(sql::ConnectionInfo::parse(b.dir->path()), {.demoDataWhenNew = false});
    }
    addMasterFiles(*b.conn);
    b.app = workstation(*b.conn);
    // The server run opens a further session from the connection's info. On SQLite the existing
    // session is looked up by name, and the false keeps Qt from opening it again if it is closed.
    b.byHand = pg ? std::make_unique<bench::HandSession>(b.conn->info())
                  : std::make_unique<bench::HandSession>(QSqlDatabase::database(b.conn->sessionName(), false));
  }
}

// The posting written by hand: the statements the program runs, each
// prepared once on the session, values bound, one transaction begun as the
// program begins a save.
class HandPosting {
public:
  // The query members further down have default initializers that read m_s, m_c, m_in and
  // m_receivable. Members are initialized in declaration order, so these must stay declared above
  // the queries. m_in is true for the receivable kind as well, since it also works on tbPatient.
  HandPosting(sql::Connection& c, bench::HandSession& s, Kind kind)
      : m_c(c), m_s(s), m_in(kind != Out), m_receivable(kind == Receivable), m_lines(lines(kind)), m_input(input(kind)),
        m_save(s, c.dialect()) {}

  // Posts the whole request in one transaction and returns its number of lines. On an exception
  // everything is rolled back and the exception passed on, so a posting is written whole or not at
  // all.
  std::size_t post() {
    // Begun outside the try block, so a failed begin is not followed by a rollback.
    m_save.begin();
    try {
      // The stay held, then read again as every save reads it (its dates,
      // its charge row) with, from the in-patient list, its cash-basis mark.
      const QString id = m_input.idNum;
      // Setting IdNum to itself changes no data but takes the write lock, so the dates read next
      // cannot be changed by another session before this save ends.
      m_holdStay.run({id});
      m_readStay.exec({id});
      // Column 1 is BillingDate in all three forms of the statement. A stay counts as billed when
      // its row is found and that date is not NULL.
      const bool billed = m_readStay.next() && !m_readStay.value(1).isNull();
      // Column 4 exists only in the in-patient form of the statement, so the kind is tested before
      // it is read.
      const bool cashBasis = m_in && !m_receivable && m_readStay.value(4).toInt() == 1;
      m_readStay.finish();
      // A receivable needs a stay that is billed, the other two kinds one that is not. An
      // in-patient stay with a billing date gives true != false and is refused, as is an
      // in-patient stay marked cash basis. The throw lands in the catch below, which ends the
      // transaction.
      if (billed != m_receivable || (cashBasis && !m_receivable)) throw sql::SqlError(QStringLiteral("the stay is closed"));
      const QString now = m_save.now();
      // One slip number serves the whole request. With chargeslip at 41 the row becomes 42, 41 is
      // handed back and the slip reads "C41Y".
      const QString slip = QStringLiteral("C") + m_slip.single().toString() + QStringLiteral("Y");
      const QString cls = m_in ? QStringLiteral("I") : QStringLiteral("O");
      // Amounts, quantities and the mark-up as the program binds them: exact
      // decimals to four places, a stock card's quantity as plain digits.
      const QString markup = m_receivable ? QStringLiteral("0") : m_in ? QStringLiteral("1.2500") : QStringLiteral("0.0000");
      const requests::PostingInput& p = m_input;
      for (const Line& l : m_lines) {
        // Unlike the slip, a request number is taken for each line, so a request of 20 lines
        // raises requestnum by 20.
        const QString num = m_requestNum.single().toString();
        const QString amount = l.amount.toString(), qty = QString::number(l.quantity, 'f', 4);
        // A doctor's fee is a line of department "MD" (the bench's "BMD" is a department of its own).
        const bool fee = l.dept == QLatin1String("MD"), own = l.dept == QLatin1String("BEY"),
                   e3 = m_in && l.dept == QLatin1String("E3");
        // num is bound twice, as RequestNum and as NurseRequestNum. The slip is bound twice too:
        // as RefNum and, last, as the receipt number the statement looks up to set CashBasis. The
        // order must follow the placeholders of m_addRequest.
        m_addRequest.run({num, QStringLiteral("BEY"), p.hospNum, p.idNum, l.code, amount, qty, p.doctorId, cls, slip, QString(), num,
                          fee ? QStringLiteral("1") : QStringLiteral("0"), l.dept, now, slip});
        // e3 can be true only for the in-patient and receivable kinds. On an out-patient request a
        // line of "E3" is treated like one of any other department and gets no log book row.
        if (own || e3)
          m_addLogBook.run({p.hospNum, p.patIdNum, cls, QStringLiteral("BEY"), l.code, QString(l.code + QStringLiteral(" DESCRIPTION")), qty,
                            amount, num, QString(), now, slip, QString(), now, m_in ? QStringLiteral("BEY") : QStringLiteral("BEY")});
        // From here a line goes one of two ways, never both: with a stock location it becomes a
        // stock card and lowers the stock, otherwise it becomes a bill row. Lines of "BEY", and
        // "E3" lines outside the out-patient kind, are billed even if they have a location.
        if (!l.location.isEmpty() && !own && !e3) {
          const QString type =
              m_inventoryType.single({l.location}).toString() == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH");
          const QString units = vb::decimalText(l.quantity);
          m_stockCard.run(
              {l.code, slip, p.idNum, p.hospNum, now, units, amount, QString(), l.location, p.room, type, type, QStringLiteral("I"), QString()});
          m_lowerStock.run({units, l.code, l.location});
          // The match is by item, slip and stay, so it reaches every card this slip has for the
          // item, including one from an earlier line with the same code. It has to follow the
          // insert, which leaves PackageID NULL.
          m_markPackage.run({QString(), l.code, slip, p.idNum});
        } else {
          // The receivable entry bills another department without the doctor, and "E3" without a markup.
          const bool doctor = !m_receivable || own || e3;
          // Lines of "BEY" carry the mark-up in all three kinds, "E3" lines only from the
          // in-patient screen. For the rest an empty QVariant is bound, which Qt sends as NULL.
          const bool marked = own || (e3 && !m_receivable);
          // For a "BEY" line the section is also the revenue department, so RequestingSection
          // stays empty. Other lines are billed under their own department with "BEY" as the
          // requesting section. Out-patients have "OPD" in place of a room.
          m_addBill.run({cls, p.idNum, now, slip, l.code, amount, own ? QStringLiteral("BEY") : l.dept, QString(), qty,
                         own ? QString() : QStringLiteral("BEY"), fee ? QStringLiteral("P") : QStringLiteral("D"),
                         m_in ? p.room : QStringLiteral("OPD"), doctor ? QVariant(p.doctorId) : QVariant(),
                         doctor ? QVariant(p.doctorName) : QVariant(), marked ? QVariant(markup) : QVariant(),
                         own ? QVariant(QString()) : QVariant()});
        }
        // One log row per line, written inside the transaction, so a rolled back posting leaves no
        // log either.
        m_userLog.run({QStringLiteral("EY"), QString(),
                       QString(QStringLiteral("Save Charges for Patient: DELA CRUZ,JUAN ( ") + slip + QStringLiteral(" - ") + l.code +
                               QStringLiteral(" ) ")),
                       now});
      }
      // Inside the try block, so an exception from the commit also leads to the rollback.
      m_save.commit();
    } catch (...) {
      m_save.rollback();
      throw;
    }
    return m_lines.size();
  }

private:
  sql::Connection& m_c;
  bench::HandSession& m_s;
  bool m_in;
  bool m_receivable;
  std::vector<Line> m_lines;
  requests::PostingInput m_input;
  bench::HandSave m_save;
  // Prepared for the kind given to the constructor: out-patients are held in tbOutPatient,
  // in-patients and receivables in tbPatient.
  bench::HandQuery m_holdStay{m_s, m_c.dialect(),
                              m_in ? QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET IdNum = IdNum WHERE IdNum = ?")
                                   : QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET IdNum = IdNum WHERE IdNum = ?")};
  // The forms without an OPDStatus select NULL in its place, which keeps the column positions the
  // same for post(). The LEFT JOIN keeps a stay that has no tbPatient2 row; its ChargeRow is then
  // NULL.
  bench::HandQuery m_readStay{
      m_s, m_c.dialect(),
      !m_in ? QStringLiteral("SELECT S.DcrDate, S.BillingDate, S.OPDStatus AS OPDStatus, C.IdNum AS ChargeRow FROM PATIENT_DATA..tbOutPatient S"
                             " LEFT JOIN PATIENT_DATA..tbPatient2 C ON C.IdNum = S.IdNum WHERE S.IdNum = ?")
      : m_receivable
          ? QStringLiteral("SELECT S.DcrDate, S.BillingDate, NULL AS OPDStatus, C.IdNum AS ChargeRow FROM PATIENT_DATA..tbPatient S"
                           " LEFT JOIN PATIENT_DATA..tbPatient2 C ON C.IdNum = S.IdNum WHERE S.IdNum = ?")
          : QStringLiteral("SELECT S.DcrDate, S.BillingDate, NULL AS OPDStatus, C.IdNum AS ChargeRow, S.CashBasis AS StayCashBasis"
                           " FROM PATIENT_DATA..tbPatient S LEFT JOIN PATIENT_DATA..tbPatient2 C ON C.IdNum = S.IdNum WHERE S.IdNum = ?")};
  // Raising and reading are one statement, so two sessions cannot take the same number. RETURNING
  // sees the new value, hence the minus one. A NULL counter counts as 0: the row becomes 1 and 0
  // is taken.
  bench::HandQuery m_slip{
      m_s, m_c.dialect(),
      QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = COALESCE(chargeslip, 0) + 1 RETURNING chargeslip - 1 AS taken")};
  bench::HandQuery m_requestNum{
      m_s, m_c.dialect(),
      QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET requestnum = COALESCE(requestnum, 0) + 1 RETURNING requestnum - 1 AS taken")};
  // CashBasis is not bound but worked out by the database: 1 when an assessment with RecordStatus
  // '1' has the slip as its ORNumber, otherwise 0.
  bench::HandQuery m_addRequest{
      m_s, m_c.dialect(),
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity, DoctorID,"
                     " PatientType, RefNum, UserID, NurseRequestNum, DoctorLineFlag, Department, RequestDate, CashBasis)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                     " CASE WHEN EXISTS (SELECT 1 FROM BILLING..tbCashAssessment WHERE ORNumber = ? AND RecordStatus = '1') THEN 1 ELSE 0 END)")};
  bench::HandQuery m_addLogBook{
      m_s, m_c.dialect(),
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount,"
                     " RequestNum, RequestBy, RequestDate, RecordStatus, referencenum, processby, processdate, DepartmentID)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X', ?, ?, ?, ?)")};
  bench::HandQuery m_addBill{m_s, m_c.dialect(),
                             QStringLiteral(
                                 "INSERT INTO BILLING..tbBillDetail (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID, Quantity,"
                                 " RequestingSection, ChargeType, RoomID, DoctorID, DoctorName, Markup, PackageID)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")};
  bench::HandQuery m_inventoryType{
      m_s, m_c.dialect(), QStringLiteral("Select COALESCE(InventoryType, '') As InventoryType From INVENTORY..tbInvLocation Where LocationID = ?")};
  // PackageID is the literal NULL between ChargeType and TransType, so there are 14 placeholders
  // for 15 columns.
  bench::HandQuery m_stockCard{
      m_s, m_c.dialect(),
      QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (ItemID, RefNum, Idnum, HospNum, TransDate, Quantity, Amount, UserID, LocationID,"
                     " Room, InventoryType, RevenueID, ChargeType, PackageID, TransType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?)")};
  // A NULL OnHand counts as 0, so taking 3 from it leaves -3. An item with no row at that location
  // is left as it is, without an error.
  bench::HandQuery m_lowerStock{
      m_s, m_c.dialect(), QStringLiteral("UPDATE INVENTORY..tbinvent SET OnHand = COALESCE(OnHand, 0) - ? WHERE ItemID = ? AND LocationID = ?")};
  bench::HandQuery m_markPackage{
      m_s, m_c.dialect(), QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET PackageID = ? WHERE ItemID = ? AND RefNum = ? AND Idnum = ?")};
  bench::HandQuery m_userLog{m_s, m_c.dialect(),
                             QStringLiteral("INSERT INTO CLINICAL_AREA..tbUserLogs (Module, UserID, LogText, LogDate) VALUES (?, ?, ?, ?)")};
};

// The cases keep raw pointers to the grids and postings. Those stay valid while the vectors grow,
// because only the unique_ptrs are moved. Backend is declared first, so the prepared statements
// are gone before its sessions close.
void benchmarkOn(bool pg) {
  Backend b;
  open(b, pg);
  {
    std::vector<bench::Case> cases;
    std::vector<std::unique_ptr<requests::RequestGrid>> grids;
    std::vector<std::unique_ptr<requests::RequestPosting>> postings;
    std::vector<std::unique_ptr<HandPosting>> hand;
    for (Kind kind : {Out, In, Receivable}) {
      grids.push_back(gridOf(kind));
      postings.push_back(std::make_unique<requests::RequestPosting>(*b.app, input(kind)));
      hand.push_back(std::make_unique<HandPosting>(*b.conn, *b.byHand, kind));
      requests::RequestPosting* posting = postings.back().get();
      const requests::RequestGrid* grid = grids.back().get();
      HandPosting* h = hand.back().get();
      // Both ways of posting are handed over for comparison before the case is queued for timing,
      // since a ratio means little if the two run different statements.
      bench::sameStatements(
          *b.conn, *b.byHand, [posting, grid] { posting->post(*grid); }, [h] { h->post(); },
          kind == Out ? "posting an out-patient request" : kind == In ? "posting an in-patient request" : "posting a receivable");
      const char* name = kind == Out ? "OutPatient/20 lines" : kind == In ? "InPatient/20 lines" : "Receivable/20 lines";
      // Both sides return their number of lines, so their results can be compared. The last value
      // is the target in milliseconds; it is 0 here because the goal is a ratio.
      cases.push_back({name, [posting, grid] { return posting->post(*grid).lines.size(); }, [h] { return h->post(); }, 0});
    }
    bench::runSideBySide(std::string(pg ? "PostgreSQL" : "SQLite") + ": posting a request (target: ratio within 1.5x)", cases,
                         bench::roundsFromEnvironment(40));
  }
}

// A 200-line request as the screens recompute it: every line's amount from
// its price and quantity, a percentage mark-up over them, the total, and the
// mark-up taken off again.
void benchmarkRecompute() {
  constexpr int kRecomputeLines = 200;
  auto grid = std::make_unique<requests::RequestGrid>();
  grid->Initialize_PackageGrid(requests::Screen::InPatient);
  // One row more than there are lines, because the lines start at row 1.
  grid->setRows(kRecomputeLines + 1);
  for (int row = 1; row <= kRecomputeLines; ++row) {
    grid->setTextMatrix(row, requests::col::Department, QStringLiteral("EY"));
    grid->setTextMatrix(row, requests::col::Code, QStringLiteral("E%1").arg(row, 4, 10, QLatin1Char('0')));
    // Prices rise by 100 units a row, from 3333400 to 3353300, and quantities run through 1 to 7
    // (row 6 has 7, row 7 has 1), so neighbouring rows do not give the same product.
    grid->setMoney(row, requests::col::Price, vb::Money::fromUnits(3333300 + row * 100));
    grid->setQuantity(row, requests::col::Quantity, vb::Quantity::fromInt(1 + row % 7));
  }
  requests::RequestGrid* g = grid.get();
  bench::runSideBySide("Recomputing a 200-line request (target: under 5 ms)",
                       {{"lines, 15% mark-up, total, mark-up off",
                         [g] {
                           // The amounts must be computed before the mark-up is put on them, and
                           // the mark-up comes off at the end so that the next round does not
                           // start from marked-up lines.
                           for (int row = 1; row < g->Rows(); ++row) g->computeLineAmount(row);
                           requests::applyMarkup(*g, QStringLiteral("15"), QStringLiteral("*"));
                           const vb::Money total = g->totalAmount();
                           requests::removeMarkups(*g);
                           // Returning a value that depends on the total keeps the sum in use.
                           // With 201 rows and a total other than zero the result is 200.
                           return std::size_t(total.isZero() ? 0 : g->Rows() - 1);
                         },
                         {},
                         5.0}},
                       bench::roundsFromEnvironment(40));
}

}  // namespace

// The recomputation needs no database and runs first. SQLite is always measured, PostgreSQL only
// when ENDO_BENCH_PG is not empty.
int main(int argc, char** argv) {
  // The client's own time setting (see src/app/main.cpp).
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  benchmarkRecompute();
  benchmarkOn(false);
  if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) benchmarkOn(true);
  return 0;
}
