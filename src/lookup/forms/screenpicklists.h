#pragma once
// The pick lists of the running program: the one instance of each dialog,
// kept for the whole run so that their inputs and results outlive a show.
// Each opens in the window the user types in, as the code pick list does.

#include "core/appstate.h"
#include "lookup/picklists.h"

#include <memory>

namespace lookup::forms {

class frmAddWalkIn;
class frmPatientList;
class frmRegisteredOPD;
class frmSearch;

class ScreenPickLists : public PickLists {
public:
  explicit ScreenPickLists(core::AppState& app);
  ~ScreenPickLists() override;

  PickResult patientList(const PatientListInputs& inputs) override;
  PickResult registeredOpd(const QString& patientRecord) override;
  PickResult search(const SearchInputs& inputs) override;

  frmPatientList& patientListForm();
  frmRegisteredOPD& registeredOpdForm();
  frmSearch& searchForm();
  frmAddWalkIn& addWalkInForm();

private:
  core::AppState& m_app;
  std::unique_ptr<frmAddWalkIn> m_addWalkIn;
  std::unique_ptr<frmPatientList> m_patientList;
  std::unique_ptr<frmRegisteredOPD> m_registeredOpd;
  std::unique_ptr<frmSearch> m_search;
};

}  // namespace lookup::forms
