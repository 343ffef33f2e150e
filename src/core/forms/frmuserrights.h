#pragma once
// The rights editor: a supervisor finds a user of the department, ticks the
// user's rights and saves them. F12 leads on to the program access settings.
#include "core/appstate.h"
#include "core/userrightsstore.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class ListGrid;
}

namespace core {

class frmUserRights : public QDialog {
  Q_OBJECT
public:
  explicit frmUserRights(AppState& app, QWidget* parent = nullptr);

  // The code of the user whose rights are shown; empty before a pick.
  QString pickedUser() const { return m_picked; }

  void Form_Load();
  void cmdSearch_Click();
  void grdUsers_DblClick();
  void chkSelectAll_Click();
  void cmdSave_Click();
  void cmdClose_Click();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void LoadRightsList();
  void SearchEndoUsers();
  void InitUsersGrid();
  void LoadUserRights();
  void openProgramSettings();
  // Back to no user picked: nothing ticked, nothing to save.
  void unpick();
  QString currentEmployee() const;

  AppState& m_app;
  QLineEdit* m_txtEmployeeID;
  QPushButton* m_cmdSearch;
  QLineEdit* m_txtEmployee;
  QGroupBox* m_fmeUsers;
  ui::ListGrid* m_grdUsers;
  QGroupBox* m_frame2;
  QListWidget* m_lstRights;
  QCheckBox* m_chkSelectAll;
  QPushButton* m_cmdSave;
  QPushButton* m_cmdClose;
  QString m_picked;
  // The users listed, in the list's order: a pick reads the row's user.
  std::vector<DepartmentUser> m_users;
  // The employee box's text the users listed were found with.
  QString m_searched;
};

}  // namespace core
