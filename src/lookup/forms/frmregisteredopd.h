#pragma once
// The pick list of the registered out-patient look-up.

#include "lookup/forms/patientpickdialog.h"

namespace lookup::forms {

class frmRegisteredOPD : public PatientPickDialog {
  Q_OBJECT
public:
  explicit frmRegisteredOPD(core::AppState& app, QWidget* parent = nullptr);

  ProcedureCall spOutpatient(const QString& currentFlag, const QString& searchMode, const QString& searchText) const;

protected:
  ProcedureCall listStatement() override;
  void Initialize_Grid() override;
};

}  // namespace lookup::forms
