// The clinical screen's ordering at the hospital of fakehospital.h with 3,000
// catalogue items and 1,000,000 log-book lines: laying out the orders grid
// and its ten lists, the pending test of one exam, the three tracking lists
// of one stay, a 15-row save and a cancellation, each through the program
// beside the same statements by hand, plain QSqlQuery prepared once. The
// look-ups should each stay under 20 ms on an index; the save and the
// cancellation within 1.5 times their statements by hand.
// Run: bench_ordering; ENDO_BENCH_PG=postgresql://... adds a PostgreSQL run
// in the same run.
#include "clinical/chart/clinicalcontext.h"
#include "clinical/ordering/ordersave.h"
#include "clinical/ordering/sendrequests.h"
#include "components/clsrequest.h"
#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "core/userapproval.h"
#include "server/database.h"

#include "batchinsert.h"
#include "fakehospital.h"
#include "handbackend.h"
#include "timeratio.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCatalogue = 3000;  // 300 of each of the ten lists' catalogues
constexpr int kNewLines = 1000000 - fake::kProcessedLogBookLines;
const QString kStay = fake::admissionNumber(fake::kAdmissions - 25);

const char* const kMasters[][3] = {{"tbCoLabExam", "LabExamID", "LabExam"},   {"tbCoXrayExam", "XrayExamID", "XrayExam"},
                                   {"tbCoUltraExam", "UltraExamID", "UltraExam"}, {"tbCoPTExam", "PTExamID", "PTExam"},
                                   {"tbCoCTExam", "CTExamID", "CTExam"},         {"tbCoRTSExam", "RTSExamID", "RTSExam"},
                                   {"tbCoAudioExam", "AudioExamID", "AudioExam"}, {"tbCoHSExam", "HSExamID", "HSExam"},
                                   {"tbCoNucExam", "NucExamID", "NucExam"}};

void fill(sql::Connection& c) {
  fake::fillHospital(c);
  if (c.first(QStringLiteral("SELECT LabExamID FROM BUILD_FILE..tbCoLabExam WHERE LabExamID = 'B0'"))) return;
  sql::Transaction tx(c);
  const int each = kCatalogue / 10;
  for (const auto& m : kMasters) {
    const QString table = QLatin1String(m[0]);
    const bool common = table == QLatin1String("tbCoLabExam") || table == QLatin1String("tbCoXrayExam") || table == QLatin1String("tbCoUltraExam");
    const QString cols = QStringLiteral("%1, %2, RateC, Status").arg(QLatin1String(m[1]), QLatin1String(m[2])) + (common ? QStringLiteral(", Common") : QString());
    bench::insertBatched(c, QStringLiteral("INSERT INTO BUILD_FILE..%1 (%2) VALUES ").arg(table, cols), common ? 5 : 4, each, [&](int i) {
      QVariantList v{QStringLiteral("B%1").arg(i), QStringLiteral("EXAM %1 OF %2").arg(i).arg(table), 100 + i, i % 10 ? QStringLiteral("A") : QStringLiteral("I")};
      if (common) v << (i % 3 ? QStringLiteral("Y") : QStringLiteral("N"));
      return v;
    });
  }
  bench::insertBatched(c, QStringLiteral("INSERT INTO STATION..tbNurseOtherExams (RevenueID, ItemName) VALUES "), 2, each,
                       [](int i) { return QVariantList{QStringLiteral("O%1").arg(i), QStringLiteral("OTHER SECTION %1").arg(i)}; });
  // The ward orders of the stays: a tenth still pending, a fifth resulted.
  const QDateTime start(QDate(2025, 1, 1), QTime(8, 0));
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                                      " Amount, RequestNum, RequestBy, RequestDate, RecordStatus, ResultDate) VALUES "),
                       13, kNewLines, [&](int i) {
                         const int stay = fake::kAdmissions - 1 - i / 4;
                         const QString status = i % 10 == 0 ? QString() : i % 7 == 0 ? QStringLiteral("R") : QStringLiteral("X");
                         return QVariantList{QString(), fake::admissionNumber(stay), QStringLiteral("I"), i % 2 ? QStringLiteral("LB") : QStringLiteral("XR"),
                                             QStringLiteral("B%1").arg(i % 300), QStringLiteral("EXAM"), 1, 100, QStringLiteral("N%1").arg(i),
                                             QStringLiteral("NURSE"), start.addSecs(i), status.isEmpty() ? QVariant() : QVariant(status),
                                             i % 5 == 0 && status == QLatin1String("X") ? QVariant(start.addSecs(i + 3600)) : QVariant()};
                       });
  tx.commit();
  if (c.backend() == sql::Backend::PostgreSQL) {
    for (const char* t : {"station.tbNurseLogBook", "build_file.tbCoLabExam", "patient_data.tbPatient"})
      c.execute(QStringLiteral("VACUUM ANALYZE ") + QString::fromLatin1(t));
  } else {
    c.execute(QStringLiteral("ANALYZE"));
  }
}

