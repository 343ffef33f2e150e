#pragma once
// The program access settings: a small master list of entries (code,
// description, active flag) to browse, add and edit.
#include "core/appstate.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class ListGrid;
}

namespace core {

class frmProgSettings : public QDialog {
  Q_OBJECT
public:
  explicit frmProgSettings(AppState& app, QWidget* parent = nullptr);

  void Form_Load();
  void cmdSearch_Click();
  void grdAccess_Click();
  void cmdAdd_Click();
  void cmdEdit_Click();
  void cmdSave_Click();
  void cmdClose_Click();

private:
  void ClearAccessFields();
  void LoadProgramAccessList();
  void InitAccessGrid();

  AppState& m_app;
  QLineEdit* m_txtSearchText;
  QPushButton* m_cmdSearch;
  ui::ListGrid* m_grdAccess;
  QGroupBox* m_fmeProperties;
  QLineEdit* m_txtCode;
  QLineEdit* m_txtDescription;
  QCheckBox* m_chkStatus;
  QPushButton* m_cmdAdd;
  QPushButton* m_cmdEdit;
  QPushButton* m_cmdSave;
  QPushButton* m_cmdClose;
  // The search text the settings listed were found with.
  QString m_searched;
};

}  // namespace core
