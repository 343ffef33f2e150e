#include "requests/outinputgrid.h"

#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/vb/runtime.h"

namespace requests {

using namespace inputcol;

namespace {

const QString kMessage = QStringLiteral("Message");

}  // namespace

OutInputGrid::OutInputGrid(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode,
                           EntryView& view)
    : InputGridBase(app, grid, revenueCode, view, Screen::OutPatient) {}

bool OutInputGrid::isDepartmentLine(const QString& department, bool pairs) const {
  if (department == m_app.SectionCode) return true;
  if (!pairs) return false;
  return (m_app.DeptRevenueID == QLatin1String("TC") && department == QLatin1String("OX")) ||
         (m_app.DeptRevenueID == QLatin1String("BT") && department == QLatin1String("SB"));
}

void OutInputGrid::codeStep(bool pairs) {
  QString code = codeOrRefusedDuplicate();
  const QString department = cell(Dept);
  if (isDepartmentLine(department, pairs)) {
    examLineColumns();
    Enter_GridCode(code);
    if (!m_codeRejected) m_grid.setCurrentCol(Type);
  } else if (department == kDoctorDepartment) {
    doctorLineColumns();
    setCell(Quantity, QStringLiteral("1"));
    Enter_DoctorCode(code);
  } else if (!cell(Location).isEmpty()) {
    if (supplyItem(code, cell(Location)))
      m_grid.setCurrentCol(Type);
    else
      m_moveToCodeColumn = true;
  }
  enableSave();
}

void OutInputGrid::quantityStep(bool computeAmount, int unlockColumn) {
  cutQuantity();
  if (computeAmount) setCell(Amount, amountText(Compute_GridAmount(Quantity)));
  showTotal();
  if (priceOpen()) m_grid.UnlockColumn(unlockColumn);
  enableSave();
}

void OutInputGrid::grdInput_AfterEdit() {
  switch (m_grid.CurrentCol()) {
    case Code: codeStep(true); break;
    case Type: m_moveToCodeColumn = true; break;
    // The committed quantity prices the line, so its amount is quantity x price.
    case Quantity: quantityStep(true, Amount); break;
    case Amount:
      setCell(Amount, amountText(Compute_GridAmount(Quantity)));
      showTotal();
      break;
    case Dept:
      if (departmentStep(true)) m_moveToCodeColumn = true;
      break;
    default: break;
  }
}

void OutInputGrid::grdInput_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  switch (m_grid.CurrentCol()) {
    case Code: codeStep(false); break;
    case Type:
      if (priceOpen()) m_grid.UnlockColumn(Price);
      m_moveToCodeColumn = true;
      break;
    case Quantity: quantityStep(true, Price); break;
    case Amount:
      setCell(Amount, amountText(Compute_GridAmount(Quantity)));
      showTotal();
      break;
    case Dept: departmentEnter(); break;
    default: break;
  }
}

void OutInputGrid::grdInput_CellChange() {
  switch (m_grid.CurrentCol()) {
    case Amount:
    case Price:
      setCell(Amount, cell(Price));
      showTotal();
      break;
    case Quantity:
      setCell(Quantity, QStringLiteral("1"));
      cutQuantity();
      break;
    case Type: {
      const QString department = cell(Dept);
      const bool departmentLine = department == m_app.SectionCode ||
                                  (m_app.DeptRevenueID == QLatin1String("BT") && department == QLatin1String("SB"));
      if (!departmentLine) break;
      // The pending type decides: the cell still holds the one being replaced.
      const vb::Money base = vb::IsNumeric(cell(BaseRate)) ? cellMoney(BaseRate) : vb::Money();
      setCell(Price, amountText(m_grid.EditText() == kStat ? base.times(1.25) : base));
      break;
    }
    default: break;
  }
}

void OutInputGrid::grdInput_EnterCell() {
  const int c = m_grid.CurrentCol();
  if (c == Description || c == WithItems || c == Location) m_grid.setCurrentCol(Dept);
  if (m_moveToCodeColumn) {
    if (m_grid.CurrentCol() == Type) m_grid.setCurrentCol(Code);
    m_moveToCodeColumn = false;
  }
  if (m_codeRejected) {
    m_codeRejected = false;
    m_grid.setCurrentCol(Dept);
  }
}

