// Result entry on a hospital of 200,000 patients and 300,000 requests: the
// result selection's patient search (by name prefix and by number) and the
// request list, each beside the same indexed query by hand; and a result
// saved and opened again with three 5 MB photos, beside the statements by
// hand. Run: bench_results; ENDO_BENCH_PG=postgresql://... adds PostgreSQL.
#include "benchenvironment.h"
#include "benchfill.h"
#include "core/appstate.h"
#include "platform/sql/transaction.h"
#include "results/clsimages.h"
#include "results/resultrecord.h"
#include "server/database.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

// Patient numbers run from B000000 to B199999 and request numbers from 100000 to 399999. The check
// in fill() and the numbers the benchmarks ask for are written out as text, so changing either
// count means changing those too.
constexpr int kPatients = 200000;
constexpr int kRequests = 300000;
// Patient i takes name i % 20 plus one random letter A to Z. Each surname therefore falls to
// 10,000 patients, and a surname with its letter, such as MENDOZAK, to about 385 of them, which is
// under the 500-row limit of the search by hand.
const char* kSurnames[] = {"SANTOS",   "REYES",  "CRUZ",       "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",  "TOMAS",   "ANDRADA",
                           "CASTILLO", "FLORES", "VILLANUEVA", "RAMOS",    "CASTRO", "RIVERA", "AQUINO",  "NAVARRO", "SALAZAR", "MERCADO"};

void fill(sql::Connection& c) {
  // B199999 is the last patient the fill writes. Patients and requests are committed together, so
  // finding it means an earlier run left a full set and nothing is inserted twice.
  if (c.first(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = 'B199999'"))) return;
  // The fixed seed gives the same names on each run and on both backends, so their timings are
  // taken over the same data.
  std::mt19937 rnd(42);
  // n must be above zero, as it is the divisor; pick(26) gives 0 to 25.
  const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
  sql::Transaction tx(c);
  // Each request below carries EY and EY002, so this one row is what the join to the examination
  // name finds.
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, FormType)"
                     " VALUES ('EY002', 'EY', 'COLONOSCOPY', 'D')"));
  // The 4 is the number of values in a row and must match both the column list and the list the
  // lambda returns.
  bench::insertBatched(
      c, QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "), 4, kPatients, [&](int i) {
        // Padding to six digits makes 7 into B000007, so the numbers have one length and sort as
        // text in number order.
        return QVariantList{QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0')),
                            QString(QString::fromLatin1(kSurnames[i % std::size(kSurnames)]) + QLatin1Char(char('A' + pick(26)))),
                            QStringLiteral("ANA"), QStringLiteral("M")};
      });
  const QDateTime base(QDate(2020, 1, 1), QTime(8, 0));
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, RequestDate)"
                                      " VALUES "),
                       6, kRequests, [&](int i) {
                         return QVariantList{QString::number(100000 + i),
                                             QStringLiteral("EY"),
                                             QStringLiteral("B%1").arg(qint64(i) * 7919 % kPatients, 6, 10, QLatin1Char('0')),
                                             QString::number(2000000 + i),
                                             QStringLiteral("EY002"),
                                             base.addSecs(qint64(i) * 600)};
                       });
  // The last argument is the highest request number inserted, 100000 + 300000 - 1 = 399999.
  bench::countersPast(c, 0, 100000 + kRequests - 1);
  tx.commit();
  // Statistics are gathered after the bulk load so that the planner chooses indexes from the real
  // table sizes. PostgreSQL is given just the two large tables; SQLite analyzes the whole
  // database.
  if (c.backend() == sql::Backend::PostgreSQL)
    for (const char* t : {"patient_data.tbMaster", "clinical_area.tbEndoMaster"})
      c.execute(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
  else
    c.execute(QStringLiteral("ANALYZE"));
}

// The benchmarks call this before their timed loop, which keeps opening and filling the database
// out of the measured time.
sql::Connection& backend(bool pg) { return bench::database(pg, &fill); }

