#pragma once
// The request-entry screens the main window and the look-up lists open, each
// one instance for the run, made at first use.

#include "core/forms/mainmenuscreens.h"
#include "lookup/inpatientlist.h"

#include <functional>
#include <memory>

namespace lookup::forms {
class ScreenPickLists;
}

namespace requests::forms {

class frmOutRequest;
class frmRequest;
struct OutCashOpening;
struct InCashOpening;

class RequestScreens {
public:
  explicit RequestScreens(core::AppState& app);
  ~RequestScreens();

  // Fills the main window's openers of the screens this subsystem builds: the
  // out-patient request entry, the ward nurse communications (which open both
  // request screens without waiting) and the markup settings.
  void addTo(core::MainMenuScreens& screens);
  // What the in-patient list calls to open the in-patient request screen.
  std::function<void(const lookup::InPatientRequestOpening&)> inPatientRequestOpener();

  // The cash payments' list: a paid receipt charged on the out-patient or the
  // in-patient screen (shown modally). Refused, with the screen's message,
  // while that screen holds another request.
  void openOutCash(const OutCashOpening& opening);
  void openInCash(const InCashOpening& opening);

  // The screens' one instance (made on first use).
  frmOutRequest& outRequest();
  frmRequest& inRequest();

private:
  lookup::forms::ScreenPickLists& lists();
  // The next charge-slip number on the main window, after a posting.
  void refreshNextSlip();

  core::AppState& m_app;
  std::unique_ptr<lookup::forms::ScreenPickLists> m_lists;
  std::unique_ptr<frmOutRequest> m_outRequest;
  std::unique_ptr<frmRequest> m_inRequest;
};

}  // namespace requests::forms