void OutInputGrid::Enter_GridCode(QString& code) {
  Tamsul::clsCodeSearch& search = *m_app.CodeSearch;
  search.SearchMode = true;
  if (code.compare(kDoctorDepartment, Qt::CaseInsensitive) == 0) {
    if (search.SearchListing(QString(), Tamsul::clsCodeSearch::kDoctors)) {
      if (itemOnAnotherRow(search.DoctorRecord().ResultCode, kDoctorDepartment)) {
        m_codeRejected = true;
        m_app.ui->msgBox(QStringLiteral("YOu have already selected that item code!"), vb::vbOKOnly, kMessage);
        m_grid.setCurrentCol(Code);
        return;
      }
      fillDoctorLine();
      m_grid.setCurrentCol(Type);
    } else if (search.Cancelled()) {
      m_codeRejected = true;
      m_app.ui->msgBox(QStringLiteral("Doctor code not exist!"), vb::vbOKOnly, kMessage);
    }
    return;
  }
  const bool byLine = m_app.DeptRevenueID == QLatin1String("TC") || m_app.DeptRevenueID == QLatin1String("BT");
  search.OtherSectionID = byLine ? cell(Dept) : m_app.DeptRevenueID;
  // A short code is no code: the list opens on the whole section.
  if (code.size() >= 1 && code.size() <= 3) code.clear();
  if (!search.SearchListing(code, Tamsul::clsCodeSearch::kSectionItems)) {
    m_codeRejected = true;
    m_app.ui->msgBox(QStringLiteral("Item Code does not exist."), vb::vbOKOnly, kMessage);
    m_grid.setCurrentCol(Code);
    return;
  }
  m_codeRejected = false;
  const Tamsul::clsOtherRevenueRecord& exam = search.OtherRevenueRecord();
  if (itemOnAnotherRow(exam.ResultCode, m_app.DeptRevenueID)) {
    m_codeRejected = true;
    m_app.ui->msgBox(QStringLiteral("You have already entered that item code"), vb::vbOKOnly, kMessage);
    m_grid.setCurrentCol(Code);
    return;
  }
  const bool hmo = core::IsHMO(m_app, patient().idNum);
  setCell(Code, exam.ResultCode);
  setCell(Description, exam.OtherRevenue);
  setCell(Quantity, QStringLiteral("1"));
  const vb::Money rate = (hmo ? exam.RateB : exam.RateA).roundedHalfUp(2);
  dailyCharges(exam.ResultCode);
  setCell(FixRate, exam.Fixrate);
  for (int c : {BaseRate, Price, Amount}) setCell(c, amountText(rate));
  if (exam.Fixrate == QLatin1String("N")) m_grid.UnlockColumn(Price);
  m_grid.setCurrentCol(Quantity);
}

void OutInputGrid::Enter_DoctorCode(const QString& code) {
  Tamsul::clsCodeSearch& search = *m_app.CodeSearch;
  search.SearchMode = true;
  if (!search.SearchListing(code, Tamsul::clsCodeSearch::kDoctors)) {
    if (search.Cancelled()) m_app.ui->msgBox(QStringLiteral("Invalid Doctor!"), vb::vbExclamation, QStringLiteral("Invalid Code"));
    return;
  }
  m_codeRejected = false;
  const Tamsul::clsDoctorRecord& d = search.DoctorRecord();
  if (itemOnAnotherRow(d.ResultCode, kDoctorDepartment)) {
    m_codeRejected = true;
    m_app.ui->msgBox(QStringLiteral("YOu have already selected that item code!"), vb::vbOKOnly, kMessage);
    m_grid.setCurrentCol(Code);
    return;
  }
  setCell(Code, d.ResultCode);
  setCell(Description, d.LastName + QStringLiteral(",") + d.FirstName);
}

vb::Money OutInputGrid::Compute_GridAmount(int column) const {
  const vb::Money base = cellMoney(BaseRate);
  const vb::Money price = cellMoney(cell(Dept) == kDoctorDepartment ? Amount : Price);
  const double typed = vb::Val(cell(Quantity));
  const qint64 quantity = typed > 0 ? vb::CLng(typed) : 1;
  if (column != Type) return price.times(quantity);
  return cell(Type) == kStat ? base.times(1.25) : price;
}

}  // namespace requests
