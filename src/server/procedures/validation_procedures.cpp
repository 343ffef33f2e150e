// The suite's access check and staff list. Both databases' access checks
// answer alike here: the access code arrives enciphered by the client's
// cipher, is deciphered with the same key setting and initial offset, and is
// verified against the user's salted hash. The clear code exists only inside
// the check; it is never stored, logged or returned.
#include "server/passwordhash.h"
#include "server/registry.h"

#include "platform/sql/connection.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

// Longer arguments cannot name a user or hold an access code of the suite.
constexpr int kMaxUserCode = 20;
constexpr int kMaxDeptCode = 10;
constexpr int kMaxAccessCode = 64;

// The client's cipher key setting, with the same built-in default.
QString accessCodeKey() {
  const QString k = qEnvironmentVariable("ENDO_ACCESS_CODE_KEY");
  return k.isEmpty() ? QStringLiteral("QUINTAVELLOMS") : k;
}

// Windows-1252, codes 0x80 to 0x9F; 0 where the code page defines nothing.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

QChar ansiChar(int code) {
  if (code >= 0x80 && code <= 0x9F && kHigh[code - 0x80] != 0) return QChar(kHigh[code - 0x80]);
  return QChar(char16_t(code & 0xFF));
}

int keyCode(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x100) return u;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) return 0x80 + i;
  return '?';
}

int hexValue(QStringView text) {
  int v = 0;
  for (const QChar ch : text) {
    if (ch == QLatin1Char(' ')) continue;
    const int d = QStringLiteral("0123456789ABCDEF").indexOf(ch.toUpper());
    if (d < 0) break;
    v = v * 16 + d;
  }
  return v;
}

// The inverse of the client's enciphering: the first two characters are the
// initial offset, then each two-character group (blanks ignored) is one
// character, XOR the key in turn and less the value before it, modulo 255.
QString decipher(const QString& key, const QString& source) {
  qsizetype p = 0;
  int o = hexValue(QStringView(source).left(2));
  QString out;
  for (qsizetype i = 2; i < source.size(); i += 2) {
    const int s = hexValue(QStringView(source).mid(i, 2));
    p = p < key.size() ? p + 1 : 1;
    int t = s ^ (p <= key.size() ? keyCode(key.at(p - 1)) : 0);
    t = t <= o ? 255 + t - o : t - o;
    out += ansiChar(t);
    o = s;
  }
  return out;
}

// Arguments: user (employee) code, enciphered access code, department code.
// A row of LastName, FirstName, MiddleName when the active user holds that
// access code and may act for the department; no row otherwise.
Rows checkUserDepartmentAccess(Connection& c, const Params& a) {
  const QString user = argText(a, 0).toUpper();
  const QString enciphered = argText(a, 1);
  const QString dept = argText(a, 2).toUpper();
  if (user.isEmpty() || user.size() > kMaxUserCode || dept.isEmpty() || dept.size() > kMaxDeptCode) return {};
  if (enciphered.size() < 2 || enciphered.size() > 2 + 2 * kMaxAccessCode) return {};
  const auto row = c.first(QStringLiteral("SELECT S.LastName, S.FirstName, S.MiddleName,"
                                          " A.AccessSalt, A.AccessHash, A.AccessIterations"
                                          " FROM PASSWORD..tbUserAccessCode A"
                                          " JOIN PASSWORD..tbUserDepartmentAccess D ON D.EmployeeCode = A.EmployeeCode"
                                          " JOIN PASSWORD..tbStaffUsers S ON S.EmployeeCode = A.EmployeeCode"
                                          " WHERE UPPER(A.EmployeeCode) = ? AND UPPER(D.DepartmentID) = ? AND S.Active = 1"),
                           {user, dept});
  if (!row) return {};
  const QString code = decipher(accessCodeKey(), enciphered);
  if (!verifyPassword(code, row->text(QStringLiteral("AccessSalt")), row->text(QStringLiteral("AccessHash")),
                      int(row->integer(QStringLiteral("AccessIterations")))))
    return {};
  return {sql::makeRecord({QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName")},
                          {row->value(QStringLiteral("LastName")), row->value(QStringLiteral("FirstName")),
                           row->value(QStringLiteral("MiddleName"))})};
}

// The search text matches the start of the employee code, last name or first
// name, in any case; LIKE's wildcards in it are taken literally.
Rows searchStaffUsers(Connection& c, const Params& a) {
  QString text = argText(a, 0).toUpper();
  text.replace(QLatin1Char('!'), QLatin1String("!!"));
  text.replace(QLatin1Char('%'), QLatin1String("!%"));
  text.replace(QLatin1Char('_'), QLatin1String("!_"));
  const QString pattern = text + QLatin1Char('%');
  const Rows found = c.query(QStringLiteral("SELECT EmployeeCode, LastName, FirstName, MiddleName, Position"
                                            " FROM PASSWORD..tbStaffUsers WHERE Active = 1"
                                            " AND (UPPER(EmployeeCode) LIKE ? ESCAPE '!' OR UPPER(LastName) LIKE ? ESCAPE '!'"
                                            " OR UPPER(FirstName) LIKE ? ESCAPE '!')"
                                            " ORDER BY LastName, FirstName, EmployeeCode"),
                             {pattern, pattern, pattern});
  Rows out;
  out.reserve(found.size());
  const QStringList names{QStringLiteral("EmployeeCode"), QStringLiteral("EmployeeName"), QStringLiteral("Position")};
  for (const sql::Record& r : found) {
    QString name = r.text(QStringLiteral("LastName"));
    const QString first = r.text(QStringLiteral("FirstName")).trimmed();
    const QString middle = r.text(QStringLiteral("MiddleName")).trimmed();
    if (!first.isEmpty()) name += QStringLiteral(", ") + first;
    if (!middle.isEmpty()) name += QLatin1Char(' ') + middle;
    out.push_back(sql::makeRecord(names, {r.text(QStringLiteral("EmployeeCode")), name, r.text(QStringLiteral("Position"))}));
  }
  return out;
}

}  // namespace

void registerValidationProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("HEMODIALYSIS..sp_Check_User_Department_Access"), checkUserDepartmentAccess);
  r.add(QStringLiteral("STATION..sp_Check_User_Department_Access"), checkUserDepartmentAccess);
  r.add(QStringLiteral("CLINICAL_AREA..sp_SearchStaffUsers"), searchStaffUsers);
}

}  // namespace server
