// The main window's pending-request poll (every second, on every workstation
// of the department) and the ward request list it opens, over nurse files
// with a long history (300,000 processed log-book lines, 100,000 processed
// communication-file lines) and 20,000 lines other sections have not yet
// taken: each through our procedure on our connection, beside the best
// statement written by hand for the same answer (prepared once on a session
// of its own, handsession.h), then each statement's plan. Run twice: every
// waiting line naming its section, as the wards write them; then with 1,000
// of them (supplies asked with another section's exam) written without a
// department, which any section's poll must look at (on the server with the
// communication file just loaded and again vacuumed). Each run twice over:
// beside the bench's own small patient master (the patients and stays of
// the waiting lines alone), and beside a hospital's (200,000 patients,
// 300,000 stays), the same waiting lines: the list reads the rows of the
// lines it shows, so the hospital's size must not show in its time.
//
// Run: build/bench/bench_poll. ENDO_BENCH_PG=postgresql://user@host:port/db
// adds a PostgreSQL run (filled once, reused; the hospital's in the database
// of that name with "_hospital" after it, made when missing); ENDO_BENCH_ROUNDS
// sets the rounds (default 40).
#include "batchinsert.h"
#include "benchenvironment.h"
#include "benchrun.h"
#include "handbackend.h"
#include "handquery.h"
#include "platform/sql/transaction.h"
#include "statementplan.h"

#include "server/procedures/ward_requests.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <cstdio>
#include <tuple>

