#pragma once
// The shared connection of the program (the one the screens call conEndo).
// Every value goes in as a bound parameter; statement texts are constants
// written with "DB..object" names and rewritten for the backend here.

#include "platform/sql/connectioninfo.h"
#include "platform/sql/cursor.h"
#include "platform/sql/dialect.h"
#include "platform/sql/pgopen.h"
#include "platform/sql/procedures.h"
#include "platform/sql/record.h"
#include "platform/sql/sqlerror.h"
#include "platform/sql/waitlistener.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <typeinfo>
#include <chrono>
#include <functional>
#include <utility>

#include <memory>
#include <optional>
#include <vector>

class QSqlError;
class QSqlQuery;

namespace sql {

class Connection;
class HolderWatch;
class PgOpener;
class PgRows;
class PgSession;
class StatementCache;
class WaitListener;
struct BoundedWrites;

class Save;
struct SameSave;

namespace detail {
// The engine of sql::runSave (save.h).
using SaveWork = void (*)(Save& save, void* state);
// Which save a run is, and how its result is kept while it is in doubt.
struct SaveRoad {
  const std::type_info* code = nullptr;  // the save's work
  QByteArray same;                        // SameSave
  std::shared_ptr<void> (*keep)(void* state) = nullptr;
  void (*restore)(void* state, const std::shared_ptr<void>& kept) = nullptr;
};
void runSave(Connection& c, SaveWork work, void* state, const SaveRoad& road);
}  // namespace detail

// Why a save's transaction was lost and must be done again from its start:
// the server gave one of its statements up for another workstation's sake
// (a wait for a lock past the limit, a deadlock it was chosen to end, a
// conflict), or the embedded database was being recovered from another
// workstation's crash. Kept by the save (save.h), so a caller that catches
// the statement's error cannot make the transaction seem whole: its commit
// fails, and runSave runs the save again.
enum class Lost { No, Waited, Deadlock, Conflict, Recovering };

// What the user reads when a bound text holds a control character.
QString controlCharacterMessage();
// What the user reads of a database's error.
QString errorMessage(const QSqlError& e, Backend backend);
// Gives an embedded database's open session the functions the schema's
// indexes and triggers call (names compared in capitals); false when the
// driver refuses. Every connection's session has them; a plain QSqlDatabase
// on the same files (the benchmarks' statements by hand) needs this.
bool addSqliteFunctions(const QString& connectionName);
// What Connection::serverNow() read inside a save does: with the check on
// the program stops there, naming the fault; off, it is logged once. On in
// debug builds and wherever ENDO_CHECK_PICKING_STEPS is 1 in the environment
// (the test programs set it), as the other checks of the program's roads.
// Answers the setting it replaces.
bool setClockInSaveCheck(bool on);

class Connection {
public:
  // Opens the hospital's databases; throws SqlError in the program's words.
  // For SQLite the folder must exist; missing database files are created.
  // A server's session is opened on a thread of its own, and waited for as
  // an unanswered round trip is (waitlistener.h): the window's listener
  // shows a server that does not answer, and the user may end the wait
  // (SqlError::Cause::Cancelled). A server that wants a password nothing
  // gave throws SqlError::Cause::NeedsPassword.
  static std::unique_ptr<Connection> open(const ConnectionInfo& info);
  // How long a round trip to the server may go unanswered before the
  // program gives it up (kSilenceGivenUpAfter): for a tool whose own work
  // takes the server longer (a test's load of a year of rows).
  void setSilenceBound(std::chrono::milliseconds bound);
  // The listener of every connection on the window's thread that has none
  // of its own (setWaitListener), its opening included: the program's
  // notice. Only the window's thread is ever told of a wait.
  static void setWindowListener(WaitListener* listener);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const ConnectionInfo& info() const { return m_info; }
  Backend backend() const { return m_dialect.backend(); }
  const Dialect& dialect() const { return m_dialect; }
  // What other components are handed to reach the same databases (no password).
  QString connectionString() const { return m_info.display(); }
  // The servers the connection string names, as host:port in the order
  // they are tried ("db1:5432, db2:5432"); "(local)" for the embedded one.
  QString serverName() const;
  // Names the logged-in user in the session's name on the server, after the
  // name it opened with ("ENDO-WS3 (SANTOS)"): another workstation waiting
  // for this one's rows, and the administrator in pg_stat_activity, see who
  // holds them. Kept for every later session (a reconnect).
  void setSessionUser(const QString& userId);
  QString defaultDatabase() const { return Dialect::defaultDatabase(); }
  // The name Qt knows the embedded session by: for a tool that runs plain
  // QSqlQuery statements on the same session (the benchmarks' baselines).
  // The server's session is libpq's alone (pgsession.h).
  const QString& sessionName() const { return m_name; }
  // The server's process of the open session (pg_backend_pid()), of the
  // last save begun behind a pooler; 0 on the embedded database and when no
  // session is open.
  int serverProcess() const;
  // What libpq was handed for the open server session, keyword by keyword
  // (PQconninfo), passwords left out; empty on the embedded database.
  std::vector<std::pair<QString, QString>> sessionOptions() const;
  // Whether a statement could run now without waiting for a session: the
  // embedded database always; on the server, a session stands (one opened
  // in the background is taken now) and no round trip is on its way. For
  // the polls, which never wait for a session and never start one: when
  // none stands, a new one is being opened in the background.
  bool ready();
  // Whether a session stands (the embedded database's always does): false
  // once the server's went, until one is opened again.
  bool sessionStands() const;
  // How many attempts to open a session of the server were asked for at
  // once, by a statement that then waits for it. Zero on the embedded
  // database.
  quint64 sessionOpeningsAsked() const;

