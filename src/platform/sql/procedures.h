#pragma once
// Stored procedures of the hospital's databases, kept as C++ functions and
// found by their qualified name ("CLINICAL_AREA..sp_Endo_IncRefNum", any case).
// They run on the caller's connection, inside the caller's transaction, take
// positional arguments and answer rows like a query.

#include "platform/sql/record.h"

#include <QHash>
#include <functional>

namespace sql {

class Connection;
class Save;

// A procedure that reads: run on the caller's connection, in the caller's
// transaction if one is open.
using Procedure = std::function<Rows(Connection&, const Params&)>;
// A procedure that writes: run only in a save (Save::call), handed its run,
// whose one time (Save::now()) every row it writes carries.
using WritingProcedure = std::function<Rows(Save&, const Params&)>;

// A procedure that is one statement: its text and values for the arguments
// given (throwing SqlError for arguments it refuses).
struct BoundStatement {
  QString text;
  Params params;
};
using StatementProcedure = std::function<BoundStatement(const Params&)>;

class ProcedureRegistry {
public:
  void add(const QString& qualifiedName, Procedure procedure);
  // A procedure that is one statement: called as any other, and besides read
  // a row at a time (Connection::callCursor) by a caller that lays a long
  // answer out in a shape of its own.
  void addStatement(const QString& qualifiedName, StatementProcedure statement);
  // A procedure that writes.
  void addWriting(const QString& qualifiedName, WritingProcedure procedure);
  // nullptr when unknown. An unqualified name runs in CLINICAL_AREA.
  const Procedure* find(const QString& name) const;
  // nullptr when unknown or a procedure that reads.
  const WritingProcedure* findWriting(const QString& name) const;
  // nullptr when unknown or not one statement.
  const StatementProcedure* findStatement(const QString& name) const;
  static QString key(const QString& name);
  // Changes whenever a procedure is added: a caller that keeps what find()
  // answered (Connection does, by the name as its callers write it) looks
  // again when it has moved.
  quint64 generation() const { return m_generation; }

private:
  quint64 m_generation = 0;
  QHash<QString, Procedure> m_procedures;
  QHash<QString, WritingProcedure> m_writing;
  QHash<QString, StatementProcedure> m_statements;
};

// Builds a result row for a procedure's answer.
Record makeRecord(const QStringList& names, const QVariantList& values);
// The column names of an answer of many rows, made once and shared by each
// row made with them.
std::shared_ptr<const QStringList> recordNames(const QStringList& names);
inline Record makeRecord(const std::shared_ptr<const QStringList>& names, QVariantList values) { return Record(names, std::move(values)); }

}  // namespace sql
