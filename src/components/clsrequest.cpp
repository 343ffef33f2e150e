#include "components/clsrequest.h"

#include "server/nursestatus.h"

namespace Caspen {

const QStringList& clsRequest::fieldNames() {
  static const QStringList names{QStringLiteral("ITEM DESCRIPTION"),  QStringLiteral("QTY"),          QStringLiteral("DEPT"),
                                 QStringLiteral("REQUEST DATE/TIME"), QStringLiteral("Code"),         QStringLiteral("REQUESTED BY"),
                                 QStringLiteral("PROCESS DATE/TIME"), QStringLiteral("PROCESSED BY"), QStringLiteral("RESULT DATE/TIME"),
                                 QStringLiteral("RESULT BY")};
  return names;
}

sql::Rows clsRequest::GetRequests(const QString& ConnectionString, const QString& AdmissionNumber, const QString& Mode) {
  if (!m_shared || ConnectionString != m_shared->connectionString())
    throw sql::SqlError(QStringLiteral("The nurse requests are not open on this connection."));
  // Each mode reads one stay's lines through an index led by the stay.
  QString which;
  const QString mode = Mode.trimmed();
  if (mode == kVitalSigns) return vitalSigns(AdmissionNumber);
  if (mode == kPending)
    // A pending line has no status yet; the index on the stay's pending
    // lines carries the same test.
    which = server::nursestatus::pendingSql(QStringLiteral("L.RecordStatus"));
  else if (mode == kProcessed)
    which = QStringLiteral("L.RecordStatus IN ('") + server::nursestatus::kProcessed + QStringLiteral("', '") + server::nursestatus::kPaid +
            QStringLiteral("')");
  else if (mode == kWithResults)
    which = QStringLiteral("L.ResultDate IS NOT NULL");
  else
    throw sql::SqlError(QStringLiteral("The nurse requests keep no list of mode %1.").arg(Mode));
  const sql::Rows lines = m_shared->query(
      QStringLiteral("SELECT L.Description, L.Quantity, L.RevenueID, L.RequestDate, L.ItemID, L.RequestBy, L.processdate, L.processby,"
                     " L.ResultDate, L.ResultBy FROM STATION..tbNurseLogBook L WHERE L.IdNum = ? AND ") +
          which + QStringLiteral(" ORDER BY L.RequestDate, L.LogID"),
      {AdmissionNumber.trimmed()});
  sql::Rows out;
  out.reserve(lines.size());
  for (const sql::Record& l : lines)
    out.push_back(sql::makeRecord(
        fieldNames(), {l.value(QStringLiteral("Description")), l.value(QStringLiteral("Quantity")), l.value(QStringLiteral("RevenueID")),
                       l.value(QStringLiteral("RequestDate")), l.value(QStringLiteral("ItemID")), l.value(QStringLiteral("RequestBy")),
                       l.value(QStringLiteral("processdate")), l.value(QStringLiteral("processby")), l.value(QStringLiteral("ResultDate")),
                       l.value(QStringLiteral("ResultBy"))}));
  return out;
}

const QStringList& clsRequest::vitalSignFieldNames() {
  static const QStringList names{QStringLiteral("DATE / TIME"),      QStringLiteral("BLOOD PRESSURE"), QStringLiteral("Temperature"),
                                 QStringLiteral("RESPIRATORY RATE"), QStringLiteral("PULSE RATE"),     QStringLiteral("Encoder")};
  return names;
}

sql::Rows clsRequest::vitalSigns(const QString& AdmissionNumber) {
  // Two readings of the same second stay in the order they were saved.
  const sql::Rows rows = m_shared->query(QStringLiteral("SELECT VitalDate, BloodPressure, Temperature, RespiratoryRate, PulseRate, Encoder"
                                                        " FROM STATION..tbNurseVitalSigns WHERE IdNum = ? ORDER BY VitalDate, VitalID"),
                                         {AdmissionNumber.trimmed()});
  sql::Rows out;
  out.reserve(rows.size());
  for (const sql::Record& r : rows) {
    QVariantList values;
    for (int i = 0; i < 6; ++i) values << r.value(i);
    out.push_back(sql::makeRecord(vitalSignFieldNames(), values));
  }
  return out;
}

}  // namespace Caspen
