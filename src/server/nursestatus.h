#pragma once
// The letters of RecordStatus on the nurse records (STATION..tbNurseLogBook,
// tbNurseCommunicationFile): a pending line has none. Every reader and writer
// of a ward item line goes through these, so the letters live in one place.

#include <QString>

namespace server::nursestatus {

inline const QString kRevoked = QStringLiteral("R");
inline const QString kShownRevoked = QStringLiteral("C");
inline const QString kPaid = QStringLiteral("1");
inline const QString kProcessed = QStringLiteral("X");

inline bool isPending(const QString& status) { return status.trimmed().isEmpty(); }
// The SQL test of a pending line on the given column (a name of the program,
// never input). Written exactly as the partial indexes on the pending lines
// state it, so that both backends match a statement to those indexes.
inline QString pendingSql(const QString& column) {
  return QStringLiteral("(") + column + QStringLiteral(" IS NULL OR ") + column + QStringLiteral(" = '')");
}

}  // namespace server::nursestatus

namespace server {

// A prepaid request waits while it is neither processed nor printed; the main
// window's poll and the prepaid list read the same test.
inline const QString kPrepaidPending = QStringLiteral("Processed = 0 AND PrintDate IS NULL");

}  // namespace server
