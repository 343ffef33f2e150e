#include "clinical/chart/vitalsigns.h"

#include "components/clsrequest.h"
#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/sql/connection.h"

namespace chart {

QString VitalSigns::maskedValue(const QString& text, QChar separator) {
  const QStringList parts = text.split(separator);
  if (parts.size() != 2) return QString();
  QStringList kept;
  for (const QString& p : parts) {
    const QString digits = QString(p).remove(QLatin1Char(' '));
    if (digits.isEmpty()) return QString();
    for (QChar c : digits)
      if (!c.isDigit()) return QString();
    kept << digits;
  }
  return kept.join(separator);
}

bool VitalSigns::rateAccepts(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char(' ');
}

QString VitalSigns::rateFiltered(const QString& text) {
  QString out;
  for (QChar c : text)
    if (rateAccepts(c)) out += c;
  return out;
}

QVariantList VitalSigns::saveArgs(const QString& idNum, const QDateTime& when, const QString& bloodPressure, const QString& temperature,
                                  const VitalSignEntry& e, const QString& encoder) {
  return {idNum, when, bloodPressure, temperature, e.pulseRate, e.respiratoryRate, encoder};
}

void VitalSigns::save(const QString& idNum, const VitalSignEntry& e) {
  const QString bp = maskedValue(e.bloodPressure, QLatin1Char('/'));
  const QString temp = maskedValue(e.temperature, QLatin1Char('.'));
  if (bp.isEmpty() || temp.isEmpty()) throw VitalSignsRefused(kIncomplete);
  sql::Connection& c = m_app.db();
  sql::Transaction t(c);
  const QDateTime now = core::GetServerDate(m_app);
  c.call(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
         saveArgs(idNum, now, bp, temp, {e.bloodPressure, e.temperature, rateFiltered(e.pulseRate), rateFiltered(e.respiratoryRate)},
                  m_app.CurrentUser->EmployeeCode()));
  t.commit();
}

sql::Rows VitalSigns::history(const QString& idNum) {
  if (!m_app.NurseRequests) m_app.NurseRequests = std::make_unique<Caspen::clsRequest>(&m_app.db());
  return m_app.NurseRequests->GetRequests(m_app.db().connectionString(), idNum, Caspen::clsRequest::kVitalSigns);
}

}  // namespace chart
