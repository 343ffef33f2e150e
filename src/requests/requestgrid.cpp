/*
 * Keeps request lines in a table model where price, quantity and amount cells hold exact integer
 * units behind their displayed text. A layout call sets the shape, column kinds, captions, widths
 * and editing settings; after that, decimal text and typed values both arrive at storeValue, which
 * writes value and text together. An Amount write there also ends any mark-up kept as the row's
 * data, so the mark-up methods must save the earlier amount around it. The total listener is
 * called when a stored amount changes, when rows are taken away and at the end of a layout.
 */
#include "requests/requestgrid.h"

#include <algorithm>
#include <stdexcept>

namespace requests {

namespace {

// The value columns of a request line, in both of its layouts.
void setRequestKinds(std::vector<CellKind>& kinds) {
  // RoutinePrice is index 13, so the kinds vector needs at least 14 entries. The assessment's 14
  // columns just reach it.
  kinds[col::Price] = kinds[col::Amount] = kinds[col::RoutinePrice] = CellKind::Money;
  kinds[col::Quantity] = CellKind::Quantity;
}

}  // namespace

RequestGrid::RequestGrid() {
  // The current cell is highlighted, not its line: the editors stand over it.
  m_grid.setSelectsRows(false);
  // No listener can be set yet, so the notification at the end of this layout does nothing.
  Initialize_PackageGrid(Screen::OutPatient);
}

// Every column comes out as hidden text, so a layout has to set the value kinds again before it
// writes prices, quantities or amounts.
void RequestGrid::reshape(int rows, int cols) {
  // The kinds first: the view, told of the new shape, reads them at once.
  m_kinds.assign(size_t(cols), CellKind::Text);
  m_grid.renew(rows, cols);
  // Column -1 addresses all columns at once, as in the FlexGrid control.
  m_grid.setColWidth(-1, 0);
  m_grid.setColAlignment(-1, ui::FlexGridModel::flexAlignRightCenter);
}

void RequestGrid::setCaptions(const std::vector<std::pair<int, QString>>& captions) {
  // Captions for columns the layout lacks are skipped, so one list can serve grids of different
  // widths.
  for (const auto& [column, text] : captions)
    if (column < Cols()) m_grid.setTextMatrix(0, column, text);
}

void RequestGrid::Initialize_PackageGrid(Screen screen) {
  m_screen = screen;
  m_locked.fill(false);
  m_editKind.fill(NoFilter);
  m_validated.fill(false);

  // The assessment's grid stops at its RoutinePrice column.
  reshape(2, screen == Screen::Assessment ? 14 : 17);
  setRequestKinds(m_kinds);
  // Only columns 0 to 7 get a width from these tables. Later columns keep the 0 from reshape and
  // stay hidden unless widened below, and the assessment also hides Type with its 0.
  const int widths[] = {200, 1200, 1000, 4000, 1500, 1000, 1000, 1000};
  const int assessmentWidths[] = {200, 1200, 1200, 4000, 0, 1200, 1200, 1200};
  for (int c = 0; c < 8; ++c) m_grid.setColWidth(c, screen == Screen::Assessment ? assessmentWidths[c] : widths[c]);
  // The out-patient and receivable screens leave columns 14 to 16 at the grid's default width.
  if (screen == Screen::OutPatient || screen == Screen::Receivable)
    for (int c = 14; c <= 16; ++c) m_grid.setColWidth(c, 1000);
  for (int c : {col::Code, col::Particular}) m_grid.setColAlignment(c, ui::FlexGridModel::flexAlignLeftCenter);

  setCaptions({{col::Department, QStringLiteral("Department")},
               {col::Code, QStringLiteral("Code")},
               {col::Particular, QStringLiteral("Particular")},
               {col::Type, QStringLiteral("Type")},
               {col::Price, QStringLiteral("Price")},
               {col::Quantity, QStringLiteral("Quantity")},
               {col::Amount, QStringLiteral("Amount")},
               {col::InventoryCode, QStringLiteral("Inventory Code")},
               {col::RoutinePrice, QStringLiteral("RoutinePrice")}});
  if (screen != Screen::InPatient) m_grid.setTextMatrix(0, col::WithItems, QStringLiteral("With Items"));

  m_editKind[col::Department] = UpperCase;
  m_editKind[col::Code] = UpperCase;
  m_editKind[col::Quantity] = Numeric;
  // Price is locked just below, so this edit kind matters only after setColumnLocked opens the
  // column.
  m_editKind[col::Price] = PriceKind;
  // Department, Code, Type and Quantity stay open for typing; the description, price, amount and
  // working columns up to 13 do not.
  for (int c : {3, 5, 7, 8, 9, 10, 11, 12, 13}) m_locked[c] = true;
  m_validated[col::Code] = true;

  m_grid.setCurrentCell(1, 1);
  // The listener is told last, when kinds, cells and current cell are all in place, because it may
  // read the grid at once.
  totalChanged();
}

void RequestGrid::loadNurseCommunication(const std::vector<QStringList>& lines, const QStringList& resultColumnNames) {
  // One row for the captions plus one per ward line; the empty line is added at the end. Three
  // ward lines give 4 rows here and 5 after AddItem, with row 4 current. No ward lines still leave
  // one empty line.
  reshape(int(lines.size()) + 1, 18);
  // The ward's lines come without a routine price; a line typed here is
  // priced, and its type repriced, as on the normal layout.
  setRequestKinds(m_kinds);
  // The caption row holds the result's column names, then the screen's own.
  for (int c = 0; c < resultColumnNames.size() && c + 1 < Cols(); ++c) m_grid.setTextMatrix(0, c + 1, resultColumnNames[c]);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int row = int(i + 1);
    // Result column c lands in grid column c + 1, so index 4 fills Price. The class's own setter
    // is used because it turns decimal text into values; text that is no number throws and leaves
    // the load half done.
    for (int c = 0; c < lines[i].size() && c + 1 < Cols(); ++c) setTextMatrix(row, c + 1, lines[i][c]);
    // The request number arrives in grid column 8 and is copied from there, after the loop, so it
    // replaces whatever the result put in column 16.
    m_grid.setTextMatrix(row, col::NurseRequestNum, m_grid.TextMatrix(row, col::WithItems));
  }

