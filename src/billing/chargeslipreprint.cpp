/*
 * Lists a stay's charges and prints one slip of them again. charges turns the procedure's records
 * into ChargeRow values, and the caller hands such rows to print with the REF. # wanted. print
 * does not read the charges again, so the slip shows the rows as they were given. It gathers the
 * matching rows into slip lines, saves those to the print buffer, and then opens the report with
 * the header values as parameters.
 */
#include "billing/chargeslipreprint.h"

#include "core/appstate.h"
#include "core/reporthelpers.h"
#include "platform/sql/save.h"
#include "platform/vb/runtime.h"
#include "requests/chargeslip.h"

namespace billing {

QString ChargeRow::dateText() const {
  return TransDate.isValid() ? vb::FormatDate(TransDate, QStringLiteral("mm/dd/yyyy hh:mmAM/PM")) : QString();
}
// The format has no decimals, so a quantity of 2.4 shows as 2.
QString ChargeRow::quantityText() const { return Quantity.isZero() ? QString() : vb::Format(Quantity.toDouble(), QStringLiteral("0")); }
QString ChargeRow::amountText() const { return Amount.isZero() ? QString() : vb::amountText(Amount); }

std::vector<ChargeRow> ChargeSlipReprint::charges(const QString& idNum) {
  std::vector<ChargeRow> out;
  for (const sql::Record& r : m_app.db().call(QStringLiteral("CLINICAL_AREA..sp_Endo_ChargesbyPatient"), {m_app.DeptRevenueID, idNum}))
    out.push_back({r.text(QStringLiteral("RefNum")), r.dateTime(QStringLiteral("TransDate")), r.text(QStringLiteral("ItemID")),
                   r.text(QStringLiteral("Description")), vb::Quantity::fromVariant(r.value(QStringLiteral("Quantity"))),
                   r.money(QStringLiteral("Amount")), r.text(QStringLiteral("UserID")), r.text(QStringLiteral("RevenueID")),
                   r.text(QStringLiteral("RequestDoctor"))});
  return out;
}

bool ChargeSlipReprint::print(const std::vector<ChargeRow>& rows, const QString& refNum, const QString& idNumText,
                              const ReprintPatient& patient) {
  std::vector<requests::SlipLine> lines;
  QDateTime slipDate;
  QString doctor;
  for (const ChargeRow& r : rows) {
    // The comparison is exact: a difference in case or a trailing space keeps a row off the slip.
    if (r.RefNum != refNum) continue;
    // Date and doctor each come from the first matching row that has one, so they may come from
    // different rows.
    if (!slipDate.isValid()) slipDate = r.TransDate;
    if (doctor.isEmpty()) doctor = r.RequestDoctor;
    // A zero quantity, blank in the grid, goes onto the slip as 1.
    lines.push_back({r.ItemID, r.Description, r.Quantity.isZero() ? vb::Quantity::fromInt(1) : r.Quantity, r.Amount, r.RevenueID});
  }
  // The fill has to be finished before the report opens below, as the slip's lines reach it
  // through the buffer.
  sql::runSave(m_app.db(), [&](sql::Save& s) { requests::fillSlipBuffer(s, m_app, lines); });
  QString name = vb::Trim(patient.LastName);
  // "Cruz" and "Ana" give "Cruz, Ana"; a blank first name adds no comma.
  if (!vb::Trim(patient.FirstName).isEmpty()) name += QStringLiteral(", ") + vb::Trim(patient.FirstName);
  // The values carry no names, so their order is what ties each one to its place in the report.
  const QVariantList params{refNum,
                            idNumText,
                            m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString(),
                            m_app.HospitalName,
                            m_app.Address1,
                            QStringLiteral("Y"),
                            QStringLiteral("REPRINT COPY"),
                            m_app.WorkstationKey,
                            patient.HospNum,
                            name,
                            slipDate.isValid() ? vb::FormatDate(slipDate, QStringLiteral("mm/dd/yyyy hh:mm AM/PM")) : QString(),
                            patient.RoomID,
                            doctor};
  return core::LoadReport(m_app, core::ReportPath(requests::kChargeSlipReport), QStringLiteral("CLINICAL_AREA"), params);
}

}  // namespace billing