using Backend = bench::HandBackend;
std::unique_ptr<Backend> g_backends[2];

Backend& backend(bool pg) {
  return bench::handBackend(g_backends[pg ? 1 : 0], pg, fill, pg ? QStringLiteral("ordering-pg") : QStringLiteral("ordering-lite"),
                            {QStringLiteral("PATIENT_DATA"), QStringLiteral("BUILD_FILE"), QStringLiteral("STATION"), QStringLiteral("HEMODIALYSIS"),
                             QStringLiteral("PASSWORD")});
}

class HandQuery {
public:
  HandQuery(Backend& b, const QString& text) : m_q(b.byHand) {
    m_q.setForwardOnly(true);
    if (!m_q.prepare(b.conn->dialect().rewrite(text))) qFatal("prepare: %s", qPrintable(m_q.lastError().text()));
  }
  size_t run(const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) m_q.bindValue(i, params.at(i));
    if (!m_q.exec()) qFatal("by hand: %s", qPrintable(m_q.lastError().text()));
    size_t rows = 0;
    while (m_q.next()) {
      for (int i = 0; i < m_q.record().count(); ++i) benchmark::DoNotOptimize(m_q.value(i));
      ++rows;
    }
    return rows;
  }

private:
  QSqlQuery m_q;
};

struct Workstation {
  core::AppState app;
  explicit Workstation(sql::Connection& c) {
    app.conEndo = &c;
    app.NurseRequests = std::make_unique<Caspen::clsRequest>(&c);
  }
};

const QString kMode = QStringLiteral(
    "SELECT L.Description, L.Quantity, L.RevenueID, L.RequestDate, L.ItemID, L.RequestBy, L.processdate, L.processby, L.ResultDate, L.ResultBy"
    " FROM STATION..tbNurseLogBook L WHERE L.IdNum = ? AND %1 ORDER BY L.RequestDate, L.LogID");
const QString kPendingTest = QStringLiteral(
    "SELECT RequestDate FROM STATION..tbNurseLogBook WHERE IdNum = ? AND ItemID = ? AND RevenueID = ? AND (RecordStatus IS NULL OR RecordStatus = '')"
    " ORDER BY RequestDate DESC");

enum class Look { FormInitialize, PendingTest, Processed, Pending, Results };

void runOurs(benchmark::State& state, bool pg, Look look) {
  Backend& b = backend(pg);
  Workstation ws(*b.conn);
  ordering::SendRequests send;
  size_t rows = 0;
  for (auto _ : state) {
    switch (look) {
      case Look::FormInitialize:
        send.Form_Initialize(*b.conn, 13000);
        rows = size_t(send.list(QStringLiteral("lstListLaboratory")).count());
        break;
      case Look::PendingTest: rows = core::PendingExamRequestDate(ws.app, kStay, QStringLiteral("B100"), QStringLiteral("LB")) ? 1 : 0; break;
      case Look::Processed: rows = ws.app.NurseRequests->GetRequests(b.conn->connectionString(), kStay, QStringLiteral("1")).size(); break;
      case Look::Pending: rows = ws.app.NurseRequests->GetRequests(b.conn->connectionString(), kStay, QStringLiteral("2")).size(); break;
      case Look::Results: rows = ws.app.NurseRequests->GetRequests(b.conn->connectionString(), kStay, QStringLiteral("3")).size(); break;
    }
  }
  state.counters["rows"] = double(rows);
}

