#include "requests/requestentry.h"

#include "core/appstate.h"
#include "lookup/clsrevenuecode.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "requests/linepricing.h"

#include <QRegularExpression>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace requests {

namespace {

const QString kSection = QStringLiteral("EY");
const QString kDoctor = QStringLiteral("MD");
const QString kFee = QStringLiteral("FN");
const QString kAmountTooLarge = QStringLiteral("The amount of this line is too large. Please check the quantity and the amount.");

// A rate typed into Price, as the runtime's Val reads it ("abc" is 0), to the cent.
vb::Money typedPrice(const QString& text) {
  if (const auto exact = vb::Money::parse(text)) return exact->roundedHalfUp(2);
  return vb::Money::parseLeading(text).value_or(vb::Money()).roundedHalfUp(2);
}

bool isDoctorLine(const QString& department) { return department == kDoctor || department == kFee; }

// The cash assessment knows one doctor's department: "MD".
bool isDoctorLine(Screen screen, const QString& department) {
  return screen == Screen::Assessment ? department == kDoctor : isDoctorLine(department);
}

}  // namespace

QString quantityNotPositiveText() { return QStringLiteral("Please enter a quantity greater than zero."); }
vb::Quantity largestQuantity() { return vb::Quantity::fromInt(std::numeric_limits<std::int64_t>::max() / vb::Quantity::kScale); }

std::optional<vb::Quantity> typedQuantity(const QString& text) {
  const auto typed = vb::Quantity::fromTyped(text);
  if (!typed || *typed > largestQuantity() || *typed < vb::Quantity::fromUnits(-largestQuantity().units())) return std::nullopt;
  return typed;
}

QString quantityTooLargeText(const QString& caption) {
  return QStringLiteral("%1 is too large: it may be at most %2.")
      .arg(caption, vb::Format(vb::Money::fromUnits(largestQuantity().units()), QStringLiteral("#,##0")));
}
QString amountTooLargeText() { return kAmountTooLarge; }
QString amountNotANumberText() { return QStringLiteral("Please enter the amount as a number, for example 1,500.00."); }
QString amountNegativeText() { return QStringLiteral("An amount cannot be negative. Charges are taken back on the cancellation screens."); }

QString wardItemText(int row, const QString& code, const QString& requestNum) {
  return QStringLiteral(
             "Line %1 (%2) is the ward request %3: its department and code are the nurse's and cannot be changed."
             " To charge another item, delete this line with F3 and add a line.")
      .arg(row)
      .arg(code, requestNum);
}

QString amountRefusal(const QString& text, vb::Money* amount) {
  const QString t = vb::Trim(text);
  vb::Money value;
  if (!t.isEmpty()) {
    const auto parsed = vb::Money::parse(t);
    if (!parsed) {
      // Digits and signs only that still do not parse are beyond money.
      static const QRegularExpression plain(QStringLiteral("^[-+]?[0-9,]*\\.?[0-9]*$"));
      return plain.match(t).hasMatch() ? kAmountTooLarge : amountNotANumberText();
    }
    value = *parsed;
  }
  if (value < vb::Money()) return amountNegativeText();
  // Typed to the tenth of a cent, an amount is still charged in cents.
  if (amount) *amount = value.roundedHalfUp(2);
  return QString();
}

RequestEntry::RequestEntry(core::AppState& app, RequestGrid& grid, LinePricing& pricing, lookup::clsRevenueCode& revenueCode,
                           EntryView& view)
    : m_app(app), m_grid(grid), m_pricing(pricing), m_revenueCode(revenueCode), m_view(view) {
  m_pricing.setCellHooks([this] { grdPackage_LeaveCell(); }, [this] { grdPackage_EnterCell(); });
  // Whatever changed a line's amount (a step here, a mark-up, a package, a
  // load, a line cleared or removed), txtGross shows the lines' sum.
  m_grid.onTotalChanged([this] { Compute_TotalAmount(); });
}

RequestEntry::~RequestEntry() { m_grid.onTotalChanged({}); }

bool RequestEntry::looksUp(int column) const { return column == col::Department || m_grid.ColumnValidated(column); }

