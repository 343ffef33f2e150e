#pragma once
// Cell texts of result rows that the request screens list as they come:
// the same text on every backend, whatever type the driver hands back.

#include "platform/sql/record.h"

#include <QStringList>

namespace requests {

// A column as the lists show it: NULL "", dates "mm/dd/yyyy" (with the time
// when there is one), numbers without trailing zeros.
QString resultText(const sql::Record& row, int column);
// Every column of a row, in order.
QStringList resultTexts(const sql::Record& row);
// The column names of a result, in order.
QStringList resultNames(const sql::Record& row);
// The same, each in the spelling `spelled` gives it: a result's names come
// back folded to lower case, and a list that shows them as captions shows the
// statement's own spelling ("MarkupID", not "markupid").
QStringList resultNames(const sql::Record& row, const QStringList& spelled);

}  // namespace requests
