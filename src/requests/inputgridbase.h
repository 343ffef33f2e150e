#pragma once
// The entry grids (grdInput) of the out-patient and in-patient request
// screens and of the receivable entry: their layout and their four event
// handlers, with the department, code, exam, doctor and supply steps they run.
// Each screen's grid (OutInputGrid, InInputGrid, ReceivableInputGrid) names
// its handlers and look-ups and states, in InputGridRules and a few hooks,
// where its steps differ from the others'.
//
// The entry grid lies under the request lines (grdPackage) and is never
// posted; its rows are its own, and nothing here writes into the request lines.

#include "requests/linepricing.h"
#include "requests/requestgrid.h"

#include "platform/ui/entrygridmodel.h"
#include "platform/vb/money.h"

#include <QString>
#include <functional>
#include <optional>

namespace core {
struct AppState;
}
namespace lookup {
class clsRevenueCode;
}
namespace Tamsul {
struct clsOtherRevenueRecord;
}

namespace requests {

class EntryView;

// Columns of an entry-grid line.
namespace inputcol {
constexpr int FixRate = 0;  // the exam's Fixrate: "N" lets the price be changed
constexpr int Dept = 1;
constexpr int Code = 2;
constexpr int Description = 3;
constexpr int Type = 4;
constexpr int Price = 5;
constexpr int Quantity = 6;
constexpr int Amount = 7;
constexpr int WithItems = 8;
constexpr int BaseRate = 10;  // the exam's price before a STAT change
constexpr int Location = 11;
constexpr int InventoryCode = 12;
}  // namespace inputcol

inline const QString kDoctorDepartment = QStringLiteral("MD");

// The grid's steps come in two designs: the out-patient screen's, and the
// in-patient screen's, which the receivable entry repeats.
enum class InputDesign { OutPatient, InPatient };

// Where one screen's grid departs from its design.
struct InputGridRules {
  InputDesign design = InputDesign::InPatient;
  // An item code enables the save buttons.
  bool codeEnablesSave = true;
  // Enter in Dept. validates it in this grid rather than handing it to the
  // request lines' editor.
  bool enterValidatesDepartment = false;
  // The doctor look-up of an "MD" line says "Invalid Doctor!" when the list
  // was closed (else when it found none otherwise), and a refusal puts the
  // cursor back on the code.
  bool closedDoctorListIsInvalid = true;
  bool doctorRefusalBackToCode = true;
};

// How a screen's exam look-up answers.
struct ExamSearch {
  // The code "MD" opens the doctors' list: whether a doctor already on the
  // grid is refused, and where the cursor goes after one was chosen (-1: it
  // stays).
  bool refusesDoctorTwice = false;
  int columnAfterDoctor = -1;
  // The section whose items are searched.
  QString section = {};
  // The message when nothing was chosen, when the list was closed.
  QString notFoundText = {};
  QString closedText = {};
  // An exam already on another line under this department is refused.
  QString duplicateDepartment = {};
  QString duplicateText = {};
  // A refusal puts the cursor back on the code.
  bool refusalBackToCode = false;
  // The department's daily-charges note is shown for the exam.
  bool dailyCharges = true;
  // After the exam the cursor goes to Quantity, and a price that is not
  // fixed may be typed.
  bool quantityNext = false;
};

class InputGridBase {
public:
  InputGridBase(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode, EntryView& view, Screen screen,
                InputGridRules rules);
  virtual ~InputGridBase();

  ui::EntryGridModel& grid() { return m_grid; }
  // The patient of this opening (daily charges, supply prices, HMO).
  void setPatient(const PatientFacts& patient);
  // Enter in the Dept. column is handed to the request lines' text editor.
  void setPackageEditorEnter(std::function<void()> enter) { m_packageEditorEnter = std::move(enter); }

  // The grid's layout: caption row and one empty line, widths, captions,
  // the Dept./Code and Type column styles, number columns, locked columns.
  void Initialize_TableInput();

  // The grid's events: the cursor arrived in a cell (on the in-patient
  // screen, a click in a cell), a cell's value was committed, is being
  // changed, a key was typed.
  void grdInput_EnterCell();
  // byEnter: Enter committed the cell, so its Enter step runs as well where
  // that differs (a quantity).
  void grdInput_AfterEdit(bool byEnter = false);
  virtual void grdInput_CellChange();
  void grdInput_KeyPress(int& keyAscii);

