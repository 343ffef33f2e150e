#include "server/demodata.h"

namespace server {

void loadValidationDemo(sql::Connection&) {}

}  // namespace server
