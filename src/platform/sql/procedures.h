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

using Procedure = std::function<Rows(Connection&, const Params&)>;

class ProcedureRegistry {
public:
  void add(const QString& qualifiedName, Procedure procedure);
  // nullptr when unknown. An unqualified name runs in CLINICAL_AREA.
  const Procedure* find(const QString& name) const;
  static QString key(const QString& name);

private:
  QHash<QString, Procedure> m_procedures;
};

// Builds a result row for a procedure's answer.
Record makeRecord(const QStringList& names, const QVariantList& values);

}  // namespace sql