// A range stands for a prefix only when text compares by character code. PostgreSQL may compare by
// the rules of a language, so it is told to use "C"; SQLite compares by bytes unless told
// otherwise.
QString collation(sql::Connection& c) { return c.backend() == sql::Backend::PostgreSQL ? QStringLiteral(" COLLATE \"C\"") : QString(); }

void searchByName(benchmark::State& state, bool pg) {
  sql::Connection& c = backend(pg);
  for (auto _ : state) benchmark::DoNotOptimize(c.call(QStringLiteral("sp_Endo_ResultMaster"), {QStringLiteral("MENDOZAK")}));
}

void searchByNameByHand(benchmark::State& state, bool pg) {
  sql::Connection& c = backend(pg);
  // The same expression serves both bounds and the sort, so an index on it can answer all three
  // without a separate sort.
  const QString u = QStringLiteral("UPPER(M.LastName)") + collation(c);
  const QString q = QStringLiteral("SELECT M.HospNum, M.LastName, M.FirstName, M.MiddleName FROM PATIENT_DATA..tbMaster M WHERE ") + u +
                    QStringLiteral(" >= ? AND ") + u +
                    QStringLiteral(" < ? AND EXISTS (SELECT 1 FROM CLINICAL_AREA..tbEndoMaster E WHERE E.HospNum = M.HospNum) ORDER BY ") +
                    u + QStringLiteral(" LIMIT 500");
  // The upper bound is the prefix with its last letter raised by one: from MENDOZAK up to but not
  // including MENDOZAL is every name starting with MENDOZAK.
  for (auto _ : state) benchmark::DoNotOptimize(c.query(q, {QStringLiteral("MENDOZAK"), QStringLiteral("MENDOZAL")}));
}

void searchByNumber(benchmark::State& state, bool pg) {
  sql::Connection& c = backend(pg);
  for (auto _ : state) benchmark::DoNotOptimize(c.call(QStringLiteral("sp_Endo_ResultMaster"), {QStringLiteral("B123456")}));
}

void searchByNumberByHand(benchmark::State& state, bool pg) {
  sql::Connection& c = backend(pg);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        c.query(QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                {QStringLiteral("B123456")}));
}

void requests(benchmark::State& state, bool pg) {
  sql::Connection& c = backend(pg);
  for (auto _ : state) benchmark::DoNotOptimize(c.call(QStringLiteral("sp_endo_GetResult"), {QStringLiteral("B123456")}));
}

void requestsByHand(benchmark::State& state, bool pg) {
  sql::Connection& c = backend(pg);
  // The left joins keep a request that has no result yet; its ResultDate then comes back null.
  for (auto _ : state)
    benchmark::DoNotOptimize(c.query(QStringLiteral("SELECT E.RequestNum, E.RequestDate, E.ItemID, X.OtherRevenue, R.ResultDate, E.IdNum"
                                                    " FROM CLINICAL_AREA..tbEndoMaster E LEFT JOIN BUILD_FILE..tbCoOtherRevenue X"
                                                    " ON X.OtherSectionID = E.RevenueID AND X.OtherRevenueID = E.ItemID"
                                                    " LEFT JOIN CLINICAL_AREA..tbEndoResult R ON R.RequestNum = E.RequestNum"
                                                    " WHERE E.HospNum = ? ORDER BY E.RequestDate DESC"),
                                     {QStringLiteral("B123456")}));
}

// Three 5 MB picture files (BMP: large, and a real picture).
struct Photos {
  // The folder and its files are deleted with this object, so it must outlive every read of the
  // paths.
  QTemporaryDir dir;
  QStringList paths;
  Photos() {
    QImage image(1280, 1024, QImage::Format_RGB32);
    image.fill(QColor(120, 40, 40));
    for (int i = 0; i < 3; ++i) {
      paths << dir.filePath(QStringLiteral("photo%1.bmp").arg(i));
      image.save(paths.back(), "BMP");
    }
  }
};