  // While one lives, the connection never opens a session on the spot nor
  // waits for one: a statement that finds the server's session gone fails
  // as the server out of reach (SqlError::unreachable()), and a new session
  // is opened in the background, with its back-off. For what runs unasked
  // (the main window's polls), which must not stop the window while the
  // server is away, and ask ready() first.
  class Polling {
  public:
    explicit Polling(Connection& c) : m_c(c) { ++m_c.m_polling; }
    ~Polling() { --m_c.m_polling; }
    Polling(const Polling&) = delete;
    Polling& operator=(const Polling&) = delete;

  private:
    Connection& m_c;
  };

  // Closes and opens the session again, with the same set-up; refused while
  // a save is open, whose work would be lost unseen, or a cursor reads
  // rows. A session found gone is opened again by itself (see run()): a
  // statement that fails because the server ended the session (a restart, a
  // failover, an administrator), the network dropped it, or the embedded
  // database's files could no longer be read, opens a new session and,
  // outside a transaction, runs once more. Inside a transaction it fails in
  // the program's words (SqlError::unreachable()) and the transaction cannot
  // commit; the next statement after it opens the new session. A session that
  // cannot be opened is told in the same words, and tried again by the next
  // statement.
  void reconnect();

  // Written into a statement whose best plan depends on its values (a name
  // range that holds a few rows or a fifth of a table): the server plans it
  // for the values of each run instead of reusing a plan made for none.
  static constexpr const char* kPlannedForItsValues = "/* planned for its values */";

  // A statement that answers rows. A bound text that holds a control
  // character (see vb/controlcharacters.h), or that a statement would write
  // into a column too short for it (see columnlimits.h), is refused with
  // SqlError before the statement runs, on every backend alike; so is any
  // statement on a save that a nested save rolled back (save.h).
  Rows query(const QString& statement, const Params& params = {});
  std::optional<Record> first(const QString& statement, const Params& params = {});
  // The same rows read one at a time (see cursor.h), refused the same way.
  // Refused (SqlError) while another cursor is open.
  Cursor cursor(const QString& statement, const Params& params = {});
  // A statement that changes rows; answers how many it changed.
  int execute(const QString& statement, const Params& params = {});
  // Runs schema text as it stands ({IDENTITY}, {BLOB} expanded), no parameters.
  void executeDdl(const QString& statement);

  // Told of every statement before it runs, as the backend sees it, with its
  // values: for a tool that shows what a procedure reads (the benchmarks
  // print each statement's plan). Empty: nobody is told. A save run again
  // (save.h) is told again, statement by statement.
  using StatementObserver = std::function<void(const QString& text, const Params& params)>;
  void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }

