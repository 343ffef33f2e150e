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
  // The fields are the statement's own names: a long stay's list is not
  // copied into records of other names.
  return m_shared->query(
      QStringLiteral("SELECT L.Description AS \"ITEM DESCRIPTION\", L.Quantity AS \"QTY\", L.RevenueID AS \"DEPT\","
                     " L.RequestDate AS \"REQUEST DATE/TIME\", L.ItemID AS \"Code\", L.RequestBy AS \"REQUESTED BY\","
                     " L.processdate AS \"PROCESS DATE/TIME\", L.processby AS \"PROCESSED BY\", L.ResultDate AS \"RESULT DATE/TIME\","
                     " L.ResultBy AS \"RESULT BY\" FROM STATION..tbNurseLogBook L WHERE L.IdNum = ? AND ") +
          which + QStringLiteral(" ORDER BY L.RequestDate, L.LogID"),
      {AdmissionNumber.trimmed()});
}

const QStringList& clsRequest::vitalSignFieldNames() {
  static const QStringList names{QStringLiteral("DATE / TIME"),      QStringLiteral("BLOOD PRESSURE"), QStringLiteral("Temperature"),
                                 QStringLiteral("RESPIRATORY RATE"), QStringLiteral("PULSE RATE"),     QStringLiteral("Encoder")};
  return names;
}

sql::Rows clsRequest::vitalSigns(const QString& AdmissionNumber) {
  // Two readings of the same second stay in the order they were saved.
  return m_shared->query(QStringLiteral("SELECT VitalDate AS \"DATE / TIME\", BloodPressure AS \"BLOOD PRESSURE\", Temperature AS \"Temperature\","
                                        " RespiratoryRate AS \"RESPIRATORY RATE\", PulseRate AS \"PULSE RATE\", Encoder AS \"Encoder\""
                                        " FROM STATION..tbNurseVitalSigns WHERE IdNum = ? ORDER BY VitalDate, VitalID"),
                         {AdmissionNumber.trimmed()});
}

}  // namespace Caspen