void runByHand(benchmark::State& state, bool pg, Look look) {
  Backend& b = backend(pg);
  std::vector<std::pair<std::unique_ptr<HandQuery>, QVariantList>> steps;
  const auto add = [&](const QString& text, const QVariantList& params) { steps.emplace_back(std::make_unique<HandQuery>(b, text), params); };
  switch (look) {
    case Look::FormInitialize:
      for (const auto& m : kMasters)
        add(QStringLiteral("SELECT %1 AS Code, %2 AS Description, Status FROM BUILD_FILE..%3 ORDER BY %2, %1")
                .arg(QLatin1String(m[1]), QLatin1String(m[2]), QLatin1String(m[0])),
            {});
      add(QStringLiteral("SELECT ItemName, RevenueID FROM STATION..tbNurseOtherExams ORDER BY ItemName, RevenueID"), {});
      break;
    case Look::PendingTest: add(kPendingTest, {kStay, QStringLiteral("B100"), QStringLiteral("LB")}); break;
    case Look::Processed: add(kMode.arg(QStringLiteral("L.RecordStatus IN ('X', '1')")), {kStay}); break;
    case Look::Pending: add(kMode.arg(QStringLiteral("(L.RecordStatus IS NULL OR L.RecordStatus = '')")), {kStay}); break;
    case Look::Results: add(kMode.arg(QStringLiteral("L.ResultDate IS NOT NULL")), {kStay}); break;
  }
  size_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    for (auto& [q, params] : steps) rows += q->run(params);
  }
  state.counters["rows"] = double(rows);
}

// A 15-row save, each round for another open stay, each with exams of its own.
int g_round = 0;

std::vector<ordering::OrderRow> saveRows(int round) {
  std::vector<ordering::OrderRow> rows;
  for (int i = 0; i < 15; ++i) {
    ordering::OrderRow r;
    r.dept = i % 2 ? QStringLiteral("LB") : QStringLiteral("XR");
    r.code = QStringLiteral("S%1R%2").arg(i).arg(round);
    r.description = QStringLiteral("EXAM %1").arg(i);
    r.amount = vb::Money::fromInt(100 + i);
    r.stat = QStringLiteral("N");
    rows.push_back(r);
  }
  return rows;
}

QString roundStay(int round) { return fake::admissionNumber(fake::kAdmissions - 1000 - round % 50000); }

void runSaveOurs(benchmark::State& state, bool pg) {
  Backend& b = backend(pg);
  Workstation ws(*b.conn);
  struct Approved : core::CancelApproval {
    QString approve() override { return QStringLiteral("NURSE"); }
  } approved;
  for (auto _ : state) {
    const int round = ++g_round;
    chart::ClinicalContext ctx;
    ctx.open({roundStay(round), fake::hospitalNumber(1), true});
    ctx.header.txtPatient = QStringLiteral("PATIENT");
    ordering::OrderSave(ws.app, approved).Save_Requests(saveRows(round), ctx, QStringLiteral("NURSE"));
  }
}

