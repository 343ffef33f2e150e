#include "clinical/chart/stayhold.h"

#include "clinical/chart/clinicalopening.h"
#include "platform/sql/save.h"
#include "server/procedures/nurselogbook.h"

namespace chart {

// The same row every pending line of the stay holds as it is written.
void holdStay(sql::Save& s, const Stay& stay) { server::holdStay(s, stay.idNum); }

}  // namespace chart
