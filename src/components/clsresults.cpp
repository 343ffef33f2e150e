/*
 * Returns one stay's laboratory results after checking the connection text and the mode.
 */
#include "components/clsresults.h"

namespace Caspen {

sql::Rows clsResults::GetResults(const QString& ConnectionString, const QString& AdmissionNumber, const QString& Mode) {
  if (!m_shared || ConnectionString != m_shared->connectionString())
    throw sql::SqlError(QStringLiteral("The nurse results are not open on this connection."));
  // Blanks around the mode are ignored for the test, but the message quotes it as given.
  if (Mode.trimmed() != kLaboratory) throw sql::SqlError(QStringLiteral("The nurse results keep no list of mode %1.").arg(Mode));
  // ResultID settles the order of results sharing a ResultDate.
  return m_shared->query(QStringLiteral("SELECT RequestNum, ResultDate, LabExamID, LabExam, SectionName, ChargeSlip AS Reference"
                                        " FROM LABORATORY..tbLabResult WHERE IdNum = ? ORDER BY ResultDate, ResultID"),
                         {AdmissionNumber.trimmed()});
}

}  // namespace Caspen