  // All columns start visible at 1000 and the table then sets the exceptions, so Type and columns
  // 14, 15 and 17 remain shown.
  m_grid.setColWidth(-1, 1000);
  const std::pair<int, int> widths[] = {{0, 400},
                                        {1, 1300},
                                        {2, 1400},
                                        {3, 4500},
                                        {5, 1300},
                                        {6, 1000},
                                        {7, 1300},
                                        {8, 0},
                                        {9, 0},
                                        {10, 0},
                                        {11, 0},
                                        {12, 0},
                                        // The routine price a typed line keeps is a working column here too.
                                        {col::RoutinePrice, 0},
                                        {col::NurseRequestNum, 0}};
  for (auto [c, w] : widths) m_grid.setColWidth(c, w);
  for (int c : {col::Code, col::Particular}) m_grid.setColAlignment(c, ui::FlexGridModel::flexAlignLeftCenter);

  setCaptions({{col::Department, QStringLiteral("Department")},
               {col::Code, QStringLiteral("Code")},
               {col::Particular, QStringLiteral("Particular")},
               {col::Price, QStringLiteral("Price")},
               {col::Quantity, QStringLiteral("Quantity")},
               {col::Amount, QStringLiteral("Amount")},
               {col::WithItems, QStringLiteral("With Items")},
               {col::Location, QStringLiteral("NurseRequestNum")},
               {col::InventoryCode, QStringLiteral("Inventory Code")}});

  // Unlike the normal layout, nothing is reset first: edit kinds, and the locks not named here,
  // carry over from the earlier settings. Amount is opened explicitly because the normal layout
  // locks it.
  for (int c : {3, 5, 8, 9, 10, 11, 12}) m_locked[c] = true;
  m_locked[col::Amount] = false;
  m_validated[col::Code] = true;

  m_grid.AddItem(QString());
  m_grid.setCurrentCell(Rows() - 1, 1);
  totalChanged();
}

void RequestGrid::setRows(int rows) {
  // Compared before the resize, since Rows() changes with it. Added rows are empty and cannot
  // alter the sum, so only a shrink is reported.
  const bool fewer = rows < Rows();
  m_grid.setRows(rows);
  if (fewer) totalChanged();
}

void RequestGrid::setCols(int cols) {
  const int before = Cols();
  m_grid.setCols(cols);
  // Added columns become visible text columns: going from 17 to 18 gives column 17 a width of
  // 1000. When the grid shrinks, the loop does not run.
  for (int c = before; c < Cols(); ++c) m_grid.setColWidth(c, 1000);
  m_kinds.resize(size_t(Cols()), CellKind::Text);
}

