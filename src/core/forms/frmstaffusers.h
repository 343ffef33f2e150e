#pragma once
// Picks one of the hospital's staff users; the caller reads the pick after
// the showing.

#include "core/appstate.h"

#include <QDialog>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class ListGrid;
}

namespace core {

// The staff user picked: the employee code and name as listed.
struct StaffPick {
  QString code;
  QString name;
};

class frmStaffUsers : public QDialog {
  Q_OBJECT
public:
  explicit frmStaffUsers(AppState& app, QWidget* parent = nullptr);

  // The pick of the last showing; nothing when it was closed without one.
  const std::optional<StaffPick>& picked() const { return m_picked; }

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
  // The employee box's text the users listed were found with.
  QString m_searched;
  std::optional<StaffPick> m_picked;
  QLineEdit* txtEmployeeID;
  QLineEdit* txtEmployee;
  QPushButton* cmdSearch;
  QPushButton* cmdClose;
  QGroupBox* fmeUsers;
  ui::ListGrid* grdUsers;
};

}  // namespace core
