// The embedded database after a workstation was killed in the middle of a
// save that spanned every file of the folder: hot journals and the commit's
// master journal lie beside the files, and the next workstation to read
// rolls the half-written save back. Where another workstation recovers the
// same files at the same moment, a journal is opened a moment after the
// other deleted it and SQLite answers "unable to open database file". A
// central supply save that meets that inside its transaction runs again from
// its start and is stored; one that still cannot says in the program's
// words that nothing was saved, never in the driver's. The crash is a real
// process killed (SIGKILL) at its commit point; the other workstation's
// deletion is stood in for by a file layer under this process's connections
// that fails the opening of a journal once the save has run its first
// statement, so the save meets it in its own transaction, never as a
// statement alone (which simply runs again).
#include "wardfixture.h"

#include <QDir>
#include <QProcess>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>

// Named: the test programs are built a few files at a time.
namespace wardrecovery {

// The default file layer of this process, failing the next `failOpens`
// openings of a journal, while armed, as when another workstation had just
// deleted it.
struct RecoveredElsewhere {
  static inline sqlite3_vfs* real = nullptr;
  static inline sqlite3_vfs layer{};
  static inline std::atomic<bool> armed{false};
  static inline std::atomic<int> failOpens{0};
  static inline std::atomic<int> failed{0};

  static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    if (armed && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL)) && failOpens > 0) {
      --failOpens;
      ++failed;
      return SQLITE_CANTOPEN;
    }
    return real->xOpen(real, name, file, flags, outFlags);
  }
  // Before the connections it is to serve are opened.
  static void install() {
    if (real) return;
    real = sqlite3_vfs_find(nullptr);
    layer = *real;
    layer.zName = "endo-recovered-elsewhere";
    layer.xOpen = open;
    sqlite3_vfs_register(&layer, 1);
  }
};

// The folder's files and what a crash leaves beside them.
QStringList journals(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.db-journal"), QStringLiteral("*.db-mj*")}, QDir::Files, QDir::Name);
}

// Kills a workstation in the middle of a save that writes to every database
// of the folder; false when it was not killed there.
bool crashMidSave(const QString& folder) {
  QStringList args{folder};
  for (const QString& db : sql::Dialect::databases())
    if (db != sql::Dialect::defaultDatabase()) args << db;
  QProcess writer;
  writer.start(QStringLiteral(ENDO_CRASHWRITER), args);
  if (!writer.waitForFinished(30000)) return false;
  return writer.exitStatus() == QProcess::CrashExit && journals(folder).size() == sql::Dialect::databases().size() + 1;
}

// What the crashed save left in the files, once rolled back: nothing.
int crashNotes(sql::Connection& c) {
  int n = 0;
  for (const QString& db : sql::Dialect::databases())
    n += int(c.query(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE name = 'tbCrashNote'").arg(c.dialect().schemaOf(db))).size());
  return n;
}

struct Fixture {
  // The layer first: every connection of the fixture opens on it.
  struct Layer {
    Layer() { RecoveredElsewhere::install(); }
  } layer;
  wardtest::WardDesk d;
  QString folder = d.db.info().folder;
  receivables::WardItemGrid lines{receivables::centralSupplyEdition()};
  // The other workstation's recovery comes once the save has run the first
  // statement of its transaction: the journal its next write opens fails
  // `failures` times.
  QStringList save(int failures = 0) {
    wardtest::fill(lines, {{"20002", "SYRINGE", "TID", "2", "24"}});
    sql::Connection& c = d.app.db();
    int inSave = 0;
    runs = 0;
    RecoveredElsewhere::armed = false;
    c.setStatementObserver([&](const QString& text, const sql::Params&) {
      if (text.startsWith(QLatin1String("BEGIN"))) ++runs;
      if (c.transactionDepth() == 0 || ++inSave != 2 || failures == 0) return;
      RecoveredElsewhere::failed = 0;
      RecoveredElsewhere::failOpens = failures;
      RecoveredElsewhere::armed = true;
    });
    struct Disarm {
      sql::Connection& c;
      ~Disarm() {
        RecoveredElsewhere::armed = false;
        RecoveredElsewhere::failOpens = 0;
        c.setStatementObserver({});
      }
    } disarm{c};
    return receivables::WardSave(d.app, lines).save({QStringLiteral("H1"), QStringLiteral("2618001"), QStringLiteral("DR9"), false});
  }
  int runs = 0;  // of the last save
  int stored() {
    return int(d.db.conn().first(QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook WHERE ItemID = '20002'"))->integer(QStringLiteral("N")));
  }
};

TEST(WardSaveRecovery, ASaveThatMeetsARecoveryAtAnotherWorkstationRunsAgainAndIsStored) {
  if (testsupport::TestDb::selectedBackend() != sql::Backend::SQLite) GTEST_SKIP() << "a server recovers its own files";
  Fixture f;
  ASSERT_TRUE(crashMidSave(f.folder)) << journals(f.folder).join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(f.save(1).size(), 1);
  EXPECT_EQ(RecoveredElsewhere::failed, 1) << "the save never met the recovery";
  EXPECT_EQ(f.runs, 2) << "met inside its transaction, the save runs again from its start";
  EXPECT_EQ(f.stored(), 1);
  EXPECT_EQ(crashNotes(f.d.db.conn()), 0) << "the killed save's half was not rolled back";
}

TEST(WardSaveRecovery, ASaveThatStillCannotSaysSoInTheProgramsWords) {
  if (testsupport::TestDb::selectedBackend() != sql::Backend::SQLite) GTEST_SKIP() << "a server recovers its own files";
  Fixture f;
  ASSERT_TRUE(crashMidSave(f.folder)) << journals(f.folder).join(QLatin1Char(' ')).toStdString();
  QString told;
  try {
    f.save(1000);
  } catch (const sql::SqlError& e) {
    told = f.lines.edition().saveErrorPrefix + e.message();
  }
  EXPECT_EQ(told, QStringLiteral("Error While Saving Supply Requests  ") + sql::kBusyMessage);
  EXPECT_EQ(RecoveredElsewhere::failed, sql::kMostSaveRuns) << "each run met the recovery once";
  EXPECT_EQ(f.stored(), 0);
  // The recovery over, the same save goes.
  EXPECT_EQ(f.save().size(), 1);
  EXPECT_EQ(f.stored(), 1);
  EXPECT_EQ(crashNotes(f.d.db.conn()), 0);
}

}  // namespace wardrecovery
