#pragma once
// A list statement as the look-ups keep it: a procedure name and its
// arguments. Templates are written the old way ("spGlobal_CashPatient
// '#2','#3'"); the values that replace their placeholders travel as bound
// arguments, so a typed apostrophe or "#" never changes the statement.

#include "platform/sql/connection.h"

#include <QStringList>

namespace lookup {

struct ProcedureCall {
  QString name;
  QStringList args;

  // The call as the old statement text would read, for display and logs.
  QString text() const;
  sql::Rows run(sql::Connection& c) const;
  bool operator==(const ProcedureCall&) const = default;
};

// Splits "name 'a','b'" into the name and its quoted arguments. Templates are
// constants of the program; a malformed one throws std::invalid_argument.
ProcedureCall parseCall(const QString& statement);

// Each argument of the template has "#1" replaced by the current flag, "#2" by
// the search mode and then "#3" by the search text, so a "#" typed in the text
// stays as typed.
ProcedureCall spPatientList(const QString& patientQuery, const QString& currentFlag, const QString& searchMode, const QString& searchText);
// The registered out-patient list: Clinical_Area..spGlobal_RegisteredOPD.
ProcedureCall spOutpatient(const QString& currentFlag, const QString& searchMode, const QString& searchText);
// The generic search: every "##" replaced by the criteria.
ProcedureCall searchCall(const QString& query, const QString& criteria);

// The current flag of each pick list: frmPatientList sends "1" while its box
// is ticked, frmRegisteredOPD sends "0" while its box is ticked.
QString patientListFlag(bool currentTicked);
QString registeredOpdFlag(bool currentTicked);

}  // namespace lookup
