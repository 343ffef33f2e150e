// Posting 20-line requests from the out-patient and the in-patient screen,
// against the same statements run by hand in one transaction. Run:
// bench_request_posting [--benchmark_filter=...]; set
// ENDO_BENCH_PG=postgresql://user@host:port/db to add a PostgreSQL run (the
// master rows are added once and reused; the postings pile up).
#include "core/appstate.h"
#include "core/drugcomponents.h"
#include "requests/requestgrid.h"
#include "requests/requestposting.h"
#include "platform/vb/runtime.h"
#include "server/database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kLines = 20;

void addMasterFiles(sql::Connection& c) {
  if (!c.first(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA..tbEndoSlip")))
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoSlip (chargeslip, requestnum) VALUES (1, 1)"));
  if (c.first(QStringLiteral("SELECT LocationID FROM INVENTORY..tbInvLocation WHERE LocationID = 'BPH01'"))) return;
  sql::Transaction tx(c);
  for (const auto& [id, location] : {std::pair{"BEY", ""}, std::pair{"BMD", ""}, std::pair{"BPH", "BPH01"}, std::pair{"BXR", ""},
                                     std::pair{"E3", ""}})
    if (!c.first(QStringLiteral("SELECT RevenueID FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?"), {QString::fromLatin1(id)}))
      c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus, LocationID)"
                               " VALUES (?, ?, 'Y', 'A', ?)"),
                {QString::fromLatin1(id), QString::fromLatin1(id), *location ? QVariant(QString::fromLatin1(location)) : QVariant()});
  c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, LocationName, InventoryType) VALUES ('BPH01', 'PHARMACY', 'D')"));
  for (int i = 0; i < 6; ++i) {
    const QString item = QStringLiteral("BSUP%1").arg(i);
    c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName) VALUES (?, ?)"), {item, item});
    c.execute(QStringLiteral("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES (?, 'BPH01', 1000000)"), {item});
  }
  tx.commit();
}

struct Backend {
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<sql::Connection> conn;
  std::unique_ptr<core::AppState> app;
};

core::AppState& backend(bool pg) {
  static Backend lite, server;
  Backend& b = pg ? server : lite;
  if (!b.conn) {
    if (pg) {
      b.conn = server::openHospital(sql::ConnectionInfo::parse(qEnvironmentVariable("ENDO_BENCH_PG")), {.demoDataWhenNew = false});
    } else {
      b.dir = std::make_unique<QTemporaryDir>();
      b.conn = server::openHospital(sql::ConnectionInfo::parse(b.dir->path()), {.demoDataWhenNew = false});
    }
    addMasterFiles(*b.conn);
    b.app = std::make_unique<core::AppState>();
    b.app->conEndo = b.conn.get();
    b.app->SectionCode = QStringLiteral("BEY");
    b.app->DeptRevenueID = QStringLiteral("BEY");
    b.app->ChargeSlipSuffix = QStringLiteral("Y");
    core::CreateDrugComponents(*b.app, b.conn.get());
  }
  return *b.app;
}

struct Line {
  QString dept, code, location;
  double quantity;
  vb::Money amount;
};

// 8 own exams, 2 doctors' fees, 6 supplies from stock, 4 items of a section
// without stock; in-patient: 2 of the own exams are "E3" lines.
std::vector<Line> lines(bool in) {
  std::vector<Line> out;
  for (int i = 0; i < kLines; ++i) {
    Line l;
    if (i < 8) {
      l = {in && i >= 6 ? QStringLiteral("E3") : QStringLiteral("BEY"), QStringLiteral("BEX%1").arg(i), QString(), 1, vb::Money::fromInt(6500 + i)};
    } else if (i < 10) {
      l = {QStringLiteral("BMD"), QStringLiteral("BDR%1").arg(i), QString(), 1, vb::Money::fromInt(2000)};
    } else if (i < 16) {
      l = {QStringLiteral("BPH"), QStringLiteral("BSUP%1").arg(i - 10), QStringLiteral("BPH01"), 2, vb::Money::fromUnits(250000)};
    } else {
      l = {QStringLiteral("BXR"), QStringLiteral("BXR%1").arg(i), QString(), 1, vb::Money::fromInt(350)};
    }
    out.push_back(l);
  }
  return out;
}

requests::PostingInput input(bool in) {
  requests::PostingInput p;
  p.patientClass = in ? QStringLiteral("I") : QStringLiteral("O");
  p.hospNum = QStringLiteral("BH1");
  p.idNum = in ? QStringLiteral("BIA1") : QStringLiteral("BOP1");
  p.patIdNum = p.idNum;
  p.room = in ? QStringLiteral("R201") : QStringLiteral("OPD");
  p.doctorId = QStringLiteral("D01");
  p.doctorName = QStringLiteral("DR. REYES");
  p.lastName = QStringLiteral("DELA CRUZ");
  p.firstName = QStringLiteral("JUAN");
  p.markupValue = in ? 1.25 : 0.0;
  return p;
}

