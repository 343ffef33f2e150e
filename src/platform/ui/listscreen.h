#pragma once
// What the list screens build alike: the search box and its kinds, the
// "Patient List" frame with its grid, the Select and Close row under it, and
// the keys between the search box and the list. Each screen keeps its own
// order of the search row, its captions and what Select does.

#include "platform/ui/searchlist.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

class QAbstractItemView;
class QBoxLayout;
class QColor;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace ui {

class ListGrid;

// txtSearch: what is typed goes in upper case, as codes and names are stored.
QLineEdit* makeSearchBox(QWidget* parent);
// cmbSearch with the search kinds, the first one chosen.
QComboBox* makeSearchKinds(QWidget* parent, const QStringList& kinds);

struct PatientListFrame {
  QGroupBox* frame;
  QVBoxLayout* inside;   // the frame's rows: the grid, then what a screen adds
  ListGrid* grid;        // grdTable
  QHBoxLayout* buttons;  // a stretch, then Select and Close
  QPushButton* select;   // cmdSelect
  QPushButton* close;    // cmdClose
};

struct PatientListOptions {
  QString frameCaption = QStringLiteral("Patient List");
  QString selectCaption = QStringLiteral("&Select");
  QString closeCaption = QStringLiteral("&Close");
  // A double click on a row presses Select, which does nothing while it is
  // disabled. Off for a screen whose double click answers on its own.
  bool doubleClickSelects = true;
};

// Adds the frame (taking the spare height) and the button row to layout.
// Enter in the grid does what a double click on its current row does.
PatientListFrame addPatientListFrame(QWidget* parent, QBoxLayout* layout, const PatientListOptions& options = {});

// Enter in the search box runs the search; the arrow and page keys step the
// list's current row and move the focus into it, and the list keeps to the
// box's search (ui::stepListFromBox).
void connectSearchKeys(QLineEdit* box, QAbstractItemView* list, ListSearch search);

// A list of lines: columns as caption and width in twips, a width of 0
// hiding a column the screen still reads.
struct ListColumn {
  const char* caption;
  int twips;
};
// The list (objectName `name`), as a list view shows lines: every column's
// text on the left, one line a row, no cell borders, the last column taking
// the room left; Home and End go to the first and the last line, Tab leaves
// the list and Enter does what a double click does. Its lines are loaded by
// ui::loadLines (listrows.h).
ListGrid* makeListGrid(QWidget* parent, const QString& name, std::span<const ListColumn> columns);

// The status lists' flat " &Revoke", print and " &Close" buttons
// (btnCancel, btnPrint, btnClose), added at the right of a new row.
struct RevokePrintClose {
  QPushButton* revoke;
  QPushButton* print;
  QPushButton* close;
};
RevokePrintClose addRevokePrintClose(QWidget* parent, QBoxLayout* layout, const QString& printCaption);

// lblMoreMatched: the line under a list that says it shows only the first
// rows of its search (the text given), hidden until a search says so.
QLabel* makeMoreMatched(QWidget* parent, const QString& text);

// A legend's 16 x 16 colour sample.
QLabel* makeSwatch(QWidget* parent, const QString& name, const QColor& colour);

}  // namespace ui
