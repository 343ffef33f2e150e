/*
 * Supplies the in-patient answers to the hooks that the shared entry-grid steps call: which lines
 * are exams, how the exam look-up replies, what an exam costs and what a line amounts to. Pricing
 * reads the stored patient kind and room class at the moment an exam is chosen, so setPatientKind
 * has to run before any look-up. Until it does, the kind is not "I" and the out-patient rate
 * applies.
 */
#include "requests/ininputgrid.h"

#include "components/clscodesearch.h"
#include "core/appstate.h"

namespace requests {

using namespace inputcol;

InInputGrid::InInputGrid(core::AppState& app, ui::EntryGridModel& grid, lookup::clsRevenueCode& revenueCode, EntryView& view)
    : InputGridBase(app, grid, revenueCode, view, Screen::InPatient,
                    {.design = InputDesign::InPatient, .closedDoctorListIsInvalid = false, .doctorRefusalBackToCode = false}) {}

void InInputGrid::setPatientKind(const QString& patientType, const QString& admissionRoomClass) {
  m_patientType = patientType;
  m_admissionRoomClass = admissionRoomClass;
}

bool InInputGrid::examLine(const QString& department, bool onEnter) const {
  return department == m_app.SectionCode || (onEnter && (department == QLatin1String("OX") || department == QLatin1String("SB")));
}

vb::Money InInputGrid::examRate(const Tamsul::clsOtherRevenueRecord& exam) const {
  // The out-patient column is text (the catalogue keeps a one-letter mark in
  // it): its leading number, exactly, as the price; a mark prices nothing.
  if (m_patientType != QLatin1String("I")) return vb::Money::parseLeading(exam.Outpatient).value_or(vb::Money()).roundedHalfUp(2);
  // The order must follow the letters, because the class is turned into an index: "C" gives 2,
  // which is RateC. A blank, lower-case or longer class prices at zero instead of reading outside
  // the array.
  const vb::Money rates[] = {exam.RateA, exam.RateB, exam.RateC, exam.RateD, exam.RateE};
  const QString cls = m_admissionRoomClass.trimmed();
  if (cls.size() != 1 || cls.at(0) < QLatin1Char('A') || cls.at(0) > QLatin1Char('E')) return vb::Money();
  return rates[cls.at(0).unicode() - 'A'].roundedHalfUp(2);
}

ExamSearch InInputGrid::examSearch() const {
  return {.section = m_app.DeptRevenueID,
          .notFoundText = QStringLiteral("Item Code does not exist."),
          .closedText = QStringLiteral("Doctor code not exist!"),
          .duplicateDepartment = cell(Dept),
          .duplicateText = QStringLiteral("YOu have already selected that item code!")};
}

vb::Money InInputGrid::Compute_InputAmount(int /*column*/) const {
  // A quantity that typedQuantity refuses ends up as one here, just like an empty or zero one, so
  // this result alone can't reveal a quantity that is too large.
  vb::Quantity quantity = typedQuantity().value_or(vb::Quantity());
  if (quantity.isZero()) quantity = vb::Quantity::fromInt(1);
  return typedOrListPrice().times(quantity);
}

}  // namespace requests
