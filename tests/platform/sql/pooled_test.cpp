// Workstations through a connection pooler (pgbouncer) in front of the
// server: the pooler hands each transaction of a workstation whichever of
// its server sessions is free, and another workstation's next transaction
// the same session. Nothing a workstation relies on may stay on a server
// session between its transactions, and nothing it leaves there may reach
// another: its statements go unnamed, a save's settings are its own
// transaction's, and what stays with the workstation itself (its name, the
// form dates come back in) is what the pooler keeps per workstation and sets
// on each server session it hands it.
#include "server/database.h"
#include "support/commitcut.h"
#include "support/pooler.h"
#include "support/testdb.h"

#include <QSet>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

// Named: the test programs are built a few files at a time.
namespace pooledtest {

using testsupport::Pooler;
using testsupport::TestDb;

// A pooler in front of the suites' server, or why the test skips.
std::unique_ptr<Pooler> poolerOrWhy(const Pooler::Settings& settings, QString& why) {
  if (TestDb::selectedBackend() != sql::Backend::PostgreSQL) {
    why = QStringLiteral("a pooler stands in front of the PostgreSQL server");
    return nullptr;
  }
  return Pooler::start(Pooler::suitesServerPort(), settings, &why);
}

#define POOLER_OR_SKIP(name, settings)                      \
  QString why_;                                             \
  const std::unique_ptr<Pooler> name = poolerOrWhy(settings, why_); \
  if (!name) GTEST_SKIP() << why_.toStdString()

// A workstation's everyday traffic, as its screens make it: reads of the
// same statements again and again, a save, its user named, and a statement
// alone the server gave up at the limit of its wait for a lock (its answer
// to one, raised here), which the connection runs again without the limit.
void workAsADesk(sql::Connection& desk) {
  desk.setSessionUser(QStringLiteral("SANTOS"));
  for (int i = 0; i < 6; ++i) {
    desk.first(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA..tbEndoSlip WHERE chargeslip >= ?"), {i});
    desk.query(QStringLiteral("SELECT UserID FROM PASSWORD..tbUsers WHERE UserID = ?"), {QStringLiteral("ENDO")});
  }
  sql::runSave(desk, [&](sql::Save& s) {
    desk.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = chargeslip + 1"));
    desk.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbUserLogs (Module, UserID, LogText, LogDate) VALUES ('EY', 'ENDO', ?, ?)"),
                 {QStringLiteral("pooled"), s.now()});
  });
  desk.first(QStringLiteral("SELECT LogText FROM CLINICAL_AREA..tbUserLogs WHERE LogText = ?"), {QStringLiteral("pooled")});
  try {
    desk.execute(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'given up' USING ERRCODE = '55P03'; END $$"));
  } catch (const sql::SqlError&) {
    // Given up at every run: the server's answer each time.
  }
}

// One server session behind the pooler for the whole test: whatever the
// desk's transactions left on a server session, the next workstation's
// transaction finds.
TEST(Pooled, NothingADeskDidStaysOnTheServerSessionForTheNextWorkstation) {
  POOLER_OR_SKIP(pooler, (Pooler::Settings{Pooler::Mode::Transaction, 1}));
  TestDb db;
  db.addSettings();
  sql::ConnectionInfo deskInfo = pooler->through(db.info());
  deskInfo.setValue(QStringLiteral("application_name"), QStringLiteral("ENDO-WS1"));
  const auto desk = server::connect(deskInfo);
  workAsADesk(*desk);
  sql::ConnectionInfo nextInfo = pooler->through(db.info());
  nextInfo.setValue(QStringLiteral("application_name"), QStringLiteral("ENDO-WS2"));
  const auto next = server::connect(nextInfo);
  const QString pid = QStringLiteral("SELECT pg_backend_pid() AS p");
  ASSERT_EQ(next->first(pid)->integer(QStringLiteral("p")), desk->first(pid)->integer(QStringLiteral("p"))) << "the desks share one server session";

  struct Left {
    const char* what;
    const char* statement;  // answers one text, empty when nothing is left
    QString expected;
  };
  const Left lefts[] = {
      {"a statement kept prepared", "SELECT COALESCE(string_agg(name, ', '), '') AS v FROM pg_prepared_statements", QString()},
      // Those the pooler sets per workstation are read apart below.
      {"a setting made for the session",
       "SELECT COALESCE(string_agg(name, ', '), '') AS v FROM pg_settings WHERE source = 'session' AND name NOT IN"
       " ('application_name', 'DateStyle', 'client_encoding', 'TimeZone', 'standard_conforming_strings')",
       QString()},
      {"the limit on lock waits", "SELECT current_setting('lock_timeout') AS v", QStringLiteral("0")},
      {"the search path", "SELECT current_setting('search_path') AS v", QStringLiteral("\"$user\", public")},
      {"a temporary object", "SELECT COUNT(*)::text AS v FROM pg_class WHERE relpersistence = 't'", QStringLiteral("0")},
      {"a cursor held open", "SELECT COALESCE(string_agg(name, ', '), '') AS v FROM pg_cursors", QString()},
      {"a channel listened to", "SELECT COALESCE(string_agg(c, ', '), '') AS v FROM pg_listening_channels() c", QString()},
      {"an advisory lock",
       "SELECT COUNT(*)::text AS v FROM pg_locks WHERE locktype = 'advisory'"
       " AND database = (SELECT oid FROM pg_database WHERE datname = current_database())",
       QStringLiteral("0")},
      // What the pooler keeps per workstation is the next one's own.
      {"the session's name", "SELECT current_setting('application_name') AS v", QStringLiteral("ENDO-WS2")},
      {"the form dates come back in", "SELECT current_setting('DateStyle') AS v", QStringLiteral("ISO, MDY")},
  };
  for (const Left& l : lefts) {
    SCOPED_TRACE(l.what);
    EXPECT_EQ(next->first(QString::fromLatin1(l.statement))->text(QStringLiteral("v")), l.expected);
  }
  // And the desk goes on as before on the session the other used.
  EXPECT_EQ(desk->first(QStringLiteral("SELECT current_setting('application_name') AS v"))->text(QStringLiteral("v")),
            QStringLiteral("ENDO-WS1 (SANTOS)"));
}

// A hospital's server may give dates in another form by default (its
// postgresql.conf, or the database's own setting), and another program
// through the pooler may ask for yet another on the server sessions it
// shares with the workstations: a workstation reads every day and time as
// stored, read alone or in a save.
TEST(Pooled, DaysAndTimesReadAsStoredWhateverFormTheServerGivesThem) {
  if (TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "a pooler stands in front of the PostgreSQL server";
  TestDb db;
  db.conn().executeDdl(QStringLiteral("CREATE TABLE CLINICAL_AREA..pooled_days (Day DATE, At TIMESTAMP)"));
  const QDate day(2026, 3, 4);
  const QDateTime at(QDate(2026, 11, 12), QTime(13, 14, 15));
  db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..pooled_days (Day, At) VALUES (?, ?)"), {day, at});
  const QString read = QStringLiteral("SELECT Day, At FROM CLINICAL_AREA..pooled_days");
  // The server's own default, and another program's on the same sessions.
  const struct {
    const char* serverDefault;
    const char* otherProgram;
  } forms[] = {{"SQL, DMY", "German"}, {"German", "Postgres, MDY"}, {"Postgres, DMY", "SQL, MDY"}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.serverDefault);
    // The database's default is taken from a session given the form.
    db.conn().first(QStringLiteral("SELECT set_config('DateStyle', ?, false) AS v"), {QString::fromLatin1(f.serverDefault)});
    db.exec(QStringLiteral("ALTER DATABASE %1 SET DateStyle FROM CURRENT").arg(db.info().database()));
    db.conn().first(QStringLiteral("SELECT set_config('DateStyle', 'ISO', false) AS v"));
    // A pooler of its own: its first server session is made with the
    // database's default.
    QString why;
    const std::unique_ptr<Pooler> pooler = Pooler::start(Pooler::suitesServerPort(), {Pooler::Mode::Transaction, 1}, &why);
    if (!pooler) GTEST_SKIP() << why.toStdString();
    const auto other = sql::Connection::open(pooler->through(db.info()));
    other->first(QStringLiteral("SELECT set_config('DateStyle', ?, false) AS v"), {QString::fromLatin1(f.otherProgram)});
    const auto desk = server::connect(pooler->through(db.info()));
    for (const bool inSave : {false, true}) {
      SCOPED_TRACE(inSave ? "in a save" : "read alone");
      other->first(QStringLiteral("SELECT CURRENT_DATE AS d"));
      std::optional<sql::Record> r;
      if (inSave)
        sql::runSave(*desk, [&](sql::Save&) { r = desk->first(read); });
      else
        r = desk->first(read);
      ASSERT_TRUE(r.has_value());
      EXPECT_EQ(sql::toDate(r->value(QStringLiteral("Day"))).toString(Qt::ISODate), day.toString(Qt::ISODate));
      EXPECT_EQ(r->dateTime(QStringLiteral("At")).toString(Qt::ISODate), at.toString(Qt::ISODate));
    }
  }
}

// A save that waits for a row another workstation holds is told, between
// its runs, who holds it: the holder's session name, its workstation and
// its user, which the pooler keeps for the holder and sets on the server
// session of each of its transactions. Behind a pooler each run of the
// save may be on another server session than the last (here the first
// run's is ended while the save waits, as an administrator or the pooler's
// own renewal of its sessions would): who holds the row is asked of the
// session of the run that waits.
TEST(Pooled, ASaveThatWaitsHearsWhoHoldsItsRowWhicheverServerSessionItRunsOn) {
  POOLER_OR_SKIP(pooler, (Pooler::Settings{Pooler::Mode::Transaction, 4}));
  TestDb db;
  const QString setRoom = QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = ? WHERE IdNum = ?");
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID) VALUES (?, 'H', 'R1')"), {QStringLiteral("2600001")});
  sql::ConnectionInfo holderInfo = pooler->through(db.info());
  holderInfo.setValue(QStringLiteral("application_name"), QStringLiteral("ENDO-WS3"));
  const auto holder = server::connect(holderInfo);
  holder->setSessionUser(QStringLiteral("SANTOS"));
  const auto waiter = server::connect(pooler->through(db.info()));
  const auto administrator = sql::Connection::open(db.info());

  struct Heard final : sql::WaitListener {
    std::function<void(int)> between;
    QStringList holders;
    QList<int> processes;
    void waiting() override {}
    void waitOver() override {}
    void workOver() override {}
    bool goOn(const QString& heldBy) override {
      holders << heldBy;
      between(int(holders.size()));
      return true;
    }
  } heard;
  waiter->setWaitListener(&heard);
  std::optional<sql::Transaction> held(std::in_place, *holder);
  holder->execute(setRoom, {QStringLiteral("H"), QStringLiteral("2600001")});
  heard.between = [&](int runs) {
    heard.processes << waiter->serverProcess();
    if (runs == 1) {
      // Waits until the session is gone.
      ASSERT_TRUE(administrator->first(QStringLiteral("SELECT pg_terminate_backend(?, 10000) AS done"), {heard.processes.back()})
                      ->flag(QStringLiteral("done")));
    }
    if (runs == 2) held->commit();
  };
  sql::runSave(*waiter, [&](sql::Save&) { waiter->execute(setRoom, {QStringLiteral("W"), QStringLiteral("2600001")}); });
  waiter->setWaitListener(nullptr);
  ASSERT_EQ(heard.holders.size(), 2);
  EXPECT_NE(heard.processes[1], heard.processes[0]) << "the second run on the first's server session";
  EXPECT_EQ(heard.holders[1], QStringLiteral("ENDO-WS3 (SANTOS)"));
  EXPECT_EQ(db.conn().first(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"), {QStringLiteral("2600001")})
                ->text(QStringLiteral("RoomID")),
            "W");
}

// The answer to a save's COMMIT lost on its way back (a relay between the
// desk and the pooler cuts the desk's line there): the save is settled by
// its mark, asked of whichever server session the pooler hands the desk
// then. The server stored it: told saved, once, not run again. The COMMIT
// never reached the server: the pooler ends that server session's
// transaction with the desk's line, nothing is stored, and the save runs
// again, once.
TEST(Pooled, ASaveWhoseCommitsAnswerIsLostIsSettledThroughThePoolerByItsMark) {
  if (TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "a pooler stands in front of the PostgreSQL server";
  const struct {
    const char* name;
    bool heldBack;  // the COMMIT never reached the server
    int runs;
  } cases[] = {
      {"the server stored it, its answer lost", false, 1},
      {"the COMMIT never reached the server", true, 2},
  };
  TestDb db;
  const QString store = QStringLiteral("INSERT INTO CLINICAL_AREA..tbUserLogs (Module, UserID, LogText, LogDate) VALUES ('EY', 'ENDO', ?, ?)");
  for (const Pooler::Mode mode : {Pooler::Mode::Transaction, Pooler::Mode::Session}) {
    QString why;
    const std::unique_ptr<Pooler> pooler = Pooler::start(Pooler::suitesServerPort(), {mode, 4}, &why);
    if (!pooler) GTEST_SKIP() << why.toStdString();
    for (const auto& k : cases) {
      SCOPED_TRACE(std::string(testsupport::poolModeName(mode)) + " pooling, " + k.name);
      testsupport::CommitAnswerCut relay(pooler->port());
      sql::ConnectionInfo info = pooler->through(db.info());
      info.setValue(QStringLiteral("port"), QString::number(relay.port()));
      const auto desk = server::connect(info);
      if (k.heldBack)
        relay.holdBackCommit([] {});
      else
        relay.cutAtCommit(false);
      const QString text = QString::fromLatin1(k.name) + QLatin1Char(' ') + QLatin1String(testsupport::poolModeName(mode));
      int runs = 0;
      QStringList marks;
      sql::runSave(*desk, [&](sql::Save& s) {
        ++runs;
        marks << s.mark();
        desk->execute(store, {text, s.now()});
      });
      EXPECT_TRUE(relay.cut());
      EXPECT_EQ(runs, k.runs);
      EXPECT_EQ(db.conn().first(QStringLiteral("SELECT COUNT(*) AS n FROM CLINICAL_AREA..tbUserLogs WHERE LogText = ?"), {text})
                    ->integer(QStringLiteral("n")),
                1)
          << "stored once";
      ASSERT_FALSE(marks.isEmpty());
      EXPECT_EQ(db.conn().first(QStringLiteral("SELECT COUNT(*) AS n FROM CLINICAL_AREA..tbSaveMark WHERE MarkKey = ?"), {marks.front()})
                    ->integer(QStringLiteral("n")),
                k.heldBack ? 0 : 1);
      EXPECT_EQ(desk->transactionDepth(), 0);
    }
  }
}

// Behind a pooler a statement outside a save runs with no search path of
// the program's, only the server's default, which names none of the
// hospital's schemas: each function a trigger of the schema runs names
// every table it touches with its schema, so a write alone still keeps the
// copies of a patient's names current and holds its stay. Every trigger of
// the hospital's schemas is fired here: a new one is added to the writes.
TEST(Pooled, EveryTriggerOfTheSchemaFindsItsTablesWithoutTheProgramsSearchPath) {
  POOLER_OR_SKIP(pooler, Pooler::Settings{});
  TestDb db;
  const auto desk = server::connect(pooler->through(db.info()));
  ASSERT_EQ(desk->first(QStringLiteral("SELECT current_setting('search_path') AS v"))->text(QStringLiteral("v")),
            QStringLiteral("\"$user\", public"));
  const QString hosp = QStringLiteral("500001"), visit = QStringLiteral("500001B"), stay = QStringLiteral("2600001");
  const QString walkIn = QStringLiteral("T1");
  const QString request = QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, HospNum, IdNum, RefNum, RevenueID, ItemID,"
                                         " RequestDate) VALUES (?, ?, ?, ?, 'EY', 'EY001', ?)");
  const QString masterNames = QStringLiteral("tr_tbmaster_visitnames, tr_tbmaster_endorequestnames, tr_tbmaster_logbooknames");
  const struct {
    QString fires;
    QString statement;
    sql::Params values;
  } writes[] = {
      {QStringLiteral("tr_tboutpatient_names"), QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum) VALUES (?, ?)"),
       {visit, hosp}},
      {QStringLiteral("tr_tbendomaster_patientname"), request,
       {QStringLiteral("9000001"), hosp, visit, QStringLiteral("C1Y"), QDateTime(QDate(2026, 3, 2), QTime(8, 0))}},
      {QStringLiteral("tr_tbnurselogbook_patientname"),
       QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RequestNum, RevenueID) VALUES (?, ?, ?, 'EY')"),
       {hosp, visit, QStringLiteral("N1")}},
      {masterNames, QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, ?)"),
       {hosp, QStringLiteral("LUNA"), QStringLiteral("ANA")}},
      {masterNames, QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = ? WHERE HospNum = ?"), {QStringLiteral("LUNAR"), hosp}},
      {QStringLiteral("tr_tbendomaster_patientname"), request,
       {QStringLiteral("9000002"), walkIn, walkIn, QStringLiteral("C2Y"), QDateTime(QDate(2026, 3, 2), QTime(9, 0))}},
      {QStringLiteral("tr_tbcashpatient_endorequestnames"),
       QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName) VALUES (?, ?, ?)"),
       {walkIn, QStringLiteral("SOL"), QStringLiteral("LEO")}},
      {QString(), QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum) VALUES (?, ?)"), {stay, hosp}},
      {QStringLiteral("tr_tbpatient2_holdsstay"),
       QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, Askcashbasis, OkeyPH, okeycs) VALUES (?, 0, 1, 1)"), {stay}},
      {QStringLiteral("tr_tbnursedeptcashbasis_holdsstay"),
       QStringLiteral("INSERT INTO STATION..tbNurseDeptCashBasis (IdNum, RevenueID, CashBasis) VALUES (?, ?, 1)"), {stay, QStringLiteral("NE")}},
  };
  QSet<QString> fired;
  for (const auto& w : writes) {
    SCOPED_TRACE(w.statement.toStdString());
    try {
      EXPECT_EQ(desk->execute(w.statement, w.values), 1);
    } catch (const sql::SqlError& e) {
      ADD_FAILURE() << e.message().toStdString();
    }
    for (const QString& t : w.fires.split(QStringLiteral(", "), Qt::SkipEmptyParts)) fired << t;
  }
  const struct {
    const char* copy;
    QString hospNum;
    const char* name;
  } copies[] = {{"SELECT PatientLastName AS n FROM PATIENT_DATA..tbOutPatient WHERE HospNum = ?", hosp, "LUNAR"},
                {"SELECT PatientLastName AS n FROM CLINICAL_AREA..tbEndoMaster WHERE HospNum = ?", hosp, "LUNAR"},
                {"SELECT PatientLastName AS n FROM STATION..tbNurseLogBook WHERE HospNum = ?", hosp, "LUNAR"},
                {"SELECT PatientLastName AS n FROM CLINICAL_AREA..tbEndoMaster WHERE HospNum = ?", walkIn, "SOL"}};
  for (const auto& c : copies) {
    SCOPED_TRACE(c.copy);
    const auto r = db.conn().first(QString::fromLatin1(c.copy), {c.hospNum});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->text(QStringLiteral("n")), QLatin1String(c.name));
  }
  QStringList schemas;
  for (const QString& d : sql::Dialect::databases()) schemas << db.conn().dialect().schemaOf(d);
  QSet<QString> triggers;
  for (const sql::Record& r : db.conn().query(QStringLiteral("SELECT lower(t.tgname) AS name FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid"
                                                             " JOIN pg_namespace n ON n.oid = c.relnamespace"
                                                             " WHERE NOT t.tgisinternal AND n.nspname = ANY(string_to_array(?, ','))"),
                                              {schemas.join(QLatin1Char(','))}))
    triggers << r.text(QStringLiteral("name"));
  EXPECT_EQ(triggers, fired) << "a trigger of the schema that no write here fires";
}

}  // namespace pooledtest
