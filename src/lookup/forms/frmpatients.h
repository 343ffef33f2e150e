#pragma once
// The patient browser: in-patients or out-patients filtered by last name,
// hospital number and admission number; a double-click or Enter on a row
// opens the clinical screen for the patient, which may read the browser's selection while it is
// open.

#include "core/appstate.h"
#include "lookup/patientbrowser.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class ListGrid;
}

namespace lookup::forms {

class frmPatients : public QDialog {
  Q_OBJECT
public:
  explicit frmPatients(core::AppState& app, QWidget* parent = nullptr);

  // Shows the clinical screen modally for the picked patient.
  void setClinicalScreenOpener(std::function<void(const ClinicalScreenOpening&)> opener) { m_openClinical = std::move(opener); }
  // What the clinical screen reads while it is open: the selected row's
  // patient type ("I" in-patient) and whether the in-patient list is shown.
  QString SelectedPatientType() const;
  bool InPatientListShown() const;

  void showModal();
  void Load_Patients();
  void ListView1_ColumnClick(int column);
  void ListView1_DblClick();
  const BrowserSort& sort() const { return m_sort; }

private:
  void Form_Load();
  void buildList();

  core::AppState& m_app;
  QRadioButton* optPatientType[2];
  QLineEdit* txtSearch[3];
  QPushButton* cmdSearch;
  ui::ListGrid* ListView1;
  QLabel* lblNoneFound;
  // The boxes' texts the rows listed were found with.
  std::array<QString, 3> m_searched;
  BrowserSort m_sort;
  std::function<void(const ClinicalScreenOpening&)> m_openClinical;
};

}  // namespace lookup::forms
