// The clinical screen's chart.
//
// Radiology results: one row per x-ray, ultrasound or CT request that the
// radiology module has read, whatever the section (DepartmentID "XR", "US" or
// "CT"). The clinical summary lists a stay's results, the result pages and the
// result inquiry a patient's; RadiologistID names the reader (the sonologist
// for ultrasound) in BUILD_FILE..tbCoDoctor.
#include "server/schema.h"

namespace server {

QStringList step028ClinicalChart() {
  return {
      QStringLiteral("CREATE TABLE RADIOLOGY..tbRadioResult ("
                     " DepartmentID VARCHAR(2) NOT NULL, RequestNum VARCHAR(20) NOT NULL,"
                     " HospNum VARCHAR(20) NOT NULL, IdNum VARCHAR(20) NOT NULL,"
                     " ExamCode VARCHAR(20), ExamName VARCHAR(150), RefNum VARCHAR(20), ORNumber VARCHAR(20),"
                     " RequestDate TIMESTAMP, ExamDate TIMESTAMP, ResultDate TIMESTAMP,"
                     " Interpretation VARCHAR(8000), RadiologistID VARCHAR(20),"
                     " PRIMARY KEY (DepartmentID, RequestNum))"),
      // A stay's results of one section in the order they were taken, and a
      // patient's results of one section newest first.
      QStringLiteral("CREATE INDEX ix_tbRadioResult_Stay ON RADIOLOGY..tbRadioResult (IdNum, DepartmentID, ExamDate)"),
      QStringLiteral("CREATE INDEX ix_tbRadioResult_Patient ON RADIOLOGY..tbRadioResult (HospNum, DepartmentID, ResultDate)"),
  };
}

}  // namespace server