bool RequestEntry::isDoctorDepartment(const QString& department) const {
  if (isDoctorLine(m_grid.screen(), department)) return true;
  return m_grid.screen() == Screen::OutPatient && department == QStringLiteral("PF");
}

// ---- The grid's cells ----------------------------------------------------

void RequestEntry::grdPackage_EnterCell() {
  const int row = m_grid.Row();
  const int column = m_grid.Col();
  if (row < 1) return;
  if (isDoctorLine(m_grid.screen(), m_grid.TextMatrix(row, col::Department)))
    for (int c : {col::Type, col::Quantity, col::Amount}) m_grid.setColumnLocked(c, false);
  if (m_grid.ColumnLocked(column) || column < m_grid.model().FixedCols()) {
    // No editor on a locked cell nor on the line numbers: the grid holds the focus.
    if (m_editor != Editor::None) grdPackage_LeaveCell();
    return;
  }

  const QString text = m_grid.TextMatrix(row, column);
  m_editRow = row;
  m_editCol = column;
  if (column == col::Type) {
    m_editor = Editor::Type;
    m_typeText = text;
    m_view.showTypeEditor(row, column, text);
    cboEntry_GotFocus();
    return;
  }
  m_editor = Editor::Text;
  m_editorText = text;
  m_editorTyped = false;
  m_view.showTextEditor(row, column, text);
  txtEntry_GotFocus();
}

void RequestEntry::toFirstEmptyLine() {
  int row = 1;
  while (row < m_grid.Rows() && !vb::Trim(m_grid.TextMatrix(row, col::Department)).isEmpty()) ++row;
  if (row == m_grid.Rows()) m_grid.appendRow();
  m_grid.setRow(row);
  m_grid.setCol(col::Department);
}

void RequestEntry::grdPackage_LeaveCell() {
  const Editor was = m_editor;
  const int row = m_editRow, column = m_editCol;
  const bool typed = m_editorTyped;
  m_editor = Editor::None;
  m_editorTyped = false;
  m_view.hideEditors();
  // What the editors held was theirs: the line is written only by a step
  // that took it, so leaving any other way leaves the line as it was. An
  // amount typed and left without Enter is the one exception: it is the
  // line's and counts in the total, when it is one.
  if (was != Editor::Text || column != col::Amount) return;
  vb::Money amount;
  if (typed && !vb::Trim(m_editorText).isEmpty() && row >= 1 && row < m_grid.Rows() && amountRefusal(m_editorText, &amount).isEmpty())
    m_grid.setMoney(row, col::Amount, amount);
}

ui::CellOutcome RequestEntry::enterKey() {
  int keyCode = kEnter;
  txtEntry_KeyDown(keyCode, 0);
  return enterStep();
}

QString RequestEntry::unsettledText(const QString& typed) const {
  if (m_editor == Editor::None) return QString();
  QString what = QStringLiteral("entry");
  if (m_editor == Editor::Type)
    what = QStringLiteral("type");
  else if (m_editCol == col::Department)
    what = QStringLiteral("department");
  else if (m_editCol == col::Code)
    what = QStringLiteral("code");
  else if (m_editCol == col::Quantity)
    what = QStringLiteral("quantity");
  else if (m_editCol == col::Price)
    what = QStringLiteral("price");
  else if (m_editCol == col::Amount)
    what = QStringLiteral("amount");
  const QString t = vb::Trim(typed);
  if (t.isEmpty())
    return QStringLiteral("Nothing was saved: the %2 of line %1 was left blank, which is not taken. Check the line and save again.")
        .arg(m_editRow)
        .arg(what);
  return QStringLiteral("Nothing was saved: the %2 typed on line %1 (%3) was not taken. Check the line and save again.")
      .arg(m_editRow)
      .arg(what, t);
}

void RequestEntry::reset() {
  m_editor = Editor::None;
  m_editorTyped = false;
  m_editorText.clear();
  m_typeText.clear();
  m_view.hideEditors();
}

void RequestEntry::grdPackage_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode == kF3) {
    removeCurrentLine();
    keyCode = 0;
  }
}

