#include "requests/ininputgrid.h"

#include "core/appstate.h"
#include "platform/vb/runtime.h"

namespace requests {

using namespace inputcol;

namespace {

const QString kMessage = QStringLiteral("Message");
const QString kAlreadySelected = QStringLiteral("YOu have already selected that item code!");
const QString kDoctorNotExist = QStringLiteral("Doctor code not exist!");

}  // namespace

InInputGrid::InInputGrid(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode,
                         EntryView& view)
    : InputGridBase(app, grid, revenueCode, view, Screen::InPatient) {}

void InInputGrid::setPatientKind(const QString& patientType, const QString& admissionRoomClass) {
  m_patientType = patientType;
  m_admissionRoomClass = admissionRoomClass;
}

void InInputGrid::codeStep(bool onEnter) {
  QString code = codeOrRefusedDuplicate();
  const QString department = cell(Dept);
  const bool examLine = department == m_app.SectionCode ||
                        (onEnter && (department == QLatin1String("OX") || department == QLatin1String("SB")));
  if (department == kDoctorDepartment) {
    doctorLineColumns();
    Get_InputDoctor(code);
  } else if (examLine) {
    examLineColumns();
    Get_InputExam(code);
    if (!m_codeRejected) m_grid.setCurrentCol(onEnter ? Type : Amount);
  } else if (!cell(Location).isEmpty()) {
    if (supplyItem(code, cell(Location)))
      m_grid.setCurrentCol(Type);
    else if (onEnter)
      m_departmentFlag = true;
  }
  if (onEnter && priceOpen()) m_grid.UnlockColumn(Price);
  enableSave();
}

void InInputGrid::amountStep() {
  setCell(Amount, amountText(Compute_InputAmount(Quantity)));
  showTotal();
}

void InInputGrid::grdInput_AfterEdit() {
  switch (m_grid.CurrentCol()) {
    case Code: codeStep(false); break;
    case Type: m_grid.setCurrentCol(Quantity); break;
    case Quantity:
      setCell(Amount, amountText(Compute_InputAmount(Quantity)));
      m_grid.setCurrentCol(Amount);
      showTotal();
      break;
    case Amount: amountStep(); break;
    case Dept:
      if (departmentStep(false)) m_departmentFlag = true;
      break;
    default: break;
  }
}

void InInputGrid::grdInput_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  switch (m_grid.CurrentCol()) {
    case Code: codeStep(true); break;
    case Type:
      m_departmentFlag = true;
      if (priceOpen()) m_grid.UnlockColumn(Price);
      break;
    case Quantity:
      amountStep();
      if (priceOpen()) m_grid.UnlockColumn(Price);
      break;
    case Amount: amountStep(); break;
    case Dept: departmentEnter(); break;
    default: break;
  }
}

void InInputGrid::grdInput_CellChange() {
  const int c = m_grid.CurrentCol();
  if (c != Amount && c != Price) return;
  setCell(Amount, cell(Price));
  showTotal();
}

void InInputGrid::grdInput_Click() {
  const int c = m_grid.CurrentCol();
  if (c == Location || c == WithItems || c == Description) m_grid.setCurrentCol(Dept);
  if (c == Quantity && priceOpen()) {
    m_grid.UnlockColumn(Amount);
    m_grid.setCurrentCol(Amount);
  }
  if (m_departmentFlag) {
    m_departmentFlag = false;
    if (m_grid.CurrentCol() == Type) m_grid.setCurrentCol(Code);
  }
  if (m_codeRejected) {
    m_codeRejected = false;
    m_grid.setCurrentCol(Dept);
  }
}

vb::Money InInputGrid::examRate(const Tamsul::clsOtherRevenueRecord& exam) const {
  if (m_patientType != QLatin1String("I")) return vb::Money::fromDouble(vb::Val(exam.Outpatient)).roundedHalfUp(2);
  const vb::Money rates[] = {exam.RateA, exam.RateB, exam.RateC, exam.RateD, exam.RateE};
  const QString cls = m_admissionRoomClass.trimmed();
  if (cls.size() != 1 || cls.at(0) < QLatin1Char('A') || cls.at(0) > QLatin1Char('E')) return vb::Money();
  return rates[cls.at(0).unicode() - 'A'].roundedHalfUp(2);
}

void InInputGrid::Get_InputExam(QString& code) {
  Tamsul::clsCodeSearch& search = *m_app.CodeSearch;
  search.SearchMode = true;
  if (code.compare(kDoctorDepartment, Qt::CaseInsensitive) == 0) {
    if (search.SearchListing(QString(), Tamsul::clsCodeSearch::kDoctors)) {
      fillDoctorLine();
    } else if (search.Cancelled()) {
      m_codeRejected = true;
      m_app.ui->msgBox(kDoctorNotExist, vb::vbOKOnly, kMessage);
    }
    return;
  }
  search.OtherSectionID = m_app.DeptRevenueID;
  if (code.size() >= 1 && code.size() <= 3) code.clear();
  if (!search.SearchListing(code, Tamsul::clsCodeSearch::kSectionItems)) {
    m_codeRejected = true;
    m_app.ui->msgBox(search.Cancelled() ? kDoctorNotExist : QStringLiteral("Item Code does not exist."), vb::vbOKOnly, kMessage);
    return;
  }
  m_codeRejected = false;
  const Tamsul::clsOtherRevenueRecord& exam = search.OtherRevenueRecord();
  if (itemOnAnotherRow(exam.ResultCode, cell(Dept))) {
    m_codeRejected = true;
    m_app.ui->msgBox(kAlreadySelected, vb::vbOKOnly, kMessage);
    return;
  }
  setCell(Code, exam.ResultCode);
  setCell(Description, exam.OtherRevenue);
  setCell(Quantity, QStringLiteral("1"));
  const vb::Money rate = examRate(exam);
  dailyCharges(exam.ResultCode);
  setCell(FixRate, exam.Fixrate);
  for (int c : {BaseRate, Price, Amount}) setCell(c, amountText(rate));
}

void InInputGrid::Get_InputDoctor(const QString& code) {
  Tamsul::clsCodeSearch& search = *m_app.CodeSearch;
  search.SearchMode = true;
  if (!search.SearchListing(code, Tamsul::clsCodeSearch::kDoctors)) {
    if (!search.Cancelled()) m_app.ui->msgBox(QStringLiteral("Invalid Doctor!"), vb::vbExclamation, QStringLiteral("Invalid Code"));
    return;
  }
  m_codeRejected = false;
  const Tamsul::clsDoctorRecord& d = search.DoctorRecord();
  if (itemOnAnotherRow(d.ResultCode, cell(Dept))) {
    m_codeRejected = true;
    m_app.ui->msgBox(kAlreadySelected, vb::vbOKOnly, kMessage);
    return;
  }
  setCell(Code, d.ResultCode);
  setCell(Description, d.LastName + QStringLiteral(",") + d.FirstName);
}

vb::Money InInputGrid::Compute_InputAmount(int /*column*/) const {
  vb::Money price;
  if (cell(Dept) == kDoctorDepartment)
    price = cellMoney(Amount);
  else if (priceOpen() && cell(Price).isEmpty())
    price = cellMoney(Amount);
  else
    price = cellMoney(Price);
  double quantity = vb::Val(cell(Quantity));
  if (quantity == 0) quantity = 1;
  return price.times(quantity);
}

}  // namespace requests
