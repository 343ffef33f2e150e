#pragma once
// Reading the positional arguments of a procedure call the way the server
// would convert its typed parameters: a value that is not what the parameter
// holds fails the call with a message, rather than storing a wrong value.

#include "platform/sql/connection.h"
#include "platform/vb/money.h"

#include <initializer_list>

namespace server {

// Fails the call unless it has one of the argument counts the procedure takes.
void requireArgCount(const QString& procedure, const sql::Params& args, std::initializer_list<int> counts);
// An exact decimal (amounts, quantities, markups); empty or NULL gives the
// fallback.
vb::Money decimalArg(const QString& procedure, const sql::Params& args, int i, vb::Money fallback = vb::Money());
// A date-time given as a date-time or as text the runtime reads ("mm/dd/yyyy
// hh:mm:ss AM", "yyyy-mm-dd hh:mm:ss").
QDateTime dateTimeArg(const QString& procedure, const sql::Params& args, int i);

}  // namespace server