void RequestEntry::removeCurrentLine() {
  if (m_grid.Rows() < 3) return;
  const bool last = m_grid.Row() == m_grid.Rows() - 1;
  // The editor would otherwise stand over another line's cell.
  grdPackage_LeaveCell();
  m_grid.removeRow(m_grid.Row());
  if (!last) return;
  // The line to type on went with the last line: one empty line stays at the
  // end, with the cursor on it.
  const int end = m_grid.Rows() - 1;
  if (!m_grid.TextMatrix(end, col::Department).isEmpty() || !m_grid.TextMatrix(end, col::Code).isEmpty()) m_grid.appendRow();
  m_grid.setRow(m_grid.Rows() - 1);
  m_grid.setCol(col::Department);
  grdPackage_EnterCell();
}

void RequestEntry::moveLine(int delta) {
  const int target = m_grid.Row() + delta;
  if (target < 1 || target > m_grid.Rows() - 1) return;
  grdPackage_LeaveCell();
  m_grid.setRow(target);
  grdPackage_EnterCell();
}

void RequestEntry::moveOn() {
  grdPackage_LeaveCell();
  Move_NextCell();
  grdPackage_EnterCell();
}

// ---- The text editor -----------------------------------------------------

void RequestEntry::txtEntry_Change(const QString& text) {
  m_editorText = text;
  if (m_editor == Editor::Text) m_editorTyped = true;
}

void RequestEntry::txtEntry_GotFocus() {
  const int column = m_grid.Col();
  if (column == col::Quantity) {
    // Every visit of a quantity starts from 1; the line takes it on Enter.
    m_editorText = QStringLiteral("1");
    m_view.setEditorText(m_editorText);
    return;
  }
  if (column == col::Price && m_grid.screen() == Screen::Assessment && m_grid.cell(col::Adjustable) == QStringLiteral("N")) {
    // Price is open for the lines whose rate may be typed; this one's is fixed.
    moveOn();
    return;
  }
  if (column == col::Amount && !receivable()) {
    const int row = m_grid.Row();
    // The amount of a with-items line is not typed.
    if (m_grid.TextMatrix(row, col::Department) != kDoctor && m_grid.TextMatrix(row, col::WithItems) == QStringLiteral("Y")) moveOn();
  }
}

void RequestEntry::txtEntry_KeyDown(int& keyCode, int /*shift*/) {
  switch (keyCode) {
    case kEnter:
      if (m_grid.Col() == col::Quantity) {
        m_view.enableSavePrint();
        m_view.enableSave();
      }
      break;
    case kUp:
      keyCode = 0;
      if (m_grid.Row() >= 2) moveLine(-1);
      break;
    case kDown:
      keyCode = 0;
      if (m_grid.Row() < m_grid.Rows() - 1) moveLine(+1);
      break;
    case kF3:
      keyCode = 0;
      removeCurrentLine();
      break;
    default: break;
  }
}

void RequestEntry::txtEntry_KeyPress(int& keyAscii) {
  if (keyAscii == kEnter) {
    keyAscii = 0;
    enterStep();
    return;
  }
  if (keyAscii == kEscape) {
    keyAscii = 0;
    grdPackage_LeaveCell();
    return;
  }
  switch (m_grid.ColumnEditKind(m_grid.Col())) {
    case RequestGrid::UpperCase:
      if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 'a' - 'A';
      break;
    case RequestGrid::Numeric:
      if (keyAscii >= 32 && !QStringLiteral("1234567890.+-").contains(QChar(keyAscii))) keyAscii = 0;
      break;
    default: break;
  }
}

// ---- The Enter steps -----------------------------------------------------

ui::CellOutcome RequestEntry::enterStep() {
  const int column = m_grid.Col();
  if (looksUp(column) && wardItemRefused()) return ui::CellOutcome::Refused;
  if (column == col::Department) return departmentStep();
  if (m_grid.ColumnValidated(column)) return Validate_ItemCode(m_editorText, m_grid.cell(col::Department));
  if (column == col::Quantity) return quantityStep();
  if (column == col::Amount) return amountStep();
  if (column == col::Price && m_grid.screen() == Screen::Assessment)
    priceStep();
  else
    moveOn();
  return ui::CellOutcome::Placed;
}