namespace {

constexpr int kHistoryLogBook = 300000;
constexpr int kHistoryCommunication = 100000;
constexpr int kOthersPending = 20000;
// Of those, the supplies asked with another section's exam, which the second
// run writes without a department.
constexpr int kOthersSupplies = 1000;
constexpr int kOwnRequests = 40;
// The hospital's patient master and stays, beside which the second run
// measures the same lines; hospital numbers 100000 on, as the lines name.
constexpr int kHospitalPatients = 200000;
constexpr int kHospitalStays = 300000;
constexpr int kDoctors = 400;

// The patients and stays of the waiting lines: other sections' in the
// communication file and in the log book, and the department's own.
QString commPatient(int i) { return QString::number(120000 + i / 2); }
QString commStay(int i) { return QString::number(2000000 + i / 2); }
QString logPatient(int i) { return QString::number(140000 + i / 2); }
QString logStay(int i) { return QString::number(3000000 + i / 2); }
QString ownPatient(int r) { return QString::number(160000 + r); }
QString ownStay(int r) { return QString::number(2600000 + r); }
QString doctor(int i) { return QStringLiteral("D%1").arg(i % kDoctors, 3, 10, QLatin1Char('0')); }

const char* const kSections[] = {"XR", "LB", "US", "CT", "PT", "HD", "NM", "RT"};

void fill(sql::Connection& c) {
  if (c.first(QStringLiteral("SELECT 1 AS x FROM STATION..tbNurseLogBook WHERE RequestNum = 'POLL-FILLED'"))) return;
  const QDateTime base(QDate(2025, 1, 1), QTime(8, 0));
  sql::Transaction tx(c);
  // The history: every section's lines, processed or revoked long ago.
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, DepartmentID, ItemID,"
                                      " Description, Quantity, Amount, RequestNum, RequestBy, RequestDate, RecordStatus) VALUES "),
                       13, kHistoryLogBook, [&](int i) {
                         const QString section = i % 4 ? QString::fromLatin1(kSections[i % 8]) : QStringLiteral("EY");
                         return QVariantList{QString::number(100000 + i % 90000),
                                             QString::number(1000000 + i / 3),
                                             QStringLiteral("I"),
                                             section,
                                             section,
                                             QStringLiteral("IT%1").arg(i % 50),
                                             QStringLiteral("ITEM"),
                                             1,
                                             100,
                                             QStringLiteral("H%1").arg(i / 2),
                                             QStringLiteral("NURSE"),
                                             base.addSecs(i * 60),
                                             i % 20 ? QStringLiteral("X") : QStringLiteral("R")};
                       });
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, DepartmentID, RevenueID,"
                                      " ItemID, Description, Quantity, Amount, RequestNum, RequestBy, RequestDate, RecordStatus) VALUES "),
                       13, kHistoryCommunication, [&](int i) {
                         const QString section = i % 4 ? QString::fromLatin1(kSections[i % 8]) : QStringLiteral("EY");
                         return QVariantList{QString::number(1000000 + i / 3),
                                             QString::number(100000 + i % 90000),
                                             QStringLiteral("I"),
                                             section,
                                             section,
                                             QStringLiteral("IT%1").arg(i % 50),
                                             QStringLiteral("ITEM"),
                                             1,
                                             100,
                                             QStringLiteral("C%1").arg(i / 2),
                                             QStringLiteral("NURSE"),
                                             base.addSecs(i * 60),
                                             i % 20 ? QStringLiteral("X") : QStringLiteral("R")};
                       });
  // Other sections' waiting work, half in each file, as the wards write it:
  // each line names its section (the supplies asked with an exam keep it in
  // Remarks too, for the second run).
  const QDateTime today = QDateTime(QDate(2026, 3, 2), QTime(7, 0));
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, DepartmentID, RevenueID,"
                                      " ItemID, Description, Quantity, Amount, RequestNum, RequestBy, RequestDate, RecordStatus, ItemType,"
                                      " Remarks) VALUES "),
                       15, kOthersPending / 2, [&](int i) {
                         const QString section = QString::fromLatin1(kSections[(i / 2) % 8]);
                         const bool supply = i % 2 && i / 2 < kOthersSupplies;
                         return QVariantList{commStay(i),
                                             commPatient(i),
                                             QStringLiteral("I"),
                                             section,
                                             supply ? QStringLiteral("CS") : section,
                                             QStringLiteral("IT%1").arg(i % 50),
                                             QStringLiteral("ITEM"),
                                             1,
                                             100,
                                             QStringLiteral("W%1").arg(i / 2),
                                             QStringLiteral("NURSE"),
                                             today.addSecs(i),
                                             QVariant(),
                                             supply ? QVariant(QStringLiteral("SUPPLY")) : QVariant(),
                                             section};
                       });
  bench::insertBatched(c,
                       QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, DepartmentID, ItemID,"
                                      " Description, Quantity, Amount, RequestNum, RequestBy, RequestDate, RecordStatus) VALUES "),
                       13, kOthersPending / 2, [&](int i) {
                         const QString section = QString::fromLatin1(kSections[(i / 2) % 8]);
                         return QVariantList{logPatient(i),
                                             logStay(i),
                                             QStringLiteral("I"),
                                             section,
                                             section,
                                             QStringLiteral("IT%1").arg(i % 50),
                                             QStringLiteral("ITEM"),
                                             1,
                                             100,
                                             QStringLiteral("L%1").arg(i / 2),
                                             QStringLiteral("NURSE"),
                                             today.addSecs(i),
                                             i % 3 ? QVariant() : QVariant(QString())};
                       });
  // The department's own waiting requests: an exam with its sedative in the
  // communication file (some sedatives written without a department), and
  // requests only the log book holds.
  for (int r = 0; r < kOwnRequests; ++r) {
    const QString id = ownStay(r), hosp = ownPatient(r), num = QStringLiteral("E%1").arg(r);
    if (r % 2) {
      c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, DepartmentID, ItemID,"
                               " Description, Quantity, Amount, RequestNum, RequestBy, RequestDate) VALUES (?, ?, 'I', 'EY', ?, 'EY002',"
                               " 'COLONOSCOPY', 1, 9000, ?, 'NURSE', ?)"),
                {hosp, id, r % 4 == 1 ? QVariant(QStringLiteral("EY")) : QVariant(), num, today.addSecs(r * 60)});
      continue;
    }
    for (const auto& [revenue, item, department] : {std::tuple{"EY", "EY002", QVariant(QStringLiteral("EY"))},
                                                    std::tuple{"PH", "PH0002", r % 4 ? QVariant(QStringLiteral("EY")) : QVariant()}})
      c.execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, PatientType, DepartmentID, RevenueID,"
                               " ItemID, Description, Quantity, Amount, RequestNum, RequestBy, RequestDate, DoctorID) VALUES (?, ?, 'I', ?,"
                               " ?, ?, 'ITEM', 1, 100, ?, 'NURSE', ?, ?)"),
                {id, hosp, department, QString::fromLatin1(revenue), QString::fromLatin1(item), num, today.addSecs(r * 60), doctor(r)});
  }
  // The waiting lines' stays and their requesting doctors.
  // Each file's other-section requests are two lines each.
  constexpr int kOtherRequests = kOthersPending / 4;
  bench::insertBatched(c, QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES "), 4,
                       2 * kOtherRequests + kOwnRequests, [&](int k) {
                         if (k < kOtherRequests)
                           return QVariantList{commStay(2 * k), commPatient(2 * k), today.addDays(-3), QStringLiteral("R%1").arg(k % 300)};
                         if (k < 2 * kOtherRequests) {
                           const int i = 2 * (k - kOtherRequests);
                           return QVariantList{logStay(i), logPatient(i), today.addDays(-3), QStringLiteral("R%1").arg(k % 300)};
                         }
                         const int r = k - 2 * kOtherRequests;
                         return QVariantList{ownStay(r), ownPatient(r), today.addDays(-2), QStringLiteral("R%1").arg(r)};
                       });
  bench::insertBatched(c, QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES "), 3, kDoctors,
                       [&](int i) {
                         return QVariantList{doctor(i), QStringLiteral("DOCTOR%1").arg(i), QStringLiteral("JUAN")};
                       });
  c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IdNum, RequestNum, RecordStatus) VALUES ('0', 'POLL-FILLED', 'X')"));
  tx.commit();
  bench::refreshStatistics(
      c, {"station.tbNurseLogBook", "station.tbNurseCommunicationFile", "patient_data.tbPatient", "build_file.tbCoDoctor"});
}

