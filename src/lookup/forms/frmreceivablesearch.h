#pragma once
// The billed-patient selection list: find billed admissions and open
// receivable entry for the chosen one, staying open behind it.

#include "core/appstate.h"
#include "lookup/billedpatientlist.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ListGrid;
}

namespace lookup::forms {

class frmReceivableSearch : public QDialog {
  Q_OBJECT
public:
  explicit frmReceivableSearch(core::AppState& app, QWidget* parent = nullptr);

  void setListCaption(const QString& caption) { m_listCaption = caption; }
  void setCurrentCaption(const QString& caption) { m_currentCaption = caption; }
  void setPatientRecord(const QString& text) { m_patientRecord = text; }
  void setPatientQuery(const QString& query) { m_patientQuery = query; }
  void setEnableAddPatient(bool enable) { m_enableAddPatient = enable; }
  bool EnableAddPatient() const { return false; }
  // Fills receivable entry with the values and shows it modally.
  void setReceivableOpener(std::function<void(const ReceivableEntryOpening&)> opener) { m_openEntry = std::move(opener); }

  void showModal();
  void Load_PatientList();
  void cmdSelect_Click();

private:
  void Form_Load();
  void Initialize_Grid();
  void FillReceivableEntry(int row);

  core::AppState& m_app;
  QLabel* lblLabel0;
  QComboBox* cmbSearch;
  QLineEdit* txtSearch;
  QCheckBox* chkCurrent;
  ui::ListGrid* grdTable;
  QPushButton *cmdSelect, *cmdClose;
  std::function<void(const ReceivableEntryOpening&)> m_openEntry;
  QString m_listCaption, m_currentCaption, m_patientRecord, m_patientQuery;
  // The search box's text the rows listed were found with.
  QString m_searched;
  bool m_enableAddPatient = false;
};

}  // namespace lookup::forms
