#pragma once
// The clinical screen's others list on screen: a ticked department, once its
// tests pass, opens its own pick list or the request grid; the pick lists are
// made at first use and kept (with their ticks) until a save or a new
// opening of the screen unloads them.

#include "clinical/ordering/forms/orderingscreens.h"
#include "clinical/ordering/otherdepartments.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

namespace ordering::forms {

class ExamListView;
class frmDeptPickList;

class OtherDeptScreens : public QObject {
  Q_OBJECT
public:
  OtherDeptScreens(core::AppState& app, OrderingScreens& screens, const OrderingScreens::Screen& screen, ExamListView* others);
  ~OtherDeptScreens() override;

  // Opens the request grid for a department (its caption, its code) and
  // returns when it closes. Without one nothing opens.
  using RequestGridOpener = std::function<void(const QString& caption, const QString& dept)>;
  void setRequestGridOpener(RequestGridOpener opener) { m_requestGrid = std::move(opener); }

  void lstListOthers_Click(int index);
  // A department's pick list, made at first use.
  frmDeptPickList& pickList(const QString& listName);
  // A save unloads every pick list but the heart station's; a new opening
  // of the screen unloads them all.
  void unloadAfterSave();
  void unloadAll();

private:
  core::AppState& m_app;
  OrderingScreens& m_screens;
  OrderingScreens::Screen m_screen;
  ExamListView* m_others;
  OthersList m_logic;
  // Windows of the clinical screen: they go with it, or when unloaded.
  std::map<QString, QPointer<frmDeptPickList>> m_pickLists;
  RequestGridOpener m_requestGrid;
};

}  // namespace ordering::forms
