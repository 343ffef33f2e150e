#pragma once
// The in-patient selection list: find admissions, refuse closed and
// cash-basis accounts, and open the in-patient request screen for the chosen
// one. It stays open behind that screen to serve the next patient.

#include "core/appstate.h"
#include "lookup/inpatientlist.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class ListGrid;
}

namespace lookup::forms {

class frmListPatient : public QDialog {
  Q_OBJECT
public:
  static inline const QColor kCashBasisColour{255, 192, 192};

  explicit frmListPatient(core::AppState& app, QWidget* parent = nullptr);

  // Kept for the pick-list members of its kind; no caller reads them.
  QString ResultCode() const { return m_resultCode; }
  bool Valid() const { return m_valid; }
  void setPatientRecord(const QString& text) { m_patientRecord = text; }
  // Shows the in-patient request screen modally for the chosen admission.
  void setRequestOpener(std::function<void(const InPatientRequestOpening&)> opener) { m_openRequest = std::move(opener); }

  void showModal();
  void cmdSelect_Click();

private:
  void Form_Load();
  void txtSearch_Enter();
  void setCaptions(const QString& lastColumn);
  void setWidths();

  core::AppState& m_app;
  QComboBox* cmbSearch;
  QLineEdit* txtSearch;
  ui::ListGrid* grdTable;
  QPushButton *cmdSelect, *cmdClose;
  std::function<void(const InPatientRequestOpening&)> m_openRequest;
  QString m_resultCode, m_patientRecord;
  // The search box's text the rows listed were found with.
  QString m_searched;
  bool m_valid = false;
};

}  // namespace lookup::forms
