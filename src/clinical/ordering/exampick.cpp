#include "clinical/ordering/exampick.h"

#include "clinical/chart/accountchecks.h"
#include "clinical/chart/clinicalcontext.h"
#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/sql/connection.h"
#include "platform/vb/messages.h"

namespace ordering {

namespace {

using vb::kMessage;

}  // namespace

const std::vector<DeptPick>& deptPicks() {
  static const std::vector<DeptPick> picks{
      {QStringLiteral("lstListLaboratory"), QStringLiteral("LB"), QStringLiteral("Okeylab"), true, false, false, true},
      {QStringLiteral("lstListXray"), QStringLiteral("XR"), QStringLiteral("Okeyxray"), false, false, false, true},
      {QStringLiteral("lstListUltra"), QStringLiteral("US"), QStringLiteral("Okeyultra"), false, true, false, true},
  };
  return picks;
}

const DeptPick* deptPick(const QString& listName) {
  for (const DeptPick& p : deptPicks())
    if (p.listName == listName) return &p;
  return nullptr;
}

std::optional<vb::Money> ExamPick::examAmount(sql::Connection& c, const QString& dept, const QString& rateClass, const QString& code) {
  const sql::Rows rows = c.call(QStringLiteral("STATION..Nurse_GetExamAmount"), {dept.trimmed(), rateClass.trimmed(), code.trimmed()});
  if (rows.empty() || rows.front().isNull(QStringLiteral("Amount"))) return std::nullopt;
  return rows.front().money(QStringLiteral("Amount"));
}

bool ExamPick::refused(const DeptPick& dept, const QString& code, const chart::ClinicalContext& ctx) {
  sql::Connection& c = m_app.db();
  const chart::Stay& stay = ctx.stay;
  if (chart::Check_AccountClosed(c, stay)) {
    m_app.ui->msgBox(chart::kClosedAccountMessage, vb::vbExclamation, kMessage);
    return true;
  }
  if (!chart::ChargeAllowed(c, stay, dept.flagColumn)) {
    m_app.ui->msgBox(dept.namesDeptInRefusal ? kUltrasoundCashBasisMessage : chart::kCashBasisMessage, vb::vbExclamation, kMessage);
    return true;
  }
  if (const auto date = core::PendingExamRequestDate(m_app, stay.idNum, code, dept.dept)) {
    m_app.ui->msgBox(DuplicateMsg1 + *date + DuplicateMsg2, vb::vbOKOnly, QStringLiteral("Message "));
    return true;
  }
  return dept.asksPostedToday && core::CheckExamPostedToday(m_app, stay.idNum, code, dept.dept);
}

void ExamPick::click(const DeptPick& dept, ExamList& list, int index, OrdersGrid& grid, const chart::ClinicalContext& ctx) {
  if (index < 0 || index >= list.count()) return;
  const QString line = list.text(index);
  if (!list.ticked(index)) {
    grid.removeLine(line);
    return;
  }
  const PickLineParts parts = parsePickLine(line, dept.laboratory);
  const QString code = parts.code.trimmed();
  if (refused(dept, code, ctx)) {
    list.untick(line);
    return;
  }
  // Already on the grid: the tick stands for that row.
  if (grid.holds(line)) return;
  DetailsRequest ask;
  ask.deptId = dept.dept;
  ask.examId = code;
  const std::optional<RequestDetails> details = m_details.ask(ask);
  if (!details) {
    list.untick(line);
    return;
  }
  OrderRow row;
  row.dept = parts.dept;
  row.code = parts.code;
  row.description = parts.description;
  if (dept.priced) row.amount = examAmount(m_app.db(), dept.dept, ctx.RoomClass, code);
  row.section = dept.laboratory ? parts.section : QString();
  row.stat = details->StatCode;
  row.remarks = details->Remarks;
  row.list = list.name();
  row.string = line;
  row.index = index;
  row.specimen = details->SpecimenCode;
  row.transplant = details->TransplantID;
  row.dialysis = details->DialysisID;
  row.amPickUp = details->AMPickUp;
  row.portable = details->PortableMachine;
  row.previousSample = details->PreviousSample;
  row.reason = details->ProcedureReason;
  grid.write(row);
}

}  // namespace ordering
