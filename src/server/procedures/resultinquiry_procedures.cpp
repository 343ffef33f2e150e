// The result inquiry's listings: the radiology and laboratory log books
// searched by one patient's number or last name, and a patient's exams with
// results. The log books are the departments' own result rows (each with the
// request's charge-slip and official-receipt numbers); a log-book line is
// one stay (admission, visit or walk-in number) of one patient, with the
// patient's names from the patient master or the walk-in file.
#include "server/procedures/name_search.h"
#include "server/procedures/procedure_args.h"
#include "server/registry.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

// Where a department keeps its rows and what each criterion compares.
struct LogBookFile {
  QString table;       // aliased R
  QString chargeSlip;  // column of the charge-slip number
  QString orNumber;    // column of the official-receipt number
  QString only;        // a further condition on R ("" none), its value in onlyParams
  Params onlyParams;
};

struct Criteria {
  QString chargeSlip, orNumber, lastName, hospNum, idNum, patientType;
};

// The patient type the inquiry sends: 0 admissions, 1 out-patient visits,
// 2 walk-ins; 3 (Enter in the charge-slip box) and any other code: every
// kind, so a search by number finds the patient whatever type is chosen.
QString kindCondition(const QString& patientType) {
  if (patientType == QLatin1String("0"))
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient P WHERE P.IdNum = R.IdNum)");
  if (patientType == QLatin1String("1"))
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatient O WHERE O.IdNum = R.IdNum)");
  if (patientType == QLatin1String("2"))
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM PATIENT_DATA..tbCashPatient W WHERE W.HospNum = R.HospNum)");
  return QString();
}

// No number of the hospital has more letters than this; past it a number is
// looked up as typed in upper case and in lower case only.
constexpr int kMostCasedLetters = 6;

// A number in each case its letters may be on file in: numbers are typed in
// upper case, but some were written in lower case ("00t411" of an old
// walk-in). The forms are looked up one by one on the column's own index,
// where comparing the column in upper case would read every row.
QStringList caseForms(const QString& number) {
  QList<int> letters;
  for (int i = 0; i < number.size(); ++i)
    if (number.at(i).toUpper() != number.at(i).toLower()) letters << i;
  if (letters.isEmpty()) return {number};
  if (letters.size() > kMostCasedLetters) return {number.toUpper(), number.toLower()};
  QStringList forms;
  for (int mask = 0; mask < (1 << letters.size()); ++mask) {
    QString form = number;
    for (int b = 0; b < letters.size(); ++b) {
      QChar& letter = form[letters.at(b)];
      letter = (mask & (1 << b)) ? letter.toLower() : letter.toUpper();
    }
    forms << form;
  }
  return forms;
}

// "column is the number" in any case of its letters, the forms added to params.
QString sameNumber(const QString& column, const QString& number, Params& p) {
  const QStringList forms = caseForms(number);
  for (const QString& form : forms) p << form;
  if (forms.size() == 1) return column + QStringLiteral(" = ?");
  return column + QStringLiteral(" IN (") + QStringLiteral("?, ").repeated(forms.size() - 1) + QStringLiteral("?)");
}

// An apostrophe in a name is on file as typed or as the back-quote the
// walk-in boxes write for one.
bool hasApostrophe(const QString& name) { return name.contains(QLatin1Char('\'')) || name.contains(QLatin1Char('`')); }

