/*
 * Marks the code picker as initialized; its connection is set separately.
 */
#include "platform/components/clscodesearch.h"

namespace Tamsul {

void clsCodeSearch::Initialize_Classes() { m_initialized = true; }

}  // namespace Tamsul
