/*
 * Runs the editing of one entry line at a time: the commit and key events pick a step by the
 * current column, and the steps write their results into the current row. An accepted department
 * fills the location that the code step later uses to choose between look-ups. Two flags carry
 * state between events: m_codeRejected sends the cursor back to the department at the next cell
 * entry, and m_skipTypeColumn diverts an arrival in Type to Code. Derived grids supply prices,
 * amounts and look-up answers through the virtual hooks.
 */
#include "requests/inputgridbase.h"

#include "core/appstate.h"
#include "lookup/clsrevenuecode.h"
#include "platform/vb/runtime.h"
#include "requests/requestentry.h"
#include "server/doctornames.h"
#include "platform/vb/messages.h"

#include <stdexcept>
#include <utility>

namespace requests {

using namespace inputcol;

namespace {

using vb::kMessage;
const QString kDoctorAlreadySelected = QStringLiteral("YOu have already selected that item code!");

}  // namespace

// m_pricing is handed m_scratch, so m_scratch has to stay declared before it in the class; members
// are built in declaration order, whatever this list says.
InputGridBase::InputGridBase(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode, EntryView& view,
                             Screen screen, InputGridRules rules)
    : m_app(app), m_grid(grid), m_revenueCode(revenueCode), m_view(view), m_rules(rules), m_pricing(app, m_scratch) {
  m_scratch.Initialize_PackageGrid(screen);
}

InputGridBase::~InputGridBase() = default;

void InputGridBase::setPatient(const PatientFacts& patient) { m_pricing.setPatient(patient); }

void InputGridBase::Initialize_TableInput() {
  // Going down to the caption row first drops the lines of an earlier entry, so that row 1 comes
  // back empty.
  m_grid.setRowCount(1);
  m_grid.setRowCount(2);
  m_grid.SetColumnWidths({100, 1000, 1000, 4000, 1500, 1000, 1000, 1000, 0, 0, 0, 0});
  const std::pair<int, const char*> captions[] = {{Dept, "Dept."},
                                                  {Code, "Code"},
                                                  {Description, "Examimantion Description"},
                                                  {Type, "Type"},
                                                  {Price, "Price"},
                                                  {Quantity, "Quantity"},
                                                  {Amount, "Amount"},
                                                  {WithItems, "WithItems"},
                                                  {Location, "LocationID"},
                                                  {InventoryCode, "InventoryCode"}};
  for (auto [c, text] : captions) m_grid.SetCellText(0, c, QString::fromLatin1(text));
  m_grid.SetColumnStyle(1, Dept, ui::EntryGridModel::kStyleCode, QString());
  m_grid.SetColumnStyle(1, Code, ui::EntryGridModel::kStyleCode, QString());
  m_grid.SetColumnStyle(1, Type, ui::EntryGridModel::kStyleList, QStringLiteral("ROUTINE\r\nSTAT\r\n"));
  m_grid.SetColumnFormat(Quantity, ui::EntryGridModel::kFormatNumber);
  m_grid.SetColumnFormat(Amount, ui::EntryGridModel::kFormatNumber);
  // Locks hold for a whole column, not for one line, which is why codeStep sets those of Quantity,
  // Type and Amount again for the kind of line being entered.
  for (int c : {Description, Amount, WithItems, Location, Price, BaseRate, InventoryCode}) m_grid.LockColumn(c);
  m_grid.setCurrentRow(1);
  m_grid.setCurrentCol(Dept);
}

// ---- The four events -------------------------------------------------------

void InputGridBase::grdInput_EnterCell() {
  const int c = m_grid.CurrentCol();
  // The tests further down ask for the current column again instead of using c, since this
  // redirect may have moved the cursor.
  if (c == Description || c == WithItems || c == Location) m_grid.setCurrentCol(Dept);
  // An in-patient line whose price is open takes its amount instead of a quantity.
  if (!outPatient() && m_grid.CurrentCol() == Quantity && priceOpen()) {
    m_grid.UnlockColumn(Amount);
    m_grid.setCurrentCol(Amount);
  }
  // The exchange spends the flag on the next arrival in whatever column, so it can't linger and
  // divert a later visit to Type.
  if (std::exchange(m_skipTypeColumn, false) && m_grid.CurrentCol() == Type) m_grid.setCurrentCol(Code);
  // Tested last, so that a rejected code overrides the redirects above and the cursor ends on the
  // department.
  if (m_codeRejected) {
    m_codeRejected = false;
    m_grid.setCurrentCol(Dept);
  }
}

void InputGridBase::grdInput_AfterEdit(bool byEnter) {
  switch (m_grid.CurrentCol()) {
    case Code: codeStep(false); break;
    case Type:
      // The out-patient design leaves the cursor alone and lets the next cell entry do the
      // diverting; the in-patient design moves on at once.
      if (outPatient())
        m_skipTypeColumn = true;
      else
        m_grid.setCurrentCol(Quantity);
      break;
    case Quantity: quantityStep(true, byEnter); break;
    case Amount: amountStep(); break;
    case Dept: departmentStep(); break;
    default: break;
  }
}

// Enter (13) runs the step on the cell as it stands, even when nothing was edited; other keys pass
// through untouched.
void InputGridBase::grdInput_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  switch (m_grid.CurrentCol()) {
    case Code: codeStep(true); break;
    case Type:
      m_skipTypeColumn = true;
      if (priceOpen()) m_grid.UnlockColumn(Price);
      break;
    case Quantity: quantityStep(false, true); break;
    case Amount: amountStep(); break;
    case Dept:
      if (m_rules.enterValidatesDepartment)
        departmentStep();
      else if (m_packageEditorEnter)
        m_packageEditorEnter();
      break;
    default: break;
  }
}

