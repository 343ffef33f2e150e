#pragma once
// A department's own pick list (physical therapy, CT scan, pulmonary,
// audiometry, heart station, nuclear medicine): one window class, one row of
// the departments' table each. Ticking an exam orders it through the
// screen's pick; Close (or the window's close box) unticks the department's
// line in the others list. The ticks live in the screen's list, so a window
// shown again shows them as they were left.

#include "clinical/ordering/exampick.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ordering::forms {

class ExamListView;
class OrderingScreens;

class frmDeptPickList : public QDialog {
  Q_OBJECT
public:
  frmDeptPickList(OrderingScreens& screens, const DeptPick& dept, QWidget* parent);
  ~frmDeptPickList() override;

  const DeptPick& dept() const { return m_dept; }
  ExamListView& list() { return *m_view; }
  // The department's line of the others list, which Close unticks.
  void setDeptLine(const PickLine& line);
  const PickLine& deptLine() const { return m_deptLine; }

  // Handlers.
  void PickExam(int index);
  void cmdExit_Click();

private:
  OrderingScreens& m_screens;
  const DeptPick& m_dept;
  ExamListView* m_view = nullptr;
  QLineEdit* m_deptBox = nullptr;
  PickLine m_deptLine;
  QPushButton* m_close = nullptr;
};

}  // namespace ordering::forms
