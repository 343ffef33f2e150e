#include "clinical/ordering/forms/otherdeptscreens.h"

#include "clinical/ordering/forms/examlistview.h"
#include "clinical/ordering/forms/frmdeptpicklist.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/listdialog.h"
#include "platform/vb/messages.h"

namespace ordering::forms {

namespace {

using vb::kMessage;

}  // namespace

OtherDeptScreens::OtherDeptScreens(core::AppState& app, OrderingScreens& screens, const OrderingScreens::Screen& screen,
                                   ExamListView* others)
    : QObject(others), m_app(app), m_screens(screens), m_screen(screen), m_others(others), m_logic(app) {
  setObjectName(QStringLiteral("OtherDeptScreens"));
  m_others->setEnabled(true);
  connect(m_others, &ExamListView::Click, this, [this](int index) { lstListOthers_Click(index); });
}

OtherDeptScreens::~OtherDeptScreens() { unloadAll(); }

frmDeptPickList& OtherDeptScreens::pickList(const QString& listName) {
  QPointer<frmDeptPickList>& form = m_pickLists[listName];
  if (!form) form = new frmDeptPickList(m_screens, *deptPick(listName), m_screen.window);
  return *form;
}

void OtherDeptScreens::unloadAfterSave() {
  for (auto& [name, form] : m_pickLists)
    if (form && form->dept().dept != QLatin1String("HS")) delete form.data();
}

void OtherDeptScreens::unloadAll() {
  for (auto& [name, form] : m_pickLists) delete form.data();
  m_pickLists.clear();
}

void OtherDeptScreens::lstListOthers_Click(int index) {
  if (!m_screen.context) return;
  ExamList& others = m_others->list();
  OthersStep step;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { step = m_logic.lstListOthers_Click(others, index, *m_screen.context); })) {
    // A check that failed opens nothing.
    others.setTicked(index, false);
    return;
  }
  if (step.kind == OthersStep::Kind::PickList) {
    frmDeptPickList& form = pickList(step.listName);
    // Close unticks this line.
    form.setDeptLine(others.line(index));
    // A panel of the screen's window, asked as the step's list: the keys
    // typed on after the tick are the list's, and those typed after its
    // Close find the others' list again.
    ui::pickThroughDialog(form);
    return;
  }
  if (step.kind == OthersStep::Kind::RequestGrid) {
    if (m_requestGrid) m_requestGrid(step.caption, step.dept);
    others.setTicked(index, false);
  }
}

}  // namespace ordering::forms
