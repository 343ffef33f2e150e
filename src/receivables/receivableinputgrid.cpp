#include "receivables/receivableinputgrid.h"

#include "core/appstate.h"
#include "platform/vb/runtime.h"

namespace receivables {

using namespace requests::inputcol;
using requests::kDoctorDepartment;

namespace {

const QString kMessage = QStringLiteral("Message");
const QString kAlreadySelected = QStringLiteral("YOu have already selected that item code!");

}  // namespace

ReceivableInputGrid::ReceivableInputGrid(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode,
                                         requests::EntryView& view)
    : InputGridBase(app, grid, revenueCode, view, requests::Screen::Receivable) {}

void ReceivableInputGrid::grdInput_EnterCell() {
  const int c = m_grid.CurrentCol();
  if (c == Location || c == WithItems || c == Description) m_grid.setCurrentCol(Dept);
  if (m_grid.CurrentCol() == Quantity && priceOpen()) {
    m_grid.UnlockColumn(Amount);
    m_grid.setCurrentCol(Amount);
  }
  if (m_skipTypeColumn && m_grid.CurrentCol() == Type) m_grid.setCurrentCol(Code);
  m_skipTypeColumn = false;
  if (m_codeRejected) {
    m_codeRejected = false;
    m_grid.setCurrentCol(Dept);
  }
}

void ReceivableInputGrid::codeStep(bool onEnter) {
  QString code = codeOrRefusedDuplicate();
  const QString department = cell(Dept);
  const bool pairs = onEnter && ((m_app.DeptRevenueID == QLatin1String("TC") || m_app.DeptRevenueID == QLatin1String("BT")) &&
                                 (department == QLatin1String("OX") || department == QLatin1String("SB")));
  if (department == kDoctorDepartment) {
    doctorLineColumns();
    Lookup_InputDoctor(code);
  } else if (department == m_app.SectionCode || pairs) {
    examLineColumns();
    Lookup_InputExam(code);
    if (!m_codeRejected) m_grid.setCurrentCol(onEnter ? Type : Amount);
  } else if (!cell(Location).isEmpty()) {
    if (supplyItem(code, cell(Location)))
      m_grid.setCurrentCol(Type);
    else if (onEnter)
      m_skipTypeColumn = true;
  }
  if (onEnter && priceOpen()) m_grid.UnlockColumn(Price);
}

void ReceivableInputGrid::lineAmountStep() { setCell(Amount, amountText(Get_InputLineAmount())); }

void ReceivableInputGrid::departmentStep() {
  if (InputGridBase::departmentStep(false)) m_skipTypeColumn = true;
}

void ReceivableInputGrid::grdInput_AfterEdit() {
  switch (m_grid.CurrentCol()) {
    case Code: codeStep(false); break;
    case Type: m_grid.setCurrentCol(Quantity); break;
    case Quantity:
      lineAmountStep();
      m_grid.setCurrentCol(Amount);
      break;
    case Amount: lineAmountStep(); break;
    case Dept: departmentStep(); break;
    default: break;
  }
}

void ReceivableInputGrid::grdInput_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  switch (m_grid.CurrentCol()) {
    case Code: codeStep(true); break;
    case Type:
      m_skipTypeColumn = true;
      if (priceOpen()) m_grid.UnlockColumn(Price);
      break;
    case Quantity:
      lineAmountStep();
      if (priceOpen()) m_grid.UnlockColumn(Price);
      break;
    case Amount: lineAmountStep(); break;
    case Dept: departmentStep(); break;
    default: break;
  }
}

void ReceivableInputGrid::grdInput_CellChange() {
  const int c = m_grid.CurrentCol();
  if (c == Amount || c == Price) setCell(Amount, cell(Price));
}

void ReceivableInputGrid::Lookup_InputExam(QString& code) {
  Tamsul::clsCodeSearch& search = *m_app.CodeSearch;
  search.SearchMode = true;
  if (code.compare(kDoctorDepartment, Qt::CaseInsensitive) == 0) {
    if (search.SearchListing(QString(), Tamsul::clsCodeSearch::kDoctors)) {
      fillDoctorLine();
      m_grid.setCurrentCol(Amount);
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
    m_app.ui->msgBox(search.Cancelled() ? QStringLiteral("No item was chosen.") : QStringLiteral("Item Code does not exist."),
                     vb::vbOKOnly, kMessage);
    m_grid.setCurrentCol(Code);
    return;
  }
  m_codeRejected = false;
  const Tamsul::clsOtherRevenueRecord& exam = search.OtherRevenueRecord();
  if (itemOnAnotherRow(exam.ResultCode, cell(Dept))) {
    m_codeRejected = true;
    m_app.ui->msgBox(kAlreadySelected, vb::vbOKOnly, kMessage);
    m_grid.setCurrentCol(Code);
    return;
  }
  setCell(Code, exam.ResultCode);
  setCell(Description, exam.OtherRevenue);
  setCell(Quantity, QStringLiteral("1"));
  setCell(FixRate, exam.Fixrate);
  const QString rate = amountText(exam.RateA.roundedHalfUp(2));
  for (int c : {BaseRate, Price, Amount}) setCell(c, rate);
}

void ReceivableInputGrid::Lookup_InputDoctor(const QString& code) {
  Tamsul::clsCodeSearch& search = *m_app.CodeSearch;
  search.SearchMode = true;
  if (!search.SearchListing(code, Tamsul::clsCodeSearch::kDoctors)) {
    if (search.Cancelled()) m_app.ui->msgBox(QStringLiteral("Invalid Doctor!"), vb::vbExclamation, QStringLiteral("Invalid Code"));
    return;
  }
  m_codeRejected = false;
  const Tamsul::clsDoctorRecord& d = search.DoctorRecord();
  if (itemOnAnotherRow(d.ResultCode, cell(Dept))) {
    m_codeRejected = true;
    m_app.ui->msgBox(kAlreadySelected, vb::vbOKOnly, kMessage);
    m_grid.setCurrentCol(Code);
    return;
  }
  setCell(Code, d.ResultCode);
  setCell(Description, d.LastName + QStringLiteral(",") + d.FirstName);
}

vb::Money ReceivableInputGrid::Get_InputLineAmount() const {
  vb::Money price;
  if (cell(Dept) == kDoctorDepartment)
    price = cellMoney(Amount);
  else if (priceOpen() && cell(Price).isEmpty())
    price = cellMoney(Amount);
  else
    price = cellMoney(Price);
  const double typed = vb::Val(cell(Quantity));
  const qint64 quantity = typed >= 1 ? vb::CLng(typed) : 1;
  return price.times(quantity);
}

}  // namespace receivables
