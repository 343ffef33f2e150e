// Result cancellation: the cancelled results' table takes the column names
// the cancellation writes (the item's code and name, the date and the reason).
#include "server/schema.h"

namespace server {

QStringList step017CancelledResults() {
  return {
      QStringLiteral("ALTER TABLE CLINICAL_AREA..tbCLINICALCancelledResults RENAME COLUMN ItemID TO ItemCode"),
      QStringLiteral("ALTER TABLE CLINICAL_AREA..tbCLINICALCancelledResults RENAME COLUMN Exam TO Itemname"),
      QStringLiteral("ALTER TABLE CLINICAL_AREA..tbCLINICALCancelledResults RENAME COLUMN CancelDate TO CancelledDate"),
      QStringLiteral("ALTER TABLE CLINICAL_AREA..tbCLINICALCancelledResults RENAME COLUMN Reason TO ReasonOfCancellation"),
  };
}

}  // namespace server
