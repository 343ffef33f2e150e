#pragma once
// A patient's kind shows in the numbers the hospital gives: an admission
// number is numeric (an in-patient); an out-patient's visit number ends in
// "B" and is not numeric; a walk-in (cash) patient's hospital number holds a
// "T", in either case. Blanks around a number do not count.

#include <QString>

namespace server {

enum class PatientKind { In, Out, Cash };

bool isAdmissionNumber(const QString& idNum);
bool isVisitNumber(const QString& idNum);
bool isCashHospitalNumber(const QString& hospNum);

// In when the admission number is numeric; otherwise Cash when the hospital
// number holds a "T"; otherwise Out.
PatientKind patientKind(const QString& idNum, const QString& hospNum);

}  // namespace server
