#pragma once
// The in-patient selection list's rules: which search a text runs, and what
// choosing a listed admission leads to.

#include "core/refusal.h"
#include "lookup/procedurecall.h"

#include <functional>

namespace lookup {

enum class InPatientSearchKind { LastName = 0, AdmissionNo = 1, HospitalNo = 2 };

// "Last Name" with a comma searches last and first name ("DELA CRUZ, JUAN").
ProcedureCall inPatientSearch(InPatientSearchKind kind, const QString& text);

inline const QString kNoPatientFound = QStringLiteral("No Existing Patient Found.");

// A listed admission: grid columns 1 to 7.
struct InPatientRow {
  QString HospNum, IdNum, PatientName, BilledDate, DcrDate, CreditStatus, Extra;
};
InPatientRow inPatientRow(const QStringList& columns1to7);

enum class InPatientChoice { Nothing, Refused, NotFound, Open };

struct InPatientDecision {
  InPatientChoice choice = InPatientChoice::Nothing;
  core::Refusal refusal;  // Refused: the box to show

  bool operator==(const InPatientDecision&) const = default;
};

// Nothing listed yet: Nothing. Then the row's stay as the in-patient
// request's rule takes it (a billed date, then "Not Okey": cash basis),
// which the posting asks again; then an admission the patient component
// does not find; otherwise Open.
InPatientDecision chooseInPatient(bool listEmpty, const InPatientRow& row, const std::function<bool(const QString&)>& openAdmission);

// What the in-patient request screen is given before it is shown.
struct InPatientRequestOpening {
  QString PatIdNum;
  bool CashBasis = false;
  QString PatientType = QStringLiteral("I");
  bool NurseCommnunication = false;
};

}  // namespace lookup
