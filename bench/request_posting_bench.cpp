// Posting 20-line requests from the out-patient, the in-patient and the
// receivable screen,
// beside the same work written by hand: plain QSqlQuery statements, each
// prepared once, in one transaction on the same session. Run:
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
#include "postingrequest.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

namespace {

using namespace benchposting;

struct Backend {
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<sql::Connection> conn;
  std::unique_ptr<core::AppState> app;
};

void open(Backend& b, bool pg) {
  {
    if (pg) {
      b.conn = server::openHospital(bench::ownServer(), {.demoDataWhenNew = false});
    } else if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_SQLITE")) {
      // A folder of one's choosing (a memory file system, say); the postings pile up.
      QDir().mkpath(qEnvironmentVariable("ENDO_BENCH_SQLITE"));
      b.conn = server::openHospital(sql::ConnectionInfo::parse(qEnvironmentVariable("ENDO_BENCH_SQLITE")), {.demoDataWhenNew = false});
    } else {
      b.dir = std::make_unique<QTemporaryDir>();
      b.conn = server::openHospital(sql::ConnectionInfo::parse(b.dir->path()), {.demoDataWhenNew = false});
    }
    addMasterFiles(*b.conn);
    b.app = workstation(*b.conn);
  }
}

// Decimal text as a careful engineer binds it.
QString plain(const vb::Money& m) {
  QString t = m.toString();
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  return t;
}

// The posting written by hand: the statements the program runs, each a
// QSqlQuery prepared once on the session, values bound, one transaction
// opened as the program opens it.
class HandPosting {
public:
  HandPosting(sql::Connection& c, Kind kind)
      : m_c(c), m_in(kind != Out), m_receivable(kind == Receivable), m_lines(lines(kind)), m_input(input(kind)) {}

  std::size_t post() {
    QSqlDatabase db = QSqlDatabase::database(m_c.sessionName(), false);
    control(db, m_c.dialect().beginStatement());
    try {
      // The stay held, then read again as every save reads it (its dates,
      // its charge row) with, from the in-patient list, its cash-basis mark.
      const QString id = m_input.idNum;
      run(m_holdStay, {id});
      QSqlQuery& stay = run(m_readStay, {id});
      const bool billed = stay.next() && !stay.value(1).isNull();
      const bool cashBasis = m_in && !m_receivable && stay.value(4).toInt() == 1;
      stay.finish();
      if (billed != m_receivable || (cashBasis && !m_receivable)) throw sql::SqlError(QStringLiteral("the stay is closed"));
      const QString now = value(run(m_now, {})).toString();
      const QString slip = QStringLiteral("C") + value(run(m_slip, {})).toString() + QStringLiteral("Y");
      const QString cls = m_in ? QStringLiteral("I") : QStringLiteral("O");
      const QString markup = m_in && !m_receivable ? QStringLiteral("1.25") : QStringLiteral("0");
      const requests::PostingInput& p = m_input;
      for (const Line& l : m_lines) {
        const QString num = value(run(m_requestNum, {})).toString();
        const QString amount = plain(l.amount), qty = vb::decimalText(l.quantity);
        const bool fee = l.dept == QLatin1String("BMD") || l.dept == QLatin1String("MD"), own = l.dept == QLatin1String("BEY"),
                   e3 = m_in && l.dept == QLatin1String("E3");
        run(m_addRequest, {num, QStringLiteral("BEY"), p.hospNum, p.idNum, l.code, amount, qty, p.doctorId, cls, slip, QString(), num,
                           fee ? QStringLiteral("1") : QStringLiteral("0"), l.dept, now, slip});
        if (own || e3)
          run(m_addLogBook, {p.hospNum, p.patIdNum, cls, QStringLiteral("BEY"), l.code, QString(l.code + QStringLiteral(" DESCRIPTION")),
                             qty, amount, num, QString(), now, slip, QString(), now, m_in ? QStringLiteral("BEY") : QStringLiteral("BEY")});
        if (!l.location.isEmpty() && !own && !e3) {
          const QString type =
              value(run(m_inventoryType, {l.location})).toString() == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH");
          run(m_stockCard,
              {l.code, slip, p.idNum, p.hospNum, now, qty, amount, QString(), l.location, p.room, type, type, QStringLiteral("I"), QString()});
          run(m_lowerStock, {qty, l.code, l.location});
          run(m_markPackage, {QString(), l.code, slip, p.idNum});
        } else {
          // The receivable entry bills another department without the doctor, and "E3" without a markup.
          const bool doctor = !m_receivable || own || e3;
          const bool marked = own || (e3 && !m_receivable);
          run(m_addBill, {cls, p.idNum, now, slip, l.code, amount, own ? QStringLiteral("BEY") : l.dept, QString(), qty,
                          own ? QString() : QStringLiteral("BEY"), fee ? QStringLiteral("P") : QStringLiteral("D"),
                          m_in ? p.room : QStringLiteral("OPD"), doctor ? QVariant(p.doctorId) : QVariant(),
                          doctor ? QVariant(p.doctorName) : QVariant(), marked ? QVariant(markup) : QVariant(),
                          own ? QVariant(QString()) : QVariant()});
        }
        run(m_userLog, {QStringLiteral("EY"), QString(),
                        QString(QStringLiteral("Save Charges for Patient: DELA CRUZ,JUAN ( ") + slip + QStringLiteral(" - ") + l.code +
                                QStringLiteral(" ) ")),
                        now});
      }
      control(db, QStringLiteral("COMMIT"));
    } catch (...) {
      QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
      throw;
    }
    return m_lines.size();
  }

private:
  static void control(QSqlDatabase& db, const QString& text) {
    QSqlQuery q(db);
    if (!q.exec(text)) throw sql::SqlError(q.lastError().text(), text);
  }
  QSqlQuery& run(QSqlQuery& q, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    if (!q.exec()) throw sql::SqlError(q.lastError().text());
    return q;
  }
  static QVariant value(QSqlQuery& q) {
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.finish();
    return v;
  }
  QSqlQuery prepared(const QString& text) {
    QSqlQuery q(QSqlDatabase::database(m_c.sessionName(), false));
    q.setForwardOnly(true);
    if (!q.prepare(m_c.dialect().rewrite(text))) throw sql::SqlError(q.lastError().text(), text);
    return q;
  }

