#include "requests/forms/requestscreens.h"

namespace requests::forms {

RequestScreens::RequestScreens(core::AppState& app) : m_app(app) {}
RequestScreens::~RequestScreens() = default;

void RequestScreens::addTo(core::MainMenuScreens&) {}

}  // namespace requests::forms
