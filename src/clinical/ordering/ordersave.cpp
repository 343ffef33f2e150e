#include "clinical/ordering/ordersave.h"

#include "clinical/chart/clinicalcontext.h"
#include "clinical/ordering/orderstayopen.h"
#include "components/clscurrentuser.h"
#include "core/appstate.h"
#include "core/clsglobal.h"
#include "core/userapproval.h"
#include "platform/sql/connection.h"
#include "platform/sql/samesave.h"
#include "platform/vb/runtime.h"
#include "core/staysaveguard.h"

namespace ordering {

QString AlreadyPending::message() const {
  return QStringLiteral("Nothing was sent: ") + exam.trimmed() + QStringLiteral(" has just been requested for this patient (") + requested +
         QStringLiteral(") and it is pending. Please remove it from the orders and save again.");
}

QString OrderedTwice::message() const {
  return QStringLiteral("Nothing was sent: ") + exam.trimmed() +
         QStringLiteral(" is on the orders more than once. Please delete the extra row and save again.");
}

QString OrderSave::sentText(const QStringList& requestNumbers) {
  if (requestNumbers.size() == 1) return QStringLiteral("Sent 1 request to the departments: ") + requestNumbers.front() + QLatin1Char('.');
  return QStringLiteral("Sent %1 requests to the departments: ").arg(requestNumbers.size()) + requestNumbers.join(QStringLiteral(", ")) +
         QLatin1Char('.');
}

std::optional<QString> OrderSave::Check_PatientRoom(const chart::ClinicalContext& ctx) {
  const sql::Rows rows = m_app.db().call(QStringLiteral("STATION..Nurse_CheckPatientRoom"),
                                         {ctx.stay.idNum.trimmed(), ctx.stay.hospNum.trimmed(), ctx.header.txtRoom.trimmed()});
  if (rows.empty()) return std::nullopt;
  return QStringLiteral("Patient is transfered to room ") + rows.front().text(QStringLiteral("RoomID")) + QStringLiteral("  -") +
         rows.front().text(QStringLiteral("StationID"));
}

QString OrderSave::Get_HemoPatientType(const QString& idNum) {
  const auto r = m_app.db().first(QStringLiteral("SELECT PatientType FROM HEMODIALYSIS..tbHemoMaster WHERE IDNum = ?"), {idNum.trimmed()});
  return r ? r->text(QStringLiteral("PatientType")).trimmed() : QString();
}

QVariantList OrderSave::kidneyArgs(const Order& row, const chart::ClinicalContext& ctx, const QString& hemoPatientType,
                                   const QDateTime& saved, const QString& validatedUser) {
  return {ctx.stay.hospNum.trimmed(),
          ctx.stay.idNum.trimmed(),
          hemoPatientType,
          row.code.trimmed(),
          row.amount ? row.amount->toString() : QString(),
          // With four decimals, as the log book's quantity column keeps them.
          vb::Money::fromUnits(row.quantity.units()).toString(),
          QStringLiteral(" "),
          row.section.trimmed(),
          // The save's time as the date it is: each line's procedure binds it
          // as it comes, with no text to write and read back per line.
          saved,
          row.dept.trimmed(),
          ctx.DoctorID1,
          QStringLiteral(" "),
          validatedUser,
          row.remarks.trimmed(),
          row.description.trimmed(),
          QString(),
          row.stat.trimmed(),
          QStringLiteral("0")};
}

QString OrderSave::auditText(const QString& patientName, const Order& row) {
  return QStringLiteral("Request Exam to Department for Patient : ") + patientName + QStringLiteral(" ( ") + row.dept.trimmed() +
         QStringLiteral(" - ") + row.code.trimmed() + QStringLiteral(" ) ");
}

QStringList OrderSave::Save_Requests(const std::vector<Order>& rows, const chart::ClinicalContext& ctx, const QString& validatedUser) {
  sql::Connection& c = m_app.db();
  const QString id = ctx.stay.idNum.trimmed();
  // An exam is known by its department and code, whichever road put it on the grid.
  std::vector<core::ChargedItem> items;
  QStringList depts;
  for (const Order& row : rows) {
    items.push_back({row.code, row.dept});
    depts << row.dept;
  }
  core::StaySaveGuard guard(c, id, std::move(items));
  if (const auto twice = guard.itemTwice()) throw OrderedTwice(rows[size_t(*twice)].description);
  const QString employee = m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString();
  // The same orders sent again after a send whose answer was lost are told
  // the request numbers it took, if it was stored.
  sql::SameSaveOf same;
  same << ctx.stay.hospNum << id << ctx.DoctorID1 << ctx.header.txtPatient << validatedUser << employee;
  for (const Order& row : rows)
    same << row.dept << row.code << row.description << row.quantity << row.amount << row.section << row.stat << row.remarks
         << row.specimen << row.transplant << row.dialysis << row.amPickUp << row.portable << row.previousSample << row.reason;
  return sql::runSave(c, same.done(), [&](sql::Save& s) {
    // The stay held to the end of the save: a second workstation saving for
    // the same patient waits here, then sees what this one wrote; a billing
    // office that closed the account, or put a department under cash basis,
    // since the exams were picked is seen too (its writes wait for the same
    // hold), and refuses the save as the pick would now.
    const NurseStay stay = withOfficeMarks(c, guard.hold(chargeColumns(depts)), id, depts);
    if (auto closed = nurseStayRefusal(stay, depts)) throw StayClosed(std::move(*closed));
    if (const auto pending = guard.pending()) throw AlreadyPending(rows[size_t(pending->index)].description, pending->requested);
    const QString hemoType = Get_HemoPatientType(id);
    const QDateTime saved = s.now();
    // The user's STAT rows go with the save, or stay with a failed one.
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurse_StatRequest WHERE UserID = ?"), {employee});
    QStringList numbers;
    for (const Order& row : rows) {
      const sql::Rows given =
          s.call(QStringLiteral("HEMODIALYSIS..spKidney_AppendKidneyLogBook"), kidneyArgs(row, ctx, hemoType, saved, validatedUser));
      if (!given.empty()) numbers << given.front().text(QStringLiteral("RequestNum")).trimmed();
      m_app.Globals().SaveAuditTrail_UserLogFile(QStringLiteral("EY"), validatedUser, auditText(ctx.header.txtPatient, row), saved);
    }
    return numbers;
  });
}

SaveOutcome OrderSave::cmdSave_Click(const OrdersGrid& grid, const chart::ClinicalContext& ctx) {
  if (grid.empty()) {
    m_app.ui->msgBox(kNoDataToSave, vb::vbOKOnly, QString());
    return SaveOutcome::Empty;
  }
  const std::optional<QString> moved = Check_PatientRoom(ctx);
  if (moved) m_app.ui->msgBox(*moved, vb::vbOKOnly, QString());
  const QString user = m_approval.approve().trimmed();
  if (user.isEmpty()) return SaveOutcome::NotApproved;
  if (moved) {
    m_app.ui->msgBox(kMovedNothingSent, vb::vbExclamation, QString());
    return SaveOutcome::Moved;
  }
  try {
    m_sent = Save_Requests(grid.rows(), ctx, user);
  } catch (const OrderedTwice& e) {
    m_app.ui->msgBox(e.message(), vb::vbExclamation, QStringLiteral("Message"));
    return SaveOutcome::Refused;
  } catch (const AlreadyPending& e) {
    m_app.ui->msgBox(e.message(), vb::vbExclamation, QStringLiteral("Message"));
    return SaveOutcome::Refused;
  } catch (const StayClosed& e) {
    m_app.ui->msgBox(e.text, e.style, e.title);
    return SaveOutcome::Refused;
  } catch (const sql::SqlError& e) {
    // The user's Cancel of a wait, or a send whose answer was lost, is no
    // error of the save: the screen's step tells it as itself, and the
    // orders stay for the next Save.
    if (sql::toldAsItself(e.message())) throw;
    m_app.ui->msgBox(kSaveErrorPrefix + e.message(), vb::vbOKOnly, QString());
    return SaveOutcome::Failed;
  }
  return SaveOutcome::Saved;
}

}  // namespace ordering