void runSaveByHand(benchmark::State& state, bool pg) {
  Backend& b = backend(pg);
  const auto prep = [&](QSqlQuery& q, const QString& text) {
    if (!q.prepare(b.conn->dialect().rewrite(text))) qFatal("prepare: %s", qPrintable(q.lastError().text()));
  };
  QSqlQuery hemo(b.byHand), now(b.byHand), lock(b.byHand), pending(b.byHand), stat(b.byHand), counter(b.byHand), line(b.byHand),
      marks(b.byHand), audit(b.byHand), tx(b.byHand);
  prep(hemo, QStringLiteral("SELECT PatientType FROM HEMODIALYSIS..tbHemoMaster WHERE IDNum = ?"));
  prep(lock, QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET IdNum = IdNum WHERE IdNum = ?"));
  prep(pending, kPendingTest);
  prep(stat, QStringLiteral("DELETE FROM STATION..tbNurse_StatRequest WHERE UserID = ?"));
  prep(counter, QStringLiteral("UPDATE STATION..tbNurseRequestCounter SET requestnum = requestnum + 1 RETURNING requestnum - 1"));
  prep(marks, QStringLiteral("SELECT COALESCE(TransplantID, '0') AS T, COALESCE(DialysisID, '0') AS D FROM PATIENT_DATA..tbPatient2 WHERE IdNum = ?"));
  prep(line, QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID, RequestDate, RevenueID,"
                            " DepartmentID, DoctorID, RequestBy, Remarks, Description, RequestDeptID, ByGeneric, RequestNum, RecordStatus, StatFlag,"
                            " SectionID, TransplantID, DialysisID, HemoPatientType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?)"));
  prep(audit, QStringLiteral("INSERT INTO CLINICAL_AREA..tbUserLogs (Module, UserID, LogText, LogDate) VALUES (?, ?, ?, CURRENT_TIMESTAMP)"));
  const auto exec = [](QSqlQuery& q, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    if (!q.exec()) qFatal("by hand: %s", qPrintable(q.lastError().text()));
    while (q.next()) benchmark::DoNotOptimize(q.value(0));
  };
  const QString beginText = pg ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
  for (auto _ : state) {
    const int round = ++g_round;
    const QString id = roundStay(round);
    const QDateTime at = QDateTime::currentDateTime();
    exec(hemo, {id});
    if (!tx.exec(beginText)) qFatal("begin: %s", qPrintable(tx.lastError().text()));
    exec(lock, {id});
    const std::vector<ordering::OrderRow> rows = saveRows(round);
    for (const ordering::OrderRow& r : rows) exec(pending, {id, r.code, r.dept});
    exec(stat, {QString()});
    for (const ordering::OrderRow& r : rows) {
      exec(counter, {});
      exec(marks, {id});
      exec(line, {fake::hospitalNumber(1), id, QStringLiteral("I"), r.code, r.amount->toString(), QStringLiteral("1.0000"), QString(), at, r.dept,
                  r.dept, QString(), QStringLiteral("NURSE"), QString(), r.description, QStringLiteral("NS"), QString(), QString::number(round),
                  QStringLiteral("N"), QVariant(), QStringLiteral("0"), QStringLiteral("0"), QVariant()});
      exec(audit, {QStringLiteral("EY"), QStringLiteral("NURSE"), QString(QStringLiteral("Request Exam to Department for Patient : PATIENT ( ") + r.dept)});
    }
    if (!tx.exec(QStringLiteral("COMMIT"))) qFatal("commit: %s", qPrintable(tx.lastError().text()));
  }
}

// A cancellation of one of the pending lines, each round another.
struct PendingLine {
  QString id, item, dept;
  QDateTime asked;
};
std::vector<PendingLine> pendingLines(Backend& b) {
  std::vector<PendingLine> out;
  for (const sql::Record& r : b.conn->query(QStringLiteral("SELECT IdNum, ItemID, RevenueID, RequestDate FROM STATION..tbNurseLogBook"
                                                           " WHERE (RecordStatus IS NULL OR RecordStatus = '') AND RequestNum LIKE 'N%' LIMIT 40000")))
    out.push_back({r.text(QStringLiteral("IdNum")), r.text(QStringLiteral("ItemID")), r.text(QStringLiteral("RevenueID")),
                   r.dateTime(QStringLiteral("RequestDate"))});
  return out;
}
size_t g_cancelled = 0;

void runCancelOurs(benchmark::State& state, bool pg) {
  Backend& b = backend(pg);
  Workstation ws(*b.conn);
  static std::vector<PendingLine> lines[2];
  if (lines[pg].empty()) lines[pg] = pendingLines(b);
  for (auto _ : state) {
    const PendingLine& l = lines[pg][g_cancelled++ % lines[pg].size()];
    sql::Transaction tx(*b.conn);
    const QDateTime now = core::GetServerDate(ws.app);
    b.conn->call(QStringLiteral("STATION..Nurse_UpdateNurseLogBook"),
                 {QString(), l.id, l.item, l.dept, l.asked, QStringLiteral(" "), now, QStringLiteral("NURSE")});
    tx.commit();
  }
}

