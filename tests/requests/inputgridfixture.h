#pragma once
// An entry grid (grdInput) of a screen without its window: the plain grid
// model, its handlers, and helpers that raise the handlers as the grid widget
// does (a committed cell, Enter in a cell, a new line).

#include "platform/ui/entrygridmodel.h"
#include "requests/inputgridbase.h"
#include "screenfixture.h"

#include <functional>
#include <vector>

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

// A quantity typed into one exam's line, and what the grid should say of it:
// nothing (the line's new amount given), or a refusal that empties the box
// and leaves the line's amount as it was.
struct TypedQuantity {
  const char* typed;
  QString refusal;
  const char* amount;
};

// Each quantity on a fresh grid whose line `pick` prices at `lineAmount`,
// typed and given to the grid by `give`.
template <typename Handlers>
void expectQuantities(const std::vector<TypedQuantity>& cases, const std::function<void(Input<Handlers>&)>& pick, const QString& lineAmount,
                      const std::function<void(Input<Handlers>&, const QString&)>& give) {
  for (const TypedQuantity& c : cases) {
    SCOPED_TRACE(c.typed);
    Input<Handlers> t;
    pick(t);
    ASSERT_EQ(t.cell(ic::Amount), lineAmount);
    t.messages.clear();
    give(t, QString::fromLatin1(c.typed));
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(t.messages.prompts().isEmpty());
      EXPECT_EQ(t.cell(ic::Amount), QString::fromLatin1(c.amount));
      continue;
    }
    EXPECT_EQ(t.messages.prompts(), QStringList{c.refusal});
    EXPECT_EQ(t.cell(ic::Quantity), QString());
    EXPECT_EQ(t.cell(ic::Amount), lineAmount);
    EXPECT_EQ(t.grid.CurrentCol(), ic::Quantity);
  }
}

}  // namespace screentest