bool RequestEntry::wardItemRefused() {
  const int row = m_grid.Row();
  const QString request = col::NurseRequestNum < m_grid.Cols() ? vb::Trim(m_grid.TextMatrix(row, col::NurseRequestNum)) : QString();
  if (request.isEmpty() || vb::Trim(m_editorText) == vb::Trim(m_grid.TextMatrix(row, m_grid.Col()))) return false;
  // The posting settles the nurse's request by the item she asked for: under
  // another department or code the line would be hers and no Save could
  // store it. The typing goes; another item is a line of its own.
  grdPackage_LeaveCell();
  m_app.ui->msgBox(wardItemText(row, vb::Trim(m_grid.TextMatrix(row, col::Code)), request), vb::vbOKOnly | vb::vbExclamation,
                   m_pricing.messageTitle());
  grdPackage_EnterCell();
  return true;
}

ui::CellOutcome RequestEntry::departmentStep() {
  if (!m_revenueCode.ValidateRevenue(m_editorText)) {
    // A department not on file changes nothing: the line keeps the one its
    // code was looked up for.
    grdPackage_LeaveCell();
    // The receivable entry moves on to the quantity, as its users know it;
    // the others stay for another department.
    m_grid.setCol(receivable() ? col::Quantity : col::Department);
    grdPackage_EnterCell();
    return ui::CellOutcome::Refused;
  }
  // The department is taken: leaving the cell from here on keeps it.
  m_editorTyped = false;
  const QString revenueId = m_revenueCode.RevenueId();
  const int row = m_grid.Row();
  if (!vb::Trim(m_grid.cell(col::Code)).isEmpty()) {
    if (revenueId == m_grid.cell(col::Department)) {
      // The line's own department again: its item, price and amount stand.
      m_grid.setCell(col::Department, revenueId);
      grdPackage_LeaveCell();
      m_grid.setCol(col::Code);
      grdPackage_EnterCell();
      return ui::CellOutcome::Placed;
    }
    // A code is posted only under the department it was looked up for: the
    // line starts again as a new one of its new department. Until a code is
    // found for it, the save refuses the line by name (lineRefusal).
    clearItem(row);
  }
  m_grid.setCell(col::Department, revenueId);
  m_grid.setCell(col::Particular, m_revenueCode.Revenue());
  m_grid.setCell(col::WithItems, m_revenueCode.WithItems());
  m_grid.setCell(col::Adjustable, QStringLiteral("N"));
  m_grid.setCell(col::StockPrice, m_revenueCode.SearchInventory() ? QStringLiteral("Y") : QStringLiteral("N"));
  m_grid.setCell(col::Location, m_revenueCode.LocationID());

  // Every line is posted by its code: a department of another section is
  // followed by its item's code (looked up among the section's items), never
  // by an amount alone, which the save would refuse.
  m_grid.setCol(col::Code);
  if (m_grid.screen() == Screen::Assessment) {
    // Amount is typed only on a doctor's fee line, which opens it again.
    m_grid.setColumnLocked(col::Amount, true);
    grdPackage_EnterCell();
    return ui::CellOutcome::Placed;
  }
  if (m_revenueCode.WithItems() != QStringLiteral("Y") && !m_revenueCode.SearchInventory()) {
    QString code = m_grid.cell(col::Code);
    if (revenueId == kSection) {
      lookUpExam(code);
    } else if (isDoctorLine(revenueId)) {
      Add_DoctorLine(code);
    }
  }
  grdPackage_EnterCell();
  return ui::CellOutcome::Placed;
}

bool RequestEntry::lookUpExam(QString& code) {
  const int row = m_grid.Row();
  const bool hadItem = !vb::Trim(m_grid.TextMatrix(row, col::Code)).isEmpty();
  const auto routine = m_grid.moneyAt(row, col::RoutinePrice);
  if (!m_pricing.Get_ExamRate(code)) {
    // A look-up that took nothing leaves a line's own exam at its routine
    // price, or the Type editor would price that exam at nothing; a line
    // without one shows the look-up's nothing, 0.00.
    if (row >= 1 && row < m_grid.Rows()) m_grid.setMoney(row, col::RoutinePrice, hadItem ? routine : vb::Money());
    return false;
  }
  // A looked-up exam keeps the line's type, and is charged by it.
  priceByType(row);
  return true;
}

