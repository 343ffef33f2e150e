// The patient's rate letter at the hospital of fakehospital.h, with a
// patient-type mark on every seventh admission and every fifth visit and 400
// rooms of every class: a special in-patient (the mark alone), an ordinary
// in-patient (the mark, then the room's class) and an ordinary visit, each
// through the program beside the same statements by hand, prepared once as
// the client's are. Each should stay under 20 ms with its plan on an index.
// Run: bench_patientrate; ENDO_BENCH_PG=postgresql://... adds a PostgreSQL
// run in the same run.
#include "clinical/ordering/patienttype.h"
#include "platform/sql/transaction.h"
#include "server/database.h"

#include "batchinsert.h"
#include "benchenvironment.h"
#include "fakehospital.h"
#include "handbackend.h"
#include "handquery.h"
#include "statementplan.h"
#include "timeratio.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

const QString kMark = QStringLiteral("SELECT isSpecial FROM STATION..tbNursePatientType WHERE IdNum = ? AND PatientClass = ?");
const QString kRoom = QStringLiteral("SELECT RoomClassID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?");

// Marked admissions: every seventh (written in the fill), a third of them special.
bool special(int i) { return i % 21 == 0; }

struct Stay {
  QString idNum, patientClass, room;
};
// Recent stays: a special one, and an ordinary one (marked, not special).
const Stay kSpecial{fake::admissionNumber((fake::kAdmissions / 21 - 40) * 21), QStringLiteral("I"), QStringLiteral("R250")};
const Stay kByRoom{fake::admissionNumber((fake::kAdmissions / 21 - 40) * 21 + 7), QStringLiteral("I"), QStringLiteral("R250")};
const Stay kVisit{fake::visitNumber(fake::kVisits - 5 * 40), QStringLiteral("O"), QStringLiteral("OPD")};

void fill(sql::Connection& c) {
  fake::fillHospital(c);
  if (c.first(QStringLiteral("SELECT IdNum FROM STATION..tbNursePatientType WHERE IdNum = ?"), {fake::admissionNumber(0)})) return;
  sql::Transaction tx(c);
  bench::insertBatched(c, QStringLiteral("INSERT INTO STATION..tbNursePatientType (IdNum, PatientClass, isSpecial) VALUES "), 3,
                       fake::kAdmissions / 7 + 1, [](int k) {
                         const int i = k * 7;
                         return QVariantList{fake::admissionNumber(i), QStringLiteral("I"), special(i) ? 1 : 0};
                       });
  bench::insertBatched(c, QStringLiteral("INSERT INTO STATION..tbNursePatientType (IdNum, PatientClass, isSpecial) VALUES "), 3,
                       fake::kVisits / 5, [](int k) {
                         return QVariantList{fake::visitNumber(k * 5), QStringLiteral("O"), k % 9 == 0 ? 9 : 0};
                       });
  if (!c.first(QStringLiteral("SELECT RoomID FROM BUILD_FILE..tbCoRoom WHERE RoomID = 'R100'")))
    bench::insertBatched(
        c, QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, Description) VALUES "), 3, 400, [](int i) {
          return QVariantList{QStringLiteral("R%1").arg(100 + i), QString(QChar(u'A' + i % 8)), QStringLiteral("ROOM %1").arg(100 + i)};
        });
  tx.commit();
  bench::refreshStatistics(c, {"station.tbNursePatientType", "build_file.tbCoRoom"});
}

using Backend = bench::HandBackend;
std::unique_ptr<Backend> g_backends[2];

Backend& backend(bool pg) {
  return bench::handBackend(g_backends[pg ? 1 : 0], pg, fill, pg ? QStringLiteral("patientrate-pg") : QStringLiteral("patientrate-lite"),
                            {QStringLiteral("PATIENT_DATA"), QStringLiteral("BUILD_FILE"), QStringLiteral("STATION")});
}

void runOurs(benchmark::State& state, bool pg, const Stay* stay) {
  Backend& b = backend(pg);
  QString letter;
  for (auto _ : state) {
    letter = ordering::GetPatientType(*b.conn, stay->idNum, stay->patientClass, stay->room);
    benchmark::DoNotOptimize(letter);
  }
  state.SetLabel(letter.toStdString());
}

// The same statements, prepared once, and the same decision.
void runByHand(benchmark::State& state, bool pg, const Stay* stay) {
  Backend& b = backend(pg);
  bench::HandQuery mark(b, kMark), room(b, kRoom);
  QString letter;
  for (auto _ : state) {
    mark.exec({stay->idNum, stay->patientClass});
    const QVariant isSpecial = mark.next() ? mark.value(0) : QVariant();
    mark.finish();
    const int kind = isSpecial.isNull() ? -1 : isSpecial.toInt();
    if (kind == 1 || kind == 9) {
      letter = QStringLiteral("F");
    } else if (kind == 0 && stay->patientClass == QLatin1String("O")) {
      letter = QStringLiteral("A");
    } else {
      room.exec({stay->room});
      letter = room.next() ? room.value(0).toString() : QString();
      room.finish();
    }
    benchmark::DoNotOptimize(letter);
  }
  state.SetLabel(letter.toStdString());
}

void printPlans(bool pg) {
  Backend& b = backend(pg);
  std::printf("%s plan of the patient-type mark: %s\n", pg ? "PostgreSQL" : "SQLite",
              qPrintable(bench::plan(*b.conn, kMark, {kByRoom.idNum, kByRoom.patientClass})));
  std::printf("%s plan of the room class: %s\n", pg ? "PostgreSQL" : "SQLite", qPrintable(bench::plan(*b.conn, kRoom, {kByRoom.room})));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bench::zoneFromSystem();
  QCoreApplication app(argc, argv);
  const std::vector<bool> backends = bench::backendsFromEnvironment();
  for (bool pg : backends) printPlans(pg);
  const std::pair<const char*, const Stay*> stays[] = {
      {"SpecialInPatient", &kSpecial}, {"InPatientByRoom", &kByRoom}, {"OrdinaryVisit", &kVisit}};
  for (bool pg : backends) {
    const std::string side = pg ? "PostgreSQL/" : "SQLite/";
    for (const auto& [name, stay] : stays) {
      benchmark::RegisterBenchmark((side + "RateLetter" + name + "/ours").c_str(), runOurs, pg, stay)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((side + "RateLetter" + name + "/by_hand").c_str(), runByHand, pg, stay)->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchsupport::TimeRatioReporter reporter("ours", "by_hand");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (auto& b : g_backends) bench::releaseHandBackend(b);
  return 0;
}