void RequestGrid::checkCell(int row, int column) const {
  if (row < 0 || row >= Rows() || column < 0 || column >= Cols()) throw std::out_of_range("request grid cell outside the grid");
}

QString RequestGrid::TextMatrix(int row, int column) const { return m_grid.TextMatrix(row, column); }

void RequestGrid::setTextMatrix(int row, int column, const QString& text) {
  checkCell(row, column);
  const CellKind kind = m_kinds[size_t(column)];
  // Row 0 takes this path even in value columns, so a caption such as "Price" is never parsed as a
  // number.
  if (row == 0 || kind == CellKind::Text) {
    // An amount written by anyone but a mark-up is the line's own again.
    if (column == col::Amount) m_grid.setRowData(row, QVariant());
    if (m_grid.TextMatrix(row, column) == text) return;
    m_grid.setTextMatrix(row, column, text);
    return;
  }
  std::optional<std::int64_t> units;
  // Blank text leaves units empty, which clears the cell instead of storing zero.
  if (!text.trimmed().isEmpty()) {
    if (kind == CellKind::Money) {
      if (const auto m = vb::Money::parse(text)) units = m->units();
    } else if (const auto q = vb::Quantity::parse(text)) {
      units = q->units();
    }
    // Thrown before anything is written, so the cell keeps its previous value and text.
    if (!units) throw std::invalid_argument("not a number for a price, quantity or amount: " + text.toStdString());
  }
  storeValue(row, column, kind, units);
}

CellKind RequestGrid::columnKind(int column) const { return column >= 0 && column < Cols() ? m_kinds[size_t(column)] : CellKind::Text; }

void RequestGrid::setColumnKind(int column, CellKind kind) {
  // Asking for the kind a column already has returns here, so its data survives.
  if (column < 0 || column >= Cols() || m_kinds[size_t(column)] == kind) return;
  m_kinds[size_t(column)] = kind;
  for (int r = 1; r < Rows(); ++r) {
    m_grid.setCellValue(r, column, QVariant());
    m_grid.setTextMatrix(r, column, QString());
  }
}

std::optional<std::int64_t> RequestGrid::valueOf(int row, int column, CellKind kind) const {
  checkCell(row, column);
  if (row == 0 || m_kinds[size_t(column)] != kind) throw std::logic_error("request grid cell of another kind");
  const QVariant v = m_grid.CellValue(row, column);
  // An empty cell is told apart from a stored zero; callers that want zero use money() or
  // value_or.
  if (v.isNull()) return std::nullopt;
  return v.toLongLong();
}

std::optional<vb::Money> RequestGrid::moneyAt(int row, int column) const {
  const auto units = valueOf(row, column, CellKind::Money);
  if (!units) return std::nullopt;
  return vb::Money::fromUnits(*units);
}

void RequestGrid::setMoney(int row, int column, std::optional<vb::Money> value) {
  // Called for its checks alone: it throws for a cell outside the grid, the caption row or a
  // column of another kind, none of which storeValue tests.
  valueOf(row, column, CellKind::Money);
  storeValue(row, column, CellKind::Money, value ? std::optional<std::int64_t>(value->units()) : std::nullopt);
}

std::optional<vb::Quantity> RequestGrid::quantityAt(int row, int column) const {
  const auto units = valueOf(row, column, CellKind::Quantity);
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
  // Done before the equality test below, so writing even the same figure over a marked-up amount
  // makes it the line's own.
  if (column == col::Amount) m_grid.setRowData(row, QVariant());
  const QString text = units ? shown(kind, *units) : QString();
  const QVariant value = units ? QVariant(qint64(*units)) : QVariant();
  if (m_grid.CellValue(row, column) == value && m_grid.TextMatrix(row, column) == text) return;
  m_grid.setCellValue(row, column, value);
  m_grid.setTextMatrix(row, column, text);
  if (column == col::Amount) totalChanged();
}

std::optional<vb::Money> RequestGrid::unmarked(int row) const {
  const QVariant v = m_grid.RowData(row);
  if (v.isNull()) return std::nullopt;
  return vb::Money::fromUnits(v.toLongLong());
}