// The patient of hospital number n, the same in both masters.
QVariantList patient(int n) {
  return {QString::number(n), QStringLiteral("LAST%1").arg(n % 5000), QStringLiteral("FIRST%1").arg(n % 300),
          QStringLiteral("MIDDLE%1").arg(n % 700)};
}

// The bench's own master: the waiting lines' patients alone.
void fillSmall(sql::Connection& c) {
  fill(c);
  if (c.first(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {ownPatient(0)})) return;
  std::vector<int> numbers;
  for (int i = 0; i < kOthersPending / 2; i += 2) {
    numbers.push_back(commPatient(i).toInt());
    numbers.push_back(logPatient(i).toInt());
  }
  for (int r = 0; r < kOwnRequests; ++r) numbers.push_back(ownPatient(r).toInt());
  sql::Transaction tx(c);
  bench::insertBatched(c, QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "), 4,
                       int(numbers.size()), [&](int i) { return patient(numbers[size_t(i)]); });
  tx.commit();
  bench::refreshStatistics(c, {"patient_data.tbMaster"});
}

// A hospital's: 200,000 patients (the lines' among them) and 300,000 stays
// beside the lines'.
void fillHospital(sql::Connection& c) {
  fill(c);
  if (c.first(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
              {QString::number(100000 + kHospitalPatients - 1)}))
    return;
  const QDateTime base(QDate(2021, 1, 4), QTime(8, 0));
  sql::Transaction tx(c);
  bench::insertBatched(
      c, QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "), 4, kHospitalPatients,
      [&](int i) { return patient(100000 + i); }, 250);
  bench::insertBatched(
      c, QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES "), 4, kHospitalStays,
      [&](int i) {
        return QVariantList{QString::number(1000000 + i), QString::number(100000 + i * 7 % kHospitalPatients),
                            base.addSecs(qint64(i) * 500), QStringLiteral("R%1").arg(i % 400)};
      },
      250);
  tx.commit();
  bench::refreshStatistics(c, {"patient_data.tbMaster", "patient_data.tbPatient"});
}

// The count written by hand as a careful engineer would on these indexes:
// the department's pending lines of each file, by department or revenue
// code, a department-less line with a line of its request that names the
// department, the log book's only where the communication file lacks the
// request; each request's lines looked up on the request index per line (a
// join there let a plan made for no value in particular hash the whole file).
const QString kHandCount = QStringLiteral(
    "SELECT COUNT(*) FROM ("
    "SELECT L.IdNum, L.RequestNum FROM STATION..tbNurseCommunicationFile L"
    " WHERE (L.RecordStatus IS NULL OR L.RecordStatus = '') AND L.DepartmentID = ?"
    " UNION SELECT L.IdNum, L.RequestNum FROM STATION..tbNurseCommunicationFile L"
    " WHERE (L.RecordStatus IS NULL OR L.RecordStatus = '') AND L.DepartmentID IS NULL AND (SELECT 1"
    " FROM STATION..tbNurseCommunicationFile K WHERE K.IdNum = L.IdNum AND K.RequestNum = L.RequestNum"
    " AND (K.DepartmentID = ? OR K.RevenueID = ?) LIMIT 1) IS NOT NULL"
    " UNION SELECT L.IdNum, L.RequestNum FROM STATION..tbNurseLogBook L"
    " WHERE (L.RecordStatus IS NULL OR L.RecordStatus = '') AND L.DepartmentID = ? AND (SELECT 1"
    " FROM STATION..tbNurseCommunicationFile C WHERE C.IdNum = L.IdNum AND C.RequestNum = L.RequestNum LIMIT 1) IS NULL"
    " UNION SELECT L.IdNum, L.RequestNum FROM STATION..tbNurseLogBook L"
    " WHERE (L.RecordStatus IS NULL OR L.RecordStatus = '') AND L.RevenueID = ? AND (L.DepartmentID IS NULL OR L.DepartmentID <> ?)"
    " AND (SELECT 1 FROM STATION..tbNurseCommunicationFile C WHERE C.IdNum = L.IdNum AND C.RequestNum = L.RequestNum LIMIT 1) IS NULL"
    ") X");

