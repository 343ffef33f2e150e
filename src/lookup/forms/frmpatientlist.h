#pragma once
// The pick list of the walk-in and regular patient look-ups; its caller gives
// the list statement as a template.

#include "lookup/forms/patientpickdialog.h"

namespace lookup::forms {

class frmAddWalkIn;

class frmPatientList : public PatientPickDialog {
  Q_OBJECT
public:
  explicit frmPatientList(core::AppState& app, QWidget* parent = nullptr);

  void setListCaption(const QString& caption) { m_listCaption = caption; }
  void setPatientQuery(const QString& query) { m_patientQuery = query; }
  void setCurrentCaption(const QString& caption) { m_currentCaption = caption; }
  void setEnableAddPatient(bool enable) { m_enableAddPatient = enable; }
  // The registration dialog "Add Cash Patient" opens.
  void setAddWalkIn(frmAddWalkIn* dialog) { m_addWalkIn = dialog; }

  ProcedureCall spPatientList(const QString& currentFlag, const QString& searchMode, const QString& searchText) const;

protected:
  void Form_Load() override;
  ProcedureCall listStatement() override;
  void Initialize_Grid() override;

private:
  void cmdAddWalkIn_Click();

  QPushButton* cmdAddWalkIn = nullptr;
  frmAddWalkIn* m_addWalkIn = nullptr;
  QString m_listCaption, m_patientQuery, m_currentCaption;
  bool m_enableAddPatient = false;
};

}  // namespace lookup::forms