void RequestEntry::clearItem(int row) {
  for (int c : {col::Code, col::Particular, col::Type, col::Adjustable}) m_grid.setTextMatrix(row, c, QString());
  for (int c : {col::Price, col::Amount, col::RoutinePrice}) m_grid.setMoney(row, c, std::nullopt);
  m_grid.setQuantity(row, col::Quantity, std::nullopt);
  if (col::PackageCode < m_grid.Cols()) m_grid.setTextMatrix(row, col::PackageCode, QString());
}

ui::CellOutcome RequestEntry::Validate_ItemCode(QString Code, const QString& Department) {
  if (isDoctorDepartment(Department)) {
    if (!Add_DoctorLine(Code)) {
      m_app.ui->msgBox(QStringLiteral("Invalid Code"), vb::vbOKOnly);
      return ui::CellOutcome::Refused;
    }
    m_editorTyped = false;
    m_grid.setColumnLocked(col::Amount, false);
    moveOn();
    return ui::CellOutcome::Placed;
  }
  const QString location = m_grid.cell(col::Location);
  if (location.isEmpty()) {
    if (!lookUpExam(Code)) {
      // An exam already on the request has been said so by the look-up.
      if (!m_pricing.refusalShown())
        m_app.ui->msgBox(QStringLiteral("Invalid Code."), vb::vbOKOnly | vb::vbExclamation, m_pricing.messageTitle());
      return ui::CellOutcome::Refused;
    }
  } else if (!m_pricing.Get_SupplyItem(Code, location)) {
    // The receivable entry says so after the look-up's own message; the
    // other screens leave it to the look-up.
    if (receivable()) m_app.ui->msgBox(QStringLiteral("Invalid Code."), vb::vbOKOnly | vb::vbExclamation);
    return ui::CellOutcome::Refused;
  }
  // The line is priced for the code the look-up took.
  m_editorTyped = false;
  // The assessment's Type is not typed: from the code the cursor goes on
  // past it. A stock line is looked up once and moves on once.
  if (m_grid.screen() == Screen::Assessment) m_grid.setCol(col::Type);
  moveOn();
  return ui::CellOutcome::Placed;
}

ui::CellOutcome RequestEntry::quantityStep() {
  const int row = m_grid.Row();
  // A refused quantity empties the box for another one; the line keeps the
  // quantity and amount it had until one is taken.
  const auto refuse = [this](const QString& text) {
    m_app.ui->msgBox(text, vb::vbOKOnly | vb::vbInformation);
    m_editorText.clear();
    m_view.setEditorText(m_editorText);
  };
  const auto typed = typedQuantity(m_editorText);
  if (!typed) {
    refuse(quantityTooLargeText());
    return ui::CellOutcome::Refused;
  }
  const vb::Quantity quantity = *typed;
  if (!(quantity > vb::Quantity())) {
    // A credit is not entered here: the cancellation screens take it back.
    refuse(quantityNotPositiveText());
    return ui::CellOutcome::Refused;
  }
  const QString location = m_grid.TextMatrix(row, col::Location);
  if (m_app.AllowZeroOnHand && !location.isEmpty()) {
    // The stock of this line's own item at its own location.
    const double onHand = m_pricing.Get_StockOnHand(m_grid.TextMatrix(row, col::Code), location);
    if (onHand < quantity.toDouble()) {
      refuse(QStringLiteral("Available stockOnhand of ") + m_grid.TextMatrix(row, col::Particular) + QStringLiteral(" is : (") +
             vb::decimalText(onHand) + QStringLiteral(") ") + QStringLiteral("\r\n") +
             QStringLiteral(" Please enter quantity not greater than the stock onhand"));
      return ui::CellOutcome::Refused;
    }
  }
  if (!takeQuantity(row, quantity)) {
    // An amount beyond what money holds would end the program; the quantity
    // is refused like one above the stock.
    refuse(kAmountTooLarge);
    return ui::CellOutcome::Refused;
  }
  moveOn();
  return ui::CellOutcome::Placed;
}

