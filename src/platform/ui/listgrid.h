#pragma once
// A look-up screen's list: a read-only grid view over a grid model it owns,
// so a load is one insertion of rows and no object per cell. Column 0 is the
// old grids' blank fixed column. The current row is the shared selection
// model's, however it moved (a key, a click or code). The members keep the
// names of the table widget the screens used before, and its numbering: every
// row a ListGrid member takes or gives is a table row (0 the first data row).
// Grid rows (0 the header) belong to the model, grid(), alone; gridRow() and tableRow()
// turn one into the other.
//
// A list is read whole: one line a row, every column meant to be read as wide
// as its longest value, and a list that is part of a window of its own widens
// that window, within the screen, to show every column (a list shown as a
// panel of another window leaves that window as it is).

#include "platform/ui/flexgrid.h"
#include "platform/ui/flexgridmodel.h"

#include <QStringList>

namespace ui {

class ListGrid : public FlexGrid {
  Q_OBJECT
public:
  ListGrid(QWidget* parent, const QString& objectName);
  ~ListGrid() override;

  // The cells behind the list, in grid numbering (row 0 is the header).
  FlexGridModel& grid() { return model(); }
  const FlexGridModel& grid() const { return const_cast<ListGrid*>(this)->model(); }

  int rowCount() const;
  int columnCount() const;
  void setRowCount(int rows);
  void setColumnCount(int columns);
  // -1 when no data row is current.
  int currentRow() const;
  int currentColumn() const;
  void setCurrentCell(int row, int column);
  // Empties every cell and caption; the shape stays.
  void clear();
  // Empties every cell; the captions stay.
  void clearContents();
  // The first captions, as many as there are columns.
  void setHorizontalHeaderLabels(const QStringList& captions);
  QString headerText(int column) const;

Q_SIGNALS:
  // A double click on a cell, or Enter on the current one (table numbering).
  void cellDoubleClicked(int row, int column);
  // The current cell moved (table numbering; -1 for none).
  void currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);

private:
  void makeRoom(int columnsWidth);
};

}  // namespace ui
