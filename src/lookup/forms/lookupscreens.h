#pragma once
// The look-up screens the main window opens, each one instance for the run,
// made at first use (after start-up has connected).

#include "core/forms/mainmenuscreens.h"
#include "lookup/billedpatientlist.h"
#include "lookup/inpatientlist.h"
#include "lookup/patientbrowser.h"

#include <functional>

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

  // Fills the main window's openers of the screens this subsystem builds. The
  // billed-patient list and the patient browser are offered only when the
  // screen their pick opens was handed over before (an item that opens a list
  // whose pick does nothing would be a dead end).
  void addTo(core::MainMenuScreens& screens);
  // What the billed-patient list's pick opens: the receivable entry.
  void setReceivableEntryOpener(std::function<void(const ReceivableEntryOpening&)> opener) { m_openReceivable = std::move(opener); }
  // What the patient browser's pick opens: the clinical screen.
  void setClinicalScreenOpener(std::function<void(const ClinicalScreenOpening&)> opener) { m_openClinical = std::move(opener); }
  // What the in-patient list runs for the chosen admission: the in-patient
  // request screen, which another subsystem builds.
  void setInPatientRequestOpener(std::function<void(const InPatientRequestOpening&)> opener);

private:
  ScreenPickLists& lists();

  core::AppState& m_app;
  std::unique_ptr<ScreenPickLists> m_lists;
  std::unique_ptr<frmListPatient> m_listPatient;
  std::unique_ptr<frmPatients> m_patients;
  std::unique_ptr<frmReceivableSearch> m_receivableSearch;
  std::unique_ptr<frmWalkInMaster> m_walkInMaster;
  std::function<void(const InPatientRequestOpening&)> m_openInPatientRequest;
  std::function<void(const ReceivableEntryOpening&)> m_openReceivable;
  std::function<void(const ClinicalScreenOpening&)> m_openClinical;
};

}  // namespace lookup::forms
