// A statement that waits for a lock another workstation holds is told to its
// workstation's notice once it has waited about half a second, its wait over
// when it goes on, its work over when its transaction has ended; and what it
// stores is what it would have stored untold. On the server a statement is
// cut short at half a second and its transaction done again without the
// limit: a number taken before the wait is taken once, rows read before it
// are read again, and a transaction whose reads another workstation changed
// meanwhile stores nothing. The other workstation holds its lock on a thread
// of its own until the notice has been told (and, on the server, until the
// second try is seen waiting past the limit), so each wait is watched, never
// slept through.
#include "platform/sql/waitnotice.h"
#include "support/testdb.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using testsupport::TestDb;

namespace {

struct Told final : sql::WaitNotice {
  QStringList events;
  qint64 waitingAfter = -1;  // ms from the start of the waiter's work
  QElapsedTimer clock;
  std::atomic<bool> waitingTold{false};

  void waiting() override {
    events << QStringLiteral("waiting");
    waitingAfter = clock.elapsed();
    waitingTold = true;
  }
  void waitOver() override { events << QStringLiteral("wait over"); }
  void workOver() override { events << QStringLiteral("work over"); }
};

const QString kRoomOf = QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IdNum = ?");
const QString kSetRoom = QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = ? WHERE IdNum = ?");

QString roomOf(sql::Connection& c, const char* id) { return c.first(kRoomOf, {QString::fromLatin1(id)})->text(QStringLiteral("RoomID")); }

// Polls until done() or ten seconds have passed; answers done().
bool within10s(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > 10000) return false;
    QThread::msleep(2);
  }
  return true;
}

// The server shows the waiter waiting for a lock, for longer than `ms` in one
// statement when ms is given.
bool serverShowsWaiting(sql::Connection& looker, qint64 pid, int ms = 0) {
  return looker
      .query(QStringLiteral("SELECT 1 AS w FROM pg_stat_activity WHERE pid = ? AND wait_event_type = 'Lock'"
                            " AND clock_timestamp() - query_start > ? * interval '1 millisecond'"),
             {pid, ms})
      .size() == 1;
}

// What the other workstation holds, in its open transaction: a row written
// (the server holds its key for the transaction), or a row locked with the
// key left to others' checks. SQLite holds the database either way.
using Hold = std::function<void(sql::Connection&)>;
Hold writes(const char* id) {
  return [id](sql::Connection& c) { c.execute(kSetRoom, {QStringLiteral("H"), QString::fromLatin1(id)}); };
}
Hold locks(const char* id) {
  return [id](sql::Connection& c) { c.query(kRoomOf + c.dialect().holdRowsSuffix(), {QString::fromLatin1(id)}); };
}

struct Case {
  const char* name;
  bool serverOnly;
  Hold hold;          // none: it holds nothing
  bool changeV;       // it changes V (RoomID of 2600002) and commits that while the waiter waits
  bool secondTryWaits;
  std::function<void(sql::Connection&, Told&)> waiter;
  QStringList told;   // all the notice was told, in order
  QString error;  // the message of the SqlError the waiter meets
  std::function<void(sql::Connection&)> stored;  // checks what the database holds after
};

}  // namespace

