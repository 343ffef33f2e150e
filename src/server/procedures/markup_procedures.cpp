// The department's markups (CLINICAL_AREA..tbEndoMarkupsettings): the editor
// saves, reads and searches them; the request screens offer the active ones.
#include "server/procedures/procedure_args.h"
#include "server/registry.h"
#include "platform/sql/save.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

const QString kSave = QStringLiteral("spEndo_SavemarkUpValues");
// The lookup and the search both append their own WHERE to this, so a change to its columns
// reaches both answers.
const QString kColumns = QStringLiteral("SELECT MarkupID, Markup, Description, Status, Operation FROM CLINICAL_AREA..tbEndoMarkupsettings");

// Text that is empty, not a whole number or too large for an int gives no value, so callers can
// tell it from a real number such as 0.
std::optional<int> markupId(const QString& code) {
  bool ok = false;
  const int id = code.toInt(&ok);
  return ok ? std::optional<int>(id) : std::nullopt;
}

// Code ("NEW" adds the markup under the next number), markup, description,
// status ("A"/"I"), operation ("*"/"+").
Rows saveMarkup(sql::Save& s, const Params& a) {
  requireArgCount(kSave, a, {5});
  // Code and status are raised to upper case, so "new" and "a" are accepted; the description is
  // stored in the case it was typed.
  const QString code = argText(a, 0).toUpper(), description = argText(a, 2), status = argText(a, 3).toUpper(), operation = argText(a, 4);
  const vb::Money markup = decimalArg(kSave, a, 1);
  if (description.isEmpty()) throw sql::SqlError(QStringLiteral("A markup needs a description."));
  if (status != QLatin1String("A") && status != QLatin1String("I"))
    throw sql::SqlError(QStringLiteral("A markup's status is A (active) or I (inactive), not '%1'.").arg(status));
  if (operation != QLatin1String("*") && operation != QLatin1String("+"))
    throw sql::SqlError(QStringLiteral("A markup's operation is * or +, not '%1'.").arg(operation));
  // With "*" the markup counts as a percentage: -100 would bring the price to zero and is refused,
  // while -99 passes. With "+" it is an amount added, so 0 passes and -1 is refused.
  if (operation == QLatin1String("*") ? markup <= vb::Money::fromInt(-100) : markup < vb::Money())
    throw sql::SqlError(QStringLiteral("A markup of %1 %2 would make a price zero or negative.").arg(operation, argText(a, 1)));
  // Tested before the code is read as a number, which "NEW" is not. With 7 as the highest MarkupID
  // the new row gets 8; in an empty table MAX is NULL, COALESCE makes it 0 and the first row gets
  // 1.
  if (code == QLatin1String("NEW")) {
    // The number is taken in the insert itself; a second workstation adding
    // at the same moment fails on the key instead of overwriting.
    s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMarkupsettings (MarkupID, Markup, Description, Status, Operation)"
                          " SELECT COALESCE(MAX(MarkupID), 0) + 1, ?, ?, ?, ? FROM CLINICAL_AREA..tbEndoMarkupsettings"),
           {QVariant::fromValue(markup), description, status, operation});
    return {};
  }
  // A code that is no number runs no statement and counts as 0 rows changed, so it ends in the
  // same error as a number that no row has.
  const auto id = markupId(code);
  const int changed = id ? s.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMarkupsettings SET Markup = ?, Description = ?,"
                                                 " Status = ?, Operation = ? WHERE MarkupID = ?"),
                                  {QVariant::fromValue(markup), description, status, operation, *id})
                         : 0;
  if (changed == 0) throw sql::SqlError(QStringLiteral("There is no markup with the code '%1'.").arg(code));
  return {};
}

// Answers the markup whatever its status; a code that is not a number gives no rows instead of an
// error.
Rows endoMarkup(Connection& c, const Params& a) {
  const auto id = markupId(argText(a, 0));
  if (!id) return {};
  return c.query(kColumns + QStringLiteral(" WHERE MarkupID = ?"), {*id});
}

// Markups whose description contains the text.
Rows searchMarkup(Connection& c, const Params& a) {
  QString pattern = QStringLiteral("%");
  for (const QChar ch : argText(a, 0).toUpper()) {
    // The wildcards of LIKE, and the escape sign itself, get a "!" in front so they match
    // literally: "50%" becomes "%50!%%", which finds descriptions containing "50%".
    if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('!')) pattern += QLatin1Char('!');
    pattern += ch;
  }
  // An empty search text leaves "%%", which matches every description that is not NULL.
  pattern += QLatin1Char('%');
  return c.query(kColumns + QStringLiteral(" WHERE UPPER(Description) LIKE ? ESCAPE '!' ORDER BY MarkupID"), {pattern});
}

}  // namespace

void registerMarkupProcedures(sql::ProcedureRegistry& r) {
  r.addWriting(QStringLiteral("CLINICAL_AREA..spEndo_SavemarkUpValues"), saveMarkup);
  r.add(QStringLiteral("CLINICAL_AREA..sp_EndoMarkup"), endoMarkup);
  r.add(QStringLiteral("CLINICAL_AREA..spEndo_SearchMarkUp"), searchMarkup);
}

}  // namespace server
