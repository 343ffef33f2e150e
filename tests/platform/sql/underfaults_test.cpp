// Four workstations save while the server is restarted under them, cleanly
// and as after a crash, again and again. Each save takes a number from a
// counter and writes its line, as the program's saves take slip and
// request numbers. Whatever each desk was told is what the server holds:
// told saved, its line is there once with its own number; told nothing was
// saved, it is not there; told in doubt, the server has it once or not at
// all. Every message is the program's own, no desk is restarted, and the
// counter has given out every stored number once, with no number stored
// twice.
#include "support/privateserver.h"
#include "support/testdb.h"

#include <QSet>
#include <atomic>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <thread>

using testsupport::PrivateServer;
using testsupport::TestDb;

namespace underfaults {

enum class DeskTold { Saved, NotSaved, InDoubt };

struct DeskOutcome {
  int desk;
  int save;
  DeskTold told;
};

}  // namespace underfaults

using underfaults::DeskTold;
using underfaults::DeskOutcome;

TEST(SavesUnderFaults, FourDesksSaveThroughServerRestartsAndEachIsToldWhatTheServerHolds) {
  if (TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the server's restarts are tried in the PostgreSQL run";
  QString why;
  PrivateServer* server = PrivateServer::get(&why);
  if (!server) GTEST_SKIP() << why.toStdString();
  {
    auto c = sql::Connection::open(server->admin());
    c->execute(QStringLiteral("DROP TABLE IF EXISTS fault_lines"));
    c->execute(QStringLiteral("DROP TABLE IF EXISTS fault_counter"));
    c->executeDdl(QStringLiteral("CREATE TABLE fault_counter (next integer NOT NULL)"));
    c->execute(QStringLiteral("INSERT INTO fault_counter (next) VALUES (1)"));
    c->executeDdl(QStringLiteral("CREATE TABLE fault_lines (num integer NOT NULL, desk integer NOT NULL, save integer NOT NULL)"));
  }
  const QSet<QString> ourWords{sql::unreachableMessage(sql::Backend::PostgreSQL, true), sql::kCommitInDoubtMessage, sql::kBusyMessage};

  std::atomic<bool> faulting{true};
  std::mutex m;
  std::vector<DeskOutcome> outcomes;
  QStringList otherWords;
  std::vector<std::thread> desks;
  for (int desk = 1; desk <= 4; ++desk)
    desks.emplace_back([&, desk] {
      // The desk's one connection for the whole run, as a workstation's.
      auto c = sql::Connection::open(server->admin());
      // Three saves more once the faults are over.
      int afterFaults = 0;
      for (int save = 1; faulting || afterFaults++ < 3; ++save) {
        DeskTold told = DeskTold::Saved;
        try {
          sql::runSave(*c, [&](sql::Save&) {
            const auto n = c->first(QStringLiteral("UPDATE fault_counter SET next = next + 1 RETURNING next - 1 AS taken"));
            c->execute(QStringLiteral("INSERT INTO fault_lines (num, desk, save) VALUES (?, ?, ?)"),
                       {n->integer(QStringLiteral("taken")), desk, save});
          });
        } catch (const sql::SqlError& e) {
          told = e.cause() == sql::SqlError::Cause::CommitInDoubt ? DeskTold::InDoubt : DeskTold::NotSaved;
          if (!ourWords.contains(e.message())) {
            std::lock_guard<std::mutex> hold(m);
            otherWords << e.message();
          }
        }
        {
          std::lock_guard<std::mutex> hold(m);
          outcomes.push_back({desk, save, told});
        }
        // A clerk told nothing was saved reads the message before trying again.
        if (told != DeskTold::Saved) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });

  std::mt19937 random(20261217);
  for (int fault = 0; fault < 6; ++fault) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300 + random() % 700));
    server->restart(fault % 2 ? PrivateServer::Stop::Immediate : PrivateServer::Stop::Fast);
  }
  faulting = false;
  for (std::thread& t : desks) t.join();

  EXPECT_TRUE(otherWords.isEmpty()) << otherWords.join(QStringLiteral(" | ")).toStdString();
  auto c = sql::Connection::open(server->admin());
  std::map<std::pair<int, int>, int> stored;
  QSet<int> numbers;
  int lines = 0;
  for (const sql::Record& r : c->query(QStringLiteral("SELECT num, desk, save FROM fault_lines"))) {
    ++stored[{int(r.integer(QStringLiteral("desk"))), int(r.integer(QStringLiteral("save")))}];
    EXPECT_FALSE(numbers.contains(int(r.integer(QStringLiteral("num"))))) << "a number stored twice";
    numbers.insert(int(r.integer(QStringLiteral("num"))));
    ++lines;
  }
  // The counter moved with the lines, in the same transactions.
  EXPECT_EQ(c->first(QStringLiteral("SELECT next FROM fault_counter"))->integer(QStringLiteral("next")), lines + 1);
  int saved = 0, notSaved = 0, inDoubt = 0;
  for (const DeskOutcome& o : outcomes) {
    SCOPED_TRACE(testing::Message() << "desk " << o.desk << ", save " << o.save);
    const auto it = stored.find({o.desk, o.save});
    const int times = it == stored.end() ? 0 : it->second;
    switch (o.told) {
      case DeskTold::Saved:
        ++saved;
        EXPECT_EQ(times, 1) << "told saved";
        break;
      case DeskTold::NotSaved:
        ++notSaved;
        EXPECT_EQ(times, 0) << "told not saved";
        break;
      case DeskTold::InDoubt:
        ++inDoubt;
        EXPECT_LE(times, 1) << "in doubt";
        break;
    }
  }
  EXPECT_EQ(size_t(lines), stored.size()) << "every line belongs to one save";
  EXPECT_GT(saved, 20) << "the desks went on saving between the restarts";
  // Each desk saves once more after the last restart, at once.
  for (int desk = 1; desk <= 4; ++desk) {
    DeskOutcome last{};
    for (const DeskOutcome& o : outcomes)
      if (o.desk == desk) last = o;
    EXPECT_EQ(last.told, DeskTold::Saved) << "desk " << desk << " after the server came back";
  }
  std::cout << "saved " << saved << ", not saved " << notSaved << ", in doubt " << inDoubt << '\n';
}
