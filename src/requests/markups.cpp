/*
 * Raises the amounts of a section's request lines by a chosen mark-up and puts them back. The free
 * functions work on the grid, which holds both the marked and the unmarked amount of a line; the
 * panel adds the state the screen shows. Ticking a box opens the panel with the current total and
 * a fresh list, a click on a row applies that mark-up and closes it, and unticking restores the
 * lines. The total is read from the grid again after each of these changes.
 */
#include "requests/markups.h"

#include "platform/sql/connection.h"
#include "platform/vb/runtime.h"

namespace requests {

namespace {

// A line counts as priced when its Price cell holds anything: a doctor's fee
// line has none, its amount is typed.
bool hasPrice(const RequestGrid& grid, int row) { return grid.moneyAt(row, col::Price).has_value(); }

}  // namespace

std::vector<MarkupRow> loadActiveMarkups(sql::Connection& db) {
  std::vector<MarkupRow> out;
  const auto rows = db.query(QStringLiteral("SELECT MarkupID, Markup, Description, Status, Operation"
                                            " FROM CLINICAL_AREA..tbEndoMarkupsettings WHERE Status = ? ORDER BY MarkupID"),
                             {QStringLiteral("A")});
  out.reserve(rows.size());
  for (const auto& r : rows) {
    MarkupRow m;
    m.MarkupID = r.text(QStringLiteral("MarkupID"));
    m.Markup = r.text(QStringLiteral("Markup"));
    m.Description = r.text(QStringLiteral("Description"));
    m.Status = r.text(QStringLiteral("Status"));
    m.Operation = r.text(QStringLiteral("Operation"));
    out.push_back(m);
  }
  return out;
}

// Value and operation are checked before the first line is touched, so a refused mark-up leaves no
// line half changed.
std::optional<vb::Money> applyMarkup(RequestGrid& grid, const QString& markup, const QString& operation, const QString& sectionCode) {
  const auto value = vb::Quantity::parse(vb::Trim(markup));
  const QString op = vb::Trim(operation);
  if (!value || (op != QStringLiteral("*") && op != QStringLiteral("+"))) return std::nullopt;
  for (int r = 1; r < grid.Rows(); ++r) {
    if (grid.TextMatrix(r, col::Department) != sectionCode || !hasPrice(grid, r)) continue;
    // Each mark-up starts again from the line's own amount, so they never
    // stack: a percentage of it, or the amount added to each unit.
    const vb::Money base = grid.unmarkedAmount(r);
    // An empty or unreadable quantity counts as zero, so "+" then adds nothing; "*" does not use
    // the quantity.
    const vb::Quantity quantity = grid.quantityAt(r, col::Quantity).value_or(vb::Quantity());
    // With an amount of 600, quantity 3 and mark-up 10, "*" gives 600 + 60 = 660 and "+" gives 600
    // + 10 x 3 = 630. The value's units pass straight into money, which relies on both types
    // counting in the same smallest unit.
    const vb::Money marked =
        op == QStringLiteral("*") ? base + base.percent(*value) : base + vb::Money::fromUnits(value->units()).times(quantity);
    grid.setMarkedAmount(r, marked);
  }
  return grid.totalAmount();
}

vb::Money removeMarkups(RequestGrid& grid) {
  for (int r = 1; r < grid.Rows(); ++r) grid.restoreUnmarkedAmount(r);
  return grid.totalAmount();
}

MarkupPanel::MarkupPanel(sql::Connection& db, RequestGrid& grid, const QString& sectionCode)
    : m_db(db), m_grid(grid), m_section(sectionCode) {}

void MarkupPanel::Get_Markup() {
  auto rows = loadActiveMarkups(m_db);
  if (!rows.empty()) m_rows = std::move(rows);
}

void MarkupPanel::showPanel() {
  m_visible = true;
  // The lines may have changed since the last mark-up: the box shows them as they are.
  m_total = m_grid.totalAmount();
  m_grossText = RequestGrid::totalText(m_total);
  Get_Markup();
}

void MarkupPanel::chkHoliday_Click(bool ticked) {
  if (ticked) {
    showPanel();
    return;
  }
  m_total = removeMarkups(m_grid);
  m_grossText = RequestGrid::totalText(m_total);
}

void MarkupPanel::chkStatFee_Click(bool ticked) {
  m_statFeeTicked = ticked;
  if (ticked) {
    showPanel();
    return;
  }
  // The amounts are restored before the text is made, so the box shows the total without the
  // mark-up.
  m_total = removeMarkups(m_grid);
  m_grossText = RequestGrid::totalText(m_total);
  m_visible = false;
}

bool MarkupPanel::grdMarkup_Click(int row) {
  // Row 1 is the first entry of m_rows, hence the minus one below; the caption row 0 and rows past
  // the list stop here.
  if (row < 1 || row > int(m_rows.size())) return false;
  const MarkupRow& m = m_rows[size_t(row - 1)];
  const auto total = applyMarkup(m_grid, m.Markup, m.Operation, m_section);
  if (!total) return false;
  m_markupValue = vb::Quantity::fromTyped(m.Markup).value_or(vb::Quantity());
  m_total = *total;
  m_grossText = RequestGrid::totalText(m_total);
  m_visible = false;
  return true;
}

void MarkupPanel::ToolbarButton1_Click() {
  // Setting the flag directly, not through chkStatFee_Click, keeps the panel from opening again
  // and leaves the amounts alone.
  m_visible = false;
  m_statFeeTicked = true;
}

}  // namespace requests
