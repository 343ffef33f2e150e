#pragma once
// Openers of the package picker, the ward nurse communications and the markup
// settings editor, for the request screens and the main window.

#include "core/forms/mainmenuscreens.h"
#include "requests/nursecommunications.h"
#include "requests/packagestate.h"

#include <functional>

class QWidget;

namespace requests {
class PackageItemsList;
class RequestGrid;
}  // namespace requests

namespace requests::forms {

// Fills the main window's entries frmCommunication (shown without waiting; a
// second opening while the list is open brings it forward and reads it anew)
// and frmMarkupSettings (modal). The openers show the request screens without
// waiting for a chosen ward request.
void addPackageAndCommunicationScreens(core::AppState& app, core::MainMenuScreens& screens,
                                       std::function<void(const InPatientNurseOpening&)> openInPatient,
                                       std::function<void(const OutPatientNurseOpening&)> openOutPatient);

// A request screen's cmdPackage: asks the package picker for the window worked
// in (a panel of the screen's window, inside the package button's picking
// step) with the screen's lines, package-items list and package;
// enableSaveCommands runs when the picker closes through Accept or Exit. True
// when Accept wrote the package's lines. The caller recomputes its total
// afterwards.
bool showPackagePicker(core::AppState& app, RequestGrid& sourceGrid, PackageItemsList& packageItems, PackageState& package,
                       std::function<void()> enableSaveCommands);

}  // namespace requests::forms
