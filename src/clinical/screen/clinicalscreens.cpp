/*
 * Makes the clinical screen and the discharge order on first request and hands back the same
 * instances afterwards. Making the screen also wires its bar to the ward entries and the discharge
 * order, then fills its ordering and result pages. Ward openers have to be set before that first
 * request.
 */
#include "clinical/screen/clinicalscreens.h"

#include "clinical/screen/frmfinal.h"
#include "clinical/chart/forms/frmhbps.h"
#include "clinical/ordering/forms/orderingscreens.h"
#include "clinical/results/forms/resultreviewpages.h"
#include "core/forms/dialogapproval.h"
#include "platform/ui/windowpanel.h"


namespace clinicalscreen {

using chart::ClinicalFrame;
using chart::ClinicalOpening;
using chart::Stay;
using chart::forms::frmHBPS;

ClinicalScreens::ClinicalScreens(core::AppState& app) : m_app(app) {}
// Defaulted here, where the types the header only forward-declares are complete, as unique_ptr
// needs to delete them.
ClinicalScreens::~ClinicalScreens() = default;

void ClinicalScreens::setWardEntryOpeners(core::MainMenuScreens::Show pharmacy, core::MainMenuScreens::Show centralSupply) {
  m_pharmacy = std::move(pharmacy);
  m_centralSupply = std::move(centralSupply);
}

frmHBPS& ClinicalScreens::dischargeOrder() {
  if (!m_order) {
    // The order keeps using this approval, so it is made first; as the earlier member it is also
    // destroyed after the order.
    m_approval = std::make_unique<core::DialogApproval>(m_app, nullptr);
    m_order = std::make_unique<frmHBPS>(m_app, *m_approval);
  }
  return *m_order;
}

frmFinal& ClinicalScreens::clinicalScreen() {
  if (!m_final) {
    m_final = std::make_unique<frmFinal>(m_app);
    frmFinal::Openers o;
    // Tested only once, while the screen is made: an opener set later is not picked up, and the
    // screen's pharmacy step then returns without doing anything.
    if (m_pharmacy) o.pharmacyEntry = [this] { m_pharmacy(m_app, m_final.get()); };
    if (m_centralSupply) o.centralSupplyEntry = [this] { m_centralSupply(m_app, m_final.get()); };
    o.dischargeOrder = [this](const Stay& stay, const QString& patientName) {
      frmHBPS& order = dischargeOrder();
      // The order is reused between patients, so number, name and in-patient flag are overwritten
      // before each showing.
      order.SetIDNum(stay.idNum);
      order.SetPxName(patientName);
      order.setInPatient(stay.inPatient);
      // A panel of the screen's window: the diagnosis typed on after the
      // key is the order's.
      const ui::InWindow panel(order, m_final.get());
      order.showModal();
    };
    m_final->setOpeners(std::move(o));
    m_ordering = std::make_unique<ordering::forms::OrderingScreens>(m_app);
    m_ordering->attach({m_final.get(), m_final->tabPage(ClinicalFrame::kSendRequests), m_final->tabPage(ClinicalFrame::kNursesActivity),
                        m_final->saveButton(), m_final->deleteButton(), m_final->meter(), &m_final->frame(), &m_final->context()});
    attachResultPages(m_app, *m_final);
  }
  return *m_final;
}

void attachResultPages(core::AppState& app, frmFinal& screen) {
  resultreview::forms::attachResultPages(
      app, {&screen, screen.resultStrip(), &screen.frame(), &screen.context(), [&screen] { screen.cmdExit_Click(); }});
}

// Returns only once the screen is closed, as showFor runs it modally.
void ClinicalScreens::open(const ClinicalOpening& opening) { clinicalScreen().showFor(opening); }

}  // namespace clinicalscreen
