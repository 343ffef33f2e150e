#pragma once
// What the patient browser hands the nurse's clinical screen, and the stay
// the screen then shows. Every check of the screen and of the screens it
// opens reads that stay, never what the patient search component last held.

#include <QString>

namespace chart {

struct ClinicalOpening {
  QString HospNum;
  QString IdNum;
  // The browser's PATIENTTYPE column of the picked row: "I" an in-patient.
  QString PatientType;
};

struct Stay {
  QString idNum;    // admission or visit number
  QString hospNum;  // hospital number
  bool inPatient = false;
};

// The opening's stay. Its kind is the browser's column ("I" an admission,
// another letter a visit); without a column, the number's form tells.
Stay stayOf(const ClinicalOpening& opening);

}  // namespace chart
