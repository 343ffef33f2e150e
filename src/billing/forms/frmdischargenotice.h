#pragma once
// The wards' discharge notices: the user picks one; a patient who still has
// requests waiting for the department is refused, any other is handed back
// (Valid, IDNum) for the clearance.

#include "billing/dischargenotices.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {
class ListGrid;
}

namespace core {
class Announcer;
}

namespace billing::forms {

class frmDischargeNotice : public QDialog {
  Q_OBJECT
public:
  // agent: the main window's announcer, hidden while the list is up.
  frmDischargeNotice(core::AppState& app, core::Announcer* agent, QWidget* parent = nullptr);

  // Loads the list and shows it modally; then Valid and IDNum tell the pick.
  void openList();
  QString IDNum() const { return m_IDNum; }
  bool Valid() const { return m_Valid; }

  void cmdSelect_Click();
  void cmdClose_Click();

private:
  void Form_Load();

  core::AppState& m_app;
  core::Announcer* m_agent;
  DischargeNotices m_notices;
  // The notices listed, in the list's order: a pick reads the row's notice.
  std::vector<NoticeRow> m_rows;
  QString m_IDNum;
  bool m_Valid = false;

  ui::ListGrid* lvwRequest;
  QLabel *imgOpen, *imgClear;
  QPushButton *cmdSelect, *cmdClose;
};

// The two 16 x 16 images of the list, keyed "open" and "clear".
QIcon noticeIcon(const QString& key);

}  // namespace billing::forms
