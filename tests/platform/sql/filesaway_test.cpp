// The embedded database's folder goes and comes back under workstations
// that save (a network share lost and found again, a disk unplugged): what
// each desk was told is what the files hold once they are back. Told saved,
// its line is there once with its own number; told nothing was saved, it is
// not there; no number is given out twice and the counter moved with the
// lines. Every message is the program's own, no desk is opened again by
// hand, nothing is made where the folder was, and each desk saves again
// soon after the folder is back.
#include "platform/sql/waitlistener.h"
#include "server/counters.h"
#include "server/database.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <latch>
#include <map>
#include <mutex>
#include <random>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

using testsupport::TestDb;
using Clock = std::chrono::steady_clock;

namespace filesaway {

// Each save takes the program's charge slip number (the counter road every
// slip and request takes) and writes its line in another file, so that the
// transaction spans two files as a posting does.
const QString kCounterTable = QStringLiteral("CLINICAL_AREA..tbEndoSlip");
const QString kCounterColumn = QStringLiteral("chargeslip");
const QString kLines = QStringLiteral("PATIENT_DATA..away_lines");

void makeLedger(TestDb& db) {
  db.addSettings();
  db.exec(QStringLiteral("CREATE TABLE ") + kLines + QStringLiteral(" (num integer NOT NULL, desk integer NOT NULL, save integer NOT NULL)"));
}

// One save of a desk: as the program's saves do, it reads what it decides
// on before it writes.
void saveLine(sql::Connection& c, int desk, int save, const std::function<void()>& afterRead = {}) {
  sql::runSave(c, [&](sql::Save& s) {
    c.first(QStringLiteral("SELECT MAX(save) AS last FROM ") + kLines + QStringLiteral(" WHERE desk = ?"), {desk});
    if (afterRead) afterRead();
    const qint64 number = server::takeNext(s, kCounterTable, kCounterColumn);
    c.execute(QStringLiteral("INSERT INTO ") + kLines + QStringLiteral(" (num, desk, save) VALUES (?, ?, ?)"), {number, desk, save});
  });
}

struct Told {
  int desk = 0;
  int save = 0;
  bool saved = false;
  QString message;
  bool waited = false;  // the desk's notice was told of a wait for another
  Clock::time_point start, end;
};

// Whatever each desk was told is what the files hold.
void expectStoredAsTold(sql::Connection& c, const std::vector<Told>& told) {
  std::map<std::pair<int, int>, int> stored;
  QSet<qint64> numbers;
  int lines = 0;
  for (const sql::Record& r : c.query(QStringLiteral("SELECT num, desk, save FROM ") + kLines)) {
    ++stored[{int(r.integer(QStringLiteral("desk"))), int(r.integer(QStringLiteral("save")))}];
    const qint64 number = r.integer(QStringLiteral("num"));
    EXPECT_FALSE(numbers.contains(number)) << "number " << number << " stored twice";
    numbers.insert(number);
    ++lines;
  }
  // The counter moved with the lines, in the same transactions.
  EXPECT_EQ(c.first(QStringLiteral("SELECT ") + kCounterColumn + QStringLiteral(" AS next FROM ") + kCounterTable)->integer(QStringLiteral("next")),
            lines + 1);
  for (const Told& t : told) {
    const auto it = stored.find({t.desk, t.save});
    const int times = it == stored.end() ? 0 : it->second;
    EXPECT_EQ(times, t.saved ? 1 : 0) << "desk " << t.desk << ", save " << t.save << ", told "
                                       << (t.saved ? "saved" : t.message.toStdString());
    if (it != stored.end()) stored.erase(it);
  }
  EXPECT_TRUE(stored.empty()) << "lines of saves nobody was told of";
}

Told attempt(sql::Connection& c, int desk, int save, const std::function<void()>& afterRead = {}) {
  Told t;
  t.desk = desk;
  t.save = save;
  t.start = Clock::now();
  try {
    saveLine(c, desk, save, afterRead);
    t.saved = true;
  } catch (const sql::SqlError& e) {
    t.message = e.message();
  }
  t.end = Clock::now();
  return t;
}

// Passes every call to the system's own file layer, and takes the folder
// away at one chosen moment of a commit, once: before it writes anything
// (the super-journal that names its files is to be made), at its commit
// point (the super-journal is deleted), or after it (a file's journal is
// deleted). Asked to, it brings the folder back the moment a desk has
// looked for a journal and, the folder away, found none.
class FolderGoesInACommit {
public:
  enum class Moment { BeforeItWrites, AtItsCommitPoint, AfterItsCommitPoint };

