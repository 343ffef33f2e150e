#pragma once
// A list grid on screen: a read-only table view of a FlexGridModel, sharing
// its selection model, so the highlighted row is the grid's current row
// whether a key, a click or code moved it. The model's fixed row is the
// table's header and its fixed column the table's first column; widths come
// from the columns' twips (0 hides a column), alignment, back colours and
// pictures from the cells' roles. Click and DblClick come of the mouse alone;
// what shows the current row's details follows the selection model's
// current-row change, however the row moved. Tab leaves the grid for the next
// control.

#include "platform/ui/flexgridmodel.h"
#include "platform/ui/gridview.h"

#include <QTableView>

namespace ui {

class FlexGrid : public QTableView {
  Q_OBJECT
public:
  FlexGrid(FlexGridModel& model, QWidget* parent, const QString& objectName, GridColumns columns = {});
  ~FlexGrid() override;

  FlexGridModel& model() { return m_model; }
  // Two numberings of one row: the table's (a QModelIndex's row, the view's
  // members; 0 is the first data row) and the grid's (the model's Row,
  // TextMatrix and the other old-grid members; 0 is the header).
  int gridRow(int tableRow) const { return tableRow + m_model.FixedRows(); }
  int tableRow(int gridRow) const { return gridRow - m_model.FixedRows(); }

Q_SIGNALS:
  // After the click has moved the model's current cell; keys raise neither.
  void Click();
  void DblClick();

protected:
  // The grid highlights whole rows: Home and End go to the first and the
  // last row, in the column the cursor is in.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  // A single-selection grid keeps its current row highlighted: Ctrl with a
  // click or Space selects it, and a click or drag below the rows leaves it,
  // rather than leaving no row shown.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event = nullptr) const override;

private:
  FlexGridModel& m_model;
  class CellDelegate;
};

}  // namespace ui
