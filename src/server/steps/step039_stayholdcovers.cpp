// A save that charges a stay holds the stay's own row (server::holdStay),
// then reads whether the stay still takes charges. Those reads go past that
// row: the stay's charge row in PATIENT_DATA..tbPatient2 (cash basis, each
// department's flag, the pharmacy's account) and the billing office's
// cash-basis marks of departments in STATION..tbNurseDeptCashBasis. Billing
// and the hospital's other programs write those rows, and insert them, on
// the server under READ COMMITTED: a lock on the stay's row alone let a
// closing written there commit between a save's read and its commit.
//
// So every write of those rows, whatever program makes it, first takes the
// stay's own row as the hold does: a closing waits for a save that holds
// the stay, and a save waits for a closing in progress and then reads what
// it wrote. A row being inserted is covered too, which no lock on the row
// itself could do. The lock is taken on whichever of the admission's and the
// visit's rows exists, in that order, before the row is written. The
// embedded database lets one writer in at a time, which covers them
// already.
//
// A function of a trigger keeps its plan for the session; it looks the
// stay up by its number only, so it plans without whole-table reads whatever
// the statistics say (see step 37).
#include "server/schema.h"

namespace server {

QStringList step039StayHoldCovers() {
  const QString holdStay = QStringLiteral(
      " PERFORM 1 FROM PATIENT_DATA..tbPatient WHERE IdNum = %1 FOR NO KEY UPDATE;"
      " PERFORM 1 FROM PATIENT_DATA..tbOutPatient WHERE IdNum = %1 FOR NO KEY UPDATE;");
  QStringList out{
      QStringLiteral("{POSTGRESQL}CREATE FUNCTION PATIENT_DATA..fn_HoldStayOfRow() RETURNS trigger LANGUAGE plpgsql"
                     " SET enable_seqscan = off AS $$ BEGIN"
                     " IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND OLD.IdNum IS DISTINCT FROM NEW.IdNum) THEN") +
          holdStay.arg(QStringLiteral("OLD.IdNum")) + QStringLiteral(" END IF; IF TG_OP <> 'DELETE' THEN") +
          holdStay.arg(QStringLiteral("NEW.IdNum")) + QStringLiteral(" RETURN NEW; END IF; RETURN OLD; END $$"),
  };
  for (const char* table : {"PATIENT_DATA..tbPatient2", "STATION..tbNurseDeptCashBasis"})
    out << QStringLiteral("{POSTGRESQL}CREATE TRIGGER tr_%1_HoldsStay BEFORE INSERT OR UPDATE OR DELETE ON %2"
                          " FOR EACH ROW EXECUTE FUNCTION PATIENT_DATA..fn_HoldStayOfRow()")
               .arg(QString::fromLatin1(table).section(QLatin1Char('.'), -1), QLatin1String(table));
  return out;
}

}  // namespace server