  FolderGoesInACommit() {
    s_real = sqlite3_vfs_find(nullptr);
    m_vfs = *s_real;
    m_vfs.zName = "folder-goes-in-a-commit";
    m_vfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
      if (flags & SQLITE_OPEN_SUPER_JOURNAL) strike(Moment::BeforeItWrites);
      return s_real->xOpen(s_real, name, file, flags, outFlags);
    };
    m_vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
      const QString path = QString::fromUtf8(name);
      if (path.contains(QLatin1String("-mj"))) strike(Moment::AtItsCommitPoint);
      if (path.endsWith(QLatin1String("-journal"))) strike(Moment::AfterItsCommitPoint);
      return s_real->xDelete(s_real, name, syncDir);
    };
    m_vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* result) {
      const int rc = s_real->xAccess(s_real, name, flags, result);
      if (s_backAfterLook && rc == SQLITE_OK && !*result && QString::fromUtf8(name).endsWith(QLatin1String("-journal")) &&
          !QFileInfo::exists(s_folder)) {
        s_backAfterLook = false;
        EXPECT_TRUE(QDir().rename(away(), s_folder));
      }
      return rc;
    };
    // The connections opened from now on go through it.
    sqlite3_vfs_register(&m_vfs, 1);
  }
  ~FolderGoesInACommit() { sqlite3_vfs_unregister(&m_vfs); }

  void arm(Moment moment, const QString& folder) {
    s_folder = folder;
    s_moment = moment;
    s_armed = true;
  }
  bool struck() const { return !s_armed; }
  void bringBackAfterALook() { s_backAfterLook = true; }
  static QString away() { return s_folder + QStringLiteral(".away"); }

private:
  static void strike(Moment at) {
    if (!s_armed || at != s_moment) return;
    s_armed = false;
    EXPECT_TRUE(QDir().rename(s_folder, away()));
  }
  sqlite3_vfs m_vfs{};
  static inline sqlite3_vfs* s_real = nullptr;
  static inline QString s_folder;
  static inline Moment s_moment = Moment::BeforeItWrites;
  static inline bool s_armed = false;
  static inline bool s_backAfterLook = false;
};

// Records the waits a desk's notice is told of.
struct WaitSeen : sql::WaitListener {
  std::atomic<bool> waited{false};
  void waiting() override { waited = true; }
  void waitOver() override {}
  void workOver() override {}
};

}  // namespace filesaway

using namespace filesaway;

// A commit the folder leaves in the middle leaves its journals behind, to
// roll it back from once the folder is back; until then the database files
// may hold what the commit wrote. Another desk whose save starts while the
// folder is away cannot see those journals: it must not go on to write on
// top of them when the folder comes back under it, which would store the
// cut commit's rows for good (or some of them) and give its numbers again.
TEST(FilesAway, ACommitTheFolderLeavesIsStoredAsItsDeskWasTold) {
  if (TestDb::selectedBackend() != sql::Backend::SQLite) GTEST_SKIP() << "the embedded database's folder";
  using Moment = FolderGoesInACommit::Moment;
  const struct {
    const char* name;
    Moment moment;
  } moments[] = {
      {"the folder goes before the commit writes anything", Moment::BeforeItWrites},
      {"the folder goes at the commit point", Moment::AtItsCommitPoint},
      {"the folder goes after the commit point", Moment::AfterItsCommitPoint},
  };
  const struct {
    const char* name;
    bool whileItReads;  // else: the moment BEGIN has looked for a journal
  } returns[] = {
      {"and comes back while the other desk's save reads", true},
      {"and comes back as the other desk's save begins, after it looked for journals", false},
  };
  for (const auto& m : moments)
    for (const auto& r : returns) {
      SCOPED_TRACE(std::string(m.name) + ' ' + r.name);
      FolderGoesInACommit cut;
      TestDb db;
      makeLedger(db);
      const QString folder = db.info().folder;
      sql::Connection& first = db.conn();
      auto second = db.openAnother();
      std::vector<Told> told;
      told.push_back(attempt(first, 1, 1));
      told.push_back(attempt(*second, 2, 1));

      cut.arm(m.moment, folder);
      told.push_back(attempt(first, 1, 2));
      ASSERT_TRUE(cut.struck());
      ASSERT_FALSE(QFileInfo::exists(folder));
      // The other desk's save starts while the folder is away.
      const auto bringBack = [&] {
        if (!QFileInfo::exists(folder)) {
          ASSERT_TRUE(QDir().rename(cut.away(), folder));
        }
      };
      if (r.whileItReads) {
        told.push_back(attempt(*second, 2, 2, bringBack));
      } else {
        cut.bringBackAfterALook();
        told.push_back(attempt(*second, 2, 2));
      }
      bringBack();
      told.push_back(attempt(*second, 2, 3));
      told.push_back(attempt(first, 1, 3));
      EXPECT_TRUE(told.back().saved) << told.back().message.toStdString();

      for (const Told& t : told) {
        if (!t.saved) {
          EXPECT_EQ(t.message, sql::unreachableMessage(sql::Backend::SQLite, true));
        }
      }
      expectStoredAsTold(*db.openAnother(), told);
    }
}

