// Cash assessments: the counters the assessment screen numbers its
// assessments and their lines by, and the indexes the assessment status list
// searches by (newest assessments, admission or visit number, name prefix);
// the mark of a stock card that reverses an issue.
#include "server/schema.h"

namespace server {

QStringList step015Assessment() {
  return {
      // One row: the last assessment number and the last assessment request
      // number given out. A save advances both inside its transaction.
      QStringLiteral("CREATE TABLE BILLING..tbAssessmentNum (assessmentnum INTEGER NOT NULL, RequestNum INTEGER NOT NULL)"),
      QStringLiteral("INSERT INTO BILLING..tbAssessmentNum (assessmentnum, RequestNum) VALUES (0, 0)"),
      // The lines of one assessment share its RefNum; the list reads them by
      // section, the newest assessment first.
      QStringLiteral("CREATE INDEX ix_tbCashAssessment_Ref ON BILLING..tbCashAssessment (SectionID, RefNum, AssessID)"),
      QStringLiteral("CREATE INDEX ix_tbCashAssessment_Newest ON BILLING..tbCashAssessment (SectionID, AssessID)"),
      QStringLiteral("CREATE INDEX ix_tbCashAssessment_IDNum ON BILLING..tbCashAssessment (IDNum)"),
      QStringLiteral("CREATE INDEX ix_tbCashAssessment_Name ON BILLING..tbCashAssessment ({UPPER}(PatientName){BINARY})"),
      // "D": a stock-card line that reverses an issue (a cancelled charge).
      QStringLiteral("ALTER TABLE INVENTORY..tbInvStockCard ADD COLUMN TransType VARCHAR(1)"),
  };
}

}  // namespace server
