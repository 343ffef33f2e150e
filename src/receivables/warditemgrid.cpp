#include "receivables/warditemgrid.h"

#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

namespace receivables {

namespace {

const QString kCaptions[wcol::Count] = {QStringLiteral("#"),        QStringLiteral("Code"),   QStringLiteral("Item Description"),
                                        QStringLiteral("Freq."),    QStringLiteral("Quantity"), QStringLiteral("Amount"),
                                        QStringLiteral("Remarks"),  QString(),                QString(), QString()};
const QString kMessageTitle = QStringLiteral("MESSAGE");

}  // namespace

WardItemGrid::WardItemGrid(const WardEdition& edition) : m_edition(edition) {}

void WardItemGrid::Form_Load(int gridWidthTwips) {
  m_colMaxLength = {0, 5, 35, 8, 3, 3, 30, 0};
  m_exemptCols = {0, 0, 5, 0, 0, 0, 0, 0};
  m_numericCols = {false, false, false, false, true, true, false, false};
  m_widthTwips = gridWidthTwips;
  clearLines();
}

void WardItemGrid::clearLines() {
  m_rowCounter = 1;
  m_grid.setCols(wcol::Count);
  for (int c = 0; c < wcol::Count; ++c) m_grid.setColumnKind(c, requests::CellKind::Text);
  m_grid.setColumnKind(wcol::Quantity, requests::CellKind::Quantity);
  for (int c : {wcol::Amount, wcol::UnitPrice, wcol::InPrice}) m_grid.setColumnKind(c, requests::CellKind::Money);
  m_grid.setRows(2);
  for (int c = 0; c < wcol::Count; ++c) {
    m_grid.setTextMatrix(0, c, kCaptions[c]);
    m_grid.setTextMatrix(1, c, QString());
    m_grid.setColumnAlignedLeft(c, true);
  }
  numberRow(1, 1, true);
  const int w = m_widthTwips / 11;
  const bool cs = !m_edition.pharmacy();
  m_grid.setColWidth(wcol::Quantity, w);
  // The central supply's "#" is sized from the width the format string gives
  // the Freq. caption, which it then hides.
  m_grid.setColWidth(wcol::Number, (cs ? 7 * 120 : w) / 3 + 50);
  m_grid.setColWidth(wcol::Code, m_grid.ColWidth(wcol::Number) + 500);
  m_grid.setColWidth(wcol::Description, m_grid.ColWidth(wcol::Code) * 4 + (cs ? 1000 : 0));
  m_grid.setColWidth(wcol::Freq, cs ? 0 : m_grid.ColWidth(wcol::Number) + 500);
  m_grid.setColWidth(wcol::Amount, cs ? 0 : 1);
  m_grid.setColWidth(wcol::Remarks, w * 2 + 500);
  m_grid.setColWidth(wcol::Generic, 1);
  m_grid.setColWidth(wcol::UnitPrice, 1);
  m_grid.setColWidth(wcol::InPrice, 0);
  m_grid.setRow(1);
  m_grid.setCol(wcol::Code);
}

void WardItemGrid::numberRow(int row, int number, bool leadingBlank) {
  m_grid.setTextMatrix(row, wcol::Number, (leadingBlank ? QStringLiteral(" ") : QString()) + QString::number(number));
}

void WardItemGrid::setExemptCol(int entry, int column) {
  if (entry >= 0 && entry < 8) m_exemptCols[size_t(entry)] = column;
}

bool WardItemGrid::ExcemptCol(int Col) const {
  if (m_grid.TextMatrix(m_grid.Row(), wcol::Code) == QLatin1String("00")) return false;
  for (int i = 0; i <= 5; ++i)
    if (m_exemptCols[size_t(i)] == Col) return true;
  return false;
}

bool WardItemGrid::CompleteRow(int Row) const {
  if (Row < 1 || Row >= m_grid.Rows()) return false;
  for (const int c : m_edition.completeColumns)
    if (m_grid.TextMatrix(Row, c).isEmpty()) return false;
  return true;
}

void WardItemGrid::AddRow(int Row) {
  const int last = m_grid.Rows() - 1;
  const bool append = m_grid.Rows() >= 3 ? CompleteRow(last) && CompleteRow(Row) : CompleteRow(Row);
  if (!append) return;
  ++m_rowCounter;
  m_grid.appendRow();
  numberRow(m_grid.Rows() - 1, m_rowCounter, true);
}

void WardItemGrid::DeleteRow(int Row) {
  if (Row < 1 || Row >= m_grid.Rows()) return;
  if (Row == 1) {
    for (int c = wcol::Code; c <= wcol::Remarks; ++c) m_grid.setTextMatrix(1, c, QString());
    return;
  }
  m_grid.removeRow(Row);
  --m_rowCounter;
}

bool WardItemGrid::deleteCurrentLine(vb::Messages& messages) {
  if (!QualifiedRow(m_grid.Row())) {
    messages.msgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), vb::vbOKOnly | vb::vbInformation,
                    kMessageTitle);
    return false;
  }
  if (messages.msgBox(QStringLiteral("Are you sure to delete the request?"), vb::vbYesNo | vb::vbQuestion, kMessageTitle) != vb::vbYes)
    return false;
  if (m_grid.Rows() >= 3) {
    m_grid.removeRow(m_grid.Row());
    --m_rowCounter;
  } else {
    for (int c = wcol::Code; c < wcol::Count; ++c) m_grid.setTextMatrix(1, c, QString());
  }
  for (int r = 1; r < m_grid.Rows(); ++r) numberRow(r, r, false);
  return true;
}

bool WardItemGrid::Check_Code(const QString& Code) const {
  const QString wanted = Code.trimmed();
  for (int r = 1; r <= m_grid.Rows() - 2; ++r) {
    if (r == m_grid.Row()) continue;
    if (m_grid.TextMatrix(r, wcol::Code).trimmed() == wanted) return true;
  }
  return false;
}

bool WardItemGrid::QualifiedRow(int Row) const {
  for (int c = wcol::Code; c <= wcol::UnitPrice; ++c)
    if (!m_grid.TextMatrix(Row, c).trimmed().isEmpty()) return true;
  return false;
}

bool WardItemGrid::startedButIncomplete(int Row) const {
  if (CompleteRow(Row)) return false;
  for (int c = wcol::Code; c <= wcol::Remarks; ++c)
    if (!m_grid.TextMatrix(Row, c).trimmed().isEmpty()) return true;
  return false;
}

}  // namespace receivables
