/*
 * Builds the out-patient and in-patient request screens on first use, keeps one of each for later
 * openings, and hands out the functions that open them. Each opening takes the same path: fetch
 * the screen, stop if it is still visible, then load the new request into it. Both screens draw on
 * one set of pick lists, and a completed posting on either refreshes the main window's charge
 * slip.
 */
#include "requests/forms/requestscreens.h"

#include "core/forms/frmmainmenu.h"
#include "core/forms/pickers.h"
#include "lookup/forms/screenpicklists.h"
#include "requests/forms/communicationscreens.h"
#include "requests/forms/frmoutrequest.h"
#include "requests/forms/frmrequest.h"

#include <QApplication>

namespace requests::forms {

namespace {

// Searched afresh on each call, so no pointer to a closed window is kept; null when there is none.
core::frmMainMenu* mainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* main = qobject_cast<core::frmMainMenu*>(w)) return main;
  return nullptr;
}

}  // namespace

RequestScreens::RequestScreens(core::AppState& app) : m_app(app) {}
RequestScreens::~RequestScreens() = default;

// The pickers are installed once, just before the lists are first built.
lookup::forms::ScreenPickLists& RequestScreens::lists() {
  if (!m_lists) {
    core::installPickers(m_app);
    m_lists = std::make_unique<lookup::forms::ScreenPickLists>(m_app);
  }
  return *m_lists;
}

void refreshMainWindowSlip() {
  if (core::frmMainMenu* main = mainWindow()) main->refreshChargeSlip();
}

void RequestScreens::refreshNextSlip() { refreshMainWindowSlip(); }

// The screens own no parent: they live as long as this object, which may
// outlive the main window.
frmOutRequest& RequestScreens::outRequest() {
  if (!m_outRequest) {
    m_outRequest = std::make_unique<frmOutRequest>(m_app, lists());
    // Set once, when the screen is built; later openings reuse it.
    m_outRequest->setAfterPosting([this] { refreshNextSlip(); });
  }
  return *m_outRequest;
}

frmRequest& RequestScreens::inRequest() {
  if (!m_inRequest) {
    m_inRequest = std::make_unique<frmRequest>(m_app, lists());
    m_inRequest->setAfterPosting([this] { refreshNextSlip(); });
  }
  return *m_inRequest;
}

void RequestScreens::openOutCash(const OutCashOpening& opening) {
  frmOutRequest& screen = outRequest();
  // Must come before the opening, which clears the lines in hand; the user has already been told
  // why.
  if (screen.refuseWhileOpen()) return;
  screen.openCash(opening);
}

void RequestScreens::openInCash(const InCashOpening& opening) {
  frmRequest& screen = inRequest();
  if (screen.refuseWhileOpen()) return;
  screen.openCash(opening);
}

std::function<void(const lookup::InPatientRequestOpening&)> RequestScreens::inPatientRequestOpener() {
  // Captures this object, which must outlive the returned function.
  return [this](const lookup::InPatientRequestOpening& opening) {
    frmRequest& screen = inRequest();
    if (screen.refuseWhileOpen()) return;
    screen.openFromList(opening);
  };
}

void RequestScreens::addTo(core::MainMenuScreens& screens) {
  // The state and parent passed in are ignored: the screen was built with m_app.
  screens.frmOutRequest = [this](core::AppState&, QWidget*, const core::OutRequestOpening& opening) {
    frmOutRequest& screen = outRequest();
    if (screen.refuseWhileOpen()) return;
    screen.openNormal(opening);
  };
  // A ward request never replaces the patient of a screen still open.
  addPackageAndCommunicationScreens(
      m_app, screens,
      [this](const InPatientNurseOpening& opening) {
        frmRequest& screen = inRequest();
        if (screen.refuseWhileOpen()) return;
        screen.openNurse(opening);
      },
      [this](const OutPatientNurseOpening& opening) {
        frmOutRequest& screen = outRequest();
        if (screen.refuseWhileOpen()) return;
        screen.openNurse(opening);
      });
}

}  // namespace requests::forms
