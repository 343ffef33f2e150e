// Procedures of the user rights: saving and refreshing a user's rights, the
// department's user search, the build files' user-update log, the program
// access entries and the supervisor password check.
#include "server/passwordhash.h"
#include "server/procedures/procedure_args.h"
#include "platform/sql/save.h"
#include "server/registry.h"

#include "platform/sql/connection.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;
using sql::SqlError;

constexpr int kCodeLength = 20;   // employee codes
constexpr int kRightLength = 10;  // one right number
constexpr int kRightsTextLength = 1000;
constexpr int kDescriptionLength = 100;

// A search text as a LIKE pattern that finds it anywhere, its own % and _
// taken literally.
QString containsPattern(const QString& text) {
  QString p;
  p.reserve(text.size() + 2);
  p += QLatin1Char('%');
  for (const QChar ch : text.toUpper()) {
    if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\')) p += QLatin1Char('\\');
    p += ch;
  }
  p += QLatin1Char('%');
  return p;
}

// The rights of a rights text: every part after the first "|"; empty parts
// name no right.
QStringList rightsOf(const QString& text) {
  QStringList rights;
  if (text.size() < 2) return rights;
  const QStringList parts = text.split(QLatin1Char('|'));
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString r = parts.at(i).trimmed();
    if (!r.isEmpty() && !rights.contains(r)) rights.append(r);
  }
  return rights;
}

bool userExists(Connection& c, const QString& code) {
  return c.first(QStringLiteral("SELECT EmployeeCode FROM PASSWORD..tbUsers WHERE UPPER(EmployeeCode) = ?"), {code}).has_value();
}

// Arguments: employee ID, rights text, saving user's employee code, the
// save's time.
Rows saveUserRights(sql::Save& s, const Params& a) {
  const QString proc = QStringLiteral("spEndo_SaveUserRights");
  requireArgCount(proc, a, {4});
  const QString employee = argText(a, 0).toUpper();
  const QString text = arg(a, 1).toString();
  const QString savedBy = argText(a, 2).left(kCodeLength);
  if (employee.isEmpty() || employee.size() > kCodeLength || !userExists(s.connection(), employee))
    throw SqlError(QStringLiteral("There is no user with this employee code; the rights were not saved."));
  if (text.size() > kRightsTextLength || (!text.isEmpty() && !text.startsWith(QLatin1Char('|'))))
    throw SqlError(QStringLiteral("The rights text is not valid; the rights were not saved."));
  for (const QString& r : rightsOf(text))
    if (r.size() > kRightLength) throw SqlError(QStringLiteral("The rights text is not valid; the rights were not saved."));
  s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoUserRights (EmployeeID, EmployeeRights, UpdatedBy, UpdatedDate)"
                        " VALUES (?, ?, ?, ?) ON CONFLICT (EmployeeID) DO UPDATE SET EmployeeRights = excluded.EmployeeRights,"
                        " UpdatedBy = excluded.UpdatedBy, UpdatedDate = excluded.UpdatedDate"),
         {employee, text, savedBy, dateTimeArg(proc, a, 3)});
  return {};
}

// Argument: employee ID. Refills the rows the rights test looks up.
Rows getSavedUserRights(sql::Save& s, const Params& a) {
  const QString employee = argText(a, 0).toUpper();
  if (employee.isEmpty() || employee.size() > kCodeLength) return {};
  s.exec(QStringLiteral("DELETE FROM CLINICAL_AREA..tbEndoDumpUserRights WHERE EmployeeID = ?"), {employee});
  const auto row = s.first(QStringLiteral("SELECT EmployeeRights FROM CLINICAL_AREA..tbEndoUserRights WHERE EmployeeID = ?"), {employee});
  if (row) {
    for (const QString& r : rightsOf(row->text(QStringLiteral("EmployeeRights")))) {
      if (r.size() > kRightLength) continue;
      s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoDumpUserRights (RightsID, EmployeeID) VALUES (?, ?)"), {r, employee});
    }
  }
  return {};
}

// Arguments: the department's revenue code, search text. An empty text lists
// every user of the department; otherwise the text is found in the code or
// in the name.
Rows searchEndoUsers(Connection& c, const Params& a) {
  const QString pattern = containsPattern(argText(a, 1));
  return c.query(QStringLiteral("SELECT D.EmployeeCode, U.EmployeeName, D.Position FROM CLINICAL_AREA..tbEndoDeptUsers D"
                                " JOIN PASSWORD..tbUsers U ON UPPER(U.EmployeeCode) = UPPER(D.EmployeeCode)"
                                " WHERE UPPER(D.RevenueID) = ? AND U.Active = 1"
                                " AND (UPPER(D.EmployeeCode) LIKE ? ESCAPE '\\' OR UPPER(U.EmployeeName) LIKE ? ESCAPE '\\')"
                                " ORDER BY U.EmployeeName, D.EmployeeCode"),
                 {argText(a, 0).toUpper(), pattern, pattern});
}

