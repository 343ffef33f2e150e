#pragma once
// The nurse's clinical screen and its discharge order, one instance each for
// the run, made at first use. The patient browser's pick opens the clinical
// screen; its bar opens the ward item entries through the main window's
// openers and the discharge order here.

#include "clinical/chart/clinicalopening.h"
#include "core/forms/mainmenuscreens.h"

#include <memory>

namespace core {
class DialogApproval;
}

namespace chart::forms {
class frmHBPS;
}

namespace ordering::forms {
class OrderingScreens;
}

namespace clinicalscreen {

class frmFinal;

// Puts the result pages onto the clinical screen's strip.
void attachResultPages(core::AppState& app, frmFinal& screen);

class ClinicalScreens {
public:
  explicit ClinicalScreens(core::AppState& app);
  ~ClinicalScreens();

  // The clinical screen for the stay picked, modally.
  void open(const chart::ClinicalOpening& opening);
  // The pharmacy and central-supply entries, each opened over the screen
  // (its window the opener's parent).
  void setWardEntryOpeners(core::MainMenuScreens::Show pharmacy, core::MainMenuScreens::Show centralSupply);

  frmFinal& clinicalScreen();
  chart::forms::frmHBPS& dischargeOrder();

private:
  core::AppState& m_app;
  core::MainMenuScreens::Show m_pharmacy, m_centralSupply;
  // The ordering tabs' lists and grids, shown by the screen's views: declared
  // first, they are destroyed last, after every view that shows them.
  std::unique_ptr<ordering::forms::OrderingScreens> m_ordering;
  std::unique_ptr<frmFinal> m_final;
  std::unique_ptr<core::DialogApproval> m_approval;
  std::unique_ptr<chart::forms::frmHBPS> m_order;
};

}  // namespace clinicalscreen
