#include "clinical/chart/stayhold.h"

#include "clinical/chart/clinicalopening.h"
#include "server/procedures/nurselogbook.h"

namespace chart {

// The same row every pending line of the stay holds as it is written.
void holdStay(sql::Connection& c, const Stay& stay) { server::holdStay(c, stay.idNum); }

}  // namespace chart
