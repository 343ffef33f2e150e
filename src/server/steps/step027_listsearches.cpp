// What the list screens read in their own order, so that a search stops at
// the rows the screen shows: names with the hospital number after them (the
// same name always lists in the same order), each patient's last name by
// number (a list read newest first tests the name of each row's patient on
// the index alone), each patient's requests of a
// department with their numbers, requests newest first with what a slip list
// needs of each, assessment lines by name with their section and number, a
// department's paid lines not yet charged by payment, and the lines a
// department asked the pharmacy for newest first and by patient. Each index
// it replaces led the same way, so what read the old one reads the new one.
// The planners then learn the new indexes' sizes.
#include "server/schema.h"

namespace server {

QStringList step027ListSearches() {
  return {
      QStringLiteral("DROP INDEX PATIENT_DATA..ix_tbMaster_LastName"),
      QStringLiteral(
          "CREATE INDEX ix_tbMaster_LastName ON PATIENT_DATA..tbMaster ({UPPER}(LastName){BINARY}, {UPPER}(FirstName){BINARY}, HospNum)"),
      QStringLiteral("DROP INDEX PATIENT_DATA..ix_tbCashPatient_LastName"),
      QStringLiteral("CREATE INDEX ix_tbCashPatient_LastName ON PATIENT_DATA..tbCashPatient"
                     " ({UPPER}(LastName){BINARY}, {UPPER}(FirstName){BINARY}, HospNum)"),
      QStringLiteral("CREATE INDEX ix_tbMaster_HospName ON PATIENT_DATA..tbMaster (HospNum, LastName)"),
      QStringLiteral("CREATE INDEX ix_tbEndoMaster_HospRevenue ON CLINICAL_AREA..tbEndoMaster (HospNum, RevenueID, RequestNum)"),
      QStringLiteral("DROP INDEX CLINICAL_AREA..ixEndoMasterDate"),
      QStringLiteral("CREATE INDEX ix_tbEndoMaster_Newest ON CLINICAL_AREA..tbEndoMaster"
                     " (RequestDate, RequestNum, HospNum, IdNum, RefNum, RequestStatus)"),
      QStringLiteral("DROP INDEX BILLING..ix_tbCashAssessment_Name"),
      QStringLiteral(
          "CREATE INDEX ix_tbCashAssessment_Name ON BILLING..tbCashAssessment ({UPPER}(PatientName){BINARY}, SectionID, RefNum, AssessID)"),
      QStringLiteral("DROP INDEX BILLING..ix_tbCashAssessment_Link"),
      QStringLiteral("CREATE INDEX ix_tbCashAssessment_Link ON BILLING..tbCashAssessment (SectionID, Charged, RecordStatus, PaidDate)"),
      QStringLiteral("CREATE INDEX ix_tbNurseLogBook_AskedNewest ON STATION..tbNurseLogBook (RequestDeptID, RevenueID, LogID)"),
      QStringLiteral("DROP INDEX STATION..ix_tbNurseLogBook_Hosp"),
      QStringLiteral("CREATE INDEX ix_tbNurseLogBook_Hosp ON STATION..tbNurseLogBook (HospNum, RequestDeptID, RevenueID, LogID)"),
      QStringLiteral("ANALYZE"),
  };
}

}  // namespace server
