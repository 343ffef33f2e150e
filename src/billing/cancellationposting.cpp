#include "billing/cancellationposting.h"

#include "billing/cancellationgates.h"
#include "components/clspatient.h"
#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/sql/samesave.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "server/patientnumbers.h"
#include "server/procedures/nurselogbook.h"

namespace billing {

namespace {

const QString kCheckCommunication = QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseCommunicationFile");
const QString kCheckLogBook = QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseLogBook");
const QString kAddBill = QStringLiteral("CLINICAL_AREA..spGlobal_AddBill");

// Of the rows the posting processed for the item, the one of this slip.
std::optional<sql::Record> processedForSlip(const sql::Rows& rows, const QString& slip) {
  for (const sql::Record& r : rows)
    if (vb::Trim(r.text(QStringLiteral("referencenum"))) == vb::Trim(slip)) return r;
  return std::nullopt;
}

}  // namespace

QString amountAlreadyZeroText() { return QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!"); }

QString resultAlreadySavedText(const QString& description) {
  return QStringLiteral("Can't Cancel Item ") + description + QStringLiteral("! This item has RESULT ALREADY in the System!");
}

QString alreadyRevokedText(const QString& description) {
  return QStringLiteral("Can't Cancel Item ") + description +
         QStringLiteral("! It was revoked on another workstation meanwhile. Nothing was changed.");
}

QString accountClosedText() {
  return QStringLiteral(
      "Patient`s account has already been closed.\r\n"
      "If you have charges to adjust, pls. notify the billing for further instructions.");
}

CancellationRefused::CancellationRefused(const QString& message)
    : CancellationRefused(core::Refusal{message, vb::vbCritical, vb::kMessage}) {}

CancellationPosting::CancellationPosting(core::AppState& app, requests::ChargedItem item, QString room,
                                         std::function<bool()> hasSpecialRight)
    : m_app(app), m_item(std::move(item)), m_room(std::move(room)), m_hasSpecialRight(std::move(hasSpecialRight)) {
  if (!m_hasSpecialRight) m_hasSpecialRight = [&app] { return hasCancelBilledRight(app); };
}

sql::SameSave CancellationPosting::sameSave() const {
  const requests::ChargedItem& i = m_item;
  sql::SameSaveOf same;
  same << i.hospNum << i.idNum << i.chargeSlip << i.code << i.description << QVariant(i.quantity) << i.amount << i.revenueId
       << i.requestNum << i.nurseRequestNum << i.location << i.stockRoom << m_room << m_app.SectionCode
       << (m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString());
  return same.done();
}

QString CancellationPosting::refusal() {
  sql::Connection& db = m_app.db();
  if (db.inDoubt(sameSave())) return QString();
  const sql::Rows charged = db.call(requests::stmt::VerifyCharges, requests::verifyChargesArgs(m_item));
  if (!charged.empty() && !(charged.front().money(QStringLiteral("Amount")) > vb::Money())) return amountAlreadyZeroText();
  const auto request = db.first(requests::stmt::RequestOfSlip, requests::requestOfSlipArgs(m_item));
  if (request && request->text(QStringLiteral("RequestStatus")) == QLatin1String("W")) return resultAlreadySavedText(m_item.description);
  return QString();
}

CancellationPosting::Outcome CancellationPosting::revoke() {
  if (const QString why = refusal(); !why.isEmpty()) throw CancellationRefused(why);
  try {
    return revokeInTransaction();
  } catch (const CancellationRefused&) {
    throw;
  } catch (const sql::SqlError&) {
    throw;
  } catch (const std::exception& e) {
    throw sql::SqlError(QString::fromUtf8(e.what()));
  }
}

CancellationPosting::Outcome CancellationPosting::revokeInTransaction() {
  sql::Connection& db = m_app.db();
  requests::ReversalHeader header;
  header.sectionCode = m_app.SectionCode;
  header.employeeCode = m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString();
  header.room = m_room;

  // The same item revoked again after a revocation whose answer was lost
  // is told how that one ended, if it was stored.
  return sql::runSave(db, sameSave(), [&](sql::Save& s) {
    // Each run decides afresh: the road, the stay, what is still charged.
    requests::ReversalHeader h = header;
    Orvelle::clsAdmission own(&db);
    Orvelle::clsAdmission& admission = m_app.PatientAdmission ? *m_app.PatientAdmission : own;
    const QString id = vb::Trim(m_item.idNum);
    h.road = admission.OpenAdmission(id) ? requests::CancellationRoad::Admission : requests::CancellationRoad::NoAdmission;
    // The stay is held before its state is read: one billed at another desk
    // since the screen opened is refused by the screen's gates, asked again,
    // and a billing that comes later waits for this cancellation. A walk-in's
    // or a paid receipt's charge is kept by a hospital number: no stay to hold.
    if (h.road == requests::CancellationRoad::Admission || server::isVisitNumber(id)) {
      server::holdStay(s, id);
      if (!CancellationGates(m_app).decide(id, m_hasSpecialRight).canCancel) throw CancellationRefused(billedPatientNotice());
      if (h.road == requests::CancellationRoad::Admission) admission.OpenAdmission(id);  // its billing date as held
    }
    if (h.road == requests::CancellationRoad::Admission && admission.BillingDate().isValid()) return AccountClosed;
    h.postingDate = s.now();

    // The row first: it waits for a workstation revoking the same item, and
    // then finds it taken.
    if (s.exec(requests::stmt::RevokeRequest, {vb::Trim(m_item.requestNum)}) != 1) {
      const auto request = s.first(requests::stmt::RequestOfSlip, requests::requestOfSlipArgs(m_item));
      if (request && request->text(QStringLiteral("RequestStatus")) == QLatin1String("W"))
        throw CancellationRefused(resultAlreadySavedText(m_item.description));
      throw CancellationRefused(alreadyRevokedText(m_item.description));
    }
    // What is still charged, now that no other cancellation of the item can run.
    const sql::Rows charged = s.call(requests::stmt::VerifyCharges, requests::verifyChargesArgs(m_item));
    if (!charged.empty() && !(charged.front().money(QStringLiteral("Amount")) > vb::Money()))
      throw CancellationRefused(amountAlreadyZeroText());

    if (const auto request = s.first(requests::stmt::KindOfRequest, {vb::Trim(m_item.requestNum)}))
      h.postedKind = request->text(QStringLiteral("PatientType"));
    revokeNurseRows(s, h);

    switch (requests::reversalFor(m_item)) {
      case requests::Reversal::StockCard:
        // On any other connection the stock card would land outside this
        // transaction, and stay when it rolls back.
        if (!m_app.DrugInfo || m_app.DrugInfo->Connection() != &db)
          throw sql::SqlError(
              QStringLiteral("The stock card of %1 cannot be written: the drug component is not on the shared connection.").arg(m_item.code));
        m_app.DrugInfo->Drug.AppendStockCard(s, requests::reversingStockCard(h, m_item, core::GetInventoryType(m_app, m_item.location)));
        break;
      case requests::Reversal::Bill: s.call(kAddBill, requests::reversingBillArgs(h, m_item)); break;
    }
    s.call(requests::stmt::CashUpdate, requests::cashUpdateArgs(m_item));
    return Revoked;
  });
}

void CancellationPosting::revokeNurseRows(sql::Save& s, const requests::ReversalHeader& h) {
  if (const auto r = processedForSlip(s.call(kCheckCommunication, requests::revokeNurseCommunicationArgs(h, m_item)), m_item.chargeSlip))
    s.exec(requests::stmt::RevokeCommunication, {r->value(QStringLiteral("CommID"))});
  if (const auto r = processedForSlip(s.call(kCheckLogBook, requests::revokeNurseLogBookArgs(h, m_item)), m_item.chargeSlip))
    s.exec(requests::stmt::RevokeLogBook, {r->value(QStringLiteral("LogID"))});
}

}  // namespace billing
