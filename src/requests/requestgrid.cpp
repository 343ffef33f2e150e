#include "requests/requestgrid.h"

#include <algorithm>
#include <stdexcept>

namespace requests {

namespace {

// The value columns of a request line, in both of its layouts.
void setRequestKinds(std::vector<CellKind>& kinds, bool withRoutinePrice) {
  kinds[col::Price] = kinds[col::Amount] = CellKind::Money;
  kinds[col::Quantity] = CellKind::Quantity;
  if (withRoutinePrice) kinds[col::RoutinePrice] = CellKind::Money;
}

}  // namespace

RequestGrid::RequestGrid(QObject* parent) : QObject(parent) { Initialize_PackageGrid(Screen::OutPatient); }

RequestGrid::Line RequestGrid::blankLine() const {
  Line line;
  line.text = QStringList(QList<QString>(m_cols));
  line.units.assign(size_t(m_cols), std::nullopt);
  return line;
}

void RequestGrid::setCaptions(const std::vector<std::pair<int, QString>>& captions) {
  for (const auto& [column, text] : captions)
    if (column < m_cols) m_cells[0].text[column] = text;
}

void RequestGrid::Initialize_PackageGrid(Screen screen) {
  m_screen = screen;
  m_locked.fill(false);
  m_editKind.fill(NoFilter);
  m_validated.fill(false);

  // The assessment's grid stops at its RoutinePrice column.
  m_cols = screen == Screen::Assessment ? 14 : 17;
  m_kinds.assign(size_t(m_cols), CellKind::Text);
  setRequestKinds(m_kinds, true);
  m_cells.assign(2, blankLine());
  m_widths.assign(m_cols, 0);
  m_left.assign(m_cols, false);
  const int widths[] = {200, 1200, 1000, 4000, 1500, 1000, 1000, 1000};
  const int assessmentWidths[] = {200, 1200, 1200, 4000, 0, 1200, 1200, 1200};
  for (int c = 0; c < 8; ++c) m_widths[c] = screen == Screen::Assessment ? assessmentWidths[c] : widths[c];
  // The out-patient and receivable screens leave columns 14 to 16 at the grid's default width.
  if (screen == Screen::OutPatient || screen == Screen::Receivable)
    for (int c = 14; c <= 16; ++c) m_widths[c] = 1000;
  m_left[col::Code] = m_left[col::Particular] = true;

  setCaptions({{col::Department, QStringLiteral("Department")},
               {col::Code, QStringLiteral("Code")},
               {col::Particular, QStringLiteral("Particular")},
               {col::Type, QStringLiteral("Type")},
               {col::Price, QStringLiteral("Price")},
               {col::Quantity, QStringLiteral("Quantity")},
               {col::Amount, QStringLiteral("Amount")},
               {col::InventoryCode, QStringLiteral("Inventory Code")},
               {col::RoutinePrice, QStringLiteral("RoutinePrice")}});
  if (screen != Screen::InPatient) m_cells[0].text[col::WithItems] = QStringLiteral("With Items");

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
  m_kinds.assign(size_t(m_cols), CellKind::Text);
  setRequestKinds(m_kinds, false);
  m_cells.assign(lines.size() + 1, blankLine());
  // The caption row holds the result's column names, then the screen's own.
  for (int c = 0; c < resultColumnNames.size() && c + 1 < m_cols; ++c) m_cells[0].text[c + 1] = resultColumnNames[c];
  for (size_t i = 0; i < lines.size(); ++i) {
    for (int c = 0; c < lines[i].size() && c + 1 < m_cols; ++c) setTextMatrix(int(i + 1), c + 1, lines[i][c]);
    m_cells[i + 1].text[col::NurseRequestNum] = m_cells[i + 1].text[col::WithItems];
  }

  m_widths.assign(m_cols, 1000);
  const std::pair<int, int> widths[] = {{0, 400}, {1, 1300}, {2, 1400}, {3, 4500}, {5, 1300}, {6, 1000}, {7, 1300},
                                        {8, 0},   {9, 0},    {10, 0},   {11, 0},   {12, 0},  {col::NurseRequestNum, 0}};
  for (auto [c, w] : widths) m_widths[c] = w;
  m_left.assign(m_cols, false);
  m_left[col::Code] = m_left[col::Particular] = true;

  setCaptions({{col::Department, QStringLiteral("Department")},
               {col::Code, QStringLiteral("Code")},
               {col::Particular, QStringLiteral("Particular")},
               {col::Price, QStringLiteral("Price")},
               {col::Quantity, QStringLiteral("Quantity")},
               {col::Amount, QStringLiteral("Amount")},
               {col::WithItems, QStringLiteral("With Items")},
               {col::Location, QStringLiteral("NurseRequestNum")},
               {col::InventoryCode, QStringLiteral("Inventory Code")}});

  for (int c : {3, 5, 8, 9, 10, 11, 12}) m_locked[c] = true;
  m_locked[col::Amount] = false;
  m_validated[col::Code] = true;

  m_cells.push_back(blankLine());
  m_row = Rows() - 1;
  m_col = 1;
  Q_EMIT layoutChanged();
  Q_EMIT currentCellChanged(m_row, m_col);
}

void RequestGrid::setRows(int rows) {
  rows = std::max(rows, 1);
  m_cells.resize(size_t(rows), blankLine());
  m_row = std::min(m_row, rows - 1);
  Q_EMIT layoutChanged();
}

void RequestGrid::setCols(int cols) {
  cols = std::max(cols, 1);
  for (Line& line : m_cells) {
    while (line.text.size() < cols) line.text.append(QString());
    while (line.text.size() > cols) line.text.removeLast();
    line.units.resize(size_t(cols));
  }
  m_kinds.resize(size_t(cols), CellKind::Text);
  m_widths.resize(cols, 1000);
  m_left.resize(cols, false);
  m_cols = cols;
  m_col = std::min(m_col, cols - 1);
  Q_EMIT layoutChanged();
}

void RequestGrid::checkCell(int row, int column) const {
  if (row < 0 || row >= Rows() || column < 0 || column >= m_cols)
    throw std::out_of_range("request grid cell outside the grid");
}

QString RequestGrid::TextMatrix(int row, int column) const {
  if (row < 0 || row >= Rows() || column < 0 || column >= m_cols) return QString();
  return m_cells[size_t(row)].text[column];
}

void RequestGrid::setTextMatrix(int row, int column, const QString& text) {
  checkCell(row, column);
  const CellKind kind = m_kinds[size_t(column)];
  if (row == 0 || kind == CellKind::Text) {
    // An amount written by anyone but a mark-up is the line's own again.
    if (column == col::Amount) m_cells[size_t(row)].unmarked.reset();
    if (m_cells[size_t(row)].text[column] == text) return;
    m_cells[size_t(row)].text[column] = text;
    Q_EMIT cellChanged(row, column);
    return;
  }
  std::optional<std::int64_t> units;
  if (!text.trimmed().isEmpty()) {
    if (kind == CellKind::Money) {
      if (const auto m = vb::Money::parse(text)) units = m->units();
    } else if (const auto q = vb::Quantity::parse(text)) {
      units = q->units();
    }
    if (!units) throw std::invalid_argument("not a number for a price, quantity or amount: " + text.toStdString());
  }
  storeValue(row, column, kind, units);
}

CellKind RequestGrid::columnKind(int column) const {
  return column >= 0 && column < m_cols ? m_kinds[size_t(column)] : CellKind::Text;
}

void RequestGrid::setColumnKind(int column, CellKind kind) {
  if (column < 0 || column >= m_cols || m_kinds[size_t(column)] == kind) return;
  m_kinds[size_t(column)] = kind;
  for (size_t r = 1; r < m_cells.size(); ++r) {
    m_cells[r].units[size_t(column)].reset();
    m_cells[r].text[column].clear();
  }
  Q_EMIT layoutChanged();
}

const std::optional<std::int64_t>& RequestGrid::valueOf(int row, int column, CellKind kind) const {
  checkCell(row, column);
  if (row == 0 || m_kinds[size_t(column)] != kind) throw std::logic_error("request grid cell of another kind");
  return m_cells[size_t(row)].units[size_t(column)];
}

std::optional<vb::Money> RequestGrid::moneyAt(int row, int column) const {
  const auto& units = valueOf(row, column, CellKind::Money);
  if (!units) return std::nullopt;
  return vb::Money::fromUnits(*units);
}

void RequestGrid::setMoney(int row, int column, std::optional<vb::Money> value) {
  valueOf(row, column, CellKind::Money);
  storeValue(row, column, CellKind::Money, value ? std::optional<std::int64_t>(value->units()) : std::nullopt);
}

std::optional<vb::Quantity> RequestGrid::quantityAt(int row, int column) const {
  const auto& units = valueOf(row, column, CellKind::Quantity);
  if (!units) return std::nullopt;
  return vb::Quantity::fromUnits(*units);
}

void RequestGrid::setQuantity(int row, int column, std::optional<vb::Quantity> value) {
  valueOf(row, column, CellKind::Quantity);
  storeValue(row, column, CellKind::Quantity, value ? std::optional<std::int64_t>(value->units()) : std::nullopt);
}

QString RequestGrid::shown(CellKind kind, std::int64_t units) {
  return kind == CellKind::Money ? vb::amountText(vb::Money::fromUnits(units)) : vb::Quantity::fromUnits(units).toString();
}

void RequestGrid::storeValue(int row, int column, CellKind kind, std::optional<std::int64_t> units) {
  Line& line = m_cells[size_t(row)];
  if (column == col::Amount) line.unmarked.reset();
  const QString text = units ? shown(kind, *units) : QString();
  if (line.units[size_t(column)] == units && line.text[column] == text) return;
  line.units[size_t(column)] = units;
  line.text[column] = text;
  Q_EMIT cellChanged(row, column);
}

void RequestGrid::setMarkedAmount(int row, vb::Money amount) {
  if (row < 1 || row >= Rows() || col::Amount >= m_cols) throw std::out_of_range("request grid cell outside the grid");
  const vb::Money before = money(row, col::Amount);
  const std::optional<vb::Money> unmarked = markedUp(row) ? m_cells[size_t(row)].unmarked : before;
  setMoney(row, col::Amount, amount);
  m_cells[size_t(row)].unmarked = unmarked;
}

bool RequestGrid::markedUp(int row) const { return row >= 1 && row < Rows() && m_cells[size_t(row)].unmarked.has_value(); }

vb::Money RequestGrid::unmarkedAmount(int row) const {
  if (!markedUp(row)) return money(row, col::Amount);
  return *m_cells[size_t(row)].unmarked;
}

bool RequestGrid::restoreUnmarkedAmount(int row) {
  if (!markedUp(row)) return false;
  setMoney(row, col::Amount, *m_cells[size_t(row)].unmarked);
  return true;
}

std::optional<vb::Money> RequestGrid::lineAmount(int row, vb::Quantity quantity) const {
  try {
    return money(row, col::Price).times(quantity);
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

bool RequestGrid::computeLineAmount(int row) {
  const auto amount = lineAmount(row, quantityAt(row, col::Quantity).value_or(vb::Quantity()));
  if (!amount) return false;
  setMoney(row, col::Amount, *amount);
  return true;
}

bool RequestGrid::setQuantityAndAmount(int row, vb::Quantity quantity) {
  const auto amount = lineAmount(row, quantity);
  if (!amount) return false;
  setQuantity(row, col::Quantity, quantity);
  setMoney(row, col::Amount, *amount);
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
  m_cells.push_back(blankLine());
  Q_EMIT layoutChanged();
}

void RequestGrid::removeRow(int row) {
  if (row < 1 || row >= Rows()) return;
  m_cells.erase(m_cells.begin() + row);
  if (Rows() < 2) m_cells.push_back(blankLine());
  m_row = std::clamp(m_row, 1, Rows() - 1);
  Q_EMIT layoutChanged();
  Q_EMIT currentCellChanged(m_row, m_col);
}

int RequestGrid::findLine(const QString& department, const QString& code, int exceptRow) const {
  if (code.isEmpty()) return 0;
  for (int r = 1; r < Rows(); ++r)
    if (r != exceptRow && TextMatrix(r, col::Department) == department && TextMatrix(r, col::Code) == code) return r;
  return 0;
}

bool RequestGrid::hasTypedLines() const {
  for (int r = 1; r < Rows(); ++r)
    for (int c : {col::Department, col::Code, col::Amount})
      if (!TextMatrix(r, c).trimmed().isEmpty()) return true;
  return false;
}

vb::Money RequestGrid::totalAmount() const {
  vb::Money total;
  for (int r = 1; r < Rows(); ++r) total += money(r, col::Amount);
  return total;
}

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