ui::CellOutcome RequestEntry::amountStep() {
  vb::Money amount;
  const QString why = amountRefusal(m_editorText, &amount);
  if (!why.isEmpty()) {
    m_app.ui->msgBox(why, vb::vbOKOnly | vb::vbInformation);
    m_editorText.clear();
    m_view.setEditorText(m_editorText);
    return ui::CellOutcome::Refused;
  }
  m_grid.setMoney(m_grid.Row(), col::Amount, amount);
  m_editorTyped = false;
  m_view.enableSave();
  moveOn();
  return ui::CellOutcome::Placed;
}

void RequestEntry::priceStep() {
  // A typed rate is its number to the cent ("abc" is 0.00), and the line's
  // amount follows it at once.
  const int row = m_grid.Row();
  m_grid.setMoney(row, col::Price, typedPrice(m_editorText));
  if (m_grid.quantityAt(row, col::Quantity)) Compute_LineAmount();
  moveOn();
}

bool RequestEntry::Add_DoctorLine(QString& Code) {
  Tamsul::clsCodeSearch& search = *m_app.CodeSearch;
  search.SearchMode = true;
  if (!search.SearchListing(Code, Tamsul::clsCodeSearch::kDoctors)) return false;
  const Tamsul::clsDoctorRecord& doctor = search.DoctorRecord();
  m_grid.setCell(col::Code, doctor.ResultCode);
  m_grid.setCell(col::Particular, QStringLiteral("(PF) DR. ") + doctor.LastName + QStringLiteral(", ") + doctor.FirstName);
  const int row = m_grid.Row();
  m_grid.setMoney(row, col::Price, std::nullopt);
  // The fee is typed as the amount; the assessment leaves its quantity empty.
  m_grid.setQuantity(row, col::Quantity, m_grid.screen() == Screen::Assessment ? std::nullopt : std::optional(vb::Quantity::fromInt(1)));
  return true;
}

void RequestEntry::Move_NextCell() {
  const int c = m_grid.Col();
  const bool assessment = m_grid.screen() == Screen::Assessment;
  // The request screens end a line at its quantity; the assessment at its
  // amount (its columns beyond are never open, for either patient kind).
  const int last = assessment ? col::Amount : col::Quantity;
  // A rate that may be typed opens the assessment's Price, the requests' Amount.
  if (m_grid.cell(col::Adjustable) == QStringLiteral("Y")) m_grid.setColumnLocked(assessment ? col::Price : col::Amount, false);
  int target = -1;
  if (isDoctorLine(m_grid.screen(), m_grid.cell(col::Department))) {
    m_grid.setColumnLocked(col::Amount, false);
    for (int i = c + 4; i <= last; ++i)
      if (!m_grid.ColumnLocked(i)) {
        target = i + 1;
        break;
      }
  } else {
    for (int i = c + 1; i <= last; ++i)
      if (!m_grid.ColumnLocked(i)) {
        target = i;
        break;
      }
  }
  if (target < 0) {
    for (int i = 1; i <= last; ++i)
      if (!m_grid.ColumnLocked(i)) {
        target = i;
        break;
      }
    if (target < 0) target = col::Department;
    if (m_grid.Row() == m_grid.Rows() - 1) m_grid.appendRow();
    m_grid.setRow(m_grid.Row() + 1);
  }
  m_grid.setCol(target);
}

bool RequestEntry::feeStands(int row) const {
  // A doctor's fee is typed as the line's amount and has no price to multiply.
  return isDoctorDepartment(m_grid.TextMatrix(row, col::Department)) && !m_grid.moneyAt(row, col::Price);
}

bool RequestEntry::Compute_LineAmount() {
  const int row = m_grid.Row();
  if (feeStands(row)) return true;
  return m_grid.computeLineAmount(row);
}

