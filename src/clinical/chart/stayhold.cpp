#include "clinical/chart/stayhold.h"

#include "clinical/chart/clinicalopening.h"
#include "platform/sql/save.h"
#include "server/procedures/nurselogbook.h"

namespace chart {

// The same row every pending line of the stay holds as it is written.
// Held in the caller's save, which a save opened here joins.
void holdStay(sql::Connection& c, const Stay& stay) {
  sql::runSave(c, [&](sql::Save& s) { server::holdStay(s, stay.idNum); });
}

}  // namespace chart
