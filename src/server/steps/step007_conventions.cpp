// The nursing station's record letters. RecordStatus of
// STATION..tbNurseCommunicationFile and tbNurseLogBook is read by every
// program of the suite as: empty (NULL or "") pending, "R" revoked, "C" shown
// as revoked, "1" paid, "X" processed. Rows written before used "R" for a
// pending line and "C" for a revoked one; they are rewritten here.
//
// The department polls its pending lines every second: partial indexes hold
// only the pending lines, so the poll reads what is pending whatever the
// history. Their condition is the one the statements use (pendingStatus in
// procedures/ward_requests.h), which lets both backends match them.
#include "server/schema.h"

namespace server {

QStringList step007Conventions() {
  return {
      QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = CASE RecordStatus WHEN 'C' THEN 'R' ELSE NULL END"
                     " WHERE RecordStatus IN ('R', 'C')"),
      QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = CASE RecordStatus WHEN 'C' THEN 'R' ELSE NULL END"
                     " WHERE RecordStatus IN ('R', 'C')"),
      // Led by the status, it served the old letter only.
      QStringLiteral("DROP INDEX STATION..ix_tbNurseCommunicationFile_Pending"),
      QStringLiteral("CREATE INDEX ix_tbNurseCommunicationFile_Waiting ON STATION..tbNurseCommunicationFile (IdNum, RequestNum)"
                     " WHERE (RecordStatus IS NULL OR RecordStatus = '')"),
      QStringLiteral("CREATE INDEX ix_tbNurseLogBook_Waiting ON STATION..tbNurseLogBook (IdNum, RequestNum)"
                     " WHERE (RecordStatus IS NULL OR RecordStatus = '')"),
      // The lines of one request, whatever their state: whether a request
      // belongs to the department, and whether the log book's line has its
      // communication-file twin.
      QStringLiteral("CREATE INDEX ix_tbNurseCommunicationFile_Request ON STATION..tbNurseCommunicationFile (IdNum, RequestNum)"),
  };
}

}  // namespace server
