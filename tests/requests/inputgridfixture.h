#pragma once
// An entry grid (grdInput) of a screen without its window: the plain grid
// model, its handlers, and helpers that raise the handlers as the grid widget
// does (a committed cell, Enter in a cell, a new line).

#include "platform/ui/entrygridmodel.h"
#include "requests/inputgridbase.h"
#include "screenfixture.h"

namespace screentest {

namespace ic = requests::inputcol;

inline const QString kAlreadyEntered = QStringLiteral("You have already entered that item.");

template <typename Handlers>
struct Input : Desk {
  ui::EntryGridModel grid;
  entrytest::FakeView view;
  lookup::clsRevenueCode revenue{app.db(), lists, messages};
  Handlers h{app, grid, revenue, view};
  int packageEnters = 0;

  Input() {
    h.Initialize_TableInput();
    h.setPackageEditorEnter([this] { ++packageEnters; });
    requests::PatientFacts p;
    p.idNum = QStringLiteral("2600007B");
    p.hospNum = QStringLiteral("H100");
    h.setPatient(p);
  }
  QString cell(int column) const { return grid.GetCellText(grid.CurrentRow(), column); }
  void set(int column, const QString& text) { grid.SetCellText(grid.CurrentRow(), column, text); }
  // A committed value, as the grid raises it.
  void commit(int column, const QString& text) {
    grid.placeCursor(grid.CurrentRow(), column);
    set(column, text);
    h.grdInput_AfterEdit();
  }
  void enter(int column) {
    grid.placeCursor(grid.CurrentRow(), column);
    int key = 13;
    h.grdInput_KeyPress(key);
  }
  void nextRow() {
    grid.setRowCount(grid.RowCount() + 1);
    grid.placeCursor(grid.RowCount() - 1, ic::Dept);
  }
};

}  // namespace screentest