  bool codeRejected() const { return m_codeRejected; }
  // The next entry of the Type column goes on to Code.
  bool skipTypeColumn() const { return m_skipTypeColumn; }

protected:
  // The line is one of the department's exams; onEnter: the code was
  // confirmed with Enter rather than committed.
  virtual bool examLine(const QString& department, bool onEnter) const = 0;
  // How the screen's exam look-up answers for the current line.
  virtual ExamSearch examSearch() const = 0;
  // The amount of the current line.
  virtual vb::Money lineAmount() const = 0;
  // The price of the exam chosen for the current line, two decimals.
  virtual vb::Money examRate(const Tamsul::clsOtherRevenueRecord& exam) const = 0;

  // The exam look-up of a department line: "MD" opens the doctors' list,
  // any other code the section's items.
  void searchExam(QString& code);
  // The doctor look-up of an "MD" line.
  void searchDoctor(const QString& code);

  QString cell(int column) const { return m_grid.GetCellText(m_grid.CurrentRow(), column); }
  void setCell(int column, const QString& text) { m_grid.SetCellText(m_grid.CurrentRow(), column, text); }
  vb::Money cellMoney(int column) const;
  // The quantity typed, as the runtime's Val reads it; empty when it is
  // beyond the largest a quantity box takes.
  std::optional<vb::Quantity> typedQuantity() const;
  // The price a line is charged at: a doctor's typed fee; on a line whose
  // price is open and empty, its typed amount; else its price.
  vb::Money typedOrListPrice() const;
  // The "TC" and "BT" sections look a line's items up in the line's own department.
  bool searchesByLine() const;
  // The exam's price is not fixed.
  bool priceOpen() const { return cell(inputcol::FixRate) == QLatin1String("N"); }
  const PatientFacts& patient() const { return m_pricing.patient(); }
  // Leaves only the first two characters of the quantity.
  void cutQuantity();
  static QString amountText(const vb::Money& amount);

  core::AppState& m_app;
  ui::EntryGridModel& m_grid;

private:
  bool outPatient() const { return m_rules.design == InputDesign::OutPatient; }
  void enableSave();
  void amountStep();
  // committed: the cell was committed (AfterEdit); entered: by Enter, or
  // Enter on the cell as it stood.
  void quantityStep(bool committed, bool entered);
  // A quantity beyond the largest a quantity box takes, or one that would make the
  // line's amount beyond money, is refused where it was typed: the message
  // names the box, the box is emptied for another. Answers whether it was.
  bool quantityRefused();
  // The code column's step.
  void codeStep(bool onEnter);
  // Whether another line (the current one never counts) holds the same code
  // under the same department.
  bool itemOnAnotherRow(const QString& code, const QString& department) const;
  // A refusal of the code: the message, and the cursor back on the code when asked.
  void refuseCode(const QString& text, bool backToCode);
  // Fixes the department typed into the current line and fills its columns
  // (the out-patient grid writes the section's name too). Fixed, the cursor
  // goes on and the next entry of Type skips it; refused, the cursor stays.
  bool departmentStep();
  // Where the cursor goes after an accepted department: the code, unless the
  // section is neither items, stock, the department itself nor doctors' fees.
  int columnAfterDepartment() const;
  // The code of the current line; one already on another line under the same
  // department is refused and emptied (the steps go on with the empty code).
  QString codeOrRefusedDuplicate();
  // Looks the supply up for the current line: code, name, price, quantity 1
  // and location on success; the look-up's own blanking on a refusal.
  bool supplyItem(const QString& code, const QString& location);
  // The doctor the picker holds becomes the current line's fee line.
  void fillDoctorLine();

  lookup::clsRevenueCode& m_revenueCode;
  EntryView& m_view;
  const InputGridRules m_rules;
  bool m_codeRejected = false;
  bool m_skipTypeColumn = false;
  std::function<void()> m_packageEditorEnter;
  // The supply look-up and the daily-charges note work on a request line; a
  // scratch one carries the entry grid's line through them.
  RequestGrid m_scratch;
  LinePricing m_pricing;
};

}  // namespace requests