// "column begins with the name" where an apostrophe and a back-quote are one
// mark: the name's range up to its second mark in either form, each on the
// name index; past the second mark (rare) the rest compared with the marks
// made one. A name without a mark is the plain range.
QString nameBegins(Connection& c, const QString& column, const QString& name, Params& p) {
  if (!hasApostrophe(name)) return beginsWith(c, column, name, p);
  const QChar apostrophe = QLatin1Char('\''), backQuote = QLatin1Char('`');
  QString typed = name.toUpper();
  typed.replace(backQuote, apostrophe);
  const qsizetype first = typed.indexOf(apostrophe);
  const qsizetype second = typed.indexOf(apostrophe, first + 1);
  const QString head = second < 0 ? typed : typed.left(second);
  QString headQuoted = head;
  headQuoted[first] = backQuote;
  QString where = QStringLiteral("((") + beginsWith(c, column, head, p) + QStringLiteral(") OR (") + beginsWith(c, column, headQuoted, p) +
                  QStringLiteral("))");
  if (second >= 0) {
    where += QStringLiteral(" AND SUBSTR(REPLACE(") + upperName(c, column) + QStringLiteral(", ?, ?), 1, ?) = ?");
    p << QString(backQuote) << QString(apostrophe) << int(typed.size()) << typed;
  }
  return where;
}

// The numbers given, each compared whole on its own index; the department's
// condition and the patient type.
QString rowConditions(const LogBookFile& f, const Criteria& k, Params& p) {
  QString where = QStringLiteral("1 = 1");
  const auto equal = [&](const QString& column, const QString& value) {
    if (value.isEmpty()) return;
    where += QStringLiteral(" AND ") + sameNumber(QStringLiteral("R.") + column, value, p);
  };
  equal(f.chargeSlip, k.chargeSlip);
  equal(f.orNumber, k.orNumber);
  equal(QStringLiteral("HospNum"), k.hospNum);
  equal(QStringLiteral("IdNum"), k.idNum);
  if (!f.only.isEmpty()) {
    where += QStringLiteral(" AND ") + f.only;
    p += f.onlyParams;
  }
  return where + kindCondition(k.patientType);
}

// A line's columns; K holds the names.
const QString kLineColumns = QStringLiteral(
    "R.IdNum AS \"Adm. #\", R.HospNum AS \"Hosp. #\", K.LastName AS \"Last Name\", K.FirstName AS \"First Name\","
    " K.MiddleName AS \"Middle Name\"");
// The same with the names looked up in either patient file.
const QString kLineColumnsLookedUp = QStringLiteral(
    "R.IdNum AS \"Adm. #\", R.HospNum AS \"Hosp. #\", COALESCE(M.LastName, W.LastName) AS \"Last Name\","
    " COALESCE(M.FirstName, W.FirstName) AS \"First Name\", COALESCE(M.MiddleName, W.MiddleName) AS \"Middle Name\"");

// What orders lines the upper-case names and the numbers leave tied: the two
// lines of one stay of a patient in both files under names that differ only
// in case or middle name come in one order on every run.
const QString kSameNameOrder = QStringLiteral(", K.LastName, K.FirstName, K.MiddleName");

// A patient file's patients with their names and the upper-case names the
// name indexes order them by; M is the file.
QString namedPatients(Connection& c, const QString& file) {
  return QStringLiteral("M.HospNum, M.LastName, M.FirstName, M.MiddleName, ") + upperName(c, QStringLiteral("M.LastName")) +
         QStringLiteral(" AS SortLast, ") + upperName(c, QStringLiteral("M.FirstName")) + QStringLiteral(" AS SortFirst FROM ") + file +
         QStringLiteral(" M");
}

