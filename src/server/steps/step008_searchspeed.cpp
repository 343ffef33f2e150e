// What the look-ups search by, so that the lists a screen opens with come at
// once at hospital scale: names in the upper case of every letter (SQLite's
// own UPPER leaves "ñ" as it is, so "PEÑA" was never found), and the visits
// not yet discharged, which the charge entry lists first.
#include "server/schema.h"

namespace server {

QStringList step008SearchSpeed() {
  return {
      QStringLiteral("DROP INDEX PATIENT_DATA..ix_tbMaster_LastName"),
      QStringLiteral("CREATE INDEX ix_tbMaster_LastName ON PATIENT_DATA..tbMaster ({UPPER}(LastName){BINARY}, {UPPER}(FirstName){BINARY})"),
      QStringLiteral("DROP INDEX PATIENT_DATA..ix_tbCashPatient_LastName"),
      QStringLiteral("CREATE INDEX ix_tbCashPatient_LastName ON PATIENT_DATA..tbCashPatient ({UPPER}(LastName){BINARY})"),
      // Few visits are open at a time, however long the history.
      QStringLiteral("CREATE INDEX ix_tbOutPatient_Current ON PATIENT_DATA..tbOutPatient (HospNum) WHERE DcrDate IS NULL"),
  };
}

}  // namespace server