  // Run now and at the start of every later session (a reconnect): what the
  // layer above keeps in the session itself (temporary triggers, say).
  using SessionSetup = std::function<void(Connection&)>;
  void setSessionSetup(SessionSetup setup);

  // Told when a statement waits for another workstation, or the server does
  // not answer (see waitlistener.h). None: the window's listener on the
  // window's thread, nobody elsewhere; the statement waits all the same.
  void setWaitListener(WaitListener* listener) { m_notice = listener; }

  // A stored procedure by qualified name, with positional arguments. One
  // that writes runs in the open save, or in a save of its own when none is
  // open (a save calls it through its run: Save::call).
  Rows call(const QString& procedure, const Params& args = {});
  // The rows of a procedure that is one statement (ProcedureRegistry::
  // addStatement), read one at a time; throws SqlError for any other.
  Cursor callCursor(const QString& procedure, const Params& args = {});
  void setProcedures(const ProcedureRegistry* registry) {
    m_procedures = registry;
    m_procedureByName.clear();
  }

  // The declared lengths of a table's text columns, by lower-case column name
  // (read once per connection; see columnlimits.h).
  const QHash<QString, int>& columnLengths(const QString& table);
  // Throws SqlError for a bound text the statement writes into a column too
  // short for it.
  void refuseTooLongWrites(const QString& statement, const Params& params);

  // The database server's clock, to the second (what is past it dropped, on
  // both backends): for what is read outside a save (a screen's date, a
  // poll). A save reads its one time at its start (Save::now()); every row
  // it writes carries that, handed to the procedures as an argument. Read
  // inside an open save this is a fault of the road that reads it: the
  // program stops, naming the fault, where the check is on (debug builds, and
  // wherever ENDO_CHECK_PICKING_STEPS is 1: the test programs); elsewhere it
  // is logged once and the save's own time answered.
  QDateTime serverNow();
  // Where the time is read when set (serverNow(), and each save's run at its
  // start): a test hands in the moment a save is to happen (half past a
  // second, a second before midnight), or a clock that moves on at each
  // read. Empty: the server's clock.
  using Clock = std::function<QDateTime()>;
  void setClock(Clock clock) { m_clock = std::move(clock); }

  // The save open on this connection (save.h), a save's run or a
  // transaction held by hand (transaction.h); nullptr when none is.
  Save* openSave() const { return m_save; }
  // How many saves and hand-held transactions the open one holds, nested;
  // 0 when none is open.
  int transactionDepth() const;

  // The saves whose COMMIT's answer was lost where the server could not yet
  // tell whether it stored them (save.h), kept until their own road runs
  // again. settleDoubts() asks the server about those it has not yet told
  // of, if a session stands, once and without waiting (a poll calls it: a
  // session of the old transaction still on the server is told to end and
  // asked about at the next call); doubtStatus() is a line for the status
  // bar saying where they stand, empty when there is none.
  void settleDoubts();
  QString doubtStatus() const;
  // Whether a save of these same entries (SameSave) ended in doubt and is
  // not known to have stored nothing: what a road checks before its save
  // would judge what that save may have written (a charge already
  // reversed), so the road's save goes on and settles it first.
  bool inDoubt(const SameSave& same) const;
  // How long a save waits for the server to tell where a save in doubt
  // stands (kSettleFor): for a test whose server stays away on purpose.
  void setSettleBound(std::chrono::milliseconds bound) { m_settleBound = bound; }
  // Waits a moment without stopping the window (the listener's slice on the
  // window's thread, a sleep elsewhere).
  void pause(std::chrono::milliseconds moment);

