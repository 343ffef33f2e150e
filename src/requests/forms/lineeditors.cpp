/*
 * Ties the two floating editors of a line grid to the RequestEntry that holds the rules for typing
 * request lines. Clicks come from the grid, edits from the two boxes, and keys from ui::CellEditor
 * through the CellRules overrides, and they are passed on to the entry. In the other direction,
 * calls such as showTextEditor and setEditorText place or fill a box through m_cells. Which editor
 * is open is asked of the entry, not of the widgets. The two free functions at the end build and
 * fill the mark-up panel.
 */
#include "requests/forms/lineeditors.h"

#include "platform/ui/screenstep.h"
#include "platform/vb/messages.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listrows.h"
#include "requests/forms/requestgridview.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace requests::forms {

LineEditors::LineEditors(RequestGridView* grid, const QString& colour, RequestEntry& entry, vb::Messages& messages)
    : m_grid(grid), m_entry(entry), m_cells(grid, *this, messages) {
  // Both boxes are children of the viewport, not of the grid itself, so they share the coordinates
  // of the cell rectangles they are laid over.
  m_text = new QLineEdit(grid->viewport());
  m_text->setObjectName(QStringLiteral("txtEntry"));
  m_text->setStyleSheet(QStringLiteral("background: ") + colour);
  m_text->setFont(QFont(QStringLiteral("Arial"), 9));
  m_type = new QComboBox(grid->viewport());
  m_type->setObjectName(QStringLiteral("cboEntry"));
  m_type->setEditable(true);
  // An editable combo box would otherwise add a typed text to its list on Enter, beside the two
  // fixed choices.
  m_type->setInsertPolicy(QComboBox::NoInsert);
  m_type->setStyleSheet(QStringLiteral("background: ") + colour);
  m_type->addItems({kRoutine, kStat});
  m_type->setEditText(kRoutine);
  m_cells.addBox(m_text);
  m_cells.addBox(m_type);

  // A failing look-up, or an amount beyond what money holds, ends the step
  // with its reason instead of the program.
  const auto guarded = [&messages](auto&& step) { ui::runStep(messages, vb::kMessage, step); };
  // The handlers copy guarded, which itself holds only a reference to messages, so messages must
  // live as long as the grid can call them.
  grid->setCellClicked([this, guarded](int row, int column) { guarded([&] { cellClicked(row, column); }); });
  // textEdited reports the user's typing but not setText, so a text the entry writes into the box
  // does not come back to it as a change. activated below likewise reports only a choice made by
  // the user.
  QObject::connect(m_text, &QLineEdit::textEdited, grid, [this, guarded](const QString& text) { guarded([&] { m_entry.txtEntry_Change(text); }); });
  QObject::connect(m_type, &QComboBox::activated, grid,
                   [this, guarded](int index) { guarded([&] { m_entry.cboEntry_Click(m_type->itemText(index)); }); });
}

// Grid rows count from 1 and model rows from 0, so grid row 1 is model row 0; columns are the same
// in both.
QModelIndex LineEditors::cellAt(int row, int column) const { return m_grid->model()->index(row - 1, column); }

void LineEditors::showTextEditor(int row, int column, const QString& text) { m_cells.showOver(m_text, cellAt(row, column), text); }

void LineEditors::showTypeEditor(int row, int column, const QString& text) { m_cells.showOver(m_type, cellAt(row, column), text); }

void LineEditors::hideEditors() { m_cells.hide(); }

void LineEditors::setEditorText(const QString& text) { m_cells.setText(m_text, text); }

void LineEditors::setTypeEditorText(const QString& text) { m_cells.setText(m_type, text, false); }

void LineEditors::openCell(ui::CellEditor&) {
  // An editor the entry already shows stands over the current cell.
  if (!m_entry.textEditorShown() && !m_entry.typeEditorShown()) m_entry.grdPackage_EnterCell();
}

ui::CellOutcome LineEditors::enter(QString& text) {
  if (m_entry.typeEditorShown()) {
    // Enter on the Type counts as Placed whatever the handler leaves in key. The text is read back
    // only afterwards, so the caller gets what the entry holds once the key is dealt with.
    int key = RequestEntry::kEnter;
    m_entry.cboEntry_KeyPress(key);
    text = m_entry.typeEditorText();
    return ui::CellOutcome::Placed;
  }
  const ui::CellOutcome outcome = m_entry.enterKey();
  text = m_entry.editorText();
  return outcome;
}

