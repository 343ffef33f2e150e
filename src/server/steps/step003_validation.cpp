#include "server/schema.h"

namespace server {

QStringList step003Validation() { return {}; }

}  // namespace server
