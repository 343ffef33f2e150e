#pragma once
// "Result Entry": a patient's requests; Select opens the result form the
// hospital and the request's form type name, as a new instance, and closes
// this list when the form is closed.

#include "results/resultformregistry.h"
#include "results/resultselection.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace core {
struct AppState;
}

namespace ui {
class ListGrid;
}

namespace results::forms {

class frmResult : public QDialog {
public:
  frmResult(core::AppState& app, const ResultFormRegistry& forms, QWidget* parent = nullptr);

  void setHospitalNumber(const QString& number) { m_hospitalNumber = number; }
  void setFormMode(const QString& mode) { m_formMode = mode; }
  void setPatientName(const QString& name);
  void Init_Grid();
  void bindRequests(const sql::Rows& rows);

  void cmdSelect_Click();
  void cmdClose_Click() { reject(); }

  QString GetFormType(const QString& RequestNum);

private:
  core::AppState& m_app;
  const ResultFormRegistry& m_forms;
  ResultSelection m_selection;
  QString m_hospitalNumber;
  QString m_formMode;
  QString m_requestNum;
  QLabel* lblName = nullptr;
  ui::ListGrid* grdTable = nullptr;
  QPushButton* cmdSelect = nullptr;
  QPushButton* cmdClose = nullptr;
};

}  // namespace results::forms
