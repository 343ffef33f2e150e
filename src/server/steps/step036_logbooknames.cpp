// The pharmacy status lists the department's pharmacy lines of the ward's
// log book, newest first, by the patient's last name. As with the requests
// (step 35), each log-book line keeps its patient's last name from the
// master file beside it, written by triggers whoever writes the line or
// registers or renames the patient, and the department's newest-first index
// carries it. A rarer name reads its lines on an index in name order.
#include "server/schema.h"

namespace server {

namespace {

// A scalar subquery whose %1 takes the expression holding the hospital number, be it a table's
// column, NEW.HospNum or OLD.HospNum. A number with no master row yields NULL, so the line is kept
// without a name.
const QString kMasterName = QStringLiteral("(SELECT M.LastName FROM PATIENT_DATA..tbMaster M WHERE M.HospNum = %1)");

}  // namespace

// The order matters: the column must exist before the update fills the lines already on file, and
// before either index names it. The newest-first index is dropped first because its replacement
// takes the same name. Each trigger function comes before the trigger that calls it.
QStringList step036LogBookNames() {
  // On PostgreSQL the line's own trigger runs BEFORE the write, so it sets the name in NEW and
  // needs no second update. The master's runs AFTER: when a patient's number goes from 10 to 20,
  // the lines of 10 look the master up again and get NULL if no row has 10 now, then the lines of
  // 20 take the new name, skipping those that already have it.
  return {
      QStringLiteral("ALTER TABLE STATION..tbNurseLogBook ADD COLUMN PatientLastName VARCHAR(60)"),
      QStringLiteral("UPDATE STATION..tbNurseLogBook SET PatientLastName = ") + kMasterName.arg(QStringLiteral("tbNurseLogBook.HospNum")),
      QStringLiteral("DROP INDEX STATION..ix_tbNurseLogBook_AskedNewest"),
      QStringLiteral("CREATE INDEX ix_tbNurseLogBook_AskedNewest ON STATION..tbNurseLogBook"
                     " (RequestDeptID, RevenueID, LogID, HospNum, PatientLastName)"),
      QStringLiteral("CREATE INDEX ix_tbNurseLogBook_AskedName ON STATION..tbNurseLogBook"
                     " (RequestDeptID, RevenueID, {UPPER}(PatientLastName){BINARY}, LogID, PatientLastName)"),

      QStringLiteral("{POSTGRESQL}CREATE FUNCTION STATION..fn_tbNurseLogBook_PatientName() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                     " NEW.PatientLastName := ") +
          kMasterName.arg(QStringLiteral("NEW.HospNum")) + QStringLiteral("; RETURN NEW; END $$"),
      QStringLiteral("{POSTGRESQL}CREATE TRIGGER tr_tbNurseLogBook_PatientName BEFORE INSERT OR UPDATE OF HospNum"
                     " ON STATION..tbNurseLogBook FOR EACH ROW EXECUTE FUNCTION STATION..fn_tbNurseLogBook_PatientName()"),
      QStringLiteral("{POSTGRESQL}CREATE FUNCTION STATION..fn_LogBookPatientNamed() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                     " IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND OLD.HospNum IS DISTINCT FROM NEW.HospNum) THEN"
                     " UPDATE STATION..tbNurseLogBook SET PatientLastName = ") +
          kMasterName.arg(QStringLiteral("OLD.HospNum")) +
          QStringLiteral(" WHERE HospNum = OLD.HospNum; END IF;"
                         " IF TG_OP <> 'DELETE' THEN UPDATE STATION..tbNurseLogBook SET PatientLastName = NEW.LastName"
                         " WHERE HospNum = NEW.HospNum AND PatientLastName IS DISTINCT FROM NEW.LastName; END IF;"
                         " RETURN NULL; END $$"),
      QStringLiteral("{POSTGRESQL}CREATE TRIGGER tr_tbMaster_LogBookNames AFTER INSERT OR DELETE OR UPDATE OF LastName, HospNum"
                     " ON PATIENT_DATA..tbMaster FOR EACH ROW EXECUTE FUNCTION STATION..fn_LogBookPatientNamed()"),
      QStringLiteral("ANALYZE"),
  };
}

// Temporary triggers end with their SQLite connection, so each session has to create them again.
// Being temporary, they may also reach tables of another attached database, which an ordinary
// SQLite trigger may not.
QStringList logBookSessionTriggers() {
  // SQLite cannot assign to NEW, so the stored line is updated afterwards, found by its LogID.
  // This sets only PatientLastName, so it does not fire the trigger on HospNum.
  const QString line = QStringLiteral(" BEGIN UPDATE tbNurseLogBook SET PatientLastName = ") +
                       kMasterName.arg(QStringLiteral("NEW.HospNum")) + QStringLiteral(" WHERE LogID = NEW.LogID; END");
  const QString head = QStringLiteral("{SQLITE}CREATE TEMP TRIGGER IF NOT EXISTS ");
  // In the master's update trigger, a plain rename skips the clearing, as IS NOT finds the numbers
  // equal; a change from 10 to 20 clears the lines of 10, then names those of 20.
  return {
      head + QStringLiteral("tr_tbNurseLogBook_PatientName AFTER INSERT ON STATION..tbNurseLogBook") + line,
      head + QStringLiteral("tr_tbNurseLogBook_PatientMoved AFTER UPDATE OF HospNum ON STATION..tbNurseLogBook") + line,
      head + QStringLiteral("tr_tbMaster_LogBookNamesInsert AFTER INSERT ON PATIENT_DATA..tbMaster"
                            " BEGIN UPDATE tbNurseLogBook SET PatientLastName = NEW.LastName WHERE HospNum = NEW.HospNum; END"),
      head + QStringLiteral(
                 "tr_tbMaster_LogBookNamesUpdate AFTER UPDATE OF LastName, HospNum ON PATIENT_DATA..tbMaster"
                 " BEGIN UPDATE tbNurseLogBook SET PatientLastName = NULL WHERE HospNum = OLD.HospNum AND OLD.HospNum IS NOT NEW.HospNum;"
                 " UPDATE tbNurseLogBook SET PatientLastName = NEW.LastName WHERE HospNum = NEW.HospNum; END"),
      head + QStringLiteral("tr_tbMaster_LogBookNamesDelete AFTER DELETE ON PATIENT_DATA..tbMaster"
                            " BEGIN UPDATE tbNurseLogBook SET PatientLastName = NULL WHERE HospNum = OLD.HospNum; END"),
  };
}

}  // namespace server
