// Indexes that answer a list's search on their own. The name indexes carry
// the names themselves after their keys: an index on an upper-cased name
// holds the expression, not the column it is written on, so asking only
// which rows a name matches (how many patients, which assessments) made the
// server read every matching row of the table to see that column, and SQLite
// read it to test the expression again. The indexes the assessment and
// pharmacy lists walk newest first carry what each walked row is tested on
// (the assessment's name, the line's patient), so the walk reads no table
// row either. A patient's requests by number carry what a slip list shows of
// each, so the request master list reads each matching patient's slips from
// the index. Each keeps the order of the index it replaces, so what read the
// old one reads the new one.
#include "server/schema.h"

namespace server {

QStringList step031ListsCovered() {
  return {
      QStringLiteral("DROP INDEX PATIENT_DATA..ix_tbMaster_LastName"),
      QStringLiteral("CREATE INDEX ix_tbMaster_LastName ON PATIENT_DATA..tbMaster"
                     " ({UPPER}(LastName){BINARY}, {UPPER}(FirstName){BINARY}, HospNum, LastName, FirstName)"),
      QStringLiteral("DROP INDEX PATIENT_DATA..ix_tbCashPatient_LastName"),
      QStringLiteral("CREATE INDEX ix_tbCashPatient_LastName ON PATIENT_DATA..tbCashPatient"
                     " ({UPPER}(LastName){BINARY}, {UPPER}(FirstName){BINARY}, HospNum, LastName, FirstName)"),
      QStringLiteral("DROP INDEX BILLING..ix_tbCashAssessment_Name"),
      QStringLiteral("CREATE INDEX ix_tbCashAssessment_Name ON BILLING..tbCashAssessment"
                     " ({UPPER}(PatientName){BINARY}, SectionID, RefNum, AssessID, PatientName)"),
      QStringLiteral("DROP INDEX BILLING..ix_tbCashAssessment_Newest"),
      QStringLiteral("CREATE INDEX ix_tbCashAssessment_Newest ON BILLING..tbCashAssessment (SectionID, AssessID, RefNum, PatientName)"),
      QStringLiteral("DROP INDEX STATION..ix_tbNurseLogBook_AskedNewest"),
      QStringLiteral("CREATE INDEX ix_tbNurseLogBook_AskedNewest ON STATION..tbNurseLogBook (RequestDeptID, RevenueID, LogID, HospNum)"),
      QStringLiteral("DROP INDEX CLINICAL_AREA..ix_tbEndoMaster_HospRevenue"),
      QStringLiteral("CREATE INDEX ix_tbEndoMaster_HospRevenue ON CLINICAL_AREA..tbEndoMaster"
                     " (HospNum, RevenueID, RequestNum, IdNum, RefNum, RequestDate, Amount, RequestStatus)"),
      QStringLiteral("ANALYZE"),
  };
}

}  // namespace server
