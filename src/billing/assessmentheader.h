#pragma once
// The cash assessment's header: the patient found by kind (an out-patient
// visit through the registered out-patients, an admission through the patient
// listing), the senior-citizen flag of the patient found, and the requesting
// doctor with the two name forms of its two look-ups.

#include <QString>

namespace core {
struct AppState;
}
namespace lookup {
class PickLists;
}

namespace billing {

// The header boxes the look-ups fill.
struct AssessmentPatient {
  QString hospNum;      // txtHospnum (hidden)
  QString idNum;        // txtIdnum (hidden): admission or visit number
  QString lastName;     // txtSname
  QString firstName;    // txtFname
  QString middleName;   // txtMname
  QString accountNum;   // txtAccountNum
  QString roomClassId;  // txtRoomClassID (hidden); an out-patient look-up keeps it
  bool senior = false;  // chkSenior
};

// The doctor boxes.
struct AssessmentDoctor {
  QString code;  // txtDoctorID
  QString name;  // txtDoctor
};

class AssessmentHeader {
public:
  AssessmentHeader(core::AppState& app, lookup::PickLists& lists) : m_app(app), m_lists(lists) {}

  // Enter in txtSname with "&Out - Patient" or "&In - Patient": the look-up of
  // the trimmed text. True when a patient was found; the boxes then hold
  // that patient's, and the senior flag is set or cleared for him. False
  // leaves everything as it was.
  bool Search_OutPatient(const QString& text, AssessmentPatient& patient);
  bool Search_InPatient(const QString& text, AssessmentPatient& patient);

  // Enter in the doctor code box: the doctor of the code (or the list), named
  // "DR. " first name, " ", last name. True when one was picked.
  bool txtDoctorID_Enter(AssessmentDoctor& doctor);
  // "..." with the name box's text (all doctors when empty), named "DR. "
  // last name, ",", first name, " ", middle name. True when one was picked.
  bool cmdDoctor_Search(AssessmentDoctor& doctor);

private:
  bool seniorCitizen(const QString& hospNum);

  core::AppState& m_app;
  lookup::PickLists& m_lists;
};

}  // namespace billing
