#pragma once
// What the entry grids (grdInput) of the two request screens share: their
// layout, the department and duplicate tests, the supply look-up, the
// daily-charges note, the total and the save buttons. The two screens' cell
// handlers (OutInputGrid, InInputGrid) build on it.
//
// The entry grid lies under the request lines (grdPackage) and is never
// posted; its rows are its own, and nothing here writes into the request lines.

#include "requests/linepricing.h"
#include "requests/requestgrid.h"

#include "platform/ui/entrygridmodel.h"
#include "platform/vb/money.h"

#include <QString>
#include <functional>

namespace core {
struct AppState;
}
namespace lookup {
class clsRevenueCode;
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

class InputGridBase {
public:
  InputGridBase(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode, EntryView& view,
                Screen screen);
  virtual ~InputGridBase();

  ui::EntryGridModel& grid() { return m_grid; }
  // The patient of this opening (daily charges, supply prices, HMO).
  void setPatient(const PatientFacts& patient);
  // Enter in the Dept. column is handed to the request lines' text editor.
  void setPackageEditorEnter(std::function<void()> enter) { m_packageEditorEnter = std::move(enter); }

  // The grid's layout: caption row and one empty line, widths, captions,
  // the Dept./Code and Type column styles, number columns, locked columns.
  void Initialize_TableInput();

  bool codeRejected() const { return m_codeRejected; }

protected:
  QString cell(int column) const { return m_grid.GetCellText(m_grid.CurrentRow(), column); }
  void setCell(int column, const QString& text) { m_grid.SetCellText(m_grid.CurrentRow(), column, text); }
  vb::Money cellMoney(int column) const;

  // txtGross := the sum of the Amount column.
  void showTotal();
  void enableSave();
  // Whether another line (the current one never counts) holds the same code
  // under the same department.
  bool itemOnAnotherRow(const QString& code, const QString& department) const;
  // Fixes the department typed into the current line and fills its columns
  // (the section's name too when asked).
  bool validateDepartment(const QString& code, bool writeName);
  // Where the cursor goes after an accepted department: the code, unless the
  // section is neither items, stock, the department itself nor doctors' fees.
  int columnAfterDepartment() const;
  // The department column's step: fixed, the cursor goes on; refused, it
  // stays. Answers whether it was fixed.
  bool departmentStep(bool writeName);
  // The code of the current line; one already on another line under the same
  // department is refused and emptied (the steps go on with the empty code).
  QString codeOrRefusedDuplicate();
  // A doctor's fee: quantity and type fixed, the amount typed. An exam: the
  // other way round.
  void doctorLineColumns();
  void examLineColumns();
  // The exam's price is not fixed.
  bool priceOpen() const { return cell(inputcol::FixRate) == QLatin1String("N"); }
  // Enter in the department column belongs to the request lines' editor.
  void departmentEnter() {
    if (m_packageEditorEnter) m_packageEditorEnter();
  }
  // Looks the supply up for the current line: code, name, price, quantity 1
  // and location on success; the look-up's own blanking on a refusal.
  bool supplyItem(const QString& code, const QString& location);
  void dailyCharges(const QString& examCode);
  // The doctor the picker holds becomes the current line's fee line.
  void fillDoctorLine();
  // Leaves only the first two characters of the quantity.
  void cutQuantity();
  static QString amountText(const vb::Money& amount);
  const PatientFacts& patient() const { return m_pricing.patient(); }

  core::AppState& m_app;
  ui::EntryGridModel& m_grid;
  lookup::clsRevenueCode& m_revenueCode;
  EntryView& m_view;
  bool m_codeRejected = false;
  std::function<void()> m_packageEditorEnter;

private:
  // The supply look-up and the daily-charges note work on a request line; a
  // scratch one carries the entry grid's line through them.
  RequestGrid m_scratch;
  LinePricing m_pricing;
};

}  // namespace requests
