#pragma once
// How a staff member is named wherever the program shows one: the staff
// list, and the nurses a result names.

#include <QString>

namespace server {

// "LAST, FIRST MIDDLE"; the parts that are empty are left out with their
// separator.
QString staffDisplayName(const QString& last, const QString& first, const QString& middle);

}  // namespace server
