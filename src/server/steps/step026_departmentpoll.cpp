// The department polls its pending ward requests every second. The pending
// lines of the whole hospital (every section's) were read through indexes led
// by the patient and then filtered by department, so the poll grew with the
// other sections' waiting work. These indexes, over the pending lines only as
// before, are led by the department asked, so each section reads only its own.
// The log book names it in either column (the line's revenue code or the
// department), hence one index on each. The partial condition is the one the
// statements use (pendingStatus in procedures/ward_requests.h).
#include "server/schema.h"

namespace server {

QStringList step026DepartmentPoll() {
  return {
      QStringLiteral("DROP INDEX STATION..ix_tbNurseCommunicationFile_Waiting"),
      QStringLiteral("DROP INDEX STATION..ix_tbNurseLogBook_Waiting"),
      QStringLiteral("CREATE INDEX ix_tbNurseCommunicationFile_DeptWaiting ON STATION..tbNurseCommunicationFile"
                     " (DepartmentID, IdNum, RequestNum) WHERE (RecordStatus IS NULL OR RecordStatus = '')"),
      QStringLiteral("CREATE INDEX ix_tbNurseLogBook_DeptWaiting ON STATION..tbNurseLogBook (DepartmentID, IdNum, RequestNum)"
                     " WHERE (RecordStatus IS NULL OR RecordStatus = '')"),
      // A line without a department asks every line of its request whether
      // one names the department: answered from the index alone.
      QStringLiteral("DROP INDEX STATION..ix_tbNurseCommunicationFile_Request"),
      QStringLiteral("CREATE INDEX ix_tbNurseCommunicationFile_Request ON STATION..tbNurseCommunicationFile"
                     " (IdNum, RequestNum, DepartmentID, RevenueID)"),
      QStringLiteral("CREATE INDEX ix_tbNurseLogBook_RevenueWaiting ON STATION..tbNurseLogBook (RevenueID, IdNum, RequestNum)"
                     " WHERE (RecordStatus IS NULL OR RecordStatus = '')"),
  };
}

}  // namespace server
