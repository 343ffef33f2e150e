#pragma once
// The department's pharmacy request lines with their status, the revoke of a
// pending line and the print of one admission's requests.

#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace core {
struct AppState;
}

namespace receivables {

struct PHStatusLine {
  QString PatientName, RequestDate, ItemID, ItemName, ItemDesc, Quantity, Amount, Remarks, RequestNum, referencenum, RecordStatus, IDNum,
      HospNum;
  qint64 logId = 0;
  QString statusWord;  // "paid", "pending" or "revoke": the icon's key
};

// The word (and icon key) of a RecordStatus, compared exactly.
QString statusWord(const QString& recordStatus);

class PHStatusList {
public:
  explicit PHStatusList(core::AppState& app);

  // spEndo_PHStatus with the text as given and the department; at most
  // core::kListRows lines.
  std::vector<PHStatusLine> Load_PHStatusList(const QString& Search);
  // Whether more lines matched the last load than it answered.
  bool moreMatched() const { return m_more; }

  enum class RevokeOutcome { Revoked, AlreadyRevoked, ProcessedOrPaid, NotRevoked };
  // Why a line of this status may not be revoked; nothing while it may.
  static std::optional<RevokeOutcome> refusal(const QString& recordStatus);
  // Revokes the listed line while it is pending: its log-book row and any
  // communication row of the same request and item, both or neither. A line
  // another workstation revoked, processed or charged since the list was
  // read is refused for what it has become.
  RevokeOutcome revoke(const PHStatusLine& line);
  static QString message(RevokeOutcome outcome);
  // Asked before the line is revoked.
  static QString revokeQuestion(const PHStatusLine& line);

  // Writes the print's user log, in a save of its own stamped with the
  // save's time, and answers the report's parameters.
  QVariantList printParameters(const PHStatusLine& line);

private:
  core::AppState& m_app;
  bool m_more = false;
};

}  // namespace receivables
