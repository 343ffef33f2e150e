#include "server/schema.h"

namespace server {

QStringList step004Lookup() { return {}; }

}  // namespace server