TEST(LockWait, AWaitIsToldAfterHalfASecondAndTheWorkStoresWhatItWouldUntold) {
  const QStringList kWaitedSave{"waiting", "wait over", "work over"};
  const auto rooms = [](const char* r1, const char* r2, const char* r3) {
    return [=](sql::Connection& c) {
      EXPECT_EQ(roomOf(c, "2600001"), r1);
      EXPECT_EQ(roomOf(c, "2600002"), r2);
      EXPECT_EQ(roomOf(c, "2600003"), r3);
    };
  };
  // A transaction's notice stays until it ends: the cursor goes with the save.
  const auto saveR = [](sql::Connection& c, Told& told) {
    sql::Transaction tx(c);
    c.execute(kSetRoom, {QStringLiteral("W"), QStringLiteral("2600001")});
    EXPECT_EQ(told.events, told.events.isEmpty() ? QStringList() : QStringList({"waiting", "wait over"})) << "work over before the commit";
    tx.commit();
  };
  const std::vector<Case> cases{
      {"a transaction writing a row the other holds", false, writes("2600001"), false, true, saveR, kWaitedSave, {}, rooms("W", "V", "R3")},
      {"a transaction when nobody holds anything", false, {}, false, true, saveR, {}, {}, rooms("W", "V", "R3")},
      {"a statement alone",
       false,
       writes("2600001"),
       false,
       true,
       [](sql::Connection& c, Told&) {
         c.execute(kSetRoom, {QStringLiteral("W"), QStringLiteral("2600001")});
       },
       kWaitedSave,
       {},
       rooms("W", "V", "R3")},
      {"a number taken and a row read before the wait",
       false,
       writes("2600001"),
       false,
       false,
       [](sql::Connection& c, Told&) {
         sql::Transaction tx(c);
         const qint64 n = c.first(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = chargeslip + 1 RETURNING chargeslip - 1 AS taken"))
                              ->integer(QStringLiteral("taken"));
         const QString v = roomOf(c, "2600002");
         c.execute(kSetRoom, {QString(v + QString::number(n)), QStringLiteral("2600001")});
         tx.commit();
       },
       kWaitedSave,
       {},
       [](sql::Connection& c) {
         EXPECT_EQ(roomOf(c, "2600001"), "V1") << "the number taken first, once";
         EXPECT_EQ(c.first(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA..tbEndoSlip"))->integer(QStringLiteral("chargeslip")), 2);
       }},
      {"what it read changed while it waited",
       true,
       writes("2600001"),
       true,
       false,
       [](sql::Connection& c, Told&) {
         sql::Transaction tx(c);
         c.execute(kSetRoom, {QStringLiteral("W"), QStringLiteral("2600003")});
         const QString v = roomOf(c, "2600002");
         c.execute(kSetRoom, {v, QStringLiteral("2600001")});
         tx.commit();
       },
       kWaitedSave,
       sql::kBusyMessage,
       rooms("H", "CHANGED", "R3")},
      {"a clock read a second before the wait",
       true,
       writes("2600001"),
       false,
       false,
       [](sql::Connection& c, Told&) {
         sql::Transaction tx(c);
         const QDateTime first = c.serverNow();
         // Work that spans a tick of the clock the save stamps its rows with.
         c.query(QStringLiteral("SELECT pg_sleep(1.05)"));
         c.execute(kSetRoom, {first.toString(QStringLiteral("HH:mm:ss")), QStringLiteral("2600001")});
         tx.commit();
       },
       kWaitedSave,
       {},
       [](sql::Connection& c) { EXPECT_EQ(roomOf(c, "2600001").size(), 8) << "the time read first, stored"; }},
      {"a transaction too large to do again",
       true,
       writes("2600001"),
       false,
       false,
       [](sql::Connection& c, Told&) {
         sql::Transaction tx(c);
         c.execute(kSetRoom, {QStringLiteral("W"), QStringLiteral("2600003")});
         c.query(QStringLiteral("SELECT g FROM generate_series(1, 250000) g"));
         c.execute(kSetRoom, {QStringLiteral("W"), QStringLiteral("2600001")});
         tx.commit();
       },
       {},
       sql::kBusyMessage,
       rooms("H", "V", "R3")},
      {"a commit that waits, for a check put off until then",
       true,
       locks("2600001"),
       false,
       true,
       [](sql::Connection& c, Told&) {
         c.executeDdl(QStringLiteral("CREATE TABLE CLINICAL_AREA..tbWaitNote (IdNum VARCHAR(20)"
                                     " REFERENCES PATIENT_DATA..tbPatient (IdNum) DEFERRABLE INITIALLY DEFERRED)"));
         sql::Transaction tx(c);
         c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbWaitNote (IdNum) VALUES ('2600001')"));
         tx.commit();
       },
       kWaitedSave,
       {},
       [](sql::Connection& c) {
         EXPECT_EQ(c.query(QStringLiteral("SELECT IdNum FROM CLINICAL_AREA..tbWaitNote")).size(), 1u) << "told saved, and saved";
       }},
      {"a read that holds its rows, one of them held by the other",
       true,
       writes("2600002"),
       false,
       true,
       [](sql::Connection& c, Told&) {
         sql::Transaction tx(c);
         QStringList read;
         for (const sql::Record& r : c.query(QStringLiteral("SELECT IdNum, RoomID FROM PATIENT_DATA..tbPatient ORDER BY IdNum FOR UPDATE")))
           read << r.text(QStringLiteral("IdNum")) + QLatin1Char('=') + r.text(QStringLiteral("RoomID"));
         EXPECT_EQ(read, QStringList({"2600001=R1", "2600002=H", "2600003=R3"}));
         c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = RoomID || 'W'"));
         tx.commit();
       },
       kWaitedSave,
       {},
       rooms("R1W", "HW", "R3W")},
  };
  for (const Case& c : cases) {
    Told told;  // outlives the connection told
    TestDb db;
    if (c.serverOnly && db.backend() != sql::Backend::PostgreSQL) continue;
    SCOPED_TRACE(c.name);
    for (const char* id : {"2600001", "2600002", "2600003"})
      db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID) VALUES (?, 'H', ?)"),
              {QString::fromLatin1(id), QString(QStringLiteral("R") + QChar::fromLatin1(id[6]))});
    db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'V' WHERE IdNum = '2600002'"));
    db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoSlip (chargeslip, requestnum) VALUES (1, 1)"));
    sql::Connection& waiter = db.conn();
    waiter.setWaitNotice(&told);
    const qint64 pid =
        db.backend() == sql::Backend::PostgreSQL ? waiter.first(QStringLiteral("SELECT pg_backend_pid() AS pid"))->integer(QStringLiteral("pid")) : 0;

    std::promise<void> holding;
    std::atomic<bool> waiterDone{false};
    QString otherFailed;
    bool secondTryWaited = false;
    std::thread other([&] {
      bool set = false;
      try {
        const std::unique_ptr<sql::Connection> desk = db.openAnother();
        const std::unique_ptr<sql::Connection> looker = db.openAnother();
        if (!c.hold) {
          set = true;
          holding.set_value();
          return;
        }
        sql::Transaction tx(*desk);
        c.hold(*desk);
        set = true;
        holding.set_value();
        if (c.changeV) {
          // Once the waiter waits, what it read first is changed and committed.
          if (!within10s([&] { return serverShowsWaiting(*looker, pid); })) otherFailed = QStringLiteral("never seen waiting");
          looker->execute(kSetRoom, {QStringLiteral("CHANGED"), QStringLiteral("2600002")});
        }
        if (!within10s([&] { return told.waitingTold || waiterDone; })) otherFailed = QStringLiteral("the waiter never waited");
        if (pid && c.secondTryWaits) secondTryWaited = within10s([&] { return serverShowsWaiting(*looker, pid, 600); });
        tx.commit();
      } catch (const std::exception& e) {
        otherFailed = QString::fromUtf8(e.what());
        if (!set) holding.set_value();
      }
    });
    holding.get_future().wait();
    told.clock.start();
    QString error;
    try {
      c.waiter(waiter, told);
    } catch (const sql::SqlError& e) {
      error = e.message();
    }
    waiterDone = true;
    other.join();
    ASSERT_TRUE(otherFailed.isEmpty()) << otherFailed.toStdString();
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(told.events, c.told);
    if (!c.told.isEmpty()) {
      EXPECT_GE(told.waitingAfter, sql::kWaitNoticeAfter.count()) << "told before half a second";
    }
    if (pid && c.hold && c.secondTryWaits) {
      EXPECT_TRUE(secondTryWaited) << "the second try did not wait past the limit";
    }
    EXPECT_EQ(waiter.transactionDepth(), 0);
    c.stored(waiter);
    if (pid) {
      // The limit is back for the next statement, whose wait is told again.
      EXPECT_EQ(waiter.first(QStringLiteral("SHOW lock_timeout"))->text(QStringLiteral("lock_timeout")), "500ms");
    }
  }
}