void InputGridBase::grdInput_CellChange() {
  const int c = m_grid.CurrentCol();
  if (c != Amount && c != Price) return;
  // While a price is being typed the amount repeats its text without the quantity. On an
  // in-patient exam line with price 50 and quantity 3 it reads 50 until amountStep works out 150.
  setCell(Amount, cell(Price));
}

// ---- Steps -----------------------------------------------------------------

void InputGridBase::amountStep() {
  setCell(Amount, amountText(lineAmount()));
}

bool InputGridBase::quantityRefused() {
  QString why;
  // This test has to come before the amount is tried, because an amount hook may count an
  // unreadable quantity as one, as the in-patient grid does.
  if (!typedQuantity()) {
    why = quantityTooLargeText();
  } else {
    // The amount is worked out only to learn whether it overflows; the Amount cell is not written,
    // so a refusal leaves it as it was.
    try {
      (void)lineAmount();
    } catch (const std::overflow_error&) {
      why = amountTooLargeText();
    }
  }
  if (why.isEmpty()) return false;
  m_app.ui->msgBox(why, vb::vbOKOnly | vb::vbInformation, kMessage);
  setCell(Quantity, QString());
  m_grid.setCurrentCol(Quantity);
  return true;
}

void InputGridBase::quantityStep(bool committed, bool entered) {
  if (outPatient()) {
    // The quantity prices the line; then its amount (committed) or its price
    // (Enter) may be typed over when the exam's price is open: a quantity
    // typed and taken by Enter is both.
    cutQuantity();
    // The quantity was cut to two characters before this test, so "125" is both tested and charged
    // as "12". The in-patient design below does not cut it.
    if (quantityRefused()) return;
    amountStep();
    if (priceOpen() && committed) m_grid.UnlockColumn(Amount);
    if (priceOpen() && entered) m_grid.UnlockColumn(Price);
    enableSave();
    return;
  }
  if (quantityRefused()) return;
  amountStep();
  if (entered && priceOpen()) m_grid.UnlockColumn(Price);
  // Enter on a quantity that was not edited recalculates the amount but does not move the cursor
  // here.
  if (committed) m_grid.setCurrentCol(Amount);
}

// The department chooses the look-up in a fixed order: doctor, exam, then supply. A line that is
// neither doctor nor exam and has no location gets no look-up at all. For example, an in-patient
// "OX" line is an exam on Enter, but on a plain commit it is treated as a supply if it has a
// location, unless "OX" is the section's own code.
void InputGridBase::codeStep(bool onEnter) {
  QString code = codeOrRefusedDuplicate();
  const QString department = cell(Dept);
  if (department == kDoctorDepartment) {
    // A doctor's fee: quantity and type fixed, the amount typed.
    m_grid.LockColumn(Quantity);
    m_grid.LockColumn(Type);
    m_grid.UnlockColumn(Amount);
    if (outPatient()) setCell(Quantity, QStringLiteral("1"));
    searchDoctor(code);
  } else if (examLine(department, onEnter)) {
    // An exam: the other way round.
    m_grid.UnlockColumn(Quantity);
    m_grid.UnlockColumn(Type);
    m_grid.LockColumn(Amount);
    searchExam(code);
    // After a refusal the cursor stays where the refusal left it. Otherwise this move comes after
    // searchExam and replaces the column chosen there.
    if (!m_codeRejected) m_grid.setCurrentCol(outPatient() || onEnter ? Type : Amount);
  } else if (!cell(Location).isEmpty()) {
    if (supplyItem(code, cell(Location)))
      m_grid.setCurrentCol(Type);
    else if (outPatient() || onEnter)
      m_skipTypeColumn = true;
  }
  // Asked only after the look-up, because searchExam fills FixRate; any earlier, the answer would
  // belong to the line's previous exam.
  if (!outPatient() && onEnter && priceOpen()) m_grid.UnlockColumn(Price);
  if (m_rules.codeEnablesSave) enableSave();
}

