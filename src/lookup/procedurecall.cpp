/*
 * Keeps a list statement as a name and separate arguments. A template is parsed first and its
 * placeholders are filled afterwards, so typed text is never read as part of the statement.
 * Running the call sends the arguments as parameters, not as the joined text.
 */
#include "lookup/procedurecall.h"

#include <stdexcept>

namespace lookup {

// A call of sp_x with 1 and CRUZ reads sp_x '1','CRUZ'; without arguments the name stands alone.
QString ProcedureCall::text() const {
  QStringList quoted;
  for (const QString& a : args) quoted << QLatin1Char('\'') + a + QLatin1Char('\'');
  return args.isEmpty() ? name : name + QLatin1Char(' ') + quoted.join(QLatin1Char(','));
}

sql::Rows ProcedureCall::run(sql::Connection& c) const {
  sql::Params params;
  for (const QString& a : args) params << a;
  return c.call(name, params);
}

ProcedureCall parseCall(const QString& statement) {
  ProcedureCall call;
  const QString s = statement.trimmed();
  const qsizetype space = s.indexOf(QLatin1Char(' '));
  call.name = space < 0 ? s : s.left(space);
  // The statement is already trimmed, so the name is empty only when there was nothing but blanks.
  if (call.name.isEmpty()) throw std::invalid_argument("empty statement");
  // Without a blank there are no arguments, so the scan starts at the end and the loop is skipped.
  qsizetype i = space < 0 ? s.size() : space;
  // Arguments: 'text' separated by commas and blanks.
  while (i < s.size()) {
    const QChar c = s.at(i);
    // Blanks and commas are skipped in any number, so an empty argument must be written as '' to
    // count.
    if (c == QLatin1Char(' ') || c == QLatin1Char(',')) {
      ++i;
      continue;
    }
    if (c != QLatin1Char('\'')) throw std::invalid_argument("argument not quoted");
    const qsizetype end = s.indexOf(QLatin1Char('\''), i + 1);
    if (end < 0) throw std::invalid_argument("unterminated argument");
    // For 'ab' with its opening quote at 5, the closing one is at 8 and mid(6, 2) takes ab.
    call.args << s.mid(i + 1, end - i - 1);
    i = end + 1;
  }
  return call;
}

ProcedureCall spPatientList(const QString& patientQuery, const QString& currentFlag, const QString& searchMode, const QString& searchText) {
  ProcedureCall call = parseCall(patientQuery);
  for (QString& a : call.args) {
    a.replace(QLatin1String("#1"), currentFlag);
    a.replace(QLatin1String("#2"), searchMode);
    a.replace(QLatin1String("#3"), searchText);
  }
  return call;
}

ProcedureCall spOutpatient(const QString& currentFlag, const QString& searchMode, const QString& searchText) {
  return {QStringLiteral("Clinical_Area..spGlobal_RegisteredOPD"), {currentFlag, searchMode, searchText}};
}

ProcedureCall searchCall(const QString& query, const QString& criteria) {
  ProcedureCall call = parseCall(query);
  for (QString& a : call.args) a.replace(QLatin1String("##"), criteria);
  return call;
}

QString patientListFlag(bool currentTicked) { return currentTicked ? QStringLiteral("1") : QStringLiteral("0"); }
QString registeredOpdFlag(bool currentTicked) { return currentTicked ? QStringLiteral("0") : QStringLiteral("1"); }

}  // namespace lookup
