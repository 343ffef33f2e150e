#pragma once
// The exam master file (frmBuildFile): a section's items, the search by
// description or code, one item's details, adding and changing items, and the
// section's price list.

#include "billing/exammasterfile.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
struct AppState;
}

namespace ui {
class ListGrid;
}

namespace billing::forms {

class frmBuildFile : public QDialog {
  Q_OBJECT
public:
  explicit frmBuildFile(core::AppState& app, QWidget* parent = nullptr);

  // Loads the screen afresh and shows it modally; a screen left open after a
  // print is brought to the front instead.
  void showModal();
  void Form_Load();

  void optDept_Click(int Index);
  void grdExams_Click();
  // The list's current row moved (a key, a click, a drag, a search): the
  // details show its item.
  void grdExams_RowChange();
  void grdExams_KeyDown(int KeyCode);
  void txtSearch_Change();
  void btnNew_Click();
  void btnEdit_Click();
  void btnSave_Click();
  void btnCancel_Click();
  void btnRefresh_Click();
  void btnPrint_Click();
  void btnExit_Click();

  const QString& SelectedSection() const { return m_selectedSection; }
  const QString& EntryMode() const { return m_entryMode; }
  QString statusText() const { return m_status; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  enum class State { Browse, NewItem, Edit };
  void Load_Exams();
  void Initialize_Grid();
  void Show_ItemDetails(const QString& code);
  void Refresh_ExamList();
  void showItem(const ExamItem& item);
  void setState(State state);
  void setStatus(const QString& text);
  void setStatusToSectionTitle();
  // The code in column 2 of the current row; nothing when the list holds no item row.
  std::optional<QString> currentCode() const;
  ExamItemEntry entry() const;
  bool rateKeyPress(QLineEdit* box, int ascii);

  core::AppState& m_app;
  ExamMasterFile m_file;
  QString m_selectedSection;
  QString m_entryMode;
  QString m_status;
  bool m_hasItemRows = false;
  // Set while a load fills the list: its rows arriving are not a move.
  bool m_loadingList = false;

  std::array<QRadioButton*, 5> optDept{};
  QComboBox* cmbSearch = nullptr;
  QLineEdit* txtSearch = nullptr;
  ui::ListGrid* grdExams = nullptr;
  QGroupBox* fmeExamInfo = nullptr;
  QLineEdit* txtCode = nullptr;
  QLineEdit* txtDecription = nullptr;
  QComboBox* cmbMedicareType = nullptr;
  std::array<QLineEdit*, 8> txtRate{};
  QCheckBox* chkCommon = nullptr;
  QCheckBox* chkActive = nullptr;
  QCheckBox* chkVariableRate = nullptr;
  QLabel* lblStatus = nullptr;
  QPushButton* btnNew = nullptr;
  QPushButton* btnEdit = nullptr;
  QPushButton* btnRefresh = nullptr;
  QPushButton* btnPrint = nullptr;
  QPushButton* btnSave = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* btnExit = nullptr;
};

}  // namespace billing::forms
