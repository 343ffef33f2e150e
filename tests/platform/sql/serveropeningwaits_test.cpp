// Opening a session on a server that does not answer, and opening again
// after one went. The opening runs on a thread of its own: the window's
// thread hands its wait to the listener as for any unanswered round trip
// (Silence::Opening), at log-in as at a reopening. Once a session went, new
// ones are tried in the background, 1, 2, 4 ... seconds apart; and the
// first action after the network is back works at once, even when a
// background attempt made while it was out still waits for its answer.
// Each case runs on the tests' private server through a relay of its own,
// which counts the connections the program makes.
#include "support/cablerelay.h"
#include "support/privateserver.h"
#include "support/silencelog.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <optional>

namespace serveropeningwaits {

using testsupport::CableRelay;
using testsupport::PrivateServer;
using testsupport::SilenceLog;
using testsupport::TestDb;
using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

const QString kPid = QStringLiteral("SELECT pg_backend_pid() AS pid");

PrivateServer* privateServer(QString& why) {
  if (TestDb::selectedBackend() != sql::Backend::PostgreSQL) {
    why = QStringLiteral("the server's openings are tried in the PostgreSQL run");
    return nullptr;
  }
  return PrivateServer::get(&why);
}

milliseconds since(Clock::time_point from) { return std::chrono::duration_cast<milliseconds>(Clock::now() - from); }

std::optional<sql::SqlError> failureOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const sql::SqlError& e) {
    return e;
  }
  return std::nullopt;
}


// The host takes the connection and never says a word (a server hung in
// its start, a firewall that takes and drops): the opening is given up at
// the host's connect_timeout (2 s here), in the program's words, the
// window's thread handed to the listener throughout.
TEST(ServerOpening, AHostThatTakesTheConnectionAndNeverAnswersIsWaitedForWithTheWindowAlive) {
  QString why;
  PrivateServer* server = privateServer(why);
  if (!server) GTEST_SKIP() << why.toStdString();
  for (const bool atLogIn : {true, false}) {
    SCOPED_TRACE(atLogIn ? "at log-in" : "at a reopening");
    CableRelay relay(server->port());
    SilenceLog log;
    const testsupport::WindowListenerFor window(log);
    std::unique_ptr<sql::Connection> c;
    if (!atLogIn) {
      c = sql::Connection::open(relay.info());
      c->first(kPid);
      // The session goes as in a restart, and the host answers no more.
      relay.cutLines();
      relay.pull();
      log.clear();
    } else {
      relay.pull();
    }
    const auto start = Clock::now();
    const std::optional<sql::SqlError> failed = failureOf([&] {
      if (atLogIn)
        c = sql::Connection::open(relay.info());
      else
        c->first(kPid);
    });
    const auto end = Clock::now();
    ASSERT_TRUE(failed) << "a session opened on a host that never answers";
    sql::PgOpenFailure noAnswer;
    noAnswer.kind = sql::PgOpenFailure::Kind::Unreachable;
    EXPECT_EQ(failed->message(), atLogIn ? sql::openFailureMessage(noAnswer, QStringLiteral("127.0.0.1:%1").arg(relay.port()))
                                         : sql::unreachableMessage(sql::Backend::PostgreSQL, false));
    EXPECT_EQ(failed->cause(), sql::SqlError::Cause::Unreachable);
    EXPECT_GE(end - start, seconds(2));
    EXPECT_LT(end - start, milliseconds(2700));
    ASSERT_GE(log.calls.size(), 20u) << "the opening was not handed to the listener again and again";
    EXPECT_EQ(log.count(sql::Silence::Opening), log.calls.size()) << "told as something else than an opening";
    EXPECT_LT(log.calls.front().silent, milliseconds(200));
    // The host's own time is two seconds: an opening that held the thread
    // would hold it that long.
    EXPECT_LT(log.longestAway(start, end), testsupport::longestAwayBound(seconds(2))) << "ms the thread was kept from the window";
    EXPECT_EQ(log.overs, 1);
  }
}

// Once a session went, the program opens the next in the background, the
// waits between attempts doubling from a second (to at most 30 s), however
// often it polls meanwhile; the server staying away (each connection
// refused) for about eight seconds sees three attempts. When it is back,
// the first action opens a session at once, not at the next attempt due.
TEST(ServerOpening, AfterALossNewSessionsAreTriedOneTwoFourSecondsApartAndTheFirstActionBackOpensOneAtOnce) {
  QString why;
  PrivateServer* server = privateServer(why);
  if (!server) GTEST_SKIP() << why.toStdString();
  CableRelay relay(server->port());
  auto c = sql::Connection::open(relay.info());
  const qint64 first = c->first(kPid)->integer(QStringLiteral("pid"));
  relay.cutLines();
  relay.down();
  const std::optional<sql::SqlError> failed = failureOf([&] { c->first(kPid); });
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->message(), sql::unreachableMessage(sql::Backend::PostgreSQL, false));
  const auto lost = Clock::now();
  const size_t before = relay.connections().size();
  // The polls of a main window: they never start an opening of their own.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(c->ready());

  ASSERT_TRUE(relay.awaitConnections(before + 3, lost + seconds(9))) << "fewer than three attempts";
  EXPECT_FALSE(relay.awaitConnections(before + 4, lost + milliseconds(8500))) << "a fourth attempt within eight seconds";
  const std::vector<Clock::time_point> came = relay.connections();
  const milliseconds waits[] = {std::chrono::duration_cast<milliseconds>(came[before] - lost),
                                std::chrono::duration_cast<milliseconds>(came[before + 1] - came[before]),
                                std::chrono::duration_cast<milliseconds>(came[before + 2] - came[before + 1])};
  const milliseconds expected[] = {seconds(1), seconds(2), seconds(4)};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(waits[i], expected[i] - milliseconds(100));
    EXPECT_LT(waits[i], expected[i] + milliseconds(600));
  }

  relay.plug();
  const auto back = Clock::now();
  const qint64 next = c->first(kPid)->integer(QStringLiteral("pid"));
  EXPECT_LT(since(back), milliseconds(1000)) << "the first action after the server came back";
  EXPECT_NE(next, first);
}

// The network comes back while an attempt made when it was out still waits
// for an answer that will not come (its first packet was lost): the user's
// action does not wait for that attempt to fail, and works at once.
TEST(ServerOpening, TheFirstActionAfterTheNetworkIsBackDoesNotWaitForAnAttemptMadeWhileItWasOut) {
  QString why;
  PrivateServer* server = privateServer(why);
  if (!server) GTEST_SKIP() << why.toStdString();
  CableRelay relay(server->port());
  auto c = sql::Connection::open(relay.info());
  const qint64 first = c->first(kPid)->integer(QStringLiteral("pid"));
  relay.cutLines();
  relay.pull();
  const std::optional<sql::SqlError> failed = failureOf([&] { c->first(kPid); });
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->message(), sql::unreachableMessage(sql::Backend::PostgreSQL, false));
  // An attempt of the background's, waiting.
  const size_t before = relay.connections().size();
  ASSERT_TRUE(relay.awaitConnections(before + 1, Clock::now() + seconds(5))) << "no attempt in the background";

  relay.plug();
  const auto back = Clock::now();
  const std::optional<sql::SqlError> after = failureOf([&] { EXPECT_NE(c->first(kPid)->integer(QStringLiteral("pid")), first); });
  EXPECT_FALSE(after) << after->message().toStdString();
  EXPECT_LT(since(back), milliseconds(1000)) << "the first action after the network came back";
}

}  // namespace serveropeningwaits
