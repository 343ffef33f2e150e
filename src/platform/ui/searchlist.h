#pragma once
// A list whose rows are the search typed in a box over it. Enter takes the
// highlighted row, so a highlighted row must always be a row of the search
// the box holds: "MENDOZA" typed but not yet searched, over the rows of the
// last search, must not leave GARCIA highlighted for Down and Enter to open.
//
// So, while a box holds a text the list's rows were not found with, the list
// highlights no row (whatever moves its current row meanwhile: a key, a
// click, the program, its first showing), and every way the user reaches a
// row runs the box's search first and lands on that search's first row, or
// on none where it finds nothing: Down, Up, Page Down and Page Up typed in
// the box; a key or a click in the list; Enter or a double click on a row;
// Select (its screen asks showsTypedSearch). A list that searches as it is
// typed holds its box's search already, and none of this shows.

#include <QString>
#include <functional>

class QAbstractItemView;
class QLineEdit;

namespace ui {

// How the list finds its rows from one box.
struct ListSearch {
  // Runs the search of what the box holds, as Enter in the box (or typing,
  // in a list that searches as it is typed) runs it.
  std::function<void()> run;
  // The text the box held for the search whose rows the list shows. A search
  // that fails, or finds nothing and leaves the last rows, does not change it.
  std::function<QString()> shown;
};

// Keeps list to the search of box (above), and steps into it from the box:
// Down typed in the box enters the list on its first row, highlighted,
// whichever row the search left current; Up, Page Up and Page Down move the
// list's current row as they would in the list itself. The focus goes into
// the list (when it is shown), where Enter takes that row and the next Down
// the second. A list without a row to take (none, or the old grids' one
// empty row) or disabled keeps the focus in the box. A list under several
// boxes is given each of them.
void stepListFromBox(QLineEdit* box, QAbstractItemView* list, ListSearch search);

// Asked before the row of list is taken (Select, Enter, a double click):
// true when the list shows the search its boxes hold, or has no search box.
// Otherwise runs that search, lands on its first row and answers false: the
// row the user had in sight is gone, and nothing is taken.
bool showsTypedSearch(QAbstractItemView* list);

}  // namespace ui
