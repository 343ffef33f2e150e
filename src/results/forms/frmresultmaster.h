#pragma once
// "Result Master File": the user types a name or number, Enter lists the
// patients, Select opens the patient's requests (frmResult).

#include "results/resultselection.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
struct AppState;
}

namespace ui {
class ListGrid;
}

namespace results::forms {

class frmResultMaster : public QDialog {
public:
  // Shows the request list of the chosen patient: hospital number, the name
  // as shown, the mode, the requests.
  using ShowRequests = std::function<void(QWidget* parent, const QString& HospitalNumber, const QString& name, const QString& FormMode,
                                          const sql::Rows& rows)>;

  frmResultMaster(core::AppState& app, ShowRequests showRequests, QWidget* parent = nullptr);

  void setFormMode(const QString& mode) { m_formMode = mode; }
  const QString& FormMode() const { return m_formMode; }

  void Form_Load();
  void txtSearch_Enter();
  void cmdSelect_Click();
  void cmdClose_Click() { reject(); }

private:
  void Initialize_PatientGrid();

  core::AppState& m_app;
  ShowRequests m_showRequests;
  ResultSelection m_selection;
  QString m_formMode;
  QString m_hospitalNumber;
  // The search box's text the rows listed were found with.
  QString m_searched;
  QLineEdit* txtSearch = nullptr;
  QComboBox* cmbSearch = nullptr;
  ui::ListGrid* grdTable = nullptr;
  QLabel* lblMoreMatched = nullptr;
  QPushButton* cmdSelect = nullptr;
  QPushButton* cmdClose = nullptr;
};

}  // namespace results::forms