void runCancelByHand(benchmark::State& state, bool pg) {
  Backend& b = backend(pg);
  static std::vector<PendingLine> lines[2];
  if (lines[pg].empty()) lines[pg] = pendingLines(b);
  QSqlQuery find(b.byHand), update(b.byHand), twin(b.byHand), tx(b.byHand);
  const QString pendingSql = QStringLiteral("(RecordStatus IS NULL OR RecordStatus = '')");
  if (!find.prepare(b.conn->dialect().rewrite(QStringLiteral("SELECT LogID, RequestNum FROM STATION..tbNurseLogBook WHERE IdNum = ? AND ItemID = ?"
                                                             " AND RevenueID = ? AND RequestDate >= ? AND RequestDate < ? AND ") +
                                              pendingSql + QStringLiteral(" ORDER BY LogID LIMIT 1"))) ||
      !update.prepare(b.conn->dialect().rewrite(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = 'R', processby = ?, processdate = ?"
                                                               " WHERE LogID = ? AND ") +
                                                pendingSql)) ||
      !twin.prepare(b.conn->dialect().rewrite(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R' WHERE IdNum = ?"
                                                             " AND RequestNum = ? AND ItemID = ? AND ") +
                                              pendingSql)))
    qFatal("prepare: %s", qPrintable(find.lastError().text() + update.lastError().text() + twin.lastError().text()));
  const QString beginText = pg ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
  for (auto _ : state) {
    const PendingLine& l = lines[pg][g_cancelled++ % lines[pg].size()];
    if (!tx.exec(beginText)) qFatal("begin: %s", qPrintable(tx.lastError().text()));
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& [i, v] : std::vector<std::pair<int, QVariant>>{{0, l.id}, {1, l.item}, {2, l.dept}, {3, l.asked}, {4, l.asked.addSecs(1)}})
      find.bindValue(i, v);
    if (!find.exec()) qFatal("find: %s", qPrintable(find.lastError().text()));
    if (find.next()) {
      const QVariant logId = find.value(0), number = find.value(1);
      find.finish();
      update.bindValue(0, QStringLiteral("NURSE"));
      update.bindValue(1, now);
      update.bindValue(2, logId);
      if (!update.exec()) qFatal("update: %s", qPrintable(update.lastError().text()));
      twin.bindValue(0, l.id);
      twin.bindValue(1, number);
      twin.bindValue(2, l.item);
      if (!twin.exec()) qFatal("twin: %s", qPrintable(twin.lastError().text()));
    }
    if (!tx.exec(QStringLiteral("COMMIT"))) qFatal("commit: %s", qPrintable(tx.lastError().text()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
  QCoreApplication app(argc, argv);
  std::vector<bool> backends{false};
  if (!qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) backends.push_back(true);
  const std::pair<const char*, Look> looks[] = {{"FormInitialize", Look::FormInitialize}, {"PendingTest", Look::PendingTest},
                                                {"Mode1Processed", Look::Processed},       {"Mode2Pending", Look::Pending},
                                                {"Mode3Results", Look::Results}};
  for (bool pg : backends) {
    const std::string side = pg ? "PostgreSQL/" : "SQLite/";
    for (const auto& [name, look] : looks) {
      benchmark::RegisterBenchmark((side + name + "/ours").c_str(), runOurs, pg, look)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((side + name + "/by_hand").c_str(), runByHand, pg, look)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark((side + "Save15/ours").c_str(), runSaveOurs, pg)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((side + "Save15/by_hand").c_str(), runSaveByHand, pg)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((side + "Cancel/ours").c_str(), runCancelOurs, pg)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((side + "Cancel/by_hand").c_str(), runCancelByHand, pg)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchsupport::TimeRatioReporter reporter("ours", "by_hand");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (auto& b : g_backends) bench::releaseHandBackend(b);
  return 0;
}
