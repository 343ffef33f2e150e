// Four workstations save while the server is restarted under them, cleanly
// and as after a crash, again and again. Each save takes a number from a
// counter and writes its line, as the program's saves take slip and
// request numbers. Whatever each desk was told is what the server holds:
// told saved, its line is there once with its own number; told nothing was
// saved, it is not there; told in doubt, the server has it once or not at
// all. Every message is the program's own, no desk is restarted, and the
// counter has given out every stored number once, with no number stored
// twice.
#include "support/faulttrial.h"
#include "support/privateserver.h"
#include "support/testdb.h"

#include <QSet>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

using faulttrial::Answer;

using testsupport::PrivateServer;
using testsupport::TestDb;

namespace {

// A desk's one connection for the whole run, as a workstation's; a save
// takes a number and writes its line, marked with the desk and its count.
class LineDesk : public faulttrial::Desk {
public:
  explicit LineDesk(const sql::ConnectionInfo& info, int desk) : m_c(sql::Connection::open(info)), m_desk(desk) {}
  Answer save(int, const QString& mark) override {
    try {
      sql::runSave(*m_c, [&](sql::Save&) {
        const auto n = m_c->first(QStringLiteral("UPDATE fault_counter SET next = next + 1 RETURNING next - 1 AS taken"));
        m_c->execute(QStringLiteral("INSERT INTO fault_lines (num, desk, save) VALUES (?, ?, ?)"),
                     {n->integer(QStringLiteral("taken")), m_desk, mark.section(QLatin1Char('.'), 1).toInt()});
      });
      return {};
    } catch (const sql::SqlError& e) {
      return faulttrial::answerOf(e);
    }
  }

private:
  std::unique_ptr<sql::Connection> m_c;
  int m_desk;
};

}  // namespace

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
  const faulttrial::Result r = faulttrial::run(
      {}, [&](int desk) { return std::make_unique<LineDesk>(server->admin(), desk); },
      [&] { return faulttrial::restarts(*server, 6, 20261217, 300, 1000); });

  EXPECT_EQ(r.deskFailures, QStringList());
  EXPECT_EQ(faulttrial::foreignWords(r), QStringList());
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
  for (const faulttrial::Outcome& o : r.outcomes) {
    SCOPED_TRACE(testing::Message() << "desk " << o.desk << ", save " << o.save);
    const auto it = stored.find({o.desk, o.save});
    const int times = it == stored.end() ? 0 : it->second;
    switch (o.answer.told) {
      case faulttrial::Told::Saved:
        ++saved;
        EXPECT_EQ(times, 1) << "told saved";
        break;
      case faulttrial::Told::NotSaved:
        ++notSaved;
        EXPECT_EQ(times, 0) << "told not saved";
        break;
      case faulttrial::Told::InDoubt:
        ++inDoubt;
        EXPECT_LE(times, 1) << "in doubt";
        break;
    }
  }
  EXPECT_EQ(size_t(lines), stored.size()) << "every line belongs to one save";
  EXPECT_GT(saved, 20) << "the desks went on saving between the restarts";
  // Each desk saves once more after the last restart, at once.
  for (int desk = 1; desk <= 4; ++desk) {
    faulttrial::Outcome last{};
    for (const faulttrial::Outcome& o : r.outcomes)
      if (o.desk == desk) last = o;
    EXPECT_EQ(last.answer.told, faulttrial::Told::Saved) << "desk " << desk << " after the server came back";
  }
  std::cout << "saved " << saved << ", not saved " << notSaved << ", in doubt " << inDoubt << '\n';
}
