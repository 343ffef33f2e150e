#pragma once
// Name searches match the beginning of the name in upper case (every letter,
// not only ASCII). They are written as a range on that upper case in
// code-point order, which the name indexes of the schema serve on both
// backends, and stop at kListLimit rows.

#include "platform/sql/connection.h"

namespace server {

// " COLLATE \"C\"" on PostgreSQL, so a range compares code points as the
// indexes are built; nothing on SQLite.
QString binaryCollation(sql::Connection& c);
// The smallest text above every text that begins with the prefix, in
// code-point order; empty when there is none.
QString prefixEnd(QString prefix);
// A column in upper case, as the name indexes hold it.
QString upperName(sql::Connection& c, const QString& column);
// "column in upper case begins with text" as an indexable range, its bounds
// added to params; "1 = 1" for an empty text (every row matches).
QString beginsWith(sql::Connection& c, const QString& column, const QString& text, sql::Params& params);
// " ORDER BY" last name, first name of the table alias, in index order.
QString nameOrder(sql::Connection& c, const QString& alias);
// The same on two columns of last and first names.
QString nameOrder(sql::Connection& c, const QString& lastName, const QString& firstName);
// " LIMIT kListLimit".
QString listLimit();

}  // namespace server
