// Step 37 has every name-copy trigger function plan without whole-table
// reads. A function that carries its own setting pays for it on each call
// (the server saves its settings, sets the one named and puts them all back
// around every row), and two of them fire once for each line a posting or a
// ward save writes: the request master's and the nurse log book's, which
// copy the patient's last name from the patient master into the new row.
// Their one statement is a look-up of the patient master (and, for a
// request, the cash patient) by its primary key, which the server answers
// from that key's unique index once either table holds a patient to find;
// the whole-table reads step 37 cured were the copies' own updates over the
// growing request and log-book tables, done by the triggers on the patient
// tables, which keep the setting. (SQLite has no such setting.)
#include "server/schema.h"

namespace server {

QStringList step039RowCopiesPlainSet() {
  QStringList out;
  for (const char* function : {"CLINICAL_AREA..fn_tbEndoMaster_PatientName()", "STATION..fn_tbNurseLogBook_PatientName()"})
    out << QStringLiteral("{POSTGRESQL}ALTER FUNCTION ") + QString::fromLatin1(function) + QStringLiteral(" RESET enable_seqscan");
  return out;
}

}  // namespace server
