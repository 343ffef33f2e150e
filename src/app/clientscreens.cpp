/*
 * Builds one set of screens per subsystem over a single shared AppState and joins them, so that a
 * pick made in one subsystem can open a screen of another without the two knowing each other. The
 * constructor creates the sets first and then installs the openers between them; addTo later hands
 * the sets to the main menu. The clinical screens are not handed over there: here they are reached
 * through the look-up screens' pick.
 */
#include "app/clientscreens.h"

#include "billing/forms/billingscreens.h"
#include "billing/forms/cashrequestopeners.h"
#include "billing/forms/followupscreens.h"
#include "billing/forms/supervisorscreens.h"
#include "clinical/results/forms/inquiryscreens.h"
#include "clinical/screen/clinicalscreens.h"
#include "core/forms/mainmenuscreens.h"
#include "lookup/forms/lookupscreens.h"
#include "receivables/forms/receivablescreens.h"
#include "requests/forms/requestscreens.h"
#include "results/forms/resultscreens.h"

namespace client {

// Defined here and only declared in the header, so code that includes the header does not pull in
// the subsystems' own headers. Members are built in the order they are declared, whatever the
// order of the initialiser list.
struct Screens::Subsystems {
  explicit Subsystems(core::AppState& state)
      : lookupScreens(state),
        clinicalScreens(state),
        receivableScreens(state),
        requestScreens(state),
        resultScreens(state),
        inquiryScreens(state),
        billingScreens(state),
        followUpScreens(state),
        supervisorScreens(state) {}

  lookup::forms::LookupScreens lookupScreens;
  clinicalscreen::ClinicalScreens clinicalScreens;
  receivables::forms::ReceivableScreens receivableScreens;
  requests::forms::RequestScreens requestScreens;
  results::forms::ResultScreens resultScreens;
  resultinquiry::forms::InquiryScreens inquiryScreens;
  billing::forms::BillingScreens billingScreens;
  billing::forms::FollowUpScreens followUpScreens;
  billing::forms::SupervisorScreens supervisorScreens;
};

Screens::Screens(core::AppState& state) : m(std::make_unique<Subsystems>(state)) {
  // The patient browser is offered once its pick opens the clinical screen.
  m->lookupScreens.setClinicalScreenOpener([this](const lookup::ClinicalScreenOpening& picked) {
    // The opener holds a pointer to this Screens. Copying is deleted, which also rules out moving,
    // so that pointer stays right for as long as the object lives.
    m->clinicalScreens.open({picked.HospNum, picked.IdNum, picked.PatientType});
  });
  // The billed patients' list is offered once its pick opens something.
  m->lookupScreens.setReceivableEntryOpener(m->receivableScreens.receivableEntryOpener());
  m->lookupScreens.setInPatientRequestOpener(m->requestScreens.inPatientRequestOpener());
  m->clinicalScreens.setWardEntryOpeners(m->receivableScreens.wardEntryOver(true), m->receivableScreens.wardEntryOver(false));
  m->billingScreens.setResultEntryOpener(m->resultScreens.resultEntryOpener());
  m->supervisorScreens.setCashRequestOpeners(billing::forms::cashRequestOpeners(m->requestScreens));
}

// Defaulted here, where Subsystems is complete: unique_ptr cannot delete a type that is only
// declared.
Screens::~Screens() = default;

void Screens::addTo(core::MainMenuScreens& screens) {
  m->lookupScreens.addTo(screens);
  m->requestScreens.addTo(screens);
  m->receivableScreens.addTo(screens);
  m->resultScreens.addTo(screens);
  m->inquiryScreens.addTo(screens);
  m->billingScreens.addTo(screens);
  m->followUpScreens.addTo(screens);
  m->supervisorScreens.addTo(screens);
}

}  // namespace client
