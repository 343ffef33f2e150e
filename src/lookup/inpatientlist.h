#pragma once
// The in-patient selection list's rules: which search a text runs, and what
// choosing a listed admission leads to.

#include "lookup/procedurecall.h"

#include <functional>

namespace lookup {

enum class InPatientSearchKind { LastName = 0, AdmissionNo = 1, HospitalNo = 2 };

// "Last Name" with a comma searches last and first name ("DELA CRUZ, JUAN").
ProcedureCall inPatientSearch(InPatientSearchKind kind, const QString& text);

inline const QString kNoPatientFound = QStringLiteral("No Existing Patient Found.");
inline const QString kAccountClosed = QStringLiteral(
    "Patient`s account has already been closed.\nIf you have charges to make, pls. notify the billing for further instructions.");
inline const QString kCashBasis = QStringLiteral(
    "Patient`s account has been placed under cash basis.\nPls. refer to Credit and Collection Dept. for further instructions.");

// A listed admission: grid columns 1 to 7.
struct InPatientRow {
  QString HospNum, IdNum, PatientName, BilledDate, DcrDate, CreditStatus, Extra;
};
InPatientRow inPatientRow(const QStringList& columns1to7);

enum class InPatientChoice { Nothing, Closed, CashBasis, NotFound, Open };

// Nothing listed yet: Nothing. Then, in this order: a billed date (closed
// account), "Not Okey" (cash basis), an admission the patient component does
// not find; otherwise Open.
InPatientChoice chooseInPatient(bool listEmpty, const InPatientRow& row, const std::function<bool(const QString&)>& openAdmission);

// What the in-patient request screen is given before it is shown.
struct InPatientRequestOpening {
  QString PatIdNum;
  bool CashBasis = false;
  QString PatientType = QStringLiteral("I");
  bool NurseCommnunication = false;
};

}  // namespace lookup
