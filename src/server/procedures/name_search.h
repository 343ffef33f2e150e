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
// The same condition for a statement whose best plan is one whatever the
// name (reading a name's rows on its name index, up to a count): kept and
// planned once like any other.
QString anyName(const QString& condition);
// " ORDER BY" last name, first name and hospital number of the table alias,
// in index order: patients of the same name always in the same order, so the
// first rows of a list are those of the whole search.
QString nameOrder(sql::Connection& c, const QString& alias);
// The same on two columns of last and first names, then `then` (the columns
// that tell rows of the same name apart).
QString nameOrder(sql::Connection& c, const QString& lastName, const QString& firstName, const QString& then);
// " LIMIT kListLimit".
QString listLimit();

// How many rows a list answers: the argument at `index` when the caller gives
// one (a screen asks for one more than it shows, to know that more matched),
// else kListLimit. Refuses a count below one.
int rowsWanted(const QString& procedure, const sql::Params& args, int index);

// The test of beginsWith written so that no index serves it: for rows read
// along another index (newest first, say), where a planner offered the name
// index would read every match to sort them instead.
QString startsWith(sql::Connection& c, const QString& column, const QString& text, sql::Params& params);

// The name test of a statement that walks another index (newest first, say)
// with the name as a filter and a row limit: on the server a range it can
// size from its statistics (a test it cannot size made it sort the whole
// table instead of walking); on SQLite, which walks the index its ORDER BY
// names when the test is one no index serves, startsWith.
QString walkedName(sql::Connection& c, const QString& column, const QString& text, sql::Params& params);

// Whether the statement (a SELECT) answers more than atMost rows; reads at
// most atMost + 1 of them.
bool moreThan(sql::Connection& c, const QString& select, const sql::Params& params, int atMost);

// The rows of `table alias` whose `column` is one of the keys (of SQL type
// `keyType`), of which `also` (with its values) holds: each key looked up on
// an index. SQLite takes `slots` keys at most, those missing NULL, so a list
// of any length is one statement text, prepared once; PostgreSQL takes them
// as one array value. The values of `from` and `where` go into params
// together: nothing between them in the statement may take values.
struct KeyedRows {
  QString from;   // after FROM
  QString where;  // after WHERE
};
KeyedRows keyedRows(sql::Connection& c, const QString& table, const QString& alias, const QString& column, const QString& keyType,
                    const QVariantList& keys, int slots, const QString& also, const sql::Params& alsoParams, sql::Params& params);
// The keys as a PostgreSQL array literal ({"a","b"}), bound as one value and
// cast to an array type in the statement; NULL keys are left out.
QString arrayLiteral(const QVariantList& keys);

}  // namespace server