// By last name: each patient file read in name order on its name index,
// keeping the patients this log book holds a line of, stopping at the rows
// the list shows; then their stays.
Rows logBookByName(Connection& c, const LogBookFile& f, const Criteria& k, const QString& rows, const Params& inner) {
  Params p;
  const auto branch = [&](const QString& file) -> QString {
    const QString name = nameBegins(c, QStringLiteral("M.LastName"), k.lastName, p);
    p += inner;
    return QStringLiteral("SELECT * FROM (SELECT ") + namedPatients(c, file) + QStringLiteral(" WHERE ") + name +
           QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + f.table + QStringLiteral(" R WHERE R.HospNum = M.HospNum AND ") + rows +
           QStringLiteral(")") + nameOrder(c, QStringLiteral("M")) + listLimit() + QStringLiteral(") F");
  };
  const QString patients = branch(QStringLiteral("PATIENT_DATA..tbMaster")) + QStringLiteral(" UNION ALL ") +
                           branch(QStringLiteral("PATIENT_DATA..tbCashPatient"));
  p += inner;
  return c.query(QStringLiteral("SELECT DISTINCT ") + kLineColumns + QStringLiteral(", K.SortLast, K.SortFirst FROM (") + patients +
                     QStringLiteral(") K JOIN ") + f.table + QStringLiteral(" R ON R.HospNum = K.HospNum WHERE ") + rows +
                     QStringLiteral(" ORDER BY K.SortLast, K.SortFirst, \"Hosp. #\", \"Adm. #\"") + kSameNameOrder + listLimit(),
                 p);
}

// The same rows, each stay read once: both patient files merged in name order on their
// name indexes, each patient's stays looked up on the log book's patient
// index as the patient comes, stopping at the rows the list shows. The
// server sorts only the stays of one patient. The range is set on the merge,
// not in each file's branch: a branch with its own condition is planned
// apart and loses its index order (the whole name range would be read and
// sorted). A walk-in who is also in the master under the very same names
// gives the master's lines only, as a DISTINCT over both would; under other
// names both lines stay, in the order of their names.
Rows logBookByNameMerged(Connection& c, const LogBookFile& f, const Criteria& k, const QString& rows, const Params& inner) {
  Params p = inner;
  // One plan serves every name: the merge stops at the list's rows however
  // common the name, and planning it anew cost more than running it.
  const QString name = anyName(nameBegins(c, QStringLiteral("K.LastName"), k.lastName, p));
  return c.query(QStringLiteral("SELECT ") + kLineColumns + QStringLiteral(", K.SortLast, K.SortFirst FROM (SELECT 0 AS WalkIn, ") +
                     namedPatients(c, QStringLiteral("PATIENT_DATA..tbMaster")) + QStringLiteral(" UNION ALL SELECT 1, ") +
                     namedPatients(c, QStringLiteral("PATIENT_DATA..tbCashPatient")) +
                     QStringLiteral(") K CROSS JOIN LATERAL (SELECT DISTINCT R.IdNum, R.HospNum FROM ") + f.table +
                     QStringLiteral(" R WHERE R.HospNum = K.HospNum AND ") + rows +
                     QStringLiteral(" AND (K.WalkIn = 0 OR NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbMaster X WHERE X.HospNum = K.HospNum"
                                    " AND X.LastName IS NOT DISTINCT FROM K.LastName AND X.FirstName IS NOT DISTINCT FROM K.FirstName"
                                    " AND X.MiddleName IS NOT DISTINCT FROM K.MiddleName))) R WHERE ") +
                     name + QStringLiteral(" ORDER BY K.SortLast, K.SortFirst, K.HospNum, R.IdNum") + kSameNameOrder + listLimit(),
                 p);
}

Rows logBook(Connection& c, const LogBookFile& f, const Criteria& k) {
  if (k.chargeSlip.isEmpty() && k.orNumber.isEmpty() && k.lastName.isEmpty() && k.hospNum.isEmpty() && k.idNum.isEmpty()) return {};
  if (k.lastName.isEmpty()) {
    // A number names few rows: the stays they belong to, with the names.
    Params p;
    const QString where = rowConditions(f, k, p);
    return c.query(QStringLiteral("SELECT DISTINCT ") + kLineColumnsLookedUp + QStringLiteral(" FROM ") + f.table +
                       QStringLiteral(" R LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = R.HospNum"
                                      " LEFT JOIN PATIENT_DATA..tbCashPatient W ON W.HospNum = R.HospNum WHERE ") +
                       where + QStringLiteral(" ORDER BY \"Adm. #\", \"Hosp. #\"") + listLimit(),
                   p);
  }
  Params inner;
  const QString rows = rowConditions(f, k, inner);
  // SQLite has no lateral join; it keeps reading each file's first patients
  // with a line, then their stays, well inside the time a list may take.
  return c.backend() == sql::Backend::PostgreSQL ? logBookByNameMerged(c, f, k, rows, inner) : logBookByName(c, f, k, rows, inner);
}