void runPosting(benchmark::State& state, bool pg, bool in) {
  core::AppState& app = backend(pg);
  requests::RequestGrid grid;
  grid.Initialize_PackageGrid(in ? requests::Screen::InPatient : requests::Screen::OutPatient);
  grid.setRows(kLines + 2);
  int row = 1;
  for (const Line& l : lines(in)) {
    grid.setTextMatrix(row, requests::col::Department, l.dept);
    grid.setTextMatrix(row, requests::col::Code, l.code);
    grid.setTextMatrix(row, requests::col::Particular, l.code + QStringLiteral(" DESCRIPTION"));
    grid.setTextMatrix(row, requests::col::Quantity, vb::decimalText(l.quantity));
    grid.setTextMatrix(row, requests::col::Amount, requests::RequestGrid::totalText(l.amount));
    grid.setTextMatrix(row, requests::col::Location, l.location);
    ++row;
  }
  requests::RequestPosting posting(app, input(in));
  for (auto _ : state) benchmark::DoNotOptimize(posting.post(grid));
  state.counters["lines"] = kLines;
}

QString plain(const vb::Money& m) {
  QString t = m.toString();
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  return t;
}

// The statements a posting runs, written out by hand in one transaction.
void runByHand(benchmark::State& state, bool pg, bool in) {
  core::AppState& app = backend(pg);
  sql::Connection& c = app.db();
  const std::vector<Line> ls = lines(in);
  const QString cls = in ? QStringLiteral("I") : QStringLiteral("O");
  const requests::PostingInput p = input(in);
  const QString markup = in ? QStringLiteral("1.25") : QStringLiteral("0");
  for (auto _ : state) {
    sql::Transaction tx(c);
    const QDateTime now = c.serverNow();
    const QString slip = QStringLiteral("C") + c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_IncRefNum")).front().text(QStringLiteral("chargeslip")) +
                         QStringLiteral("Y");
    for (const Line& l : ls) {
      const QString num = c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_IncRequestNum")).front().text(QStringLiteral("requestnum"));
      const QString amount = plain(l.amount), qty = vb::decimalText(l.quantity);
      const bool fee = l.dept == QLatin1String("BMD");
      c.call(QStringLiteral("CLINICAL_AREA..sp_Endo_AddRequest"),
             {QStringLiteral("BEY"), p.hospNum, p.idNum, num, l.code, amount, p.doctorId, cls, slip, QString(), num, QString(), qty,
              fee ? QStringLiteral("1") : QStringLiteral("0"), l.dept});
      const bool own = l.dept == QLatin1String("BEY");
      const bool e3 = in && l.dept == QLatin1String("E3");
      if (own || e3)
        c.call(QStringLiteral("CLINICAL_AREA..spGlobal_AddNurseLogBook"),
               {p.hospNum, p.patIdNum, l.code, QString(l.code + QStringLiteral(" DESCRIPTION")), amount, QString(), QString(), slip, QStringLiteral("BEY"),
                cls, num, qty, in ? QString() : QStringLiteral("BEY")});
      if (!l.location.isEmpty()) {
        const auto type = c.first(QStringLiteral("Select COALESCE(InventoryType, '') As InventoryType From INVENTORY..tbInvLocation"
                                                 " Where LocationID = ?"),
                                  {l.location});
        Pelgrin::StockCardLine s;
        s.HospNum = p.hospNum;
        s.IdNum = p.idNum;
        s.ItemID = l.code;
        s.TransDate = now;
        s.RefNum = slip;
        s.Quantity = l.quantity;
        s.Amount = l.amount;
        s.LocationID = l.location;
        s.Room = p.room;
        s.InventoryType = type && type->text(QStringLiteral("InventoryType")) == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH");
        s.StockRevenueID = s.InventoryType;
        app.DrugInfo->Drug.AppendStockCard(s);
        c.execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET PackageID = ? WHERE ItemID = ? AND RefNum = ? AND Idnum = ?"),
                  {QString(), l.code, slip, p.idNum});
      } else {
        sql::Params bill{cls, p.idNum, now, slip, l.code, amount, own ? QStringLiteral("BEY") : l.dept, QString(), qty,
                         own ? QString() : QStringLiteral("BEY"), fee ? QStringLiteral("P") : QStringLiteral("D"), in ? p.room : QStringLiteral("OPD"),
                         p.doctorId, p.doctorName};
        if (own) bill << markup << QString();
        if (e3) bill << markup;
        c.call(QStringLiteral("CLINICAL_AREA..spGlobal_AddBill"), bill);
      }
      c.call(QStringLiteral("Clinical_Area..spSaveUserLogs"),
             {QStringLiteral("EY"), QString(),
              QString(QStringLiteral("Save Charges for Patient: DELA CRUZ,JUAN ( ") + slip + QStringLiteral(" - ") + l.code + QStringLiteral(" ) "))});
    }
    tx.commit();
  }
  state.counters["lines"] = kLines;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<bool> backends{false};
  if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) backends.push_back(true);
  for (bool pg : backends)
    for (bool in : {false, true}) {
      const std::string name = std::string(pg ? "PostgreSQL/" : "SQLite/") + (in ? "InPatient20Lines" : "OutPatient20Lines");
      benchmark::RegisterBenchmark((name + "/posting").c_str(), runPosting, pg, in)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((name + "/by_hand").c_str(), runByHand, pg, in)->Unit(benchmark::kMillisecond);
    }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
