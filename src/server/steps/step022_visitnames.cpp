// The charge entry opens on the visits not yet discharged, in the order of
// their patients' names. Joining every open visit to the master file before
// the first 500 could be sorted cost tens of milliseconds at hospital scale,
// so each visit keeps its patient's last and first name beside it, written
// by triggers whoever registers the visit or renames the patient, and the
// open visits have an index in name order.
#include "server/schema.h"

namespace server {

QStringList step022VisitNames() {
  return {
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN PatientLastName VARCHAR(60)"),
      QStringLiteral("ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN PatientFirstName VARCHAR(60)"),
      QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET"
                     " PatientLastName = (SELECT M.LastName FROM PATIENT_DATA..tbMaster M WHERE M.HospNum = tbOutPatient.HospNum),"
                     " PatientFirstName = (SELECT M.FirstName FROM PATIENT_DATA..tbMaster M WHERE M.HospNum = tbOutPatient.HospNum)"),
      QStringLiteral("CREATE INDEX ix_tbOutPatient_CurrentName ON PATIENT_DATA..tbOutPatient"
                     " ({UPPER}(PatientLastName){BINARY}, {UPPER}(PatientFirstName){BINARY}) WHERE DcrDate IS NULL"),

      // SQLite: a trigger lives in its table's database and names the tables
      // of its body without one.
      QStringLiteral("{SQLITE}CREATE TRIGGER PATIENT_DATA..tr_tbOutPatient_NamesOnInsert AFTER INSERT ON tbOutPatient BEGIN"
                     " UPDATE tbOutPatient SET PatientLastName = (SELECT LastName FROM tbMaster WHERE HospNum = NEW.HospNum),"
                     " PatientFirstName = (SELECT FirstName FROM tbMaster WHERE HospNum = NEW.HospNum) WHERE IdNum = NEW.IdNum; END"),
      QStringLiteral("{SQLITE}CREATE TRIGGER PATIENT_DATA..tr_tbOutPatient_NamesOnNewPatient AFTER UPDATE OF HospNum ON tbOutPatient BEGIN"
                     " UPDATE tbOutPatient SET PatientLastName = (SELECT LastName FROM tbMaster WHERE HospNum = NEW.HospNum),"
                     " PatientFirstName = (SELECT FirstName FROM tbMaster WHERE HospNum = NEW.HospNum) WHERE IdNum = NEW.IdNum; END"),
      QStringLiteral("{SQLITE}CREATE TRIGGER PATIENT_DATA..tr_tbMaster_VisitNamesOnInsert AFTER INSERT ON tbMaster BEGIN"
                     " UPDATE tbOutPatient SET PatientLastName = NEW.LastName, PatientFirstName = NEW.FirstName"
                     " WHERE HospNum = NEW.HospNum; END"),
      QStringLiteral(
          "{SQLITE}CREATE TRIGGER PATIENT_DATA..tr_tbMaster_VisitNamesOnRename AFTER UPDATE OF LastName, FirstName ON tbMaster BEGIN"
          " UPDATE tbOutPatient SET PatientLastName = NEW.LastName, PatientFirstName = NEW.FirstName"
          " WHERE HospNum = NEW.HospNum; END"),

      QStringLiteral("{POSTGRESQL}CREATE FUNCTION PATIENT_DATA..fn_tbOutPatient_Names() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                     " SELECT M.LastName, M.FirstName INTO NEW.PatientLastName, NEW.PatientFirstName"
                     " FROM PATIENT_DATA..tbMaster M WHERE M.HospNum = NEW.HospNum;"
                     " RETURN NEW; END $$"),
      QStringLiteral("{POSTGRESQL}CREATE TRIGGER tr_tbOutPatient_Names BEFORE INSERT OR UPDATE OF HospNum ON PATIENT_DATA..tbOutPatient"
                     " FOR EACH ROW EXECUTE FUNCTION PATIENT_DATA..fn_tbOutPatient_Names()"),
      QStringLiteral("{POSTGRESQL}CREATE FUNCTION PATIENT_DATA..fn_tbMaster_VisitNames() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                     " UPDATE PATIENT_DATA..tbOutPatient SET PatientLastName = NEW.LastName, PatientFirstName = NEW.FirstName"
                     " WHERE HospNum = NEW.HospNum;"
                     " RETURN NULL; END $$"),
      QStringLiteral(
          "{POSTGRESQL}CREATE TRIGGER tr_tbMaster_VisitNames AFTER INSERT OR UPDATE OF LastName, FirstName ON PATIENT_DATA..tbMaster"
          " FOR EACH ROW EXECUTE FUNCTION PATIENT_DATA..fn_tbMaster_VisitNames()"),
  };
}

}  // namespace server
