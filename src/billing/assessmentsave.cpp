#include "billing/assessmentsave.h"

#include "core/appstate.h"
#include "platform/sql/columnlimits.h"
#include "platform/sql/samesave.h"
#include "platform/vb/runtime.h"
#include "requests/requestgrid.h"
#include "requests/requestposting.h"
#include "server/counters.h"

#include <map>
#include <stdexcept>

namespace billing {

namespace {

namespace col = requests::col;

const QString kModule = QStringLiteral("EY");
const QString kDoctor = QStringLiteral("MD");
const QString kCounter = QStringLiteral("BILLING..tbAssessmentNum");
const QString kCheckCashAsses = QStringLiteral("CLINICAL_AREA..sp_Global_CheckCashAsses");
const QString kAddCashAsses = QStringLiteral("CLINICAL_AREA..spGlobal_AddCashAsses");

// The counter holds the last number given out: the next is one more. It is
// taken in the save's run, which gives it back if it rolls back.
qint64 nextNumber(sql::Save& s, const QString& column) { return server::takeNext(s, kCounter, column) + 1; }

}  // namespace

QString AssessmentInput::patientName() const { return lastName + QStringLiteral(", ") + firstName + QStringLiteral(" ") + middleName; }

QString noAssessmentLineText() {
  return QStringLiteral("There is no item to save. Please enter the items of the assessment before saving.");
}

QString duplicateLineText(int row, const QString& department, const QString& code) {
  return QStringLiteral("Line %1 (%2 %3) is already on this assessment. Please remove one of the two lines with F3 before saving.")
      .arg(row)
      .arg(department, code);
}

QString lineAlreadySavedText(int row, const QString& code, const QString& assessmentNum) {
  return QStringLiteral("Line %1 (%2) is already on assessment %3. Nothing was saved.").arg(row).arg(code, assessmentNum);
}

QString savedText(const QString& assessmentNum) { return QStringLiteral("Data Successfully Saved. Assessment No. %1").arg(assessmentNum); }

std::vector<AssessmentLine> assessmentLines(const requests::RequestGrid& grid) {
  std::vector<AssessmentLine> out;
  for (int row = 1; row < grid.Rows(); ++row) {
    const QString code = vb::Trim(grid.TextMatrix(row, col::Code));
    if (code.isEmpty()) continue;
    AssessmentLine l;
    l.row = row;
    l.department = grid.TextMatrix(row, col::Department);
    l.code = code;
    l.description = grid.TextMatrix(row, col::Particular);
    // The old runtime's rounding to a whole number: half to even.
    const auto quantity = grid.quantityAt(row, col::Quantity);
    l.quantity = quantity ? quantity->wholeHalfEven() : 1;
    l.amount = grid.moneyAt(row, col::Amount).value_or(grid.money(row, col::Price));
    out.push_back(l);
  }
  return out;
}

QVariantList addCashAssesArgs(const AssessmentInput& in, const AssessmentLine& line, const QDateTime& assessDate,
                              const QString& assessmentNum, const QString& employeeCode, const QString& sectionCode) {
  // The date, the amount and the quantity as the values they are: the
  // procedure takes them as given, where their text would be read back on
  // every line.
  return {in.hospNum,
          in.idNum,
          in.patientName(),
          assessDate,
          line.requestNum,
          line.code,
          QVariant::fromValue(line.amount),
          employeeCode,
          assessmentNum,
          line.department,
          sectionCode,
          vb::Trim(in.doctorId),
          line.quantity,
          in.doctorName};
}

QVariantList checkCashAssesArgs(const AssessmentLine& line, const QString& assessmentNum, const QString& sectionCode) {
  return {line.department == kDoctor ? kDoctor : sectionCode, line.code, vb::Trim(assessmentNum)};
}

QString lineLogText(const AssessmentInput& in, const AssessmentLine& line) {
  return QStringLiteral("Save Assessment for Patient: ") + in.lastName + QStringLiteral("( ") + QStringLiteral(" - ") + line.code +
         QStringLiteral(" ) ");
}

QString printLogText(const AssessmentInput& in) {
  return QStringLiteral("Save/Print Assessment for Patient: ") + in.lastName + QStringLiteral("( ") + QStringLiteral(" ) ");
}

AssessmentSave::AssessmentSave(core::AppState& app, AssessmentInput input) : m_app(app), m_input(std::move(input)) {}

QString AssessmentSave::refusal(const requests::RequestGrid& grid) const {
  // A line that cannot be saved as shown is named first, even the only one.
  for (int row = 1; row < grid.Rows(); ++row)
    if (const QString why = requests::lineRefusal(grid, row); !why.isEmpty()) return why;
  const std::vector<AssessmentLine> lines = assessmentLines(grid);
  if (lines.empty()) return noAssessmentLineText();
  std::map<std::pair<QString, QString>, int> seen;
  for (const AssessmentLine& l : lines) {
    // Two lines of one item would charge it twice at the cashier. The lines
    // are told apart as the existing-line check tells them: a doctor's fee
    // by its doctor, any other line by its code within the department.
    const QVariantList key = checkCashAssesArgs(l, QString(), m_app.SectionCode);
    if (!seen.emplace(std::make_pair(key[0].toString(), l.code), l.row).second) return duplicateLineText(l.row, l.department, l.code);
  }
  return QString();
}

AssessmentResult AssessmentSave::save(const requests::RequestGrid& grid) {
  if (const QString why = refusal(grid); !why.isEmpty()) throw requests::PostingRefused(why);
  // The name is stored whole, last, first and middle together: too long, it
  // is refused under the name the screen's boxes go by, not the column's.
  sql::refuseTooLong(m_app.db(), QStringLiteral("BILLING..tbCashAssessment"),
                     std::vector<sql::CaptionedValue>{{QStringLiteral("PatientName"), m_input.patientName(), QStringLiteral("Patient's Name")}});
  const std::vector<AssessmentLine> lines = assessmentLines(grid);
  try {
    return saveInTransaction(lines);
  } catch (const requests::PostingRefused&) {
    throw;
  } catch (const sql::SqlError&) {
    throw;
  } catch (const std::exception& e) {
    // A value the runtime cannot convert stops the save like a failed
    // statement: rolled back, and said to the user.
    throw sql::SqlError(QString::fromUtf8(e.what()));
  }
}

AssessmentResult AssessmentSave::saveInTransaction(const std::vector<AssessmentLine>& lines) {
  const QString section = m_app.SectionCode;
  const QString user = m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString();

  // The same lines saved again after a save whose answer was lost are told
  // the assessment number it took, if it was stored.
  sql::SameSaveOf same;
  same << m_input.hospNum << m_input.idNum << m_input.lastName << m_input.firstName << m_input.middleName << m_input.doctorId
       << m_input.doctorName << section << user;
  for (const AssessmentLine& l : lines) same << l.row << l.department << l.code << l.description << l.quantity << l.amount;
  return sql::runSave(m_app.db(), same.done(), [&](sql::Save& s) {
    AssessmentResult result;
    result.assessmentNum = section + QString::number(nextNumber(s, QStringLiteral("assessmentnum")));
    result.assessDate = s.now();
    for (AssessmentLine line : lines) {
      if (!s.call(kCheckCashAsses, checkCashAssesArgs(line, result.assessmentNum, section)).empty())
        throw requests::PostingRefused(lineAlreadySavedText(line.row, line.code, result.assessmentNum));
      line.requestNum = section + QString::number(nextNumber(s, QStringLiteral("RequestNum")));
      s.call(kAddCashAsses, addCashAssesArgs(m_input, line, result.assessDate, result.assessmentNum, user, section));
      m_app.Globals().SaveAuditTrail_UserLogFile(s, kModule, user, lineLogText(m_input, line));
      result.lines.push_back(line);
    }
    return result;
  });
}

}  // namespace billing
