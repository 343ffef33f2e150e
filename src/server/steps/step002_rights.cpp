#include "server/schema.h"

namespace server {

QStringList step002Rights() { return {}; }

}  // namespace server
