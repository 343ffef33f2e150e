#pragma once
// Picking an exam from a department's pick list on the clinical screen: the
// account and charge checks on the screen's own stay, the pending (and for
// some departments the processed-today) test, the request details, the price
// (the stay's, as every road prices it) and the orders grid row. One procedure for every list, driven by the departments' table;
// unticking a line takes its row out. Every refusal, and a cancelled details
// dialog, leaves the line unticked.

#include "clinical/ordering/ordersgrid.h"
#include "clinical/ordering/picklist.h"
#include "clinical/ordering/requestdetails.h"

namespace core {
struct AppState;
}
namespace chart {
struct ClinicalContext;
}

namespace ordering {

inline const QString DuplicateMsg1 = QStringLiteral("The same exam had been requested at...");
inline const QString DuplicateMsg2 = QStringLiteral("   and it is Pending...");
inline const QString kUltrasoundCashBasisMessage = QStringLiteral("The patient's account has been placed under cash basis ") +
                                                   QStringLiteral("for ( Ultrasound Charges ) by the Billing Officer. ") +
                                                   QStringLiteral("Please refer to Billing Department for further instructions.");

// How a department's list orders.
struct DeptPick {
  QString listName;                 // "lstListLaboratory"
  QString dept;                     // "LB"
  QString flagColumn;               // its charge flag on the stay's tbPatient2 row
  bool laboratory = false;          // section and code read as the laboratory's
  bool namesDeptInRefusal = false;  // the ultrasound's cash-basis message
  bool asksPostedToday = false;     // processed today: repeat it?
  // The lists of the other departments' own windows, opened from the others
  // list once it has made the account and charge checks.
  bool accountChecks = true;
  bool pendingSaysItem = false;  // "Item is already requested. Time: ..."
  // The line carries the exam's price and the STAT asked for; audiometry's
  // lines carry neither.
  bool pricedWithStat = true;
  // The window: its form name, caption, close button and department box.
  QString form, caption, closeButton, deptBox;
  bool ownWindow() const { return !form.isEmpty(); }
};
// The departments' rows: laboratory, x-ray and ultrasound on the screen
// itself, then the six lists of the other departments' windows.
const std::vector<DeptPick>& deptPicks();
const DeptPick* deptPick(const QString& listName);

class ExamPick {
public:
  ExamPick(core::AppState& app, RequestDetailsAsker& details) : m_app(app), m_details(details) {}

  // The line at index was clicked; the list already shows its new tick.
  void click(const DeptPick& dept, ExamList& list, int index, OrdersGrid& grid, const chart::ClinicalContext& ctx);

private:
  bool refused(const DeptPick& dept, const QString& code, const chart::ClinicalContext& ctx);

  core::AppState& m_app;
  RequestDetailsAsker& m_details;
};

}  // namespace ordering