  sql::Connection& m_c;
  bool m_in;
  bool m_receivable;
  std::vector<Line> m_lines;
  requests::PostingInput m_input;
  QSqlQuery m_holdStay = prepared(m_in ? QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET IdNum = IdNum WHERE IdNum = ?")
                                       : QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET IdNum = IdNum WHERE IdNum = ?"));
  QSqlQuery m_readStay = prepared(
      !m_in ? QStringLiteral("SELECT S.DcrDate, S.BillingDate, S.OPDStatus AS OPDStatus, C.IdNum AS ChargeRow FROM PATIENT_DATA..tbOutPatient S"
                             " LEFT JOIN PATIENT_DATA..tbPatient2 C ON C.IdNum = S.IdNum WHERE S.IdNum = ?")
      : m_receivable
          ? QStringLiteral("SELECT S.DcrDate, S.BillingDate, NULL AS OPDStatus, C.IdNum AS ChargeRow FROM PATIENT_DATA..tbPatient S"
                           " LEFT JOIN PATIENT_DATA..tbPatient2 C ON C.IdNum = S.IdNum WHERE S.IdNum = ?")
          : QStringLiteral("SELECT S.DcrDate, S.BillingDate, NULL AS OPDStatus, C.IdNum AS ChargeRow, S.CashBasis AS StayCashBasis"
                           " FROM PATIENT_DATA..tbPatient S LEFT JOIN PATIENT_DATA..tbPatient2 C ON C.IdNum = S.IdNum WHERE S.IdNum = ?"));
  QSqlQuery m_now = prepared(m_c.dialect().serverNowStatement());
  QSqlQuery m_slip =
      prepared(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = COALESCE(chargeslip, 0) + 1 RETURNING chargeslip - 1"));
  QSqlQuery m_requestNum =
      prepared(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET requestnum = COALESCE(requestnum, 0) + 1 RETURNING requestnum - 1"));
  QSqlQuery m_addRequest = prepared(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity, DoctorID,"
                     " PatientType, RefNum, UserID, NurseRequestNum, DoctorLineFlag, Department, RequestDate, CashBasis)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                     " CASE WHEN EXISTS (SELECT 1 FROM BILLING..tbCashAssessment WHERE ORNumber = ? AND RecordStatus = '1') THEN 1 ELSE 0 END)"));
  QSqlQuery m_addLogBook = prepared(
      QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount,"
                     " RequestNum, RequestBy, RequestDate, RecordStatus, referencenum, processby, processdate, DepartmentID)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X', ?, ?, ?, ?)"));
  QSqlQuery m_addBill = prepared(QStringLiteral(
      "INSERT INTO BILLING..tbBillDetail (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID, Quantity,"
      " RequestingSection, ChargeType, RoomID, DoctorID, DoctorName, Markup, PackageID)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  QSqlQuery m_inventoryType =
      prepared(QStringLiteral("Select COALESCE(InventoryType, '') As InventoryType From INVENTORY..tbInvLocation Where LocationID = ?"));
  QSqlQuery m_stockCard = prepared(QStringLiteral(
      "INSERT INTO INVENTORY..tbInvStockCard (ItemID, RefNum, Idnum, HospNum, TransDate, Quantity, Amount, UserID, LocationID,"
      " Room, InventoryType, RevenueID, ChargeType, PackageID, TransType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?)"));
  QSqlQuery m_lowerStock =
      prepared(QStringLiteral("UPDATE INVENTORY..tbinvent SET OnHand = COALESCE(OnHand, 0) - ? WHERE ItemID = ? AND LocationID = ?"));
  QSqlQuery m_markPackage =
      prepared(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET PackageID = ? WHERE ItemID = ? AND RefNum = ? AND Idnum = ?"));
  QSqlQuery m_userLog =
      prepared(QStringLiteral("INSERT INTO CLINICAL_AREA..tbUserLogs (Module, UserID, LogText, LogDate) VALUES (?, ?, ?, ?)"));
};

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
      hand.push_back(std::make_unique<HandPosting>(*b.conn, kind));
      requests::RequestPosting* posting = postings.back().get();
      const requests::RequestGrid* grid = grids.back().get();
      HandPosting* h = hand.back().get();
      const char* name = kind == Out ? "OutPatient/20 lines" : kind == In ? "InPatient/20 lines" : "Receivable/20 lines";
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
  grid->setRows(kRecomputeLines + 1);
  for (int row = 1; row <= kRecomputeLines; ++row) {
    grid->setTextMatrix(row, requests::col::Department, QStringLiteral("EY"));
    grid->setTextMatrix(row, requests::col::Code, QStringLiteral("E%1").arg(row, 4, 10, QLatin1Char('0')));
    grid->setMoney(row, requests::col::Price, vb::Money::fromUnits(3333300 + row * 100));
    grid->setQuantity(row, requests::col::Quantity, vb::Quantity::fromInt(1 + row % 7));
  }
  requests::RequestGrid* g = grid.get();
  bench::runSideBySide("Recomputing a 200-line request (target: under 5 ms)",
                       {{"lines, 15% mark-up, total, mark-up off",
                         [g] {
                           for (int row = 1; row < g->Rows(); ++row) g->computeLineAmount(row);
                           requests::applyMarkup(*g, QStringLiteral("15"), QStringLiteral("*"));
                           const vb::Money total = g->totalAmount();
                           requests::removeMarkups(*g);
                           return std::size_t(total.isZero() ? 0 : g->Rows() - 1);
                         },
                         {},
                         5.0}},
                       bench::roundsFromEnvironment(40));
}

}  // namespace

int main(int argc, char** argv) {
  // The client's own time setting (see src/app/main.cpp).
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  benchmarkRecompute();
  benchmarkOn(false);
  if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) benchmarkOn(true);
  return 0;
}
