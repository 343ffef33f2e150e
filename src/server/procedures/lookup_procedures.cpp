#include "server/registry.h"

namespace server {

void registerLookupProcedures(sql::ProcedureRegistry&) {}

}  // namespace server
