#include "requests/requestgrid.h"

#include "platform/vb/runtime.h"

#include <algorithm>
#include <stdexcept>

namespace requests {

RequestGrid::RequestGrid(QObject* parent) : QObject(parent) { Initialize_PackageGrid(Screen::OutPatient); }

void RequestGrid::Initialize_PackageGrid(Screen screen) {
  m_screen = screen;
  m_locked.fill(false);
  m_editKind.fill(NoFilter);
  m_validated.fill(false);

  // The assessment's grid stops at its RoutinePrice column.
  m_cols = screen == Screen::Assessment ? 14 : 17;
  m_cells.assign(2, QStringList());
  for (QStringList& r : m_cells) r = QStringList(QList<QString>(m_cols));
  m_unmarked.assign(m_cells.size(), QString());
  m_widths.assign(m_cols, 0);
  m_left.assign(m_cols, false);
  const int widths[] = {200, 1200, 1000, 4000, 1500, 1000, 1000, 1000};
  const int assessmentWidths[] = {200, 1200, 1200, 4000, 0, 1200, 1200, 1200};
  for (int c = 0; c < 8; ++c) m_widths[c] = screen == Screen::Assessment ? assessmentWidths[c] : widths[c];
  // The out-patient screen leaves columns 14 to 16 at the grid's default width.
  if (screen == Screen::OutPatient)
    for (int c = 14; c <= 16; ++c) m_widths[c] = 1000;
  m_left[col::Code] = m_left[col::Particular] = true;

  QStringList& caption = m_cells[0];
  caption[col::Department] = QStringLiteral("Department");
  caption[col::Code] = QStringLiteral("Code");
  caption[col::Particular] = QStringLiteral("Particular");
  caption[col::Type] = QStringLiteral("Type");
  caption[col::Price] = QStringLiteral("Price");
  caption[col::Quantity] = QStringLiteral("Quantity");
  caption[col::Amount] = QStringLiteral("Amount");
  if (screen == Screen::OutPatient || screen == Screen::Assessment) caption[col::WithItems] = QStringLiteral("With Items");
  caption[col::InventoryCode] = QStringLiteral("Inventory Code");
  caption[col::RoutinePrice] = QStringLiteral("RoutinePrice");

  m_editKind[col::Department] = UpperCase;
  m_editKind[col::Code] = UpperCase;
  m_editKind[col::Quantity] = Numeric;
  m_editKind[col::Price] = PriceKind;
  for (int c : {3, 5, 7, 8, 9, 10, 11, 12, 13}) m_locked[c] = true;
  m_validated[col::Code] = true;

  m_row = 1;
  m_col = 1;
  Q_EMIT layoutChanged();
  Q_EMIT currentCellChanged(m_row, m_col);
}

void RequestGrid::loadNurseCommunication(const std::vector<QStringList>& lines, const QStringList& resultColumnNames) {
  m_cols = 18;
  m_cells.assign(lines.size() + 1, QStringList());
  for (QStringList& r : m_cells) r = QStringList(QList<QString>(m_cols));
  // The caption row holds the result's column names, then the screen's own.
  for (int c = 0; c < resultColumnNames.size() && c + 1 < m_cols; ++c) m_cells[0][c + 1] = resultColumnNames[c];
  for (size_t i = 0; i < lines.size(); ++i) {
    for (int c = 0; c < lines[i].size() && c + 1 < m_cols; ++c) m_cells[i + 1][c + 1] = lines[i][c];
    m_cells[i + 1][col::NurseRequestNum] = m_cells[i + 1][col::WithItems];
  }

  m_widths.assign(m_cols, 1000);
  const std::pair<int, int> widths[] = {{0, 400}, {1, 1300}, {2, 1400}, {3, 4500}, {5, 1300}, {6, 1000}, {7, 1300},
                                        {8, 0},   {9, 0},    {10, 0},   {11, 0},   {12, 0},  {col::NurseRequestNum, 0}};
  for (auto [c, w] : widths) m_widths[c] = w;
  m_left.assign(m_cols, false);
  m_left[col::Code] = m_left[col::Particular] = true;

  QStringList& caption = m_cells[0];
  caption[col::Department] = QStringLiteral("Department");
  caption[col::Code] = QStringLiteral("Code");
  caption[col::Particular] = QStringLiteral("Particular");
  caption[col::Price] = QStringLiteral("Price");
  caption[col::Quantity] = QStringLiteral("Quantity");
  caption[col::Amount] = QStringLiteral("Amount");
  caption[col::WithItems] = QStringLiteral("With Items");
  caption[col::Location] = QStringLiteral("NurseRequestNum");
  caption[col::InventoryCode] = QStringLiteral("Inventory Code");

  for (int c : {3, 5, 8, 9, 10, 11, 12}) m_locked[c] = true;
  m_locked[col::Amount] = false;
  m_validated[col::Code] = true;

  m_cells.push_back(QStringList(QList<QString>(m_cols)));
  m_unmarked.assign(m_cells.size(), QString());
  m_row = Rows() - 1;
  m_col = 1;
  Q_EMIT layoutChanged();
  Q_EMIT currentCellChanged(m_row, m_col);
}

void RequestGrid::setRows(int rows) {
  rows = std::max(rows, 1);
  const int before = Rows();
  m_cells.resize(rows);
  m_unmarked.resize(size_t(rows));
  for (int r = before; r < rows; ++r) m_cells[r] = QStringList(QList<QString>(m_cols));
  m_row = std::min(m_row, rows - 1);
  Q_EMIT layoutChanged();
}

void RequestGrid::setCols(int cols) {
  cols = std::max(cols, 1);
  for (QStringList& r : m_cells) {
    while (r.size() < cols) r.append(QString());
    while (r.size() > cols) r.removeLast();
  }
  m_widths.resize(cols, 1000);
  m_left.resize(cols, false);
  m_cols = cols;
  m_col = std::min(m_col, cols - 1);
  Q_EMIT layoutChanged();
}

QString RequestGrid::TextMatrix(int row, int column) const {
  if (row < 0 || row >= Rows() || column < 0 || column >= m_cols) return QString();
  return m_cells[row][column];
}

void RequestGrid::setTextMatrix(int row, int column, const QString& text) {
  if (row < 0 || row >= Rows() || column < 0 || column >= m_cols)
    throw std::out_of_range("request grid cell outside the grid");
  // An amount written by anyone but a mark-up is the line's own again.
  if (column == col::Amount) m_unmarked[size_t(row)].clear();
  if (m_cells[row][column] == text) return;
  m_cells[row][column] = text;
  Q_EMIT cellChanged(row, column);
}

void RequestGrid::setMarkedAmount(int row, const QString& text) {
  if (row < 1 || row >= Rows() || col::Amount >= m_cols) throw std::out_of_range("request grid cell outside the grid");
  QString& unmarked = m_unmarked[size_t(row)];
  const QString before = m_cells[row][col::Amount];
  if (!markedUp(row)) unmarked = before.isEmpty() ? QStringLiteral("0.00") : before;
  if (before == text) return;
  m_cells[row][col::Amount] = text;
  Q_EMIT cellChanged(row, col::Amount);
}

bool RequestGrid::markedUp(int row) const { return row >= 1 && row < Rows() && !m_unmarked[size_t(row)].isEmpty(); }

vb::Money RequestGrid::unmarkedAmount(int row) const {
  if (!markedUp(row)) return money(row, col::Amount);
  return vb::Money::parse(m_unmarked[size_t(row)]).value_or(vb::Money());
}

bool RequestGrid::restoreUnmarkedAmount(int row) {
  if (!markedUp(row)) return false;
  const QString text = m_unmarked[size_t(row)];
  setTextMatrix(row, col::Amount, text);
  return true;
}

bool RequestGrid::computeLineAmount(int row) {
  vb::Money amount;
  try {
    amount = money(row, col::Price).times(number(row, col::Quantity));
  } catch (const std::overflow_error&) {
    return false;
  }
  setTextMatrix(row, col::Amount, vb::Format(amount, QStringLiteral("0.00")));
  return true;
}

int RequestGrid::ColWidth(int column) const { return column >= 0 && column < m_cols ? m_widths[column] : 0; }

void RequestGrid::setColWidth(int column, int twips) {
  if (column < 0 || column >= m_cols) return;
  m_widths[column] = twips;
  Q_EMIT layoutChanged();
}

bool RequestGrid::ColumnAlignedLeft(int column) const { return column >= 0 && column < m_cols && m_left[column]; }

void RequestGrid::setColumnAlignedLeft(int column, bool left) {
  if (column < 0 || column >= m_cols) return;
  m_left[column] = left;
  Q_EMIT layoutChanged();
}

void RequestGrid::setRow(int row) {
  row = std::clamp(row, 0, Rows() - 1);
  if (row == m_row) return;
  m_row = row;
  Q_EMIT currentCellChanged(m_row, m_col);
}

void RequestGrid::setCol(int column) {
  column = std::clamp(column, 0, m_cols - 1);
  if (column == m_col) return;
  m_col = column;
  Q_EMIT currentCellChanged(m_row, m_col);
}

void RequestGrid::appendRow() {
  m_cells.push_back(QStringList(QList<QString>(m_cols)));
  m_unmarked.emplace_back();
  Q_EMIT layoutChanged();
}

void RequestGrid::removeRow(int row) {
  if (row < 1 || row >= Rows()) return;
  m_cells.erase(m_cells.begin() + row);
  m_unmarked.erase(m_unmarked.begin() + row);
  if (Rows() < 2) {
    m_cells.push_back(QStringList(QList<QString>(m_cols)));
    m_unmarked.emplace_back();
  }
  m_row = std::clamp(m_row, 1, Rows() - 1);
  Q_EMIT layoutChanged();
  Q_EMIT currentCellChanged(m_row, m_col);
}

double RequestGrid::number(int row, int column) const {
  try {
    return vb::Val(TextMatrix(row, column));
  } catch (const std::overflow_error&) {
    return 0.0;
  }
}

vb::Money RequestGrid::money(int row, int column) const {
  const QString text = vb::Trim(TextMatrix(row, column));
  if (const auto m = vb::Money::parse(text)) return *m;
  return vb::Money::fromDouble(number(row, column));
}

int RequestGrid::findLine(const QString& department, const QString& code, int exceptRow) const {
  if (code.isEmpty()) return 0;
  for (int r = 1; r < Rows(); ++r)
    if (r != exceptRow && TextMatrix(r, col::Department) == department && TextMatrix(r, col::Code) == code) return r;
  return 0;
}

vb::Money RequestGrid::totalAmount() const {
  vb::Money total;
  for (int r = 1; r < Rows(); ++r) total += money(r, col::Amount);
  return total;
}

QString RequestGrid::totalText(const vb::Money& total) { return vb::Format(total, QStringLiteral("#,##0.00")); }

bool RequestGrid::ColumnLocked(int column) const { return column >= 0 && column < kSettingColumns && m_locked[column]; }
void RequestGrid::setColumnLocked(int column, bool locked) {
  if (column >= 0 && column < kSettingColumns) m_locked[column] = locked;
}
int RequestGrid::ColumnEditKind(int column) const {
  return column >= 0 && column < kSettingColumns ? m_editKind[column] : NoFilter;
}
void RequestGrid::setColumnEditKind(int column, int kind) {
  if (column >= 0 && column < kSettingColumns) m_editKind[column] = kind;
}
bool RequestGrid::ColumnValidated(int column) const { return column >= 0 && column < kSettingColumns && m_validated[column]; }
void RequestGrid::setColumnValidated(int column, bool validated) {
  if (column >= 0 && column < kSettingColumns) m_validated[column] = validated;
}

}  // namespace requests