bool InputGridBase::departmentStep() {
  // ValidateRevenue has to run first: the getters below and columnAfterDepartment read the section
  // it leaves in m_revenueCode.
  const bool fixed = m_revenueCode.ValidateRevenue(cell(Dept));
  if (fixed) {
    setCell(Dept, m_revenueCode.RevenueId());
    if (outPatient()) setCell(Description, m_revenueCode.Revenue());
    setCell(InventoryCode, m_revenueCode.InventoryCode());
    setCell(Location, m_revenueCode.LocationID());
    m_skipTypeColumn = true;
  }
  m_grid.setCurrentCol(fixed ? columnAfterDepartment() : Dept);
  return fixed;
}

int InputGridBase::columnAfterDepartment() const {
  const QString id = m_revenueCode.RevenueId();
  // SearchInventory is called only when WithItems is not "Y", as the conditions stop at the first
  // that holds.
  if (m_revenueCode.WithItems() == QLatin1String("Y") || m_revenueCode.SearchInventory() || id == m_app.SectionCode ||
      id == kDoctorDepartment)
    return Code;
  return Amount;
}

QString InputGridBase::codeOrRefusedDuplicate() {
  const QString code = cell(Code);
  if (!itemOnAnotherRow(code, cell(Dept))) return code;
  m_app.ui->msgBox(QStringLiteral("You have already entered that item."), vb::vbInformation, kMessage);
  setCell(Code, QString());
  m_grid.setCurrentCol(Code);
  return QString();
}

// ---- Look-ups --------------------------------------------------------------

void InputGridBase::searchExam(QString& code) {
  const ExamSearch how = examSearch();
  Tamsul::clsCodeSearch& search = *m_app.CodeSearch;
  search.SearchMode = true;
  // "MD" must be recognised before short codes are cleared below; with its two characters it would
  // otherwise be emptied and open the section's items.
  if (code.compare(kDoctorDepartment, Qt::CaseInsensitive) == 0) {
    if (search.SearchListing(QString(), Tamsul::clsCodeSearch::kDoctors)) {
      if (how.refusesDoctorTwice && itemOnAnotherRow(search.DoctorRecord().ResultCode, kDoctorDepartment)) {
        refuseCode(kDoctorAlreadySelected, how.refusalBackToCode);
        return;
      }
      fillDoctorLine();
      if (how.columnAfterDoctor >= 0) m_grid.setCurrentCol(how.columnAfterDoctor);
    } else if (search.Cancelled()) {
      // Only a closed list is refused here; a search that ends without a doctor for another reason
      // returns with no message and no flag.
      refuseCode(QStringLiteral("Doctor code not exist!"), false);
    }
    return;
  }
  search.OtherSectionID = how.section;
  // A short code is no code: the list opens on the whole section.
  if (code.size() >= 1 && code.size() <= 3) code.clear();
  if (!search.SearchListing(code, Tamsul::clsCodeSearch::kSectionItems)) {
    refuseCode(search.Cancelled() ? how.closedText : how.notFoundText, how.refusalBackToCode);
    return;
  }
  // Cleared before the duplicate test, which may raise it again; codeStep reads it afterwards to
  // decide whether to move the cursor.
  m_codeRejected = false;
  const Tamsul::clsOtherRevenueRecord& exam = search.OtherRevenueRecord();
  if (itemOnAnotherRow(exam.ResultCode, how.duplicateDepartment)) {
    refuseCode(how.duplicateText, how.refusalBackToCode);
    return;
  }
  setCell(Code, exam.ResultCode);
  setCell(Description, exam.OtherRevenue);
  setCell(Quantity, QStringLiteral("1"));
  // The quantity has just been set to 1, so one text serves as base rate, price and amount: a rate
  // of 250 goes into all three cells.
  const QString rate = amountText(examRate(exam));
  if (how.dailyCharges) m_pricing.Check_DailyCharges(exam.ResultCode);
  setCell(FixRate, exam.Fixrate);
  for (int c : {BaseRate, Price, Amount}) setCell(c, rate);
  if (how.quantityNext) {
    if (exam.Fixrate == QLatin1String("N")) m_grid.UnlockColumn(Price);
    m_grid.setCurrentCol(Quantity);
  }
}

