#pragma once
// The patient browser's list statement and its column sorting.

#include "lookup/procedurecall.h"

#include <QStringList>
#include <vector>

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

// The listed rows (each its cells in column order) in the order the sort
// shows them, as positions in rows: by the sorted column's text, capitals
// before small letters, rows of equal text keeping their order.
std::vector<int> sortedOrder(const std::vector<QStringList>& rows, const BrowserSort& sort);

}  // namespace lookup
