#include "requests/inputgridbase.h"

#include "core/appstate.h"
#include "lookup/clsrevenuecode.h"
#include "platform/vb/runtime.h"
#include "requests/requestentry.h"

namespace requests {

InputGridBase::InputGridBase(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode,
                             EntryView& view, Screen screen)
    : m_app(app), m_grid(grid), m_revenueCode(revenueCode), m_view(view), m_pricing(app, m_scratch) {
  m_scratch.Initialize_PackageGrid(screen);
}

InputGridBase::~InputGridBase() = default;

void InputGridBase::setPatient(const PatientFacts& patient) { m_pricing.setPatient(patient); }

void InputGridBase::Initialize_TableInput() {
  using namespace inputcol;
  m_grid.setRowCount(1);
  m_grid.setRowCount(2);
  m_grid.SetColumnWidths({100, 1000, 1000, 4000, 1500, 1000, 1000, 1000, 0, 0, 0, 0});
  const std::pair<int, const char*> captions[] = {{Dept, "Dept."},         {Code, "Code"},
                                                  {Description, "Examimantion Description"},
                                                  {Type, "Type"},          {Price, "Price"},
                                                  {Quantity, "Quantity"},  {Amount, "Amount"},
                                                  {WithItems, "WithItems"}, {Location, "LocationID"},
                                                  {InventoryCode, "InventoryCode"}};
  for (auto [c, text] : captions) m_grid.SetCellText(0, c, QString::fromLatin1(text));
  m_grid.SetColumnStyle(1, Dept, ui::EntryGridModel::kStyleCode, QString());
  m_grid.SetColumnStyle(1, Code, ui::EntryGridModel::kStyleCode, QString());
  m_grid.SetColumnStyle(1, Type, ui::EntryGridModel::kStyleList, QStringLiteral("ROUTINE\r\nSTAT\r\n"));
  m_grid.SetColumnFormat(Quantity, ui::EntryGridModel::kFormatNumber);
  m_grid.SetColumnFormat(Amount, ui::EntryGridModel::kFormatNumber);
  for (int c : {Description, Amount, WithItems, Location, Price, BaseRate, InventoryCode}) m_grid.LockColumn(c);
  m_grid.setCurrentRow(1);
  m_grid.setCurrentCol(Dept);
}

vb::Money InputGridBase::cellMoney(int column) const {
  return vb::Money::fromDouble(vb::Val(cell(column).remove(QLatin1Char(','))));
}

QString InputGridBase::amountText(const vb::Money& amount) { return vb::Format(amount, QStringLiteral("0.00")); }

void InputGridBase::showTotal() {
  m_view.showTotal(RequestGrid::totalText(m_grid.ColumnTotal(inputcol::Amount, 1, m_grid.RowCount() - 1)));
}

void InputGridBase::enableSave() {
  m_view.enableSave();
  m_view.enableSavePrint();
}

bool InputGridBase::itemOnAnotherRow(const QString& code, const QString& department) const {
  for (int r = 1; r < m_grid.RowCount(); ++r) {
    if (r == m_grid.CurrentRow()) continue;
    if (m_grid.GetCellText(r, inputcol::Code) == code && m_grid.GetCellText(r, inputcol::Dept) == department) return true;
  }
  return false;
}

bool InputGridBase::validateDepartment(const QString& code, bool writeName) {
  if (!m_revenueCode.ValidateRevenue(code)) return false;
  setCell(inputcol::Dept, m_revenueCode.RevenueId());
  if (writeName) setCell(inputcol::Description, m_revenueCode.Revenue());
  setCell(inputcol::InventoryCode, m_revenueCode.InventoryCode());
  setCell(inputcol::Location, m_revenueCode.LocationID());
  return true;
}

int InputGridBase::columnAfterDepartment() const {
  const QString id = m_revenueCode.RevenueId();
  if (m_revenueCode.WithItems() == QLatin1String("Y") || m_revenueCode.SearchInventory() || id == m_app.SectionCode ||
      id == kDoctorDepartment)
    return inputcol::Code;
  return inputcol::Amount;
}

bool InputGridBase::departmentStep(bool writeName) {
  const bool fixed = validateDepartment(cell(inputcol::Dept), writeName);
  m_grid.setCurrentCol(fixed ? columnAfterDepartment() : inputcol::Dept);
  return fixed;
}

QString InputGridBase::codeOrRefusedDuplicate() {
  const QString code = cell(inputcol::Code);
  if (!itemOnAnotherRow(code, cell(inputcol::Dept))) return code;
  m_app.ui->msgBox(QStringLiteral("You have already entered that item."), vb::vbInformation, QStringLiteral("Message"));
  setCell(inputcol::Code, QString());
  m_grid.setCurrentCol(inputcol::Code);
  return QString();
}

void InputGridBase::doctorLineColumns() {
  m_grid.LockColumn(inputcol::Quantity);
  m_grid.LockColumn(inputcol::Type);
  m_grid.UnlockColumn(inputcol::Amount);
}

void InputGridBase::examLineColumns() {
  m_grid.UnlockColumn(inputcol::Quantity);
  m_grid.UnlockColumn(inputcol::Type);
  m_grid.LockColumn(inputcol::Amount);
}

bool InputGridBase::supplyItem(const QString& code, const QString& location) {
  const int row = m_grid.CurrentRow();
  m_scratch.setRow(1);
  for (int c = inputcol::Dept; c <= inputcol::InventoryCode; ++c) m_scratch.setTextMatrix(1, c, m_grid.GetCellText(row, c));
  const bool found = m_pricing.Get_SupplyItem(code, location);
  for (int c = inputcol::Code; c <= inputcol::Location; ++c) m_grid.SetCellText(row, c, m_scratch.TextMatrix(1, c));
  return found;
}

void InputGridBase::dailyCharges(const QString& examCode) { m_pricing.Check_DailyCharges(examCode); }

void InputGridBase::fillDoctorLine() {
  const Tamsul::clsDoctorRecord& d = m_app.CodeSearch->DoctorRecord();
  setCell(inputcol::Code, d.ResultCode);
  setCell(inputcol::Description, d.LastName + QStringLiteral(",") + d.FirstName + QStringLiteral(" ") + d.MiddleName);
  setCell(inputcol::Quantity, QStringLiteral("1"));
  setCell(inputcol::Dept, kDoctorDepartment);
}

void InputGridBase::cutQuantity() { setCell(inputcol::Quantity, cell(inputcol::Quantity).left(2)); }

}  // namespace requests
