#pragma once
// The look-up screens the main window opens, each one instance for the run,
// made at first use (after start-up has connected).

#include "core/forms/mainmenuscreens.h"

#include <memory>

namespace lookup::forms {

class frmListPatient;
class frmPatients;
class frmReceivableSearch;
class frmWalkInMaster;
class ScreenPickLists;

class LookupScreens {
public:
  explicit LookupScreens(core::AppState& app);
  ~LookupScreens();

  // Fills the main window's openers of the screens this subsystem builds.
  void addTo(core::MainMenuScreens& screens);

private:
  ScreenPickLists& lists();

  core::AppState& m_app;
  std::unique_ptr<ScreenPickLists> m_lists;
  std::unique_ptr<frmListPatient> m_listPatient;
  std::unique_ptr<frmPatients> m_patients;
  std::unique_ptr<frmReceivableSearch> m_receivableSearch;
  std::unique_ptr<frmWalkInMaster> m_walkInMaster;
};

}  // namespace lookup::forms
