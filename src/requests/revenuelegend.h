#pragma once
// The side panel's legend of the department codes a request line may carry.

#include <QString>

namespace sql {
class Connection;
}

namespace requests {

// One line per active revenue code of the department: code, "- ", name and a
// line break (CR LF); "" with none.
QString loadRevenueLegend(sql::Connection& db);

}  // namespace requests
