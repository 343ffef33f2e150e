#pragma once
// The supervisor's screens the main window opens: the exam master file and
// the cash payments list, each one instance for the run, made at first use.

#include "billing/cashlink.h"
#include "core/forms/mainmenuscreens.h"

#include <functional>
#include <memory>

namespace lookup {
class PickLists;
}
namespace lookup::forms {
class ScreenPickLists;
}

namespace billing::forms {

class frmBuildFile;
class frmListCashComm;

class SupervisorScreens {
public:
  explicit SupervisorScreens(core::AppState& app);
  ~SupervisorScreens();

  // The request screens the cash payments list opens; until both are given
  // the list is not offered.
  void setCashRequestOpeners(CashRequestOpeners openers);
  // The rights test of the list's Select; empty: the current user's saved rights.
  void setRights(std::function<bool(const QString& right)> rights);
  // The pick lists of the patient look-ups; empty: the program's dialogs.
  void setPickLists(lookup::PickLists* lists);

  void addTo(core::MainMenuScreens& screens);

  frmBuildFile& buildFile();
  frmListCashComm& cashList();

private:
  lookup::PickLists& lists();
  bool hasRight(const QString& right);

  core::AppState& m_app;
  CashRequestOpeners m_openers;
  std::function<bool(const QString&)> m_rights;
  lookup::PickLists* m_givenLists = nullptr;
  std::unique_ptr<lookup::forms::ScreenPickLists> m_lists;
  std::unique_ptr<frmBuildFile> m_buildFile;
  std::unique_ptr<frmListCashComm> m_cashList;
};

}  // namespace billing::forms