LogBookFile radiologyFile(const QString& dept) {
  return {QStringLiteral("RADIOLOGY..tbRadioResult"),
          QStringLiteral("RefNum"),
          QStringLiteral("ORNumber"),
          QStringLiteral("R.DepartmentID = ?"),
          {dept.toUpper()}};
}

// A laboratory line with a result given, or (the whole log book) any line.
LogBookFile labFile(bool withResult) {
  return {QStringLiteral("LABORATORY..tbLabResult"),
          QStringLiteral("ChargeSlip"),
          QStringLiteral("ORNum"),
          withResult ? QStringLiteral("R.Result IS NOT NULL") : QString(),
          {}};
}

// Charge slip, official receipt, last name, hospital number, admission
// number, patient type, department.
Rows radioLogBook(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("spRadio_LoadPatientsLogBook"), a, {7});
  return logBook(c, radiologyFile(argText(a, 6)),
                 {argText(a, 0), argText(a, 1), argText(a, 2), argText(a, 3), argText(a, 4), argText(a, 5)});
}

// Last name, hospital number, admission number, patient type, charge slip.
Rows labWithExam(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("sp_LabLoadPatients_WithExam2"), a, {5});
  return logBook(c, labFile(true), {argText(a, 4), QString(), argText(a, 0), argText(a, 1), argText(a, 2), argText(a, 3)});
}

// Charge slip, official receipt, last name, hospital number, admission
// number, patient type.
Rows labLogBook(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("sp_LabLoadPatients_Logbook"), a, {6});
  return logBook(c, labFile(false), {argText(a, 0), argText(a, 1), argText(a, 2), argText(a, 3), argText(a, 4), argText(a, 5)});
}

// Department, hospital number: the patient's read exams of the section,
// oldest result first.
Rows radioResultByPatient(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("spRadio_GetResultByPatient"), a, {2});
  Params p;
  const QString patient = sameNumber(QStringLiteral("R.HospNum"), argText(a, 1), p);
  p << argText(a, 0).toUpper();
  return c.query(QStringLiteral("SELECT R.RequestNum, R.ResultDate, R.ExamCode AS Code, R.ExamName AS Exam, R.IdNum AS IDNum, R.RefNum"
                                " FROM RADIOLOGY..tbRadioResult R WHERE ") +
                     patient + QStringLiteral(" AND R.DepartmentID = ? ORDER BY R.ResultDate, R.RequestNum"),
                 p);
}

// Admission or visit number: the stay's laboratory exams with a result
// given, oldest first.
Rows viewLabExams(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("sp_AOPD_ViewLabExams"), a, {1});
  return c.query(QStringLiteral("SELECT RequestNum, ResultDate, LabExamID, LabExam, SectionName, ChargeSlip AS RefNum"
                                " FROM LABORATORY..tbLabResult WHERE IdNum = ? AND Result IS NOT NULL ORDER BY ResultDate, ResultID"),
                 {argText(a, 0)});
}

}  // namespace

void registerResultInquiryProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("RADIOLOGY..spRadio_LoadPatientsLogBook"), radioLogBook);
  r.add(QStringLiteral("LABORATORY..sp_LabLoadPatients_WithExam2"), labWithExam);
  r.add(QStringLiteral("LABORATORY..sp_LabLoadPatients_Logbook"), labLogBook);
  r.add(QStringLiteral("RADIOLOGY..spRadio_GetResultByPatient"), radioResultByPatient);
  r.add(QStringLiteral("PATIENT_DATA..sp_AOPD_ViewLabExams"), viewLabExams);
}

}  // namespace server
