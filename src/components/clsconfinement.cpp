/*
 * Reads a patient's stays and visits, and the medicines or imaging results of one stay, over a
 * connection the caller already holds. Each Get method first passes its connection string through
 * opened, which hands back the shared connection or throws; nothing is opened or changed here.
 */
#include "components/clsconfinement.h"

namespace Caspen {

namespace {

// The string only proves that the caller means the shared connection; a null connection or a
// different string throws.
sql::Connection& opened(sql::Connection* shared, const QString& connectionString) {
  if (!shared || connectionString != shared->connectionString())
    throw sql::SqlError(QStringLiteral("The confinement records are not open on this connection."));
  return *shared;
}

}  // namespace

sql::Rows clsConfinement::GetConfinementPeriod(const QString& ConnectionString, const QString& HospitalNumber,
                                               const QDateTime& AdmissionDate) {
  sql::Connection& c = opened(m_shared, ConnectionString);
  // A far future bound lists every stay when the screen's own date is unknown.
  const QDateTime upTo = AdmissionDate.isValid() ? AdmissionDate : QDateTime(QDate(9999, 12, 31), QTime(0, 0));
  const QString hospNum = HospitalNumber.trimmed().toUpper();
  // The second SELECT has no aliases, so the column names come from the first and the sort goes by
  // position: admission date, then number, both descending. The bound is inclusive, so a stay
  // admitted exactly at AdmissionDate is listed.
  return c.query(QStringLiteral("SELECT IdNum AS \"Admision No.\", AdmDate AS \"Admision Date/Time\", DcrDate AS \"Discharged Date/Time\","
                                " RoomID AS \"Room\" FROM PATIENT_DATA..tbPatient WHERE HospNum = ? AND AdmDate <= ?"
                                " UNION ALL"
                                " SELECT IdNum, AdmDate, DcrDate, 'OPD' FROM PATIENT_DATA..tbOutPatient WHERE HospNum = ? AND AdmDate <= ?"
                                " ORDER BY 2 DESC, 1 DESC"),
                 {hospNum, upTo, hospNum, upTo});
}

// Static, so code that holds a connection can call it without the string check.
sql::Rows clsConfinementResults::medicines(sql::Connection& c, const QString& idNum) {
  return c.call(QStringLiteral("HEMODIALYSIS..spKidney_ListOfDrugs"), {idNum.trimmed()});
}

sql::Rows clsConfinementResults::GetConfinementResults(const QString& ConnectionString, const QString& Key, const QString& Mode) {
  sql::Connection& c = opened(m_shared, ConnectionString);
  const QString mode = Mode.trimmed();
  if (mode == kMedicines) return medicines(c, Key);
  // An unknown mode throws instead of returning an empty list, which would read as a stay without
  // results.
  QString department;
  if (mode == kXray)
    department = QStringLiteral("XR");
  else if (mode == kUltrasound)
    department = QStringLiteral("US");
  else if (mode == kCTScan)
    department = QStringLiteral("CT");
  else
    throw sql::SqlError(QStringLiteral("The confinement results keep no list of mode %1.").arg(Mode));
  return c.query(QStringLiteral("SELECT ExamName AS \"Examination\", ExamDate AS \"Exam. Date\", Interpretation AS \"Interpretation\""
                                " FROM RADIOLOGY..tbRadioResult WHERE IdNum = ? AND DepartmentID = ? ORDER BY ExamDate, RequestNum"),
                 {Key.trimmed(), department});
}

}  // namespace Caspen
