#pragma once
// A list shown newest first and narrowed by a name has no one index for both:
// the names are in name order, the rows in time order. When many rows match
// (a one-letter search), reading every match to sort it costs what the whole
// match costs; reading the rows newest first along the time index and keeping
// those the name passes stops as soon as the screen has its rows. This walks
// that way, a page at a time: where the page ends is read on the index alone,
// then the page's rows between two bound values, which a planner reads along
// the same index whatever the name.

#include "platform/sql/connection.h"

#include <functional>
#include <vector>

namespace server {

struct NewestWalk {
  // The walked table with its alias ("BILLING..tbCashAssessment A").
  QString table;
  // Which rows of the table are walked, on the index's leading columns
  // ("A.SectionID = ?"), with its parameters.
  QString rows;
  sql::Params rowParams;
  // The index's order after those columns, walked from the newest: one
  // column that tells every row apart ("A.AssessID"), or a time column and
  // the table's key after it ("E.RequestDate", "E.RequestNum").
  QString newest;
  QString key;  // empty when `newest` tells rows apart
  // Tables joined to each walked row for the filter, by key (the backend's
  // ordered left join, so no planner reads them whole): only the page's rows
  // read them, never the statement that finds where a page ends. They take
  // no values.
  QString joins;
  // The rows kept, with its parameters: on the walked row and the joined
  // ones.
  QString filter;
  sql::Params filterParams;
  // What each kept row answers, `newest` among them, as the statement gives
  // it (a SQLite time is its stored text).
  QString columns;
  // Rows the first page reads for each group wanted. A list walks by a name
  // only when the name is common, yet keeps a share of the rows it passes:
  // such a walk reads more at once rather than a second page.
  int firstPagePerGroup = 4;
};
// The first page of a walk by a name.
constexpr int kNameWalkFirstPage = 16;

// A name that matches at most this many rows for a list of `rows` is read
// whole and sorted: its rows are few, and a walk would pass many others to
// find them. Beyond it the list walks newest first, where a common name soon
// fills the screen.
inline int readWholeUpTo(int rows) { return rows * 20; }

// The kept rows in walk order, the first of each group (groupOf names it),
// until `groups` groups are found and the rows of the same `newest` value as
// the last one's first row are read too (they may sort before it by a later
// column of the list's order).
sql::Rows walkNewest(sql::Connection& c, const NewestWalk& walk, int groups, const std::function<QString(const sql::Record&)>& groupOf);

// The rows of one statement that walks at most `walk` rows newest first
// (read(walk) answers its rows and how many of the list's groups they hold):
// walked first for about what the list takes, then four times longer while
// it finds fewer than `wanted` groups and stopped short of the rows that
// match (`matching`, a SELECT of them, with its values).
sql::Rows walkLonger(sql::Connection& c, int wanted, const std::function<std::pair<sql::Rows, int>(qint64 walk)>& read,
                     const QString& matching, const sql::Params& matchingParams);

}  // namespace server