ui::CellOutcome LineEditors::cursorKey(int keyCode) {
  // Up and Down move a line; the other keys move the text cursor in the box.
  int key = keyCode;
  if (m_entry.typeEditorShown())
    m_entry.cboEntry_KeyDown(key, 0);
  else
    m_entry.txtEntry_KeyDown(key, 0);
  // A handler marks a key as used by setting it to 0: a 38 that comes back as 0 is Placed, one
  // that comes back as 38 is Ignored.
  return key == 0 ? ui::CellOutcome::Placed : ui::CellOutcome::Ignored;
}

void LineEditors::deleteLine() {
  // Sent as the F3 key, so a deletion asked for by the cell editor runs through the entry's own
  // key handler.
  int key = RequestEntry::kF3;
  m_entry.grdPackage_KeyDown(key, 0);
}

void LineEditors::leaveCell() { m_entry.grdPackage_LeaveCell(); }

// The text passed in is not looked at; the entry itself knows whether something was typed or a
// Type chosen.
bool LineEditors::typingPending(const QString&) const { return m_entry.typedInTextEditor() || m_entry.typeChosenInEditor(); }

QString LineEditors::unsettled(const QString& text) const { return m_entry.unsettledText(text); }

int LineEditors::typedKey(int ascii) {
  int typed = ascii;
  if (m_entry.typeEditorShown()) {
    // The Type takes S and R, as STAT and ROUTINE; nothing is typed into it.
    m_entry.cboEntry_KeyPress(typed);
    return 0;
  }
  // What the entry leaves in typed, not the key that was pressed, goes back to the cell editor.
  m_entry.txtEntry_KeyPress(typed);
  return typed;
}

void LineEditors::cellClicked(int row, int column) {
  RequestGrid& lines = m_grid->lines();
  if (row == lines.Row() && column == lines.Col()) {
    m_entry.grdPackage_Click();
    return;
  }
  // Row and column are set inside the step given to moveTo, not before it: leaveCell names no
  // cell, so the grid must still stand on the old one when the leaving rules run.
  m_cells.moveTo([&] {
    lines.setRow(row);
    lines.setCol(column);
  });
}

// The widgets belong to parent through Qt and the returned struct only points at them. No click is
// connected here, so the caller has to wire the close button.
MarkupPanelWidgets buildMarkupPanel(QWidget* parent) {
  MarkupPanelWidgets w;
  w.pctMarkup = new QFrame(parent);
  w.pctMarkup->setObjectName(QStringLiteral("pctMarkup"));
  w.pctMarkup->setFrameShape(QFrame::Box);
  w.pctMarkup->setAutoFillBackground(true);
  auto* panel = new QVBoxLayout(w.pctMarkup);
  w.ToolbarButton1 = new QToolButton(w.pctMarkup);
  w.ToolbarButton1->setObjectName(QStringLiteral("ToolbarButton1"));
  w.ToolbarButton1->setText(QStringLiteral("X"));
  panel->addWidget(w.ToolbarButton1, 0, Qt::AlignRight);
  w.grdMarkup = new ui::ListGrid(w.pctMarkup, QStringLiteral("grdMarkup"));
  w.grdMarkup->setRowCount(0);
  panel->addWidget(w.grdMarkup);
  w.pctMarkup->setMinimumSize(300, 180);
  w.pctMarkup->setVisible(false);
  return w;
}

void showMarkupPanel(const MarkupPanel& panel, const MarkupPanelWidgets& w) {
  const std::vector<MarkupRow>& rows = panel.rows();
  ui::ListGrid* grid = w.grdMarkup;
  // An empty list is written only while the grid has no rows, which still sets up its headings.
  // Once 3 rows are shown, an empty list leaves those 3 in place.
  if (!rows.empty() || grid->rowCount() == 0) {
    ui::FlexGridModel& cells = grid->grid();
    cells.setRedraw(false);
    grid->setColumnCount(6);
    grid->setRowCount(0);
    grid->setHorizontalHeaderLabels({QString(), QStringLiteral("MarkupID"), QStringLiteral("Markup"), QStringLiteral("Description"),
                                     QStringLiteral("Status"), QStringLiteral("Operation")});
    ui::alignRight(grid, {2});
    QList<QStringList> lines;
    lines.reserve(qsizetype(rows.size()));
    for (const MarkupRow& row : rows) lines << row.cells();
    cells.appendRows(std::move(lines), 1);
    // A column a pixel wide or less is a working column, out of sight.
    for (int c = 0; c < 6; ++c) {
      const int width = MarkupPanel::kColumnWidths[size_t(c)];
      // A width of 14 becomes 0 and the column disappears, while 15 and above are kept as they
      // are.
      cells.setColWidth(c, width < 15 ? 0 : width);
    }
    cells.setRedraw(true);
  }
  w.pctMarkup->setVisible(panel.visible());
  if (panel.visible()) w.pctMarkup->raise();
}

}  // namespace requests::forms
