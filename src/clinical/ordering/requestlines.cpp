/*
 * Holds the lines of a request grid as values and redraws a grid row from its value when that
 * value is set. Form_Load sets up the columns and one blank line; after it, setLine stores a line
 * and shows it in one go. The base class reaches the lines through the overrides below, and those
 * that add, remove or empty a line change the vector and the grid together, so that grid row r
 * shows m_lines[r - 1].
 */
#include "clinical/ordering/requestlines.h"

#include <QtMath>

namespace ordering {

namespace {

ui::LineGridSettings requestLineSettings() {
  ui::LineGridSettings s;
  // Both lists go by column: Qty, column 3, takes 2 characters and is the one numeric column.
  s.maxLengths = {0, 10, 45, 2, 6, 3, 1, kDetailsTextMax};
  s.numeric = {false, false, false, true, false, false, false, false};
  // Closed until the grid knows its department.
  s.exemptAtLoad = {2, 3, 4, 5, 0, 0, 0, 0};
  s.lastEntryCol = rqcol::Remarks;
  s.walkLast = rqcol::Reason;
  s.addRowBelowCol = rqcol::Remarks + 1;
  s.leaveAddsRowBelowCol = rqcol::Remarks;
  s.f3ClearLast = rqcol::Reason;
  s.renumberAfterNo = true;
  s.refusalTitle = QStringLiteral("Notification");
  s.questionTitle = QStringLiteral("Confirmation");
  return s;
}

bool hasText(const QString& s) { return !s.trimmed().isEmpty(); }

}  // namespace

// Any non-blank text counts, and amount and price count by being present, so a price of zero is
// something too. The quantity is left out: a line with nothing but a quantity holds nothing.
bool RequestLine::holdsAnything() const {
  const Order& o = order;
  for (const QString* s : {&o.code, &o.description, &o.section, &o.stat, &o.remarks, &o.reason, &o.specimen, &o.transplant, &o.dialysis})
    if (hasText(*s)) return true;
  return o.amount || unitPrice || o.amPickUp || o.portable || o.previousSample;
}

RequestLines::RequestLines() : ui::LineGrid(requestLineSettings()), m_lines(1) {}

void RequestLines::Form_Load(int gridWidthTwips) {
  loadTables();
  requests::RequestGrid& g = m_grid;
  g.setCols(rqcol::Count);
  for (int c = 0; c < rqcol::Count; ++c) g.setColumnKind(c, requests::CellKind::Text);
  g.setColumnKind(rqcol::Amount, requests::CellKind::Money);
  // Row 0 carries the captions, row 1 is the first line.
  g.setRows(2);
  const std::pair<int, const char*> captions[] = {{rqcol::Code, "CODE"},       {rqcol::Description, "DESCRIPTION"},
                                                  {rqcol::Qty, "QTY"},         {rqcol::Amount, "AMOUNT"},
                                                  {rqcol::Section, "SECTION"}, {rqcol::Stat, "STAT"},
                                                  {rqcol::Remarks, "REMARKS"}, {rqcol::Reason, "REASON"}};
  g.setTextMatrix(0, rqcol::Number, QString());
  for (const auto& [c, text] : captions) g.setTextMatrix(0, c, QLatin1String(text));
  for (int c = 0; c < rqcol::Count; ++c) g.setColumnAlignedLeft(c, true);
  m_lines.assign(1, RequestLine());
  showLine(1);

  // One thirteenth of the width: 13000 twips give w = 1000, so Section gets 1200 and Remarks 3650.
  // Number and Amount are 1 twip wide, out of the nurse's sight though their cells are still
  // written.
  const int w = qRound(double(gridWidthTwips) / 13);
  const std::pair<int, int> widths[] = {{rqcol::Number, 1}, {rqcol::Code, w},           {rqcol::Description, 4001},
                                        {rqcol::Qty, w},    {rqcol::Amount, 1},         {rqcol::Section, w + 200},
                                        {rqcol::Stat, w},   {rqcol::Remarks, w + 2650}, {rqcol::Reason, w + 2650}};
  for (const auto& [c, width] : widths) g.setColWidth(c, width);
  startLines();
}

// The reference points into the vector, so it must not be kept across a call that adds or removes
// lines.
const RequestLine& RequestLines::line(int row) const {
  static const RequestLine blank;
  return row >= 1 && row <= int(m_lines.size()) ? m_lines[size_t(row - 1)] : blank;
}

void RequestLines::setLine(int row, RequestLine line) {
  if (row < 1 || row > int(m_lines.size())) return;
  m_lines[size_t(row - 1)] = std::move(line);
  showLine(row);
}

QString RequestLines::quantityText(const RequestLine& line) { return line.taken() ? line.order.quantity.toString() : QString(); }

void RequestLines::showLine(int row) {
  const Order& o = line(row).order;
  ui::FlexGridModel& v = m_grid.model();
  // The redraw state found here is put back at the end, so a caller that had switched drawing off
  // does not get it switched on.
  const bool drawing = v.Redraw();
  v.setRedraw(false);
  const std::pair<int, const QString*> texts[] = {{rqcol::Code, &o.code},       {rqcol::Description, &o.description},
                                                  {rqcol::Section, &o.section}, {rqcol::Stat, &o.stat},
                                                  {rqcol::Remarks, &o.remarks}, {rqcol::Reason, &o.reason}};
  for (const auto& [c, text] : texts) m_grid.setTextMatrix(row, c, *text);
  m_grid.setTextMatrix(row, rqcol::Qty, quantityText(line(row)));
  m_grid.setMoney(row, rqcol::Amount, o.amount);
  v.setRedraw(drawing);
}

QStringList RequestLines::codes() const {
  QStringList out;
  for (const RequestLine& l : m_lines) out << l.order.code;
  return out;
}

// The loop stops before the last line and skips the current one: with four lines and the cursor on
// 2, only 1 and 3 are compared. Blanks around a code do not matter, its case does.
bool RequestLines::Check_Code(const QString& Code) const {
  const QString wanted = Code.trimmed();
  const int current = m_grid.Row();
  for (int r = 1; r < dataRows(); ++r) {
    if (r == current) continue;
    if (line(r).order.code.trimmed() == wanted) return true;
  }
  return false;
}

// Presence of the amount is enough, so an exam priced at zero completes its line.
bool RequestLines::CompleteRow(int Row) const {
  if (Row < 1 || Row > dataRows()) return false;
  const RequestLine& l = line(Row);
  return !l.order.code.isEmpty() && !l.order.description.isEmpty() && l.order.amount.has_value();
}

bool RequestLines::QualifiedRow(int Row) const { return line(Row).holdsAnything(); }

void RequestLines::appendLine() {
  m_lines.emplace_back();
  m_grid.appendRow();
}

void RequestLines::takeOutLine(int row) {
  if (row < 1 || row > int(m_lines.size())) return;
  m_lines.erase(m_lines.begin() + (row - 1));
  m_grid.removeRow(row);
}

// The last column is ignored: the whole value goes, with details that have no column, such as the
// specimen.
void RequestLines::emptyLine(int row, int) { clearLine(row); }

}  // namespace ordering