// Arguments: acting user's employee code, area name, action text, the time
// of the save it belongs to.
Rows logUserUpdate(sql::Save& s, const Params& a) {
  const QString proc = QStringLiteral("spBuild_LogUserUpdate");
  requireArgCount(proc, a, {4});
  s.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbLogUserUpdate (EmployeeCode, Area, Action, LogDate) VALUES (?, ?, ?, ?)"),
         {argText(a, 0).left(kCodeLength), argText(a, 1).left(100), arg(a, 2).toString().left(4000), dateTimeArg(proc, a, 3)});
  return {};
}

// Argument: search text, found anywhere in the description; an empty text
// lists every entry.
Rows searchProgramAccess(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT AccessID AS Code, Description, Status FROM CLINICAL_AREA..tbProgramAccess"
                                " WHERE UPPER(COALESCE(Description, '')) LIKE ? ESCAPE '\\' ORDER BY AccessID"),
                 {containsPattern(argText(a, 0))});
}

// Arguments: mode ('A' add, 'B' update), code ('0' when adding), description,
// status ('A' active, 'I' inactive).
Rows saveProgramSettings(sql::Save& s, const Params& a) {
  const QString mode = argText(a, 0).toUpper();
  const QString description = arg(a, 2).toString();
  const QString status = argText(a, 3).toUpper();
  if (status != QLatin1String("A") && status != QLatin1String("I"))
    throw SqlError(QStringLiteral("The status must be A (active) or I (inactive)."));
  if (description.size() > kDescriptionLength)
    throw SqlError(QStringLiteral("The description is longer than %1 characters.").arg(kDescriptionLength));
  if (mode == QLatin1String("A")) {
    s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbProgramAccess (Description, Status) VALUES (?, ?)"), {description, status});
    return {};
  }
  if (mode != QLatin1String("B")) throw SqlError(QStringLiteral("Unknown save mode."));
  bool ok = false;
  const qint64 code = argText(a, 1).toLongLong(&ok);
  if (!ok || s.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbProgramAccess SET Description = ?, Status = ? WHERE AccessID = ?"),
                    {description, status, code}) == 0)
    throw SqlError(QStringLiteral("There is no program access entry with code %1.").arg(argText(a, 1).left(20)));
  return {};
}

// Argument: the text typed as the supervisor password. Answers one row,
// Granted 1 or 0. The password is the hospital's client code followed by a
// secret kept only as a hash; the comparison counts case and blanks.
Rows checkOpdPassword(Connection& c, const Params& a) {
  const QString typed = arg(a, 0).toString();
  bool granted = false;
  const auto hospital = c.first(QStringLiteral("SELECT ClientName FROM PATIENT_DATA..tbHospitalInfo"));
  const auto secret = c.first(QStringLiteral("SELECT PasswordSalt, PasswordHash, PasswordIterations FROM PATIENT_DATA..tbOPDPassword"));
  if (hospital && secret && !hospital->isNull(QStringLiteral("ClientName"))) {
    const QString client = hospital->text(QStringLiteral("ClientName"));
    if (typed.startsWith(client, Qt::CaseSensitive))
      granted = verifyPassword(typed.mid(client.size()), secret->text(QStringLiteral("PasswordSalt")),
                               secret->text(QStringLiteral("PasswordHash")), int(secret->integer(QStringLiteral("PasswordIterations"))));
  }
  return {sql::makeRecord({QStringLiteral("Granted")}, {granted ? 1 : 0})};
}

// Arguments: the new secret, and optionally the hash's iteration count.
// Replaces the stored supervisor secret.
Rows setOpdPassword(sql::Save& s, const Params& a) {
  const int iterations = arg(a, 1).isNull() ? kDefaultHashIterations : arg(a, 1).toInt();
  if (iterations < 1000) throw SqlError(QStringLiteral("Too few hash iterations."));
  const PasswordHash h = hashPassword(arg(a, 0).toString(), iterations);
  s.exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbOPDPassword"));
  s.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOPDPassword (PasswordSalt, PasswordHash, PasswordIterations) VALUES (?, ?, ?)"),
         {h.salt, h.hash, h.iterations});
  return {};
}

}  // namespace

void registerRightsProcedures(sql::ProcedureRegistry& r) {
  r.addWriting(QStringLiteral("CLINICAL_AREA..spEndo_SaveUserRights"), saveUserRights);
  r.addWriting(QStringLiteral("CLINICAL_AREA..spEndo_GetSavedUserRights"), getSavedUserRights);
  r.add(QStringLiteral("CLINICAL_AREA..spEndo_SearchEndoUsers"), searchEndoUsers);
  r.addWriting(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"), logUserUpdate);
  r.add(QStringLiteral("CLINICAL_AREA..spCancer_SearchProgramAccess"), searchProgramAccess);
  r.addWriting(QStringLiteral("CLINICAL_AREA..spCancer_SaveProgramSettings"), saveProgramSettings);
  r.add(QStringLiteral("PATIENT_DATA..sp_Check_OPDPassword"), checkOpdPassword);
  r.addWriting(QStringLiteral("PATIENT_DATA..sp_Set_OPDPassword"), setOpdPassword);
}

}  // namespace server
