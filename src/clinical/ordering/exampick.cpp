/*
 * Turns a tick on a pick list into a row of the orders grid, and an untick into that row's
 * removal. deptPicks() holds the settings for each list, and click() and refused() branch on those
 * settings instead of on department codes. A new tick goes through the refusal checks, the grid's
 * duplicate checks and the details dialog before the order is priced and written. The list already
 * shows the tick when click() starts, so a pick that is refused or cancelled has to take it off
 * again.
 */
#include "clinical/ordering/exampick.h"

#include "clinical/chart/clinicalcontext.h"
#include "clinical/ordering/orderstayopen.h"
#include "clinical/ordering/stayprice.h"
#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/sql/connection.h"
#include "platform/vb/messages.h"

namespace ordering {

namespace {

// A list on the screen itself.
DeptPick screenPick(const char* list, const char* dept, const char* flag, bool laboratory, bool namesDeptInRefusal) {
  // Fields not set here keep the defaults of DeptPick: account checks on, priced with STAT, and an
  // empty form name, which makes ownWindow() false.
  DeptPick p;
  p.listName = QLatin1String(list);
  p.dept = QLatin1String(dept);
  p.flagColumn = QLatin1String(flag);
  p.laboratory = laboratory;
  p.namesDeptInRefusal = namesDeptInRefusal;
  return p;
}

// A department whose exams are picked in a window of its own. Audiometry
// is not priced and leaves STAT empty.
DeptPick ownWindowPick(const char* list, const char* dept, const char* flag, bool pricedWithStat, const char* form, const char* caption,
                       const char* closeButton, const char* deptBox) {
  DeptPick p = screenPick(list, dept, flag, false, false);
  p.asksPostedToday = true;
  p.pricedWithStat = pricedWithStat;
  p.accountChecks = false;
  p.pendingSaysItem = true;
  // A form name that is not empty is what makes ownWindow() true, and click() then turns the
  // specimen off and trims the description.
  p.form = QLatin1String(form);
  p.caption = QLatin1String(caption);
  p.closeButton = QLatin1String(closeButton);
  p.deptBox = QLatin1String(deptBox);
  return p;
}

}  // namespace

const std::vector<DeptPick>& deptPicks() {
  // Built on the first call and constant afterwards, so pointers from deptPick() and references
  // kept by windows stay valid while the program runs.
  static const std::vector<DeptPick> picks{
      screenPick("lstListLaboratory", "LB", "Okeylab", true, false),
      screenPick("lstListXray", "XR", "Okeyxray", false, false),
      screenPick("lstListUltra", "US", "Okeyultra", false, true),
      ownWindowPick("lstListPT", "PT", "OkeyPT", true, "frmPTFile", "PTExaminations", "cmdPTExit", "txtPtDept"),
      ownWindowPick("lstListCT", "CT", "OkeyCT", true, "frmCTfile", "CT Scan Examinations", "cmdCtexit", "txtCtdept"),
      ownWindowPick("lstListRTS", "PA", "OkeyRTS", true, "frmRTfile", "Pulmonary Examinations", "cmdRTExit", "txtRTdept"),
      ownWindowPick("lstListAudio", "AU", "OkeyAU", false, "frmAudio", "Audiometry Examinations", "cmdAUexit", "txtAUDept"),
      ownWindowPick("lstListHS", "HS", "OkeyHS", true, "frmHeart", "Heart Station Examinations", "cmdHSexit", "txtHSDept"),
      ownWindowPick("lstListNuclear", "NU", "OkeyNU", true, "frmNuclear", "Nuclear Medicine Examinations", "cmdNUexit", "txtNUDept"),
  };
  return picks;
}

// The name must match exactly, case included; an unknown one gives nullptr, which the caller has
// to test.
const DeptPick* deptPick(const QString& listName) {
  for (const DeptPick& p : deptPicks())
    if (p.listName == listName) return &p;
  return nullptr;
}

// Checks run from the account to the pending request to today's processed exams, and the first
// that objects ends the pick, so later ones are not asked. True tells click() to untick the line.
bool ExamPick::refused(const DeptPick& dept, const QString& code, const chart::ClinicalContext& ctx) {
  const chart::Stay& stay = ctx.stay;
  if (dept.accountChecks) {
    if (const auto r = nurseStayRefusal(readNurseStay(m_app.db(), stay.idNum, {dept.dept}), {dept.dept})) {
      m_app.ui->msgBox(r->text, r->style, r->title);
      return true;
    }
  }
  // The two branches are alternative forms of the same pending test: one leaves the message to the
  // helper, the other gets a date back and builds the message here.
  if (dept.pendingSaysItem) {
    if (core::CheckExamAlreadyRequested(m_app, stay.idNum, code, dept.dept)) return true;
  } else if (const auto date = core::PendingExamRequestDate(m_app, stay.idNum, code, dept.dept)) {
    m_app.ui->msgBox(DuplicateMsg1 + *date + DuplicateMsg2, vb::vbOKOnly, QStringLiteral("Message "));
    return true;
  }
  return dept.asksPostedToday && core::CheckExamPostedToday(m_app, stay.idNum, code, dept.dept);
}

void ExamPick::click(const DeptPick& dept, ExamList& list, int index, OrdersGrid& grid, const chart::ClinicalContext& ctx) {
  if (index < 0 || index >= list.count()) return;
  // A copy, so the line and the code reference taken from it below stay good when the list is
  // changed by untick().
  const PickLine line = list.line(index);
  // The click has already flipped the tick, so an unticked line means the user has just taken the
  // exam off.
  if (!list.ticked(index)) {
    grid.removeLine(list.name(), line);
    return;
  }
  const QString& code = line.code;
  // Done before the details dialog, so nobody fills in details for an exam that is then refused.
  if (refused(dept, code, ctx)) {
    list.untick(line);
    return;
  }
  // Already on the grid from this line: the tick stands for that order.
  if (grid.holds(list.name(), line)) return;
  // On the grid by another road (the request grid, another list): one save
  // would send the exam twice.
  if (grid.holdsExam(line.dept, code)) {
    m_app.ui->msgBox(kAlreadyInOrders, vb::vbOKOnly | vb::vbExclamation, kAlreadyInOrdersTitle);
    list.untick(line);
    return;
  }
  DetailsRequest ask;
  ask.deptId = dept.dept;
  ask.examId = code;
  // The departments' own windows order no specimen.
  if (dept.ownWindow()) ask.specimenEnabled = false;
  const std::optional<RequestDetails> details = m_details.ask(ask);
  // The dialog was cancelled. Nothing has been written to the grid yet, so the tick is all there
  // is to undo.
  if (!details) {
    list.untick(line);
    return;
  }
  Order order;
  order.dept = line.dept;
  // The screen's lists show the code and description as the line holds
  // them; the windows' without their padding.
  order.code = dept.ownWindow() ? code : line.codeField();
  order.description = dept.ownWindow() ? line.description.trimmed() : line.descriptionField();
  // Without pricing the amount keeps the default of Order, as for audiometry.
  if (dept.pricedWithStat) order.amount = stayExamPrice(m_app.db(), dept.dept, code, ctx);
  order.section = dept.laboratory ? line.sectionField() : QString();
  order.stat = dept.pricedWithStat ? details->StatCode : QString();
  order.remarks = details->Remarks;
  // Ties the row to its list and line, the same pair that holds() and removeLine() are given when
  // this line is clicked again.
  order.picked = PickedLine{list.name(), line, index};
  grid.write(withDetails(std::move(order), *details));
}

}  // namespace ordering
