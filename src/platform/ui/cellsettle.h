#pragma once
// What a grid cell's Enter step made of the text typed in it, and Save or
// Accept pressed over a cell still open: one rule for every entry grid.
// Header only, so rule libraries keep it without widgets.

namespace ui {

enum class CellOutcome {
  Ignored,  // not a key of the cell
  Placed,   // taken (or the cursor moved): the editor is laid over the current cell again
  Refused,  // not taken: the editor stays over its cell, and a save over it does not go on
};

// Save or Accept with an editor open over a cell: what was typed there and
// not yet taken is taken as Enter takes it (looked up, priced) before anything
// is saved, so what is saved is what the screen shows. True when the save may
// go on; false when the Enter step refused the cell, which keeps its editor
// with the screen left open. Nothing typed: nothing to settle.
template <class EnterStep>
bool settleOpenCell(bool typed, EnterStep&& enter) {
  return !typed || enter() != CellOutcome::Refused;
}

}  // namespace ui
