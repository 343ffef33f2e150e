#include "server/demodata.h"

namespace server {

void loadLookupDemo(sql::Connection&) {}

}  // namespace server