// Each backend beside each master: [pg][hospital].
std::unique_ptr<bench::HandBackend> g_backends[2][2];

// The other sections' supplies written with their section's department, or
// without one; the communication file then just loaded (no page marked
// all-visible on the server, as fresh lines are before autovacuum comes) or
// vacuumed. Returns the file's state as the server counts it.
QString supplyDepartments(sql::Connection& c, bool named, bool vacuumed) {
  c.execute(named ? QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET DepartmentID = Remarks WHERE ItemType = 'SUPPLY'")
                  : QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET DepartmentID = NULL WHERE ItemType = 'SUPPLY'"));
  const QString visible = bench::tablesIn(c, {"station.tbNurseCommunicationFile"}, vacuumed);
  return visible.isEmpty() ? QString() : QStringLiteral(", ") + visible;
}

void benchmarkOn(bool pg, bool hospital) {
  bench::HandBackend& b = bench::handBackend(
      g_backends[pg][hospital], pg, hospital ? fillHospital : fillSmall,
      QStringLiteral("poll-%1-%2")
          .arg(pg ? QStringLiteral("pg") : QStringLiteral("lite"), hospital ? QStringLiteral("hospital") : QStringLiteral("small")),
      {QStringLiteral("STATION"), QStringLiteral("PATIENT_DATA"), QStringLiteral("BUILD_FILE")},
      hospital ? QStringLiteral("hospital") : QString());
  sql::Connection& c = *b.conn;
  const QString ey = QStringLiteral("EY");
  bench::HandQuery count(b, kHandCount);
  const auto handCount = [&count, ey] { return std::size_t(count.single({ey, ey, ey, ey, ey, ey}).toLongLong()); };
  // The list by hand: the department's pending lines of both files, every
  // value read, then the patients', stays' and doctors' names of those lines
  // by key in one statement, grouped by request in the client.
  const server::WardLinesQuery comm = server::pendingCommunicationLines(ey), log = server::pendingLogBookLines(ey);
  bench::HandQuery commLines(b, comm.statement), logLines(b, log.statement);
  // On SQLite the keys go in as lists of a fixed length, missing ones NULL.
  constexpr int kKeySlots = 128;
  const auto keyed = [pg](const char* key) {
    return pg ? QStringLiteral("%1 = ANY(CAST(? AS TEXT[]))").arg(QLatin1String(key))
              : QStringLiteral("%1 IN (%2?)").arg(QLatin1String(key), QStringLiteral("?, ").repeated(kKeySlots - 1));
  };
  const QString handNames =
      QStringLiteral("SELECT 'M', M.HospNum, M.LastName, M.FirstName, M.MiddleName FROM PATIENT_DATA..tbMaster M WHERE ") +
      keyed("M.HospNum") + QStringLiteral(" UNION ALL SELECT 'P', P.IdNum, P.RoomID, NULL, NULL FROM PATIENT_DATA..tbPatient P WHERE ") +
      keyed("P.IdNum") +
      QStringLiteral(" UNION ALL SELECT 'D', D.DoctorID, D.LastName, D.FirstName, NULL FROM BUILD_FILE..tbCoDoctor D WHERE ") +
      keyed("D.DoctorID");
  bench::HandQuery names(b, handNames);
  const auto handList = [&] {
    QSet<QString> requests, patients, stays, doctors;
    for (auto [q, params] : {std::pair{&commLines, comm.params}, std::pair{&logLines, log.params}}) {
      q->exec(params);
      // Every value of every line read, as a list shows them.
      std::vector<QVariantList> lines;
      const int columns = q->columns();
      while (q->next()) {
        QVariantList values;
        values.reserve(columns);
        for (int i = 0; i < columns; ++i) values << q->value(i);
        requests.insert(values[1].toString() + QChar(0) + values[11].toString());
        stays.insert(values[1].toString());
        patients.insert(values[2].toString());
        if (!values[15].isNull()) doctors.insert(values[15].toString());
        lines.push_back(std::move(values));
      }
      q->finish();
    }
    QVariantList keys;
    for (const QSet<QString>* set : {&patients, &stays, &doctors}) {
      if (pg) {
        QStringList quoted;
        for (const QString& k : *set) quoted << QLatin1Char('"') + k + QLatin1Char('"');
        keys << QString(QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}'));
        continue;
      }
      if (set->size() > kKeySlots) qFatal("hand names: more than %d keys", kKeySlots);
      auto k = set->cbegin();
      for (int i = 0; i < kKeySlots; ++i) keys << (k != set->cend() ? QVariant(*k++) : QVariant());
    }
    names.exec(keys);
    QHash<QString, QString> shown;
    while (names.next())
      shown.insert(names.value(0).toString() + names.value(1).toString(),
                   names.value(2).toString() + names.value(3).toString() + names.value(4).toString());
    names.finish();
    return std::size_t(requests.size());
  };
  const std::string backend = std::string(pg ? "PostgreSQL" : "SQLite") +
                              (hospital ? ", beside 200,000 patients and 300,000 stays" : ", beside the lines' own patients");
  // Every line naming its section; then 1,000 without a department, on the
  // server once just loaded and once vacuumed.
  struct Run {
    bool named, vacuumed;
  };
  std::vector<Run> runs{{true, true}, {false, true}};
  if (pg) runs.insert(runs.begin() + 1, Run{false, false});
  for (const auto& [named, vacuumed] : runs) {
    const QString state = supplyDepartments(c, named, vacuumed);
    bench::runSideBySide(
        backend + ": the pending-request poll, 20,000 lines of other sections waiting" +
            (named ? ", each naming its section" : ", 1,000 of them without a department") + state.toStdString() + " (target: under 2 ms)",
        {{"Poll/pending ward requests (count)",
          [&c] {
            return std::size_t(
                c.call(QStringLiteral("Clinical_area..sp_EndoCheckPending")).front().integer(QStringLiteral("TotalPending")));
          },
          handCount, 2.0},
         {"Poll/ward request list", [&c] { return c.call(QStringLiteral("CLINICAL_AREA..sp_EndoCommunication")).size(); }, handList, 3.0}},
        bench::roundsFromEnvironment(40));
  }
  std::printf("\n%s: plans\n", backend.c_str());
  std::printf("%-28s %s\n", "count by hand", qPrintable(bench::plan(c, c.dialect().rewrite(kHandCount), {ey, ey, ey, ey, ey, ey})));
  std::printf("%-28s %s\n", "communication-file lines", qPrintable(bench::plan(c, c.dialect().rewrite(comm.statement), comm.params)));
  std::printf("%-28s %s\n", "log-book lines", qPrintable(bench::plan(c, c.dialect().rewrite(log.statement), log.params)));
  {
    // The names of the lines' own keys, as the list reads them.
    std::vector<server::WardRequestLine> lines = server::pendingWardLines(c, ey);
    QStringList patients, stays, doctors;
    for (const auto& l : lines) {
      patients << l.HospNum;
      stays << l.IdNum;
      if (!l.DoctorID.isEmpty()) doctors << l.DoctorID;
    }
    sql::Params p;
    for (const QStringList* keys : {&patients, &stays, &doctors}) {
      if (pg) {
        p << QStringLiteral("{%1}").arg(keys->join(QLatin1Char(',')));
        continue;
      }
      for (int i = 0; i < kKeySlots; ++i) p << (i < keys->size() ? QVariant(keys->at(i)) : QVariant());
    }
    std::printf("%-28s %s\n", "names by key", qPrintable(bench::plan(c, c.dialect().rewrite(handNames), p)));
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  for (const bool pg : {false, true}) {
    if (pg && qEnvironmentVariableIsEmpty("ENDO_BENCH_PG")) continue;
    for (const bool hospital : {false, true}) benchmarkOn(pg, hospital);
  }
  for (auto& backend : g_backends)
    for (auto& slot : backend) bench::releaseHandBackend(slot);
  return 0;
}
