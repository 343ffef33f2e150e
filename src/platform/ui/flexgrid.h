#pragma once
// A list grid on screen: a read-only table that shows a FlexGridModel and
// follows it (shape, cells, widths, alignments, back colours, current cell).
// The model's fixed row is the table's header and its fixed column the
// table's first column. The row the table highlights is the model's current
// row however the table's cursor moved (a click, the arrow, page, Home and
// End keys, or code), raising the model's cell events as a move by code
// does; Click and DblClick come of the mouse alone, MovedByKey of a key.
// Tab leaves the grid for the next control.

#include "platform/ui/flexgridmodel.h"

#include <QTableWidget>

namespace ui {

class FlexGrid : public QTableWidget {
  Q_OBJECT
public:
  FlexGrid(FlexGridModel& model, QWidget* parent, const QString& objectName);
  ~FlexGrid() override;

  FlexGridModel& model() { return m_model; }
  // The data row (model numbering) of a table row, and back.
  int modelRow(int tableRow) const { return tableRow + m_model.FixedRows(); }
  int tableRow(int modelRow) const { return modelRow - m_model.FixedRows(); }

protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void keyPressEvent(QKeyEvent* event) override;

Q_SIGNALS:
  // After the click has moved the model's current cell.
  void Click();
  void DblClick();
  // After a key has moved the model's current cell to another cell, for a
  // screen that shows the details of the row its user is on.
  void MovedByKey();

private:
  void rebuild();
  void refreshCell(int row, int column);
  void showCurrent();

  FlexGridModel& m_model;
  bool m_syncing = false;
};

}  // namespace ui
