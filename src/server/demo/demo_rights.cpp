#include "server/demodata.h"

namespace server {

void loadRightsDemo(sql::Connection&) {}

}  // namespace server
