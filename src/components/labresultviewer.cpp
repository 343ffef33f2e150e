#include "components/labresultviewer.h"

namespace Drumlin {

sql::Rows labresultviewer::results() const {
  if (!SQLConnection) return {};
  const QString slip = CSNumber.trimmed();
  // A slip names every exam charged on it; without one, the request alone.
  const QString statement = QStringLiteral(
      "SELECT SectionName, LabExamID, LabExam, Result, Unit, NormalValue, ResultDate, RequestNum, ChargeSlip, SignedBy"
      " FROM LABORATORY..tbLabResult WHERE IdNum = ? AND %1 = ? ORDER BY SectionName, LabExam, ResultDate, ResultID");
  // The x-ray, CT and ultrasound readings of the same slip or request
  // follow, each as one line with its interpretation as the result.
  const QString radiology = QStringLiteral(
      "SELECT CASE R.DepartmentID WHEN 'CT' THEN 'CT-SCAN' WHEN 'US' THEN 'ULTRASOUND' ELSE 'X-RAY' END AS SectionName,"
      " R.ExamCode AS LabExamID, R.ExamName AS LabExam, R.Interpretation AS Result, NULL AS Unit, NULL AS NormalValue, R.ResultDate,"
      " R.RequestNum, R.RefNum AS ChargeSlip, NULL AS SignedBy"
      " FROM RADIOLOGY..tbRadioResult R WHERE R.IdNum = ? AND R.%1 = ? ORDER BY R.DepartmentID, R.ResultDate, R.RequestNum");
  const bool bySlip = !slip.isEmpty();
  const sql::Params params{IdNumber.trimmed(), bySlip ? slip : RequestNum.trimmed()};
  sql::Rows rows = SQLConnection->query(statement.arg(bySlip ? QStringLiteral("ChargeSlip") : QStringLiteral("RequestNum")), params);
  sql::Rows readings = SQLConnection->query(radiology.arg(bySlip ? QStringLiteral("RefNum") : QStringLiteral("RequestNum")), params);
  rows.insert(rows.end(), readings.begin(), readings.end());
  return rows;
}

void labresultviewer::Show_Results() {
  if (!m_viewer || !SQLConnection) return;
  m_viewer->show(*this, results());
}

}  // namespace Drumlin