void saveAndOpen(benchmark::State& state, bool pg) {
  // Static because the library may call this function several times while it settles the iteration
  // count; the files are written once and both backends read them.
  static Photos photos;
  core::AppState app;
  app.conEndo = &backend(pg);
  static results::ResultFormDescription d = [] {
    results::ResultFormDescription r = results::colonoscopyDescription();
    // Three photo places numbered 0 to 2, the same numbers used as keys in photoPaths and asked of
    // show().
    r.photos = {{0, {}, {}, {}, 0, {}}, {1, {}, {}, {}, 0, {}}, {2, {}, {}, {}, 0, {}}};
    return r;
  }();
  results::ResultRecord record(app, d);
  results::ResultEntries e;
  e.examDate = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
  // What a doctor saves: a finding typed, beside the photos (a result of
  // photos alone is refused as empty).
  e.texts.insert(QStringLiteral("txtResult_0"), QStringLiteral("Normal colonic mucosa up to the cecum. No polyp seen."));
  for (int i = 0; i < 3; ++i) e.photoPaths.insert(i, photos.paths[i]);
  for (auto _ : state) {
    // Each pass saves to the same request, 100500, which the fill created. The version by hand
    // uses 100501, so neither touches the other's result.
    record.save(QStringLiteral("100500"), e);
    benchmark::DoNotOptimize(record.load(QStringLiteral("100500")));
    benchmark::DoNotOptimize(results::clsImages(*app.conEndo).show(QStringLiteral("100500"), {0, 1, 2}));
  }
}

void saveAndOpenByHand(benchmark::State& state, bool pg) {
  static Photos photos;
  sql::Connection& c = backend(pg);
  for (auto _ : state) {
    QList<QByteArray> bytes;
    // The files are read inside the timed loop because the form is given paths too, not bytes.
    for (const QString& p : photos.paths) {
      QFile f(p);
      f.open(QIODevice::ReadOnly);
      bytes << f.readAll();
    }
    sql::Transaction tx(c);
    // Removing the previous pass's row first leaves one result for the request however many passes
    // run, and the shared transaction keeps the delete and insert together.
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbEndoResult WHERE RequestNum = '100501'"));
    c.execute(QStringLiteral(
                  "INSERT INTO CLINICAL_AREA..tbEndoResult (RequestNum, ResultDate, Photo, Photo1, Photo2) VALUES ('100501', ?, ?, ?, ?)"),
              {QDateTime(QDate(2026, 3, 2), QTime(9, 0)), bytes[0], bytes[1], bytes[2]});
    tx.commit();
    // The row was committed just above, so r is read without a check for an empty answer.
    const auto r = c.first(QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoResult WHERE RequestNum = '100501'"));
    for (const char* col : {"Photo", "Photo1", "Photo2"})
      benchmark::DoNotOptimize(QImage::fromData(r->value(QString::fromLatin1(col)).toByteArray()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::vector<bool> backends = bench::backendsFromEnvironment();
  for (bool pg : backends) {
    const std::string prefix = pg ? "PostgreSQL/" : "SQLite/";
    const std::pair<const char*, void (*)(benchmark::State&, bool)> runs[] = {{"ResultMaster_name/procedure", searchByName},
                                                                              {"ResultMaster_name/by_hand", searchByNameByHand},
                                                                              {"ResultMaster_number/procedure", searchByNumber},
                                                                              {"ResultMaster_number/by_hand", searchByNumberByHand},
                                                                              {"GetResult/procedure", requests},
                                                                              {"GetResult/by_hand", requestsByHand},
                                                                              {"SaveOpen3x5MB/form", saveAndOpen},
                                                                              {"SaveOpen3x5MB/by_hand", saveAndOpenByHand}};
    // Registering runs nothing yet; pg is stored with the benchmark and handed to the function
    // when it runs.
    for (const auto& [name, run] : runs) benchmark::RegisterBenchmark((prefix + name).c_str(), run, pg)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The connections go before the application object, or the exit crashes.
  bench::closeDatabases();
  return 0;
}
