#pragma once
// The list of the department's paid receipts not yet charged, and what
// choosing one hands to a request screen in cash mode: the patient found by
// the name on the receipt, the receipt number and the requesting doctor.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace core {
struct AppState;
}
namespace lookup {
class PickLists;
}

namespace billing {

// The patient-type options of the list, in their order.
enum class CashPatientKind { WalkIn, Regular, Confined };

// What a request screen is given before it is shown in cash mode.
struct CashRequestOpening {
  QString CashOrNum;
  bool CashBasis = true;
  QString PatientType;  // "I" for the in-patient screen; untouched otherwise
  QString txtHospnum, txtIdnum, txtAge, txtBdate, txtBloodType, txtCompany, txtDoctor, txtDoctorID, txtFname, txtLname, txtMname, txtRoom,
      txtSex, txtWeight;
};

// How the list reaches the request screens: the out-patient screen for a
// walk-in or regular patient, the in-patient screen for a confined one. Each
// shows its screen modally.
struct CashRequestOpeners {
  std::function<void(const CashRequestOpening&)> outPatient;
  std::function<void(const CashRequestOpening&)> inPatient;
};

// The list's columns: blank, receipt, patient, exam, date, amount, user,
// doctor's code, doctor's name.
inline constexpr int kColOrNumber = 1, kColPatientName = 2, kColAmount = 5, kColDoctorID = 7, kColDoctor = 8;

// The text before the first comma of a "LAST, FIRST" name (all of it
// without a comma), blanks trimmed.
QString patientKey(const QString& patientName);
// The right the side menu asks for the screen a kind of patient opens.
QString rightFor(CashPatientKind kind);
bool opensInPatientScreen(CashPatientKind kind);

class CashLinkList {
public:
  CashLinkList(core::AppState& app, lookup::PickLists& lists);

  // The receipt lines, each as the list's nine cells.
  std::vector<QStringList> Load_PatientList(const QString& search);
  // Looks the row's patient up (a pick list may show); nothing when no
  // patient was fixed.
  std::optional<CashRequestOpening> opening(CashPatientKind kind, const QStringList& row);

private:
  core::AppState& m_app;
  lookup::PickLists& m_lists;
};

}  // namespace billing
