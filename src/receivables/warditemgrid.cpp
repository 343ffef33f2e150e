#include "receivables/warditemgrid.h"

#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

namespace receivables {

namespace {

constexpr int kHome = 36, kEnd = 35, kUp = 38, kDown = 40, kLeft = 37, kRight = 39;

}  // namespace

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
  l.f3ClearLast = wcol::Remarks;
  l.qualifiedLast = wcol::UnitPrice;
  l.numberLeadingBlank = true;
  l.openCode = QStringLiteral("00");
  l.refusalTitle = l.questionTitle = QStringLiteral("MESSAGE");
  const bool cs = !edition.pharmacy();
  l.widths = [cs](requests::RequestGrid& g, int widthTwips) {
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

ItemGrid::ItemGrid(ItemGridLayout layout) : m_layout(std::move(layout)) {}

void ItemGrid::Form_Load(int gridWidthTwips) {
  m_colMaxLength = m_layout.maxLengths;
  m_exemptCols = m_layout.exemptAtLoad;
  m_numericCols = m_layout.numeric;
  m_widthTwips = gridWidthTwips;
  clearLines();
}

void ItemGrid::clearLines() {
  m_rowCounter = 1;
  const int cols = m_layout.cols;
  m_grid.setCols(cols);
  for (int c = 0; c < cols; ++c) m_grid.setColumnKind(c, requests::CellKind::Text);
  for (const auto& [c, kind] : m_layout.kinds) m_grid.setColumnKind(c, kind);
  m_grid.setRows(2);
  for (int c = 0; c < cols; ++c) {
    m_grid.setTextMatrix(0, c, size_t(c) < m_layout.captions.size() ? m_layout.captions[size_t(c)] : QString());
    m_grid.setTextMatrix(1, c, QString());
    m_grid.setColumnAlignedLeft(c, true);
  }
  numberRow(1, 1, m_layout.numberLeadingBlank);
  if (m_layout.widths) m_layout.widths(m_grid, m_widthTwips);
  m_grid.setRow(1);
  m_grid.setCol(1);
}

void ItemGrid::numberRow(int row, int number, bool leadingBlank) {
  m_grid.setTextMatrix(row, 0, (leadingBlank ? QStringLiteral(" ") : QString()) + QString::number(number));
}

void ItemGrid::renumber() {
  for (int r = 1; r < m_grid.Rows(); ++r) numberRow(r, r, false);
}

void ItemGrid::setExemptCol(int entry, int column) {
  if (entry >= 0 && entry < 8) m_exemptCols[size_t(entry)] = column;
}

bool ItemGrid::ExcemptCol(int Col) const {
  if (!m_layout.openCode.isEmpty() && m_grid.TextMatrix(m_grid.Row(), 1) == m_layout.openCode) return false;
  for (int i = 0; i <= 5; ++i)
    if (m_exemptCols[size_t(i)] == Col) return true;
  return false;
}

bool ItemGrid::CompleteRow(int Row) const {
  if (Row < 1 || Row >= m_grid.Rows()) return false;
  for (const int c : m_layout.completeColumns)
    if (m_grid.TextMatrix(Row, c).isEmpty()) return false;
  return true;
}

void ItemGrid::AddRow(int Row) {
  const int last = m_grid.Rows() - 1;
  const bool append = m_grid.Rows() >= 3 ? CompleteRow(last) && CompleteRow(Row) : CompleteRow(Row);
  if (!append) return;
  ++m_rowCounter;
  m_grid.appendRow();
  numberRow(m_grid.Rows() - 1, m_rowCounter, m_layout.numberLeadingBlank);
}

void ItemGrid::DeleteRow(int Row) {
  if (Row < 1 || Row >= m_grid.Rows()) return;
  if (Row == 1) {
    for (int c = 1; c <= m_layout.f3ClearLast; ++c) m_grid.setTextMatrix(1, c, QString());
    return;
  }
  m_grid.removeRow(Row);
  --m_rowCounter;
}

bool ItemGrid::deleteCurrentLine(vb::Messages& messages, const std::function<void(int row)>& confirmed) {
  if (!QualifiedRow(m_grid.Row())) {
    messages.msgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), vb::vbOKOnly | vb::vbInformation,
                    m_layout.refusalTitle);
    return false;
  }
  if (messages.msgBox(QStringLiteral("Are you sure to delete the request?"), vb::vbYesNo | vb::vbQuestion, m_layout.questionTitle) !=
      vb::vbYes) {
    if (m_layout.renumberAfterNo) renumber();
    return false;
  }
  if (confirmed) confirmed(m_grid.Row());
  if (m_grid.Rows() >= 3) {
    m_grid.removeRow(m_grid.Row());
    --m_rowCounter;
  } else {
    for (int c = 1; c < m_grid.Cols(); ++c) m_grid.setTextMatrix(1, c, QString());
  }
  renumber();
  return true;
}

void ItemGrid::removeLine(int Row) {
  if (Row < 1 || Row >= m_grid.Rows()) return;
  if (m_grid.Rows() < 3) {
    for (int c = 1; c < m_grid.Cols(); ++c) m_grid.setTextMatrix(1, c, QString());
    return;
  }
  const int current = m_grid.Row();
  m_grid.removeRow(Row);
  --m_rowCounter;
  if (Row < current) m_grid.setRow(current - 1);
  renumber();
}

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

bool ItemGrid::startedButIncomplete(int Row) const {
  if (CompleteRow(Row)) return false;
  for (int c = 1; c <= m_layout.lastEntryCol; ++c)
    if (!m_grid.TextMatrix(Row, c).trimmed().isEmpty()) return true;
  return false;
}

bool ItemGrid::navigate(int keyCode) {
  requests::RequestGrid& g = m_grid;
  switch (keyCode) {
    case kHome: {
      int col = g.Col();
      do {
        if (col > 1) --col;
      } while (ExcemptCol(col) && col > 1);
      g.setCol(col);
      return true;
    }
    case kEnd: {
      const int last = m_layout.lastEntryCol;
      int col = g.Col();
      do {
        if (col < last) ++col;
      } while (ExcemptCol(col) && col < last);
      g.setCol(col);
      return true;
    }
    case kUp:
      if (g.Row() > 1) g.setRow(g.Row() - 1);
      return true;
    case kDown:
      if (g.Row() < g.Rows() - 1) g.setRow(g.Row() + 1);
      return true;
    case kLeft:
    case kRight: return true;
    default: return false;
  }
}

void ItemGrid::moveAfterEnter() {
  requests::RequestGrid& g = m_grid;
  const int col = g.Col();
  if (col < m_layout.addRowBelowCol && CompleteRow(g.Row())) AddRow(g.Row());
  if (col == m_layout.lastEntryCol) {
    g.setCol(1);
    if (g.Row() < g.Rows() - 1) g.setRow(g.Row() + 1);
    return;
  }
  int next = col;
  const int last = m_layout.walkLast;
  if (next < last) ++next;
  while (ExcemptCol(next) && next < last) ++next;
  g.setCol(next);
}

}  // namespace receivables
