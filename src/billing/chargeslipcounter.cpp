/*
 * Sets the department's slip counter by hand. store is the main path: it parses the typed text
 * before touching the database, then in one transaction locks the counter row, looks the number up
 * through Get_Refnum, compares it with the highest slip used and writes it. A refusal comes back
 * as text to show the user, while a missing counter row is thrown as an error.
 */
#include "billing/chargeslipcounter.h"

#include "core/appstate.h"
#include "platform/sql/save.h"
#include "requests/postingstatements.h"
#include "server/counters.h"

namespace billing {

QString slipExistsText() { return QStringLiteral("Charge Slip Number Already Exist, Try Another One."); }
QString notAWholeNumberText() { return QStringLiteral("Please enter the charge slip number as a whole number above zero."); }
QString notAboveText(const QString& highestSlip) {
  return QStringLiteral("Charge Slip Number must be above the last one used (%1), Try Another One.").arg(highestSlip);
}

namespace {

// The digits of a positive whole number that fits the counter column.
std::optional<qint64> wholeNumber(const QString& typed) {
  const QString t = typed.trimmed();
  // Nine digits give at most 999999999, so the conversion below cannot overflow. Leading zeros
  // count towards the nine.
  if (t.isEmpty() || t.size() > 9) return std::nullopt;
  // Tested character by character because toLongLong alone would also take a sign, as in "+5".
  for (const QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  const qint64 n = t.toLongLong();
  // Text such as "000" passes the digit test and is turned away here.
  if (n <= 0) return std::nullopt;
  return n;
}

}  // namespace

std::optional<QString> ChargeSlipCounter::load() {
  const auto r = m_app.db().first(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA..tbEndoSlip"));
  if (!r) return std::nullopt;
  return r->text(QStringLiteral("chargeslip"));
}

bool ChargeSlipCounter::Get_Refnum(const QString& number) {
  return !m_app.db()
              .call(QStringLiteral("LABORATORY..Verifiy_Chargeslip"),
                    {requests::chargeSlipNumber(number.toLongLong(), m_app.ChargeSlipSuffix)})
              .empty();
}

QString ChargeSlipCounter::store(const QString& typed) {
  const auto n = wholeNumber(typed);
  if (!n) return notAWholeNumberText();
  sql::Connection& db = m_app.db();
  return sql::runSave(db, [&](sql::Save& s) {
    // Holding the counter row keeps every posting waiting until this ends.
    if (s.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = chargeslip")) == 0)
      throw sql::SqlError(QStringLiteral("The charge-slip counter has no row."));
    // Get_Refnum asks through the same connection as this save, so its lookup falls inside the
    // transaction.
    if (Get_Refnum(QString::number(*n))) return slipExistsText();
    const qint64 highest = server::highestChargeSlipUsed(db, m_app.ChargeSlipSuffix);
    // With 120 as the highest slip, 120 is refused and 121 is stored.
    if (*n <= highest) return notAboveText(requests::chargeSlipNumber(highest, m_app.ChargeSlipSuffix));
    s.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = ?"), {*n});
    return QString();
  });
}

}  // namespace billing
