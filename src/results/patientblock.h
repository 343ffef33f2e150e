#pragma once
// The read-only patient and request block at the top of every result form:
// one row of sp_Endo_GetPatientInfo, copied into the form's boxes by a table
// of box to column, one table per form design.

#include "platform/sql/record.h"

#include <QMap>
#include <optional>
#include <vector>

namespace core {
struct AppState;
}

namespace results {

struct PatientBox {
  QString box;      // the control's name
  QString caption;  // the label beside it
  QString column;   // the column of the patient row
};
using PatientBlockLayout = std::vector<PatientBox>;

// The newer design (colonoscopy and the forms like it).
const PatientBlockLayout& newerPatientBlock();
// The older design; withExam adds the procedure box (not on the upper GI form).
const PatientBlockLayout& olderPatientBlock(bool withExam);

// The patient row of the request; nothing when the request is unknown.
std::optional<sql::Record> LoadPatientInfo(core::AppState& app, const QString& RequestNum);
// Box name to text (NULL as ""), for every box of the layout; empty texts
// when there is no row.
QMap<QString, QString> patientTexts(const std::optional<sql::Record>& row, const PatientBlockLayout& layout);

}  // namespace results
