#pragma once
#include "platform/sql/connection.h"

namespace server {

// A small, plausible hospital so that a new installation is usable at once.
// Demo users log in with the password of the setting ENDO_DEMO_PASSWORD
// (default "demo"); it is stored only as a salted hash.
void loadDemoData(sql::Connection& c);
QString demoPassword();

}  // namespace server
