#include "server/registry.h"

namespace server {

void registerRightsProcedures(sql::ProcedureRegistry&) {}

}  // namespace server
