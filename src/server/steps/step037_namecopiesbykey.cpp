// The triggers that copy a patient's names beside his visits, requests and
// log-book lines (steps 22, 35 and 36) find the rows by hospital number. The
// server plans a trigger's statements once a session and keeps the plan; a
// hospital's first load, or a department moving its records in, fires them
// while the tables are still empty or never analysed, so the kept plan read
// the tables whole, and every row loaded read what the load had written
// before it: each batch slower than the last. A trigger's statement only
// ever looks rows up by their number, so its functions plan without whole
// table reads whatever the statistics say, and a load costs the same per
// row from the first to the last. (SQLite always takes the index for an
// equality on its leading column.)
#include "server/schema.h"

namespace server {

QStringList step037NameCopiesByKey() {
  QStringList out;
  for (const char* function : {"PATIENT_DATA..fn_tbOutPatient_Names()", "PATIENT_DATA..fn_tbMaster_VisitNames()",
                               "CLINICAL_AREA..fn_tbEndoMaster_PatientName()", "CLINICAL_AREA..fn_EndoRequestNames(TEXT)",
                               "CLINICAL_AREA..fn_EndoPatientNamed()", "STATION..fn_tbNurseLogBook_PatientName()",
                               "STATION..fn_LogBookPatientNamed()"})
    out << QStringLiteral("{POSTGRESQL}ALTER FUNCTION ") + QString::fromLatin1(function) + QStringLiteral(" SET enable_seqscan = off");
  return out;
}

}  // namespace server
