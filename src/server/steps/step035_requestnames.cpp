// The request master list shows the newest charge slips of the patients whose
// last name begins with the text. The names are in the patient files and
// the requests in time order: walking the newest requests and looking each
// one's patient up by number cost a look-up per request, and a common letter
// passes thousands before a list is full. So each request keeps its
// patient's last name beside it (the master file's, else the walk-in's),
// written by triggers whoever saves the request or registers or renames the
// patient, and the newest-first index carries it: the walk reads the index
// alone. A rarer name reads its requests on an index in name order.
//
// PostgreSQL keeps the triggers with the tables. SQLite keeps each database
// in its own file and a trigger may only touch its own file, so there every
// session of the program creates the same triggers as temporary ones
// (requestSessionTriggers); the program is the embedded database's only writer.
#include "server/schema.h"

namespace server {

namespace {

// The last name a request of hospital number `h` keeps.
QString nameOf(const QString& h) {
  return QStringLiteral(
             "COALESCE((SELECT M.LastName FROM PATIENT_DATA..tbMaster M WHERE M.HospNum = %1),"
             " (SELECT W.LastName FROM PATIENT_DATA..tbCashPatient W WHERE W.HospNum = %1))")
      .arg(h);
}

}  // namespace

QStringList step035RequestNames() {
  return {
      QStringLiteral("ALTER TABLE CLINICAL_AREA..tbEndoMaster ADD COLUMN PatientLastName VARCHAR(60)"),
      QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMaster SET PatientLastName = ") + nameOf(QStringLiteral("tbEndoMaster.HospNum")),
      QStringLiteral("DROP INDEX CLINICAL_AREA..ix_tbEndoMaster_Newest"),
      QStringLiteral("CREATE INDEX ix_tbEndoMaster_Newest ON CLINICAL_AREA..tbEndoMaster"
                     " (RequestDate, RequestNum, HospNum, IdNum, RefNum, RequestStatus, PatientLastName)"),
      QStringLiteral("CREATE INDEX ix_tbEndoMaster_PatientName ON CLINICAL_AREA..tbEndoMaster"
                     " ({UPPER}(PatientLastName){BINARY}, HospNum, IdNum, RefNum, RequestDate, RequestStatus, Amount, PatientLastName)"),

      QStringLiteral("{POSTGRESQL}CREATE FUNCTION CLINICAL_AREA..fn_tbEndoMaster_PatientName() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                     " NEW.PatientLastName := ") +
          nameOf(QStringLiteral("NEW.HospNum")) + QStringLiteral("; RETURN NEW; END $$"),
      QStringLiteral("{POSTGRESQL}CREATE TRIGGER tr_tbEndoMaster_PatientName BEFORE INSERT OR UPDATE OF HospNum"
                     " ON CLINICAL_AREA..tbEndoMaster FOR EACH ROW EXECUTE FUNCTION CLINICAL_AREA..fn_tbEndoMaster_PatientName()"),
      QStringLiteral("{POSTGRESQL}CREATE FUNCTION CLINICAL_AREA..fn_EndoRequestNames(h TEXT) RETURNS void LANGUAGE plpgsql AS $$"
                     " DECLARE n TEXT := ") +
          nameOf(QStringLiteral("h")) +
          QStringLiteral("; BEGIN UPDATE CLINICAL_AREA..tbEndoMaster SET PatientLastName = n"
                         " WHERE HospNum = h AND PatientLastName IS DISTINCT FROM n; END $$"),
      QStringLiteral("{POSTGRESQL}CREATE FUNCTION CLINICAL_AREA..fn_EndoPatientNamed() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                     " IF TG_OP <> 'INSERT' THEN PERFORM CLINICAL_AREA..fn_EndoRequestNames(OLD.HospNum); END IF;"
                     " IF TG_OP <> 'DELETE' THEN PERFORM CLINICAL_AREA..fn_EndoRequestNames(NEW.HospNum); END IF;"
                     " RETURN NULL; END $$"),
      QStringLiteral("{POSTGRESQL}CREATE TRIGGER tr_tbMaster_EndoRequestNames AFTER INSERT OR DELETE OR UPDATE OF LastName, HospNum"
                     " ON PATIENT_DATA..tbMaster FOR EACH ROW EXECUTE FUNCTION CLINICAL_AREA..fn_EndoPatientNamed()"),
      QStringLiteral("{POSTGRESQL}CREATE TRIGGER tr_tbCashPatient_EndoRequestNames AFTER INSERT OR DELETE OR UPDATE OF LastName, HospNum"
                     " ON PATIENT_DATA..tbCashPatient FOR EACH ROW EXECUTE FUNCTION CLINICAL_AREA..fn_EndoPatientNamed()"),
      QStringLiteral("ANALYZE"),
  };
}

QStringList requestSessionTriggers() {
  // A temporary trigger names the table it changes without its database.
  const auto name = [](const QString& h) -> QString {
    return QStringLiteral("UPDATE tbEndoMaster SET PatientLastName = ") + nameOf(h) + QStringLiteral(" WHERE HospNum = ") + h +
           QStringLiteral(";");
  };
  QStringList out{
      QStringLiteral("{SQLITE}CREATE TEMP TRIGGER IF NOT EXISTS tr_tbEndoMaster_PatientName AFTER INSERT ON CLINICAL_AREA..tbEndoMaster"
                     " BEGIN UPDATE tbEndoMaster SET PatientLastName = ") +
          nameOf(QStringLiteral("NEW.HospNum")) + QStringLiteral(" WHERE RequestNum = NEW.RequestNum; END"),
      QStringLiteral("{SQLITE}CREATE TEMP TRIGGER IF NOT EXISTS tr_tbEndoMaster_PatientMoved AFTER UPDATE OF HospNum"
                     " ON CLINICAL_AREA..tbEndoMaster BEGIN UPDATE tbEndoMaster SET PatientLastName = ") +
          nameOf(QStringLiteral("NEW.HospNum")) + QStringLiteral(" WHERE RequestNum = NEW.RequestNum; END"),
  };
  for (const char* file : {"tbMaster", "tbCashPatient"}) {
    const QString table = QString::fromLatin1(file);
    const QString head = QStringLiteral("{SQLITE}CREATE TEMP TRIGGER IF NOT EXISTS tr_") + table + QStringLiteral("_EndoRequestNames");
    const QString on = QStringLiteral(" ON PATIENT_DATA..") + table + QStringLiteral(" BEGIN ");
    out << head + QStringLiteral("Insert AFTER INSERT") + on + name(QStringLiteral("NEW.HospNum")) + QStringLiteral(" END")
        << head + QStringLiteral("Update AFTER UPDATE OF LastName, HospNum") + on + name(QStringLiteral("OLD.HospNum")) +
               name(QStringLiteral("NEW.HospNum")) + QStringLiteral(" END")
        << head + QStringLiteral("Delete AFTER DELETE") + on + name(QStringLiteral("OLD.HospNum")) + QStringLiteral(" END");
  }
  return out;
}

}  // namespace server
