#include "components/labresultviewer.h"

namespace Drumlin {

sql::Rows labresultviewer::results() const {
  if (!SQLConnection) return {};
  const QString slip = CSNumber.trimmed();
  // A slip names every exam charged on it; without one, the request alone.
  const QString statement = QStringLiteral(
      "SELECT SectionName, LabExamID, LabExam, Result, Unit, NormalValue, ResultDate, RequestNum, ChargeSlip, SignedBy"
      " FROM LABORATORY..tbLabResult WHERE IdNum = ? AND %1 = ? ORDER BY SectionName, LabExam, ResultDate, ResultID");
  if (!slip.isEmpty()) return SQLConnection->query(statement.arg(QStringLiteral("ChargeSlip")), {IdNumber.trimmed(), slip});
  return SQLConnection->query(statement.arg(QStringLiteral("RequestNum")), {IdNumber.trimmed(), RequestNum.trimmed()});
}

void labresultviewer::Show_Results() {
  if (!m_viewer || !SQLConnection) return;
  m_viewer->show(*this, results());
}

}  // namespace Drumlin