  // The rows the open save holds (a stay, say), by a key the holder chooses:
  // a row held once stays held to the save's end, so a second hold of it is
  // skipped, not paid again. Outside a save nothing stays held and nothing is
  // remembered (see Save::holds).
  bool holds(const QString& key) const;
  void rememberHeld(const QString& key);

private:
  Connection(const ConnectionInfo& info, const QString& name);
  void prepareSession();
  void nameSession();
  // Refuses a statement while a cursor reads the rows of another.
  void refuseWhileReading(const QString& text) const;
  // What a statement ran as: on the embedded database a query (kept in the
  // statement cache, or `once`), on the server its answer.
  struct Ran {
    QSqlQuery* query = nullptr;
    std::shared_ptr<PgRows> rows;
  };
  // Runs a statement: a kept one from the statement cache, any other in
  // `once`, made only then (a query made without its session looks the
  // default one up).
  Ran run(const QString& text, const Params& params, std::optional<QSqlQuery>& once);
  // The tries of one statement: `once(error)` runs it, false with its error
  // when it fails; a session found gone is opened anew (`went` lets go of
  // what was made on the old one) and the statement tried once more, and a
  // statement whose wait was cut short runs again as failed() says.
  template <typename Once, typename Went>
  void runTries(const QString& text, Once once, Went went);
  // A save's BEGIN on the server with its start, in one round trip: its
  // mark written (`mark`, when the schema has the marks' table), its time,
  // its server process and its transaction's start read (save.cpp).
  std::optional<Record> beginOnServer(const QString& mark);
  // The server's statement, once, on the session as it stands: false with
  // its error when it fails (a session gone too).
  bool runOnServer(const QString& text, const Params& params, std::shared_ptr<PgRows>& rows, QSqlError& error);
  // A cursor on the server: its rows read one at a time, as they come.
  Cursor serverCursor(const QString& statement, const Params& params);
  // The server's form of a statement (its names, its numbered places),
  // worked out once for a kept one.
  QString serverText(const QString& text);
  // Opens the server's session when none stands: waits for the opening
  // thread with the listener; throws SqlError in the program's words.
  void openServerSession(const QString& text);
  // The listener told of this connection's waits now (setWaitListener).
  WaitListener* listener() const;
  // What a round trip given up or cancelled says: the session is closed, a
  // new one opened in the background.
  [[noreturn]] void roundTripLost(int why, const QString& text);

  // The registry's procedure of that name, one that reads or one that
  // writes; both nullptr when it has none.
  struct Found {
    const Procedure* reads = nullptr;
    const WritingProcedure* writes = nullptr;
  };
  Found procedure(const QString& name);
  // Runs the statement once; nullptr with its error in `failed` when it fails.
  QSqlQuery* runOnce(const QString& text, const Params& params, std::optional<QSqlQuery>& once, QSqlError& failed);

  // The time as serverNow() reads it, with no check: a save's run reads
  // its own through this.
  QDateTime readClock();
  // A statement run on a save already rolled back, or the server's clock
  // read inside a save: refused, or stopped on, as the comments above say.
  void refuseInRolledBackSave(const QString& text) const;
  void clockReadInSave();

  // Waits for another workstation's locks (connection_waits.cpp).
  class StatementEnd;
  // What a COMMIT left unanswered waits for (connection_waits.cpp).
  class CommitWatch;
  friend class Save;
  friend void detail::runSave(Connection& c, detail::SaveWork work, void* state, const detail::SaveRoad& road);
  static int busy(void* connection, int tries);
  void tellWaiting();
  // Between two runs of a save that waits on the server: whether it runs
  // again, as its notice answers, told who holds what it waits for.
  bool keepWaiting();
  // The save waits no more: the watch of its holder stops asking.
  void waitingEnded();
  void statementEnded();
  void restoreLockLimit();
  // Sets the session's limit on lock waits; false when it could not.
  bool setLockLimit(const QString& statement);
  // The session's name on the server with its user's (setSessionUser).
  QString namedSession() const;
  // After a statement failed on `tries` tries: returns when it is to run
  // again (a statement alone whose wait the server cut short, or that met
  // the embedded database being recovered); else throws SqlError, having
  // marked an open transaction lost when that is why.
  void failed(const QSqlError& e, const QString& text, int tries);
  // What a failed statement's SqlError says.
  QString statementMessage(const QSqlError& e) const;

