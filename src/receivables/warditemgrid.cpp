/*
 * Lays out the ward item grid for an edition and judges its lines: whether one is complete, merely
 * started, deletable, or repeats a code. wardLayout turns the edition into settings, which the
 * base class takes for its moves and the row tests here read back. Form_Load comes first, because
 * it records the width that clearLines applies each time it rebuilds the grid. A line has no
 * record besides its cell texts, so the tests work on those.
 */
#include "receivables/warditemgrid.h"

namespace receivables {

ItemGridLayout wardLayout(const WardEdition& edition) {
  ItemGridLayout l;
  l.cols = wcol::Count;
  l.captions = {QStringLiteral("#"),
                QStringLiteral("Code"),
                QStringLiteral("Item Description"),
                QStringLiteral("Freq."),
                QStringLiteral("Quantity"),
                QStringLiteral("Amount"),
                QStringLiteral("Remarks"),
                QString(),
                QString(),
                QString()};
  l.kinds = {{wcol::Quantity, requests::CellKind::Quantity},
             {wcol::Amount, requests::CellKind::Money},
             {wcol::UnitPrice, requests::CellKind::Money},
             {wcol::InPrice, requests::CellKind::Money}};
  l.maxLengths = {0, 5, 35, 8, 3, 3, 30, 0};
  l.exemptAtLoad = {0, 0, 5, 0, 0, 0, 0, 0};
  l.numeric = {false, false, false, false, true, true, false, false};
  l.completeColumns = edition.completeColumns;
  l.lastEntryCol = wcol::Remarks;
  l.walkLast = wcol::Remarks + 2;  // the old grid's column count stops the walk at the hidden flag
  l.addRowBelowCol = 7;
  l.leaveAddsRowBelowCol = 7;
  l.f3ClearLast = wcol::Remarks;
  l.qualifiedLast = wcol::UnitPrice;
  l.numberLeadingBlank = true;
  l.openCode = QStringLiteral("00");
  l.refusalTitle = l.questionTitle = QStringLiteral("MESSAGE");
  const bool cs = !edition.pharmacy();
  // Captures cs by value, because the layout keeps this function after wardLayout has returned.
  l.widths = [cs](requests::RequestGrid& g, int widthTwips) {
    // The order below matters: Code is sized from the width just given to "#", and Description
    // from that of Code. For 11000 twips w is 1000, so the pharmacy asks for 1000 / 3 + 50 = 383
    // for "#".
    const int w = widthTwips / 11;
    g.setColWidth(wcol::Quantity, w);
    // The central supply's "#" is sized from the width the format string gives
    // the Freq. caption, which it then hides.
    g.setColWidth(wcol::Number, (cs ? 7 * 120 : w) / 3 + 50);
    g.setColWidth(wcol::Code, g.ColWidth(wcol::Number) + 500);
    g.setColWidth(wcol::Description, g.ColWidth(wcol::Code) * 4 + (cs ? 1000 : 0));
    g.setColWidth(wcol::Freq, cs ? 0 : g.ColWidth(wcol::Number) + 500);
    g.setColWidth(wcol::Amount, cs ? 0 : 1);
    g.setColWidth(wcol::Remarks, w * 2 + 500);
    g.setColWidth(wcol::Generic, 1);
    g.setColWidth(wcol::UnitPrice, 1);
    g.setColWidth(wcol::InPrice, 0);
  };
  return l;
}

WardItemGrid::WardItemGrid(const WardEdition& edition) : ItemGrid(wardLayout(edition)), m_edition(edition) {}

// The base is initialised before m_layout, so it reads the layout while it is still whole; the
// move comes after.
ItemGrid::ItemGrid(ItemGridLayout layout) : ui::LineGrid(layout), m_layout(std::move(layout)) {}

void ItemGrid::Form_Load(int gridWidthTwips) {
  loadTables();
  m_widthTwips = gridWidthTwips;
  clearLines();
}

void ItemGrid::clearLines() {
  const int cols = m_layout.cols;
  m_grid.setCols(cols);
  // Every column goes back to text first, so that only those listed in kinds differ.
  for (int c = 0; c < cols; ++c) m_grid.setColumnKind(c, requests::CellKind::Text);
  for (const auto& [c, kind] : m_layout.kinds) m_grid.setColumnKind(c, kind);
  m_grid.setRows(2);
  for (int c = 0; c < cols; ++c) {
    m_grid.setTextMatrix(0, c, size_t(c) < m_layout.captions.size() ? m_layout.captions[size_t(c)] : QString());
    m_grid.setTextMatrix(1, c, QString());
    m_grid.setColumnAlignedLeft(c, true);
  }
  if (m_layout.widths) m_layout.widths(m_grid, m_widthTwips);
  startLines();
}

// Without the test for an empty openCode, a blank Code cell would match a layout that has no such
// code.
bool ItemGrid::opensEveryColumn() const { return !m_layout.openCode.isEmpty() && m_grid.TextMatrix(m_grid.Row(), 1) == m_layout.openCode; }

// Starts at column 1, so the line keeps its number.
void ItemGrid::emptyLine(int row, int lastCol) {
  for (int c = 1; c <= lastCol; ++c) m_grid.setTextMatrix(row, c, QString());
}

bool ItemGrid::CompleteRow(int Row) const {
  if (Row < 1 || Row >= m_grid.Rows()) return false;
  for (const int c : m_layout.completeColumns)
    if (m_grid.TextMatrix(Row, c).isEmpty()) return false;
  return true;
}

// The current row is skipped, so entering a line's own code again is no duplicate. The last row is
// not compared either: with Rows() at 5, rows 1 to 3 are searched.
bool ItemGrid::Check_Code(const QString& Code) const {
  const QString wanted = Code.trimmed();
  for (int r = 1; r <= m_grid.Rows() - 2; ++r) {
    if (r == m_grid.Row()) continue;
    if (m_grid.TextMatrix(r, 1).trimmed() == wanted) return true;
  }
  return false;
}

bool ItemGrid::QualifiedRow(int Row) const {
  for (int c = 1; c <= m_layout.qualifiedLast; ++c)
    if (!m_grid.TextMatrix(Row, c).trimmed().isEmpty()) return true;
  return false;
}

// A wholly blank line gives false, as a complete one does, so WardSave::refusal does not stop at
// it. A pharmacy line with a code and a quantity but no frequency gives true and is refused.
bool ItemGrid::startedButIncomplete(int Row) const {
  if (CompleteRow(Row)) return false;
  for (int c = 1; c <= m_layout.lastEntryCol; ++c)
    if (!m_grid.TextMatrix(Row, c).trimmed().isEmpty()) return true;
  return false;
}

}  // namespace receivables
