#pragma once
// Counters (charge slips, requests, walk-in numbers) advance in one statement
// that both reads and increments, so two workstations saving at the same moment
// never take the same number. Taken in the save that stores it, so a
// rolled-back save gives its number back.

#include "platform/sql/connection.h"

namespace server {

// Takes the counter's current value and leaves value + 1 behind. The table
// and column are names of the program, never input. Throws SqlError when the
// counter row is missing.
qint64 takeNext(sql::Save& s, const QString& table, const QString& column);

}  // namespace server

namespace server {

// The highest n of a charge slip "C" + n + suffix the department's requests
// carry; 0 when there is none. Slips of other forms ("CC" receipts) are not
// counted.
qint64 highestChargeSlipUsed(sql::Connection& c, const QString& suffix);

}  // namespace server