  // The session found gone (connection_reopen.cpp).
  // Whether `e` says the session is gone rather than the statement wrong.
  bool sessionLost(const QSqlError& e) const;
  // Whether the embedded database's folder and files are there to be read
  // and written.
  bool filesReachable() const;
  // Whether the embedded session, its write locks taken, may write in its
  // files: they are still the ones their names find, in the folder it
  // opened, and no journal is left there to roll back (save.cpp).
  bool filesSafeToWrite() const;
  // The embedded database's folder's identity now; zeros when it is not there.
  std::pair<quint64, quint64> folderId() const;
  // Notes the folder the embedded session opened its files in, and each
  // file's inode where its name finds the file the session has open
  // (filesSafeToWrite).
  void noteFilesOpened();
  // Notes the session gone; opens a new one outside a transaction, else
  // throws the error the statement meets.
  void reopenFor(const QString& text);
  // Opens a new session with the same set-up; throws SqlError in the
  // program's words when it cannot, the session still gone.
  void reopen(const QString& text);
  // Lets a session found gone go without a statement: a transaction on it
  // ended with it (the embedded database's is rolled back by the closing).
  void dropSession();
  // What a statement meets when its session is gone.
  SqlError lostSessionError(const QString& text) const;
  // What a cursor's failure mid-way says, noting a session gone.
  SqlError readFailed(const QSqlError& e, const QString& text);

  ConnectionInfo m_info;
  Dialect m_dialect;
  QString m_name;
  std::unique_ptr<StatementCache> m_statements;
  QHash<QString, QHash<QString, int>> m_columnLengths;
  // The bounded text columns each saving statement writes, found once per text.
  QHash<QString, std::shared_ptr<const BoundedWrites>> m_boundedWrites;
  const ProcedureRegistry* m_procedures = nullptr;
  // What the registry answered for each name as the callers write it (a save
  // calls the same few procedures on every line), while its generation holds.
  QHash<QString, Found> m_procedureByName;
  quint64 m_procedureGeneration = 0;
  StatementObserver m_observer;
  SessionSetup m_sessionSetup;
  QString m_applicationName;  // the session's name on the server before the user's was added
  QString m_sessionUser;      // see setSessionUser()
  std::unique_ptr<PgSession> m_server;  // the server's session; none while it is gone
  std::unique_ptr<PgOpener> m_opener;   // opens the server's sessions
  PgOpenFailure::Kind m_lastOpenFailure = PgOpenFailure::Kind::None;  // told in the log once
  bool m_serverSeen = false;  // a session of the server has opened
  std::chrono::milliseconds m_silenceBound = kSilenceGivenUpAfter;
  bool m_marks = false;       // the server's schema has the saves' marks (save.cpp)
  // A save in doubt (save.cpp).
  struct Doubt {
    enum class Stands { Unknown, Stored, NotStored };
    QString mark;
    int serverProcess = 0;
    QString began;
    const std::type_info* code = nullptr;
    QByteArray same;
    std::shared_ptr<void> result;
    QDateTime at;
    Stands stands = Stands::Unknown;
  };
  std::vector<Doubt> m_doubts;
  // Asks the server where a doubt stands; Unknown when it cannot tell yet.
  // Patient: for as long as the settle bound while the server comes back or
  // the doubt's session ends; else once, without waiting.
  Doubt::Stands settle(const Doubt& d, bool patient = true);
  std::chrono::milliseconds m_settleBound{10000};
  int m_polling = 0;  // see Polling
  // The server's form of each kept statement, as the program writes it.
  QHash<QString, QString> m_serverTexts;
  Save* m_save = nullptr;      // see openSave()
  bool m_cursorOpen = false;  // see cursor.h
  WaitListener* m_notice = nullptr;
  std::unique_ptr<HolderWatch> m_holders;  // made at the first wait on the server, with a notice to tell
  bool m_waitTold = false;      // the statement running has been told waiting
  bool m_workWaited = false;    // workOver is owed when the work ends
  bool m_opening = false;       // BEGIN runs: the work goes on after it
  bool m_lockLimitLifted = false;  // see restoreLockLimit()
  bool m_runningAgain = false;     // a save runs again: its wait lasts to its end
  bool m_sessionGone = false;  // the next statement outside a transaction opens a new session
  // The last round trip lost was given up unanswered, or ended by the user:
  // the server could not be asked about it then (save.cpp).
  bool m_lostToSilence = false;
  bool m_reopening = false;    // a new session is being opened and set up
  // The embedded session's folder as it opened it (device, inode), and its
  // files' inodes, in the order of Dialect::databases() (0: not known).
  std::pair<quint64, quint64> m_folderId{0, 0};
  std::vector<quint64> m_fileIds;
  Clock m_clock;
  std::chrono::steady_clock::time_point m_busySince;
  friend class Cursor;
};

}  // namespace sql
