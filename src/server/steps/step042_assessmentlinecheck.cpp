// The cash assessment's save asks, of every line before it writes it,
// whether the assessment already holds a line of that code for the line's
// section or revenue (sp_Global_CheckCashAsses). No index of the
// assessment lines began with the assessment number: those of the list
// begin with the section, which the check names only as one side of an OR
// with the revenue, and the receipts' with the receipt number. So the
// server read a whole index whose first column it was not given, hundreds
// of pages for each line, and the embedded database the whole table (or,
// analysed, every section of the list's index). An assessment holds a few
// dozen lines at most: by number and code, the check reads one entry or
// none.
#include "server/schema.h"

namespace server {

QStringList step042AssessmentLineCheck() {
  return {
      QStringLiteral("CREATE INDEX ix_tbCashAssessment_Line ON BILLING..tbCashAssessment (RefNum, Code)"),
  };
}

}  // namespace server
