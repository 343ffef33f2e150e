/*
 * Shows one department's exams in a modal window built from its DeptPick row. A click goes from
 * the view through PickExam() to the screen's list_Click(). Close, Escape and the close box all
 * end in the rejected signal, which unticks the line given to setDeptLine(), so that line must be
 * set before the window is left.
 */
#include "clinical/ordering/forms/frmdeptpicklist.h"

#include "clinical/ordering/forms/examlistview.h"
#include "clinical/ordering/forms/orderingscreens.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordering::forms {

// The department row is kept by reference and read again in the destructor, so it must outlive the
// window, as the static rows of deptPicks() do.
frmDeptPickList::frmDeptPickList(OrderingScreens& screens, const DeptPick& dept, QWidget* parent)
    : QDialog(parent), m_screens(screens), m_dept(dept) {
  setObjectName(dept.form);
  setWindowTitle(dept.caption);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  m_view = new ExamListView(screens.sendRequests().list(dept.listName), this);
  m_view->setMinimumSize(560, 320);
  layout->addWidget(m_view);
  m_deptBox = new QLineEdit(this);
  m_deptBox->setObjectName(dept.deptBox);
  m_deptBox->setVisible(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  m_close = new QPushButton(QStringLiteral("&Close"), this);
  m_close->setObjectName(dept.closeButton);
  // Keeps Enter in the list from pressing Close, which a dialog's automatic default button would
  // do.
  m_close->setAutoDefault(false);
  buttons->addWidget(m_close);
  layout->addLayout(buttons);
  connect(m_view, &ExamListView::Click, this, [this](int index) { PickExam(index); });
  connect(m_close, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
  // Escape and the close box leave as Close does.
  connect(this, &QDialog::rejected, this, [this] { m_screens.sendRequests().list(QStringLiteral("lstListOthers")).untick(deptLine()); });
  m_view->setFocus();
}

frmDeptPickList::~frmDeptPickList() {
  // The list outlives this window: it must not call a view that is gone.
  m_screens.sendRequests().list(m_dept.listName).setListener({});
}

void frmDeptPickList::setDeptLine(const PickLine& line) {
  m_deptLine = line;
  m_deptBox->setText(line.text());
}

void frmDeptPickList::PickExam(int index) { m_screens.list_Click(m_dept.listName, index); }

void frmDeptPickList::cmdExit_Click() { reject(); }

}  // namespace ordering::forms
