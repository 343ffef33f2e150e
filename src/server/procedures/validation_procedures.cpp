#include "server/registry.h"

namespace server {

void registerValidationProcedures(sql::ProcedureRegistry&) {}

}  // namespace server
