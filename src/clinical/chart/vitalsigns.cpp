/*
 * Turns the text of the four vital-sign boxes into one saved reading, and the stay's saved
 * readings back into row texts. save() starts with refusal(), which wants both masked values
 * complete and both rates within their columns' lengths, then sends the cleaned values through one
 * runSave. On the way back, history() fetches the rows, reading() maps a record by column position
 * and shownTexts() lays the result out for display. The object keeps no state of its own:
 * connection, user and request component come from the shared application state.
 */
#include "clinical/chart/vitalsigns.h"

#include "components/clsrequest.h"
#include "core/appstate.h"
#include "platform/sql/columnlimits.h"
#include "platform/sql/connection.h"
#include "platform/sql/save.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

namespace chart {

// An untouched mask such as "   /   " gives false, while a single digit in one of the four boxes
// gives true.
bool VitalSignEntry::typed() const {
  for (const QString& box : {bloodPressure, temperature, pulseRate, respiratoryRate})
    for (QChar c : box)
      if (c != QLatin1Char(' ') && c != QLatin1Char('/') && c != QLatin1Char('.')) return true;
  return false;
}

// "120/ 80" splits into "120" and " 80" and comes back as "120/80". A blank part, a non-digit, or
// a separator that is absent or doubled gives the empty string, which refusal() takes as
// incomplete.
QString VitalSigns::maskedValue(const QString& text, QChar separator) {
  const QStringList parts = text.split(separator);
  if (parts.size() != 2) return QString();
  QStringList kept;
  for (const QString& p : parts) {
    // Blanks go wherever they stand, so a part holding "1 0" counts as "10".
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

// Blanks pass the filter, so " 72" keeps three characters and is measured as three against the
// column.
QString VitalSigns::rateFiltered(const QString& text) {
  QString out;
  for (QChar c : text)
    if (rateAccepts(c)) out += c;
  return out;
}

// Only the two rates are read from the entry; the masked values come in as their own arguments,
// already cleaned. Pulse goes before respiratory rate here, the reverse of the history's columns.
QVariantList VitalSigns::saveArgs(const QString& idNum, const QDateTime& when, const QString& bloodPressure, const QString& temperature,
                                  const VitalSignEntry& e, const QString& encoder) {
  return {idNum, when, bloodPressure, temperature, e.pulseRate, e.respiratoryRate, encoder};
}

VitalSigns::RateLengths VitalSigns::rateLengths() {
  return {sql::columnLength(m_app.db(), kTable, QStringLiteral("PulseRate")),
          sql::columnLength(m_app.db(), kTable, QStringLiteral("RespiratoryRate"))};
}

std::optional<VitalSignsRefusal> VitalSigns::refusal(const VitalSignEntry& e) {
  if (maskedValue(e.bloodPressure, QLatin1Char('/')).isEmpty() || maskedValue(e.temperature, QLatin1Char('.')).isEmpty())
    return VitalSignsRefusal{kIncomplete, vb::vbOKOnly, QString()};
  // The rates as they would be stored, named as the nurse reads their boxes.
  const RateLengths most = rateLengths();
  const struct {
    QString value;
    int length;
    const char* box;
  } rates[] = {{rateFiltered(e.pulseRate), most.pulseRate, "Pulse Rate"},
               {rateFiltered(e.respiratoryRate), most.respiratoryRate, "Respiratory Rate"}};
  // With a length of 3, "1000" is refused and "100" passes. Pulse is tested first, so when both
  // are too long only its box is named.
  for (const auto& r : rates)
    if (r.length > 0 && r.value.size() > r.length)
      return VitalSignsRefusal{sql::tooLongMessage(QString::fromLatin1(r.box), r.length), vb::vbExclamation, QStringLiteral("Message")};
  return std::nullopt;
}

void VitalSigns::save(const QString& idNum, const VitalSignEntry& e) {
  // Thrown before runSave is entered, so a refused reading reaches no statement. Past this line
  // both masked values are known not to be empty.
  if (const auto refused = refusal(e)) throw VitalSignsRefused(*refused);
  const QString bp = maskedValue(e.bloodPressure, QLatin1Char('/'));
  const QString temp = maskedValue(e.temperature, QLatin1Char('.'));
  sql::Connection& c = m_app.db();
  sql::runSave(c, [&](sql::Save& s) {
    s.call(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
           saveArgs(idNum, s.now(), bp, temp, {e.bloodPressure, e.temperature, rateFiltered(e.pulseRate), rateFiltered(e.respiratoryRate)},
                    m_app.CurrentUser->EmployeeCode()));
  });
}

sql::Rows VitalSigns::history(const QString& idNum) {
  // Created on first use and kept in the application state, so later calls share the same
  // component.
  if (!m_app.NurseRequests) m_app.NurseRequests = std::make_unique<Caspen::clsRequest>(&m_app.db());
  return m_app.NurseRequests->GetRequests(m_app.db().connectionString(), idNum, Caspen::clsRequest::kVitalSigns);
}

VitalSignReading VitalSigns::reading(const sql::Record& r) {
  // The component's columns, in its order: date, blood pressure, temperature,
  // respiratory rate, pulse rate, encoder.
  const auto text = [&r](int column) { return r.value(column).toString(); };
  // Fields are filled by position: respiratory rate is column 3 and pulse rate column 4, as
  // VitalSignReading declares them. Reordering either side alone would swap values silently, as
  // all five are strings.
  return {sql::toDateTime(r.value(0)), text(1), text(2), text(3), text(4), text(5)};
}

QStringList VitalSigns::shownTexts(const VitalSignReading& r) {
  // A date alone when its time is midnight.
  return {vb::CStr(QVariant(r.taken)), r.bloodPressure, r.temperature, r.respiratoryRate, r.pulseRate, r.encoder};
}

}  // namespace chart