void RequestGrid::setMarkedAmount(int row, vb::Money amount) {
  if (row < 1 || row >= Rows() || col::Amount >= Cols()) throw std::out_of_range("request grid cell outside the grid");
  const vb::Money before = money(row, col::Amount);
  // A second mark-up keeps the first saved amount, not the marked one: 100.00 marked to 110.00 and
  // then to 120.00 still goes back to 100.00. An empty amount is kept as 0.
  const vb::Money kept = markedUp(row) ? *unmarked(row) : before;
  setMoney(row, col::Amount, amount);
  // Must follow setMoney, which clears the row data on its way through storeValue.
  m_grid.setRowData(row, qint64(kept.units()));
}

bool RequestGrid::markedUp(int row) const { return row >= 1 && row < Rows() && unmarked(row).has_value(); }

vb::Money RequestGrid::unmarkedAmount(int row) const {
  if (!markedUp(row)) return money(row, col::Amount);
  return *unmarked(row);
}

bool RequestGrid::restoreUnmarkedAmount(int row) {
  if (!markedUp(row)) return false;
  // The saved amount is read before the write clears it, so afterwards the line no longer counts
  // as marked up.
  setMoney(row, col::Amount, *unmarked(row));
  return true;
}

std::optional<vb::Money> RequestGrid::lineAmount(int row, vb::Quantity quantity) const {
  try {
    // An empty price counts as 0. Overflow becomes an empty result, which lets callers refuse the
    // quantity without handling exceptions.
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
  // The amount is worked out before either cell is touched, so quantity and amount change together
  // or not at all.
  const auto amount = lineAmount(row, quantity);
  if (!amount) return false;
  setQuantity(row, col::Quantity, quantity);
  setMoney(row, col::Amount, *amount);
  return true;
}

int RequestGrid::ColWidth(int column) const { return m_grid.ColWidth(column); }

void RequestGrid::setColWidth(int column, int twips) {
  // The range check also stops -1, so callers cannot resize all columns by accident through this
  // method.
  if (column < 0 || column >= Cols()) return;
  m_grid.setColWidth(column, twips);
}

bool RequestGrid::ColumnAlignedLeft(int column) const {
  return column >= 0 && column < Cols() && m_grid.ColAlignment(column) == ui::FlexGridModel::flexAlignLeftCenter;
}

void RequestGrid::setColumnAlignedLeft(int column, bool left) {
  if (column < 0 || column >= Cols()) return;
  m_grid.setColAlignment(column, left ? ui::FlexGridModel::flexAlignLeftCenter : ui::FlexGridModel::flexAlignRightCenter);
}

void RequestGrid::setRow(int row) { m_grid.setRow(row); }

void RequestGrid::setCol(int column) { m_grid.setCol(column); }

void RequestGrid::appendRow() {
  m_grid.AddItem(QString());
}

void RequestGrid::removeRow(int row) {
  if (row < 1 || row >= Rows()) return;
  // With two rows only the captions and a single line are left, and that line goes through
  // removeDataRow instead.
  if (Rows() > 2)
    m_grid.RemoveItem(row);
  else
    m_grid.removeDataRow(row);
  // Removing row 5 of a 6-row grid leaves rows 0 to 4, so a current row still at 5 is brought back
  // to 4, and never to the caption row.
  m_grid.setRow(std::clamp(Row(), 1, Rows() - 1));
  totalChanged();
}

int RequestGrid::findLine(const QString& department, const QString& code, int exceptRow) const {
  // Without this, lines that have no code yet would match each other. Row 0 is never a line, so 0
  // can mean none, and the default exceptRow of 0 excludes nothing.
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

// Settings have a fixed 18 entries whatever Cols() is, so they outlast setCols. A column outside
// them reads as unlocked, unfiltered and not validated, and writes to it are ignored.
bool RequestGrid::ColumnLocked(int column) const { return column >= 0 && column < kSettingColumns && m_locked[column]; }
void RequestGrid::setColumnLocked(int column, bool locked) {
  if (column >= 0 && column < kSettingColumns) m_locked[column] = locked;
}
int RequestGrid::ColumnEditKind(int column) const { return column >= 0 && column < kSettingColumns ? m_editKind[column] : NoFilter; }
void RequestGrid::setColumnEditKind(int column, int kind) {
  if (column >= 0 && column < kSettingColumns) m_editKind[column] = kind;
}
bool RequestGrid::ColumnValidated(int column) const { return column >= 0 && column < kSettingColumns && m_validated[column]; }
void RequestGrid::setColumnValidated(int column, bool validated) {
  if (column >= 0 && column < kSettingColumns) m_validated[column] = validated;
}

}  // namespace requests