// Four workstations save, each on its own connection for the whole run,
// while the folder goes and comes back at random moments: renamed away and
// back, which takes the files from a process run as root too; or, not run
// as root, made unreadable and unwritable and then readable again.
TEST(FilesAway, FourDesksSaveWhileTheFolderGoesAndComesBack) {
  if (TestDb::selectedBackend() != sql::Backend::SQLite) GTEST_SKIP() << "the embedded database's folder";
  TestDb db;
  makeLedger(db);
  const sql::ConnectionInfo info = db.info();
  const QString folder = info.folder;
  const QString away = folder + QStringLiteral(".away");
  const QStringList files = QDir(folder).entryList(QDir::Files);
  const bool asRoot = ::geteuid() == 0;
  std::cout << (asRoot ? "the folder is renamed away and back\n" : "the folder is made unreadable and readable again\n");
  const auto takeAway = [&] {
    if (asRoot)
      ASSERT_TRUE(QDir().rename(folder, away));
    else
      ASSERT_TRUE(QFile::setPermissions(folder, {}));
  };
  const auto bringBack = [&] {
    if (asRoot) {
      // Nothing was made where the folder was.
      ASSERT_FALSE(QFileInfo::exists(folder));
      ASSERT_TRUE(QDir().rename(away, folder));
    } else {
      ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
  };

  std::atomic<bool> faulting{true};
  // The folder goes once every desk has its connection open.
  std::latch open(4);
  std::mutex m;
  std::vector<Told> told;
  std::vector<std::thread> desks;
  for (int desk = 1; desk <= 4; ++desk)
    desks.emplace_back([&, desk] {
      // The desk's one connection for the whole run, as a workstation's.
      auto c = server::connect(info);
      WaitSeen notice;
      c->setWaitListener(&notice);
      open.count_down();
      // Three saves more once the faults are over.
      int afterFaults = 0;
      for (int save = 1; faulting || afterFaults++ < 3; ++save) {
        notice.waited = false;
        Told t = attempt(*c, desk, save);
        t.waited = notice.waited;
        {
          std::lock_guard<std::mutex> hold(m);
          told.push_back(t);
        }
        // A clerk told nothing was saved reads the message before trying again.
        if (!t.saved) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });

  // When the folder went (from the moment it began to go) and came back
  // (from the moment it was whole again).
  std::vector<std::pair<Clock::time_point, Clock::time_point>> absences;
  open.wait();
  std::mt19937 random(20261218);
  for (int fault = 0; fault < 4; ++fault) {
    std::this_thread::sleep_for(std::chrono::milliseconds(fault == 0 ? 200 + random() % 300 : 1000 + random() % 300));
    const Clock::time_point went = Clock::now();
    takeAway();
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 200));
    bringBack();
    absences.emplace_back(went, Clock::now());
  }
  faulting = false;
  for (std::thread& t : desks) t.join();

  expectStoredAsTold(*db.openAnother(), told);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), files) << "the folder holds the files it held, and no others";

  const QString unreachable = sql::unreachableMessage(sql::Backend::SQLite, true);
  const auto whileAway = [&](const Told& t) {
    for (const auto& [went, back] : absences)
      if (t.start < back && t.end > went) return true;
    return false;
  };
  int saved = 0, notSaved = 0;
  for (const Told& t : told) {
    SCOPED_TRACE(testing::Message() << "desk " << t.desk << ", save " << t.save);
    (t.saved ? saved : notSaved)++;
    if (t.saved) continue;
    if (t.message == unreachable)
      EXPECT_TRUE(whileAway(t)) << "told the files could not be read while they were there";
    else if (t.message == sql::kBusyMessage)
      EXPECT_TRUE(t.waited) << "told busy with no other workstation's wait";
    else
      ADD_FAILURE() << "told: " << t.message.toStdString();
  }
  EXPECT_GT(saved, 20) << "the desks went on saving while the folder was there";
  EXPECT_GT(notSaved, 0) << "no save met the folder away";
  // Each desk saves again within a second of the folder's return.
  for (const auto& [went, back] : absences)
    for (int desk = 1; desk <= 4; ++desk) {
      std::optional<Clock::time_point> savedAt;
      for (const Told& t : told)
        if (t.desk == desk && t.saved && t.start >= back && (!savedAt || t.end < *savedAt)) savedAt = t.end;
      ASSERT_TRUE(savedAt) << "desk " << desk << " never saved again";
      EXPECT_LE(*savedAt - back, std::chrono::seconds(1))
          << "desk " << desk << " saved again after " << std::chrono::duration_cast<std::chrono::milliseconds>(*savedAt - back).count() << " ms";
    }
  std::cout << "saved " << saved << ", not saved " << notSaved << '\n';
}
