// Billing follow-up: the request list finds a stay's charge slips by its
// admission number, and a cancellation reads a slip's items by stay and slip.
#include "server/schema.h"

namespace server {

QStringList step020Cancellation() {
  return {
      QStringLiteral("CREATE INDEX ix_tbEndoMaster_IdRef ON CLINICAL_AREA..tbEndoMaster (IdNum, RefNum)"),
  };
}

}  // namespace server