bool RequestEntry::takeQuantity(int row, vb::Quantity quantity) {
  if (!feeStands(row)) return m_grid.setQuantityAndAmount(row, quantity);
  m_grid.setQuantity(row, col::Quantity, quantity);
  return true;
}

void RequestEntry::Compute_TotalAmount() { m_view.showTotal(RequestGrid::totalText(m_grid.totalAmount())); }

// ---- The Type editor -----------------------------------------------------

void RequestEntry::cboEntry_GotFocus() {
  if (receivable()) {
    // The editor shows the line's own type; only a change reprices it. An
    // empty type is routine: opening the editor writes it on the line.
    const QString own = m_grid.cell(col::Type);
    m_typeText = own.isEmpty() ? kRoutine : own;
    m_view.setTypeEditorText(m_typeText);
    if (own.isEmpty() && !m_view.packageTicked()) m_grid.setCell(col::Type, m_typeText);
    return;
  }
  // Entering the Type cell starts from "ROUTINE"; "STAT" is chosen again.
  // The line takes either once Enter, a pick from the list or Save takes it.
  m_typeText = kRoutine;
  m_view.setTypeEditorText(m_typeText);
}

void RequestEntry::cboEntry_Change(const QString& text) { m_typeText = text; }

bool RequestEntry::typeChosenInEditor() const {
  if (m_editor != Editor::Type || m_view.packageTicked()) return false;
  return m_editRow >= 1 && m_editRow < m_grid.Rows() && m_typeText != m_grid.TextMatrix(m_editRow, col::Type);
}

void RequestEntry::cboEntry_Click(const QString& text) { typeChosen(text); }

void RequestEntry::typeChosen(const QString& text) {
  m_typeText = text;
  if (m_view.packageTicked() || m_editor != Editor::Type) return;
  if (receivable()) {
    receivableTypeChange(text);
    return;
  }
  m_grid.setCell(col::Type, text);
  repriceForType();
}

void RequestEntry::repriceForType() {
  const QString department = m_grid.cell(col::Department);
  const int row = m_grid.Row();
  // The exam keeps its price whatever the type (a STAT surcharge is a
  // mark-up); a line without a routine price keeps the price it has, and a
  // doctor's line without one stays without a price. Other lines keep theirs.
  if (department != kSection && !isDoctorLine(m_grid.screen(), department)) return;
  if (const auto routine = m_grid.moneyAt(row, col::RoutinePrice)) m_grid.setMoney(row, col::Price, *routine);
}

void RequestEntry::receivableTypeChange(const QString& text) {
  if (m_grid.cell(col::Type) == text) return;
  m_grid.setCell(col::Type, text);
  priceByType(m_grid.Row());
}

void RequestEntry::priceByType(int row) {
  if (!receivable()) return;
  const QString department = m_grid.TextMatrix(row, col::Department);
  const auto routine = m_grid.moneyAt(row, col::RoutinePrice);
  // A line never priced by the exam look-up (a supply, a fee) keeps its price.
  if (!routine || !(department == kSection || isDoctorLine(department))) return;
  const bool stat = department == kSection && m_grid.TextMatrix(row, col::Type) == kStat;
  m_grid.setMoney(row, col::Price, stat ? routine->times(kStatFactor) : *routine);
  if (!feeStands(row)) m_grid.computeLineAmount(row);
}

void RequestEntry::cboEntry_KeyPress(int& keyAscii) {
  const int key = (keyAscii >= 'a' && keyAscii <= 'z') ? keyAscii - ('a' - 'A') : keyAscii;
  keyAscii = 0;
  if (key == 'S' || key == 'R') {
    m_typeText = key == 'S' ? kStat : kRoutine;
    m_view.setTypeEditorText(m_typeText);
  } else if (key == kEnter) {
    typeChosen(m_typeText);
    moveOn();
  }
}

void RequestEntry::cboEntry_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode == kUp) {
    keyCode = 0;
    if (m_grid.Row() >= 2) moveLine(-1);
  } else if (keyCode == kDown) {
    keyCode = 0;
    if (m_grid.Row() < m_grid.Rows() - 1) moveLine(+1);
  }
}

}  // namespace requests
