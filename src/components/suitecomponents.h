#pragma once
// Components of the suite that start-up creates and that the clinical screen,
// the result inquiry and the supply look-ups use. Each gains its members with
// the screens that call them (and a file of its own); until then they only
// exist, as start-up needs.

#include "components/clsconfinement.h"
#include "components/clsrequest.h"
#include "components/clsresults.h"
#include "components/labresultviewer.h"

namespace Caspen {}  // namespace Caspen

namespace Ulmora {
class clshemomain {};
}  // namespace Ulmora
