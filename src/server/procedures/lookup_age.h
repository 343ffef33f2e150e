#pragma once
#include "platform/sql/connection.h"

#include <QDate>

namespace server {

// Completed years of life on the given day: a birthday later in the year is
// not yet counted, and 29 February counts from 1 March in other years. A birth
// date after the day, or an invalid one, gives 0.
int ageInYears(const QDate& birth, const QDate& on);

// Search lists never hand more rows to a screen than this; the user narrows
// the text instead of scrolling through the whole hospital.
inline constexpr int kListLimit = 500;

}  // namespace server
