#pragma once
#include "core/appstate.h"

namespace core {

// Makes the drug components afresh (the list by generic name when the
// hospital's ByGeneric setting is on) and connects them to the shared
// connection and to the pick list the code picker shows.
void CreateDrugComponents(AppState& app, sql::Connection* connection);

}  // namespace core
