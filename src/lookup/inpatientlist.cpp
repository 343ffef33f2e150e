/*
 * Builds the procedure call for a typed in-patient search, names the cells of a listed row, and
 * decides what choosing that row leads to. The decision reaches the patient component only through
 * the callback it is given.
 */
#include "lookup/inpatientlist.h"

#include "core/requeststay.h"

namespace lookup {

ProcedureCall inPatientSearch(InPatientSearchKind kind, const QString& text) {
  const QString I = QStringLiteral("I");
  switch (kind) {
    case InPatientSearchKind::AdmissionNo: return {QStringLiteral("sp_Endo_getpatientbyidnum"), {I, text}};
    case InPatientSearchKind::HospitalNo: return {QStringLiteral("sp_Endo_getpatientbyhospnum"), {I, text}};
    case InPatientSearchKind::LastName: break;
  }
  // Only the first comma splits the text, so a later one stays in the first name.
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  if (comma < 0) return {QStringLiteral("sp_Endo_getpatientbylastname"), {I, text}};
  return {QStringLiteral("sp_Endo_getpatientbyfirstname"), {I, text.left(comma), text.mid(comma + 1)}};
}

InPatientRow inPatientRow(const QStringList& c) {
  // A row with fewer than seven cells leaves the missing fields empty instead of reading past its
  // end.
  const auto at = [&](int i) { return i < c.size() ? c.at(i) : QString(); };
  return {at(0), at(1), at(2), at(3), at(4), at(5), at(6)};
}

InPatientDecision chooseInPatient(bool listEmpty, const InPatientRow& row, const std::function<bool(const QString&)>& openAdmission) {
  if (listEmpty) return {};
  const core::RequestStay stay{!row.BilledDate.isEmpty(), row.CreditStatus.trimmed() == QLatin1String("Not Okey")};
  // The refusal is settled before openAdmission runs, so a refused stay is never opened.
  if (auto refused = core::requestStayRefusal(core::RequestOpening::InPatientList, stay)) return {InPatientChoice::Refused, *refused};
  if (!openAdmission || !openAdmission(row.IdNum.trimmed())) return {InPatientChoice::NotFound, {}};
  return {InPatientChoice::Open, {}};
}

}  // namespace lookup
