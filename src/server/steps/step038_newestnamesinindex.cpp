// The request master and the assessment status walk their newest-first
// index with the patient's name as a filter. The server tested the name on
// the index's copy of the column only after it had checked the row's table
// page (a table not yet vacuumed has every page to check), so a common
// letter visited the table for every request it passed, matching or not.
// With the upper-cased name beside it on the index, the server tests it
// among the index entries and visits the table for matches alone. SQLite
// reads no table page to test an index's column and keeps its indexes.
#include "server/schema.h"

namespace server {

QStringList step038NewestNamesInIndex() {
  return {
      QStringLiteral("{POSTGRESQL}DROP INDEX CLINICAL_AREA..ix_tbEndoMaster_Newest"),
      QStringLiteral(
          "{POSTGRESQL}CREATE INDEX ix_tbEndoMaster_Newest ON CLINICAL_AREA..tbEndoMaster"
          " (RequestDate, RequestNum, HospNum, IdNum, RefNum, RequestStatus, {UPPER}(PatientLastName){BINARY}, PatientLastName)"),
      QStringLiteral("{POSTGRESQL}DROP INDEX BILLING..ix_tbCashAssessment_Newest"),
      QStringLiteral("{POSTGRESQL}CREATE INDEX ix_tbCashAssessment_Newest ON BILLING..tbCashAssessment"
                     " (SectionID, AssessID, RefNum, {UPPER}(PatientName){BINARY}, PatientName)"),
      QStringLiteral("{POSTGRESQL}ANALYZE CLINICAL_AREA..tbEndoMaster"),
      QStringLiteral("{POSTGRESQL}ANALYZE BILLING..tbCashAssessment"),
  };
}

}  // namespace server
