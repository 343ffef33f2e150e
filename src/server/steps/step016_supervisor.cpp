// The supervisor's master file of the cancer institute's sections and the
// list of paid receipts still to be charged.
#include "server/schema.h"

namespace server {

QStringList step016Supervisor() {
  return {
      // The number an item of a section was given when it was added; its code
      // is made from the section and this number. Unique per section, so two
      // supervisors adding at once can never both store one number.
      QStringLiteral("ALTER TABLE BUILD_FILE..tbCoOtherRevenue ADD COLUMN ItemNumber INTEGER"),
      QStringLiteral("CREATE UNIQUE INDEX ux_tbCoOtherRevenue_Number ON BUILD_FILE..tbCoOtherRevenue (OtherSectionID, ItemNumber)"),
      // The last number given per section. Reading it locks the section's row
      // until the adding transaction ends, so the next adder waits for it and
      // then reads the number it left.
      QStringLiteral("CREATE TABLE BUILD_FILE..tbCoItemLastNumber ("
                     " OtherSectionID VARCHAR(10) PRIMARY KEY, lastnumber INTEGER NOT NULL)"),
      // The department's paid receipt lines not yet charged, newest first.
      QStringLiteral("CREATE INDEX ix_tbCashAssessment_Link ON BILLING..tbCashAssessment (SectionID, Charged, PaidDate)"),
  };
}

}  // namespace server