void InputGridBase::searchDoctor(const QString& code) {
  Tamsul::clsCodeSearch& search = *m_app.CodeSearch;
  search.SearchMode = true;
  if (!search.SearchListing(code, Tamsul::clsCodeSearch::kDoctors)) {
    // The message shows when both sides agree. In-patient rules hold false, so closing the list is
    // silent while a code that finds no doctor is reported.
    if (search.Cancelled() == m_rules.closedDoctorListIsInvalid)
      m_app.ui->msgBox(QStringLiteral("Invalid Doctor!"), vb::vbExclamation, QStringLiteral("Invalid Code"));
    return;
  }
  m_codeRejected = false;
  const Tamsul::clsDoctorRecord& d = search.DoctorRecord();
  if (itemOnAnotherRow(d.ResultCode, kDoctorDepartment)) {
    refuseCode(kDoctorAlreadySelected, m_rules.doctorRefusalBackToCode);
    return;
  }
  setCell(Code, d.ResultCode);
  setCell(Description, d.LastName + QStringLiteral(",") + d.FirstName);
}

// The next cell entry consumes this flag and moves to the department, so backToCode only decides
// where the cursor waits until then.
void InputGridBase::refuseCode(const QString& text, bool backToCode) {
  m_codeRejected = true;
  m_app.ui->msgBox(text, vb::vbOKOnly, kMessage);
  if (backToCode) m_grid.setCurrentCol(Code);
}

bool InputGridBase::supplyItem(const QString& code, const QString& location) {
  // The row is kept from before the look-up, so the result returns to the line it started from.
  const int row = m_grid.CurrentRow();
  m_scratch.setRow(1);
  // Cells are copied by the same column number on both sides, so the entry grid and the request
  // grid must agree on their numbering from Dept to InventoryCode.
  for (int c = Dept; c <= InventoryCode; ++c) m_scratch.setTextMatrix(1, c, m_grid.GetCellText(row, c));
  const bool found = m_pricing.Get_SupplyItem(code, location);
  // Copied back whether or not the item was found, so that blanked cells reach the line too. Dept,
  // FixRate and InventoryCode are left as they were.
  for (int c = Code; c <= Location; ++c) m_grid.SetCellText(row, c, m_scratch.TextMatrix(1, c));
  return found;
}

void InputGridBase::fillDoctorLine() {
  const Tamsul::clsDoctorRecord& d = m_app.CodeSearch->DoctorRecord();
  setCell(Code, d.ResultCode);
  setCell(Description, server::doctorFiledName(d.FirstName, d.MiddleName, d.LastName));
  setCell(Quantity, QStringLiteral("1"));
  // The line may have begun under an exam section with "MD" typed as its code. With the department
  // rewritten, typedOrListPrice takes the amount as the fee, and later duplicate tests find the
  // doctor under "MD".
  setCell(Dept, kDoctorDepartment);
}

// ---- Cells -----------------------------------------------------------------

vb::Money InputGridBase::cellMoney(int column) const {
  // An exact amount is returned unrounded. Otherwise commas are removed first, since the leading
  // number would stop at them: "1,250.755 net" becomes 1250.76, and text without a leading number
  // becomes zero.
  const QString text = cell(column);
  if (const auto exact = vb::Money::parse(text)) return *exact;
  // Anything else is read as the runtime's Val reads it, to the cent.
  return vb::Money::parseLeading(QString(text).remove(QLatin1Char(','))).value_or(vb::Money()).roundedHalfUp(2);
}

std::optional<vb::Quantity> InputGridBase::typedQuantity() const { return requests::typedQuantity(cell(Quantity)); }

bool InputGridBase::searchesByLine() const {
  return m_app.DeptRevenueID == QLatin1String("TC") || m_app.DeptRevenueID == QLatin1String("BT");
}

vb::Money InputGridBase::typedOrListPrice() const {
  // Only an empty Price cell lets the amount stand in on an open line; a typed "0" is still taken
  // as the price.
  if (cell(Dept) == kDoctorDepartment || (priceOpen() && cell(Price).isEmpty())) return cellMoney(Amount);
  return cellMoney(Price);
}

QString InputGridBase::amountText(const vb::Money& amount) { return vb::amountText(amount); }

void InputGridBase::enableSave() {
  m_view.enableSave();
  m_view.enableSavePrint();
}

bool InputGridBase::itemOnAnotherRow(const QString& code, const QString& department) const {
  // Starts at 1 to pass over the captions. Codes are compared exactly, so a difference in case
  // makes a different item.
  for (int r = 1; r < m_grid.RowCount(); ++r) {
    if (r == m_grid.CurrentRow()) continue;
    if (m_grid.GetCellText(r, Code) == code && m_grid.GetCellText(r, Dept) == department) return true;
  }
  return false;
}

// Characters are counted, not digits: "1.5" becomes "1." and is read as 1.
void InputGridBase::cutQuantity() { setCell(Quantity, cell(Quantity).left(2)); }

}  // namespace requests
