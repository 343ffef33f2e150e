#include "receivables/wardsave.h"

#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/sql/samesave.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "requests/postingstatements.h"
#include "receivables/wardstayopen.h"
#include "core/staysaveguard.h"

namespace receivables {

namespace {

const QString kAppend = QStringLiteral("STATION..Nurse_AppendNurseLogBook");
const QString kLogUser = QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate");

}  // namespace

WardSave::WardSave(core::AppState& app, const WardItemGrid& lines) : m_app(app), m_lines(lines) {}

QString WardSave::patientType(const WardSaveHeader& header) const {
  if (m_lines.edition().patientTypeByOption) return header.opdOption ? QStringLiteral("O") : QStringLiteral("I");
  return vb::IsNumeric(vb::Trim(header.idNum)) ? QStringLiteral("I") : QStringLiteral("O");
}

QVariantList WardSave::appendArgs(const WardSaveHeader& header, int row, const QDateTime& serverDate) const {
  const WardEdition& e = m_lines.edition();
  const auto cell = [&](int c) { return m_lines.cell(row, c); };
  return {vb::Trim(header.hospNum),
          vb::Trim(header.idNum),
          patientType(header),
          cell(wcol::Code),
          requests::plainNumber(m_lines.grid().money(row, wcol::Amount)),
          m_lines.grid().quantityAt(row, wcol::Quantity).value_or(vb::Quantity()).toString(),
          cell(wcol::Freq),
          e.arg8,
          // A date, not its text: the procedure takes it as it is on every line.
          serverDate,
          e.dept,
          header.doctorId,
          e.arg12,
          m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString(),
          cell(wcol::Remarks),
          cell(wcol::Description),
          m_app.DeptRevenueID,
          e.arg17,
          vb::Trim(cell(wcol::Generic)),
          QStringLiteral("0"),
          QStringLiteral("0"),
          QStringLiteral("0"),
          0};
}

std::optional<WardSaveRefused> WardSave::refusal(const WardSaveHeader& header) const {
  const WardEdition& e = m_lines.edition();
  if (header.doctorId.isEmpty()) return WardSaveRefused(QStringLiteral("Requesting Doctor Is Empty!"), vb::vbOKOnly | vb::vbInformation);
  bool any = false;
  for (int row = 1; row <= m_lines.dataRows(); ++row) {
    if (m_lines.startedButIncomplete(row))
      return WardSaveRefused(QStringLiteral("Item No. %1 is incomplete. Please complete it or delete it before saving.").arg(row),
                             vb::vbOKOnly | vb::vbInformation);
    if (m_lines.CompleteRow(row)) any = true;
  }
  if (!any) return WardSaveRefused(QStringLiteral("There is no item to save."), vb::vbOKOnly | vb::vbInformation);
  // Each line against its own item's stock; a line asked by generic name has
  // no item of its own yet.
  for (int row = 1; row <= m_lines.dataRows(); ++row) {
    if (!m_lines.CompleteRow(row) || vb::Trim(m_lines.cell(row, wcol::Generic)) == QLatin1String("1")) continue;
    const double onHand = core::StockOnHand(m_app, m_lines.cell(row, wcol::Code), e.location);
    const double quantity = m_lines.grid().quantityAt(row, wcol::Quantity).value_or(vb::Quantity()).toDouble();
    if (quantity > onHand)
      return WardSaveRefused(QStringLiteral("Available stockOnhand of ") + m_lines.cell(row, wcol::Description) +
                                 QStringLiteral(" is : (") + requests::plainNumber(onHand) +
                                 QStringLiteral(") \r\n Please enter quantity not greater than the stock onhand"),
                             vb::vbOKOnly | vb::vbInformation);
  }
  return std::nullopt;
}

WardSaveRefused WardSave::itemTwice(int row) const {
  return WardSaveRefused(QStringLiteral("Nothing was saved: ") + itemName(row) +
                             QStringLiteral(" is on the request more than once. Please delete the extra line and save again."),
                         vb::vbOKOnly | vb::vbExclamation);
}

WardSaveRefused WardSave::alreadyPending(int row, const QString& requested) const {
  return WardSaveRefused(QStringLiteral("Nothing was saved: ") + itemName(row) + QStringLiteral(" has just been requested for this patient (") +
                             requested + QStringLiteral(") and it is pending. Please delete its line and save again."),
                         vb::vbOKOnly | vb::vbExclamation);
}

QString WardSave::itemName(int row) const {
  return vb::Trim(m_lines.cell(row, wcol::Description)) + QStringLiteral(" (") + vb::Trim(m_lines.cell(row, wcol::Code)) +
         QLatin1Char(')');
}

sql::SameSave WardSave::sameSave(const WardSaveHeader& header, const std::vector<int>& rows) const {
  const WardEdition& e = m_lines.edition();
  sql::SameSaveOf same;
  same << e.formName << header.hospNum << header.idNum << header.doctorId << header.opdOption << m_app.DeptRevenueID
       << (m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString());
  for (const int row : rows)
    same << row << m_lines.cell(row, wcol::Code) << m_lines.cell(row, wcol::Freq) << m_lines.grid().quantityAt(row, wcol::Quantity)
         << m_lines.grid().money(row, wcol::Amount) << m_lines.cell(row, wcol::Remarks) << m_lines.cell(row, wcol::Description)
         << m_lines.cell(row, wcol::Generic);
  return same.done();
}

QStringList WardSave::save(const WardSaveHeader& header) {
  if (auto refused = refusal(header)) throw *refused;
  std::vector<int> rows;
  std::vector<core::ChargedItem> items;
  for (int row = 1; row <= m_lines.dataRows(); ++row) {
    if (!m_lines.CompleteRow(row)) continue;
    rows.push_back(row);
    items.push_back({m_lines.cell(row, wcol::Code), m_lines.edition().dept});
  }
  sql::Connection& db = m_app.db();
  core::StaySaveGuard guard(db, header.idNum, std::move(items));
  if (const auto twice = guard.itemTwice()) throw itemTwice(rows[size_t(*twice)]);
  // The same lines saved again after a save whose answer was lost are told
  // the request numbers it took, if it was stored.
  return sql::runSave(db, sameSave(header, rows), [&](sql::Save& s) {
    // The stay is held before it and the log book are read: another
    // workstation saving for it waits here until this save ends, and this
    // one reads every line the other wrote, so no item is ever pending twice
    // for a stay; and a stay closed at another desk since the screen opened
    // is seen closed. Each line holds the stay too; a transaction pays for
    // the hold once.
    if (auto closed = wardStayRefusal(m_lines.edition(), guard.hold(wardStayColumns()))) throw WardSaveRefused(std::move(*closed));
    if (const auto pending = guard.pending()) throw alreadyPending(rows[size_t(pending->index)], pending->requested);
    QStringList numbers;
    for (const int row : rows) {
      const sql::Rows answer = s.call(kAppend, appendArgs(header, row, s.now()));
      numbers << (answer.empty() ? QString() : answer.front().text(QStringLiteral("RequestNum")));
    }
    if (m_lines.edition().logLine)
      s.call(kLogUser, {m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString(), m_app.DeptRevenueID,
                        QString(QStringLiteral("SAVE PHARMACY REQUEST ") + vb::Trim(header.idNum)), s.now()});
    return numbers;
  });
}

}  // namespace receivables
