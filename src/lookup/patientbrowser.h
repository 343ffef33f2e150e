#pragma once
// The patient browser's list statement and its column sorting.

#include "lookup/procedurecall.h"

namespace lookup {

// Clinical_Area..spEndo_GetPatient for in-patients ("I") or out-patients
// ("O"), with the last-name, hospital-number and admission-number filters.
ProcedureCall browserCall(bool inPatients, const QString& lastName, const QString& hospNum, const QString& idNum);

// What the clinical screen is given for the patient picked in the browser.
struct ClinicalScreenOpening {
  QString HospNum;
  QString IdNum;
  QString PatientType;  // "I" in-patient
};

// A click on a header sorts by that column and flips the order, whichever
// column was sorted before.
struct BrowserSort {
  int key = 0;
  bool descending = false;
  void columnClick(int headerPosition) {
    key = headerPosition;
    descending = !descending;
  }
};

}  // namespace lookup
