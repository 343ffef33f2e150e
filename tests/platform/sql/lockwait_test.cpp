// A statement that waits for a lock another workstation holds is told to its
// workstation's notice once it has waited about half a second, its wait over
// when it goes on (on the server: when its save's last run has ended), its
// work over when its save has ended; and what it stores is what a save that
// never waited would have stored. On the server a statement is given up at
// half a second and its save run again from its start without the limit: a
// number is taken afresh, rows are read afresh (another workstation's change
// meanwhile included), and nothing of the first run stands. The other
// workstation holds its lock on a thread of its own until the notice has
// been told (and, on the server, until the run again is seen waiting past
// the limit), so each wait is watched, never slept through.
#include "platform/sql/waitlistener.h"
#include "support/otherdesk.h"
#include "support/testdb.h"

#include <QElapsedTimer>
#include <atomic>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using testsupport::TestDb;

namespace {

struct Told final : sql::WaitListener {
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
  // A save's notice stays until it ends: the cursor goes with the save.
  const auto saveR = [](sql::Connection& c, Told& told) {
    sql::runSave(c, [&](sql::Save&) {
      c.execute(kSetRoom, {QStringLiteral("W"), QStringLiteral("2600001")});
      EXPECT_FALSE(told.events.contains(QStringLiteral("work over"))) << "work over before the commit";
    });
  };
  const std::vector<Case> cases{
      {"a save writing a row the other holds", false, writes("2600001"), false, true, saveR, kWaitedSave, {}, rooms("W", "V", "R3")},
      {"a save when nobody holds anything", false, {}, false, true, saveR, {}, {}, rooms("W", "V", "R3")},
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
      {"a number taken and a row read before the wait, taken and read again",
       false,
       writes("2600001"),
       false,
       false,
       [](sql::Connection& c, Told&) {
         sql::runSave(c, [&](sql::Save&) {
           const qint64 n =
               c.first(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = chargeslip + 1 RETURNING chargeslip - 1 AS taken"))
                   ->integer(QStringLiteral("taken"));
           const QString v = roomOf(c, "2600002");
           c.execute(kSetRoom, {QString(v + QString::number(n)), QStringLiteral("2600001")});
         });
       },
       kWaitedSave,
       {},
       [](sql::Connection& c) {
         EXPECT_EQ(roomOf(c, "2600001"), "V1") << "the number of the run that stored, once";
         EXPECT_EQ(c.first(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA..tbEndoSlip"))->integer(QStringLiteral("chargeslip")), 2);
       }},
      {"what it read changed while it waited: read afresh and stored",
       true,
       writes("2600001"),
       true,
       false,
       [](sql::Connection& c, Told&) {
         sql::runSave(c, [&](sql::Save&) {
           c.execute(kSetRoom, {QStringLiteral("W"), QStringLiteral("2600003")});
           const QString v = roomOf(c, "2600002");
           c.execute(kSetRoom, {v, QStringLiteral("2600001")});
         });
       },
       kWaitedSave,
       {},
       rooms("CHANGED", "CHANGED", "W")},
      {"the time read before the wait, read afresh",
       true,
       writes("2600001"),
       false,
       false,
       [](sql::Connection& c, Told&) {
         int reads = 0;
         c.setClock([&] { return QDateTime(QDate(2026, 3, 9), QTime(10, 0, ++reads, 500)); });
         sql::runSave(c, [&](sql::Save& s) {
           const QDateTime at = s.now();
           c.execute(kSetRoom, {at.toString(QStringLiteral("HH:mm:ss.zzz")), QStringLiteral("2600001")});
         });
         c.setClock({});
       },
       kWaitedSave,
       {},
       [](sql::Connection& c) { EXPECT_EQ(roomOf(c, "2600001"), "10:00:02.000") << "the run that stored: its own time, to the second"; }},
      {"a save that read many thousand rows before the wait",
       true,
       writes("2600001"),
       false,
       false,
       [](sql::Connection& c, Told&) {
         sql::runSave(c, [&](sql::Save&) {
           c.execute(kSetRoom, {QStringLiteral("W"), QStringLiteral("2600003")});
           c.query(QStringLiteral("SELECT g FROM generate_series(1, 250000) g"));
           c.execute(kSetRoom, {QStringLiteral("W"), QStringLiteral("2600001")});
         });
       },
       kWaitedSave,
       {},
       rooms("W", "V", "W")},
      {"a commit that waits, for a check put off until then",
       true,
       locks("2600001"),
       false,
       true,
       [](sql::Connection& c, Told&) {
         c.executeDdl(QStringLiteral("CREATE TABLE CLINICAL_AREA..tbWaitNote (IdNum VARCHAR(20)"
                                     " REFERENCES PATIENT_DATA..tbPatient (IdNum) DEFERRABLE INITIALLY DEFERRED)"));
         sql::runSave(c, [&](sql::Save&) { c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbWaitNote (IdNum) VALUES ('2600001')")); });
       },
       kWaitedSave,
       {},
       [](sql::Connection& c) {
         EXPECT_EQ(c.query(QStringLiteral("SELECT IdNum FROM CLINICAL_AREA..tbWaitNote")).size(), 1u) << "told saved, and saved once";
       }},
      {"a read that holds its rows, one of them held by the other",
       true,
       writes("2600002"),
       false,
       true,
       [](sql::Connection& c, Told&) {
         sql::runSave(c, [&](sql::Save&) {
           QStringList read;
           for (const sql::Record& r : c.query(QStringLiteral("SELECT IdNum, RoomID FROM PATIENT_DATA..tbPatient ORDER BY IdNum FOR UPDATE")))
             read << r.text(QStringLiteral("IdNum")) + QLatin1Char('=') + r.text(QStringLiteral("RoomID"));
           EXPECT_EQ(read, QStringList({"2600001=R1", "2600002=H", "2600003=R3"}));
           c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = RoomID || 'W'"));
         });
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
    waiter.setWaitListener(&told);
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
          if (!testsupport::within10s([&] { return testsupport::waitsForALock(*looker, pid, 0); }))
            otherFailed = QStringLiteral("never seen waiting");
          looker->execute(kSetRoom, {QStringLiteral("CHANGED"), QStringLiteral("2600002")});
        }
        if (!testsupport::within10s([&] { return told.waitingTold || waiterDone; }))
          otherFailed = QStringLiteral("the waiter never waited");
        if (pid && c.secondTryWaits)
          // Told, the waiter waits again: a statement alone past the limit,
          // a save in a run again that waits up to it, and again.
          secondTryWaited = testsupport::within10s([&] { return testsupport::waitsForALock(*looker, pid, 0); });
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
      EXPECT_TRUE(secondTryWaited) << "the second try did not wait again";
    }
    EXPECT_EQ(waiter.transactionDepth(), 0);
    c.stored(waiter);
    if (pid) {
      // The limit is back for the next statement, whose wait is told again.
      EXPECT_EQ(waiter.first(QStringLiteral("SHOW lock_timeout"))->text(QStringLiteral("lock_timeout")), "500ms");
    }
  }
}
