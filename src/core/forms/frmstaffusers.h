#pragma once
// Picks one of the hospital's staff users. The pick goes back in StaffCode
// and StaffName; both are empty when the dialog was closed without one.

#include "core/appstate.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace core {

class frmStaffUsers : public QDialog {
  Q_OBJECT
public:
  explicit frmStaffUsers(AppState& app, QWidget* parent = nullptr);

public Q_SLOTS:
  // Escape or a close of the window: as Close.
  void reject() override { unload(false); }

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Form_Load();
  void cmdSearch_Click();
  void cmdClose_Click();
  void grdUsers_DblClick();
  void SearchStaffUsers();
  void InitUsersGrid();
  void unload(bool picked);

  AppState& m_app;
  bool m_loaded = false;
  QLineEdit* txtEmployeeID;
  QLineEdit* txtEmployee;
  QPushButton* cmdSearch;
  QPushButton* cmdClose;
  QGroupBox* fmeUsers;
  QTableWidget* grdUsers;
};

}  // namespace core
