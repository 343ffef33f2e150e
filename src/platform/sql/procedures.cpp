/*
 * Files procedures under one normalised name and finds them again by it. A name stands in the
 * reading table or the writing one, never both; a one-statement procedure is in the statement
 * table besides the reading one. Each registration moves the generation, which tells callers to
 * look again.
 */
#include "platform/sql/procedures.h"

#include "platform/sql/connection.h"
#include "platform/sql/dialect.h"

namespace sql {

// "sp_x " gives the default database, "..", then "SP_X"; "db..sp_x" gives "DB..SP_X".
QString ProcedureRegistry::key(const QString& name) {
  const QString n = name.trimmed().toUpper();
  const qsizetype dots = n.indexOf(QLatin1String(".."));
  if (dots < 0) return Dialect::defaultDatabase() + QLatin1String("..") + n;
  return n;
}

void ProcedureRegistry::add(const QString& qualifiedName, Procedure procedure) {
  ++m_generation;
  m_procedures.insert(key(qualifiedName), std::move(procedure));
  // A procedure registered again is no longer what it was.
  m_statements.remove(key(qualifiedName));
  m_writing.remove(key(qualifiedName));
}

void ProcedureRegistry::addWriting(const QString& qualifiedName, WritingProcedure procedure) {
  ++m_generation;
  m_procedures.remove(key(qualifiedName));
  m_statements.remove(key(qualifiedName));
  m_writing.insert(key(qualifiedName), std::move(procedure));
}

// The pointer leads into the table itself: a later registration may move or drop the entry, so
// don't keep it across one.
const WritingProcedure* ProcedureRegistry::findWriting(const QString& name) const {
  const auto it = m_writing.constFind(key(name));
  return it == m_writing.cend() ? nullptr : &it.value();
}

void ProcedureRegistry::addStatement(const QString& qualifiedName, StatementProcedure statement) {
  add(qualifiedName, [statement](Connection& c, const Params& a) {
    const BoundStatement s = statement(a);
    return c.query(s.text, s.params);
  });
  // Must follow add(), which clears any statement entry under this name.
  m_statements.insert(key(qualifiedName), std::move(statement));
  ++m_generation;
}

const StatementProcedure* ProcedureRegistry::findStatement(const QString& name) const {
  const auto it = m_statements.constFind(key(name));
  return it == m_statements.cend() ? nullptr : &it.value();
}

const Procedure* ProcedureRegistry::find(const QString& name) const {
  const auto it = m_procedures.constFind(key(name));
  return it == m_procedures.cend() ? nullptr : &it.value();
}

std::shared_ptr<const QStringList> recordNames(const QStringList& names) {
  QStringList lower;
  lower.reserve(names.size());
  for (const auto& n : names) lower << n.toLower();
  return std::make_shared<const QStringList>(std::move(lower));
}

// Builds a new name list at each call; for many rows, share one from recordNames().
Record makeRecord(const QStringList& names, const QVariantList& values) { return Record(recordNames(names), values); }

}  // namespace sql
