#pragma once
// Whether the clinical screen's orders may still be charged to their stay:
// the tests each pick made, made again by the save under its hold on the
// stay, in the same words. The account closed (a billing date set) refuses
// every order; each order's department refuses when its charges were put
// under cash basis (its flag in the stay's charge row NULL or 0; a stay
// without a charge row passes, as its opening found it).
// Departments whose cash basis the Credit & Collection Officer marks
// elsewhere are tested by the office's procedure, as their tick tested them.

#include "clinical/ordering/ordersgrid.h"

#include <QStringList>
#include <optional>

namespace core {
struct StayState;
}
namespace sql {
class Connection;
}

namespace ordering {

// The charge row's columns the orders' departments read.
QStringList orderStayColumns(const std::vector<Order>& rows);
// The refusal of the first order the stay no longer takes, or nothing.
std::optional<QString> orderStayRefusal(const core::StayState& stay, const std::vector<Order>& rows);
// The refusal of the first order whose department the office has put under
// cash basis for the stay, or nothing; one statement per such department.
std::optional<QString> orderOfficeRefusal(sql::Connection& c, const QString& idNum, const std::vector<Order>& rows);

}  // namespace ordering
