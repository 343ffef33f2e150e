/*
 * Marks the listing component as initialized; its connection is set separately.
 */
#include "platform/components/clsvelkor.h"

namespace Velkor {

void clsVelkor::Initialize_Classes() { m_initialized = true; }

}  // namespace Velkor
