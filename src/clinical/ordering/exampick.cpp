#include "clinical/ordering/exampick.h"

#include "clinical/chart/accountchecks.h"
#include "clinical/chart/clinicalcontext.h"
#include "clinical/ordering/patienttype.h"
#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/sql/connection.h"
#include "platform/vb/messages.h"

namespace ordering {

namespace {

using vb::kMessage;

// A list on the screen itself.
DeptPick screenPick(const char* list, const char* dept, const char* flag, bool laboratory, bool namesDeptInRefusal) {
  DeptPick p;
  p.listName = QLatin1String(list);
  p.dept = QLatin1String(dept);
  p.flagColumn = QLatin1String(flag);
  p.laboratory = laboratory;
  p.namesDeptInRefusal = namesDeptInRefusal;
  return p;
}

// A department whose exams are picked in a window of its own. Audiometry
// (no rate F table) is not priced and leaves STAT empty.
DeptPick ownWindowPick(const char* list, const char* dept, const char* flag, const char* rateFTable, const char* rateFKey, const char* form,
                       const char* caption, const char* closeButton, const char* deptBox) {
  DeptPick p = screenPick(list, dept, flag, false, false);
  p.asksPostedToday = true;
  p.priced = p.statWritten = *rateFTable != 0;
  p.accountChecks = false;
  p.pendingSaysItem = true;
  p.rateFTable = QLatin1String(rateFTable);
  p.rateFKey = QLatin1String(rateFKey);
  p.form = QLatin1String(form);
  p.caption = QLatin1String(caption);
  p.closeButton = QLatin1String(closeButton);
  p.deptBox = QLatin1String(deptBox);
  return p;
}

}  // namespace

const std::vector<DeptPick>& deptPicks() {
  static const std::vector<DeptPick> picks{
      screenPick("lstListLaboratory", "LB", "Okeylab", true, false),
      screenPick("lstListXray", "XR", "Okeyxray", false, false),
      screenPick("lstListUltra", "US", "Okeyultra", false, true),
      ownWindowPick("lstListPT", "PT", "OkeyPT", "BUILD_FILE..tbCoPTExam", "PTExamID", "frmPTFile", "PTExaminations", "cmdPTExit",
                    "txtPtDept"),
      ownWindowPick("lstListCT", "CT", "OkeyCT", "BUILD_FILE..tbCoCTExam", "CTExamID", "frmCTfile", "CT Scan Examinations", "cmdCtexit",
                    "txtCtdept"),
      ownWindowPick("lstListRTS", "PA", "OkeyRTS", "BUILD_FILE..tbCoRTSExam", "RTSExamID", "frmRTfile", "Pulmonary Examinations",
                    "cmdRTExit", "txtRTdept"),
      ownWindowPick("lstListAudio", "AU", "OkeyAU", "", "", "frmAudio", "Audiometry Examinations", "cmdAUexit", "txtAUDept"),
      ownWindowPick("lstListHS", "HS", "OkeyHS", "BUILD_FILE..tbCoHSExam", "HSExamID", "frmHeart", "Heart Station Examinations",
                    "cmdHSexit", "txtHSDept"),
      ownWindowPick("lstListNuclear", "NU", "OkeyNU", "BUILD_FILE..tbCoNucExam", "NucExamID", "frmNuclear", "Nuclear Medicine Examinations",
                    "cmdNUexit", "txtNUDept"),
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

std::optional<vb::Money> ExamPick::stayPrice(sql::Connection& c, const DeptPick& dept, const QString& code,
                                             const chart::ClinicalContext& ctx) {
  // The class comes from the stay's own number, whichever list asks.
  const QString idNum = ctx.stay.idNum;
  if (!dept.rateFTable.isEmpty() && GetPatientType(c, idNum, patientClassOf(idNum), ctx.header.txtRoom) == QLatin1String("F")) {
    const auto r = c.first(QStringLiteral("SELECT RateF AS Amount FROM ") + dept.rateFTable + QStringLiteral(" WHERE ") + dept.rateFKey +
                               QStringLiteral(" = ?"),
                           {code.trimmed().toUpper()});
    if (!r || r->isNull(QStringLiteral("Amount"))) return std::nullopt;
    return r->money(QStringLiteral("Amount"));
  }
  return examAmount(c, dept.dept, ctx.RoomClass, code);
}

bool ExamPick::refused(const DeptPick& dept, const QString& code, const chart::ClinicalContext& ctx) {
  sql::Connection& c = m_app.db();
  const chart::Stay& stay = ctx.stay;
  if (dept.accountChecks && chart::Check_AccountClosed(c, stay)) {
    m_app.ui->msgBox(chart::kClosedAccountMessage, vb::vbExclamation, kMessage);
    return true;
  }
  if (dept.accountChecks && !chart::ChargeAllowed(c, stay, dept.flagColumn)) {
    m_app.ui->msgBox(dept.namesDeptInRefusal ? kUltrasoundCashBasisMessage : chart::kCashBasisMessage, vb::vbExclamation, kMessage);
    return true;
  }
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
  // Already on the grid from this line: the tick stands for that row.
  if (grid.holds(line)) return;
  // On the grid by another road (the request grid, another list): one save
  // would send the exam twice.
  if (grid.holdsExam(parts.dept, code)) {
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
  if (!details) {
    list.untick(line);
    return;
  }
  OrderRow row;
  row.dept = parts.dept;
  // The windows' rows show the code and description without their padding.
  row.code = dept.ownWindow() ? code : parts.code;
  row.description = dept.ownWindow() ? parts.description.trimmed() : parts.description;
  if (dept.priced) row.amount = stayPrice(m_app.db(), dept, code, ctx);
  row.section = dept.laboratory ? parts.section : QString();
  row.stat = dept.statWritten ? details->StatCode : QString();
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
