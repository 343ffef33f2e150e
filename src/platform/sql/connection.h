#pragma once
// The shared connection of the program (the one the screens call conEndo).
// Every value goes in as a bound parameter; statement texts are constants
// written with "DB..object" names and rewritten for the backend here.

#include "platform/sql/connectioninfo.h"
#include "platform/sql/cursor.h"
#include "platform/sql/dialect.h"
#include "platform/sql/procedures.h"
#include "platform/sql/record.h"
#include "platform/sql/sqlerror.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <chrono>
#include <functional>

class QSqlError;
class QSqlQuery;
#include <memory>
#include <optional>

namespace sql {

class StatementCache;
class WaitNotice;
struct BoundedWrites;

// What the user reads when a bound text holds a control character.
QString controlCharacterMessage();
// What the user reads of a database's error.
QString errorMessage(const QSqlError& e, Backend backend);
// Gives an embedded database's open session the functions the schema's
// indexes and triggers call (names compared in capitals); false when the
// driver refuses. Every connection's session has them; a plain QSqlDatabase
// on the same files (the benchmarks' statements by hand) needs this.
bool addSqliteFunctions(const QString& connectionName);

class Connection {
public:
  // Opens the hospital's databases; throws SqlError with the driver's message.
  // For SQLite the folder must exist; missing database files are created.
  static std::unique_ptr<Connection> open(const ConnectionInfo& info);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const ConnectionInfo& info() const { return m_info; }
  Backend backend() const { return m_dialect.backend(); }
  const Dialect& dialect() const { return m_dialect; }
  // What other components are handed to reach the same databases (no password).
  QString connectionString() const { return m_info.display(); }
  QString serverName() const;
  QString defaultDatabase() const { return Dialect::defaultDatabase(); }
  // The name Qt knows this session by: for a tool that runs plain QSqlQuery
  // statements on the same session (the benchmarks' baselines).
  const QString& sessionName() const { return m_name; }

  // Closes and opens the session again (after the server was restarted, say);
  // refused while a transaction is open, whose work would be lost unseen, or
  // a cursor reads rows.
  void reconnect();

  // Written into a statement whose best plan depends on its values (a name
  // range that holds a few rows or a fifth of a table): the server plans it
  // for the values of each run instead of reusing a plan made for none.
  static constexpr const char* kPlannedForItsValues = "/* planned for its values */";

  // A statement that answers rows. A bound text that holds a control
  // character (see vb/controlcharacters.h), or that a statement would write
  // into a column too short for it (see columnlimits.h), is refused with
  // SqlError before the statement runs, on every backend alike.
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
  // print each statement's plan). Empty: nobody is told. Not told again of
  // a transaction done again after a wait (connection_waits.cpp).
  using StatementObserver = std::function<void(const QString& text, const Params& params)>;
  void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }

  // Run now and at the start of every later session (a reconnect): what the
  // layer above keeps in the session itself (temporary triggers, say).
  using SessionSetup = std::function<void(Connection&)>;
  void setSessionSetup(SessionSetup setup);

  // Told when a statement waits for another workstation (see waitnotice.h).
  // None: nobody is told; the statement waits all the same.
  void setWaitNotice(WaitNotice* notice) { m_notice = notice; }

  // A stored procedure by qualified name, with positional arguments.
  Rows call(const QString& procedure, const Params& args = {});
  // The rows of a procedure that is one statement (ProcedureRegistry::
  // addStatement), read one at a time; throws SqlError for any other.
  Cursor callCursor(const QString& procedure, const Params& args = {});
  void setProcedures(const ProcedureRegistry* registry) { m_procedures = registry; }

  // The declared lengths of a table's text columns, by lower-case column name
  // (read once per connection; see columnlimits.h).
  const QHash<QString, int>& columnLengths(const QString& table);
  // Throws SqlError for a bound text the statement writes into a column too
  // short for it.
  void refuseTooLongWrites(const QString& statement, const Params& params);

  // The database server's clock.
  QDateTime serverNow();

  // Transactions nest: only the outermost commit reaches the database, and a
  // rollback at any depth ends the whole transaction. Prefer the Transaction
  // guard over calling these directly.
  void beginTransaction();
  void commitTransaction();
  void rollbackTransaction();
  int transactionDepth() const { return m_depth; }

  // The rows the open transaction holds (a stay, say), by a key the holder
  // chooses: a row held once stays held to the outermost commit or rollback,
  // so a second hold of it is skipped, not paid again. Outside a transaction
  // nothing stays held and nothing is remembered.
  bool holds(const QString& key) const { return m_held.contains(key); }
  void rememberHeld(const QString& key) {
    if (m_depth > 0 && !m_rolledBack) m_held.insert(key);
  }

private:
  Connection(const ConnectionInfo& info, const QString& name);
  void prepareSession();
  // Refuses a statement while a cursor reads the rows of another.
  void refuseWhileReading(const QString& text) const;
  // Runs a statement: a kept one from the statement cache, any other in `once`.
  QSqlQuery& run(const QString& text, const Params& params, QSqlQuery& once);

  // Waits for another workstation's locks (connection_waits.cpp).
  struct TransactionLog;
  class StatementEnd;
  static int busy(void* connection, int tries);
  void tellWaiting();
  void statementEnded();
  void restoreLockLimit();
  // After q failed: when the server cut its wait short, says so, does again
  // what the transaction had done and runs q again with no limit, answering
  // whether q then ran. Throws SqlError (kBusyMessage) when the transaction
  // cannot be done again as it was; false for any other failure.
  bool waitedOut(QSqlQuery& q, bool prepared);

  ConnectionInfo m_info;
  Dialect m_dialect;
  QString m_name;
  std::unique_ptr<StatementCache> m_statements;
  QHash<QString, QHash<QString, int>> m_columnLengths;
  // The bounded text columns each saving statement writes, found once per text.
  QHash<QString, std::shared_ptr<const BoundedWrites>> m_boundedWrites;
  const ProcedureRegistry* m_procedures = nullptr;
  StatementObserver m_observer;
  SessionSetup m_sessionSetup;
  int m_depth = 0;
  bool m_rolledBack = false;
  QSet<QString> m_held;  // see holds()
  bool m_cursorOpen = false;  // see cursor.h
  WaitNotice* m_notice = nullptr;
  bool m_waitTold = false;      // the statement running has been told waiting
  bool m_workWaited = false;    // workOver is owed when the work ends
  bool m_opening = false;       // BEGIN runs: the work goes on after it
  bool m_lockLimitLifted = false;  // see restoreLockLimit()
  std::chrono::steady_clock::time_point m_busySince;
  std::unique_ptr<TransactionLog> m_log;
  friend class Cursor;
};

// Rolls back unless committed: a save that writes several rows either lands
// whole or not at all.
class Transaction {
public:
  explicit Transaction(Connection& c) : m_c(c) { m_c.beginTransaction(); }
  ~Transaction() {
    if (!m_done) {
      try {
        m_c.rollbackTransaction();
      } catch (...) {
      }
    }
  }
  void commit() {
    m_done = true;
    m_c.commitTransaction();
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

private:
  Connection& m_c;
  bool m_done = false;
};

}  // namespace sql
