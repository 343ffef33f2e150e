#include "requests/forms/communicationscreens.h"

#include "core/forms/frmmainmenu.h"
#include "requests/forms/frmcommunication.h"
#include "requests/forms/frmendopackage.h"
#include "requests/forms/frmmarkupsettings.h"

#include <QPointer>
#include <memory>

namespace requests::forms {

void addPackageAndCommunicationScreens(core::AppState& app, core::MainMenuScreens& screens,
                                       std::function<void(const InPatientNurseOpening&)> openInPatient,
                                       std::function<void(const OutPatientNurseOpening&)> openOutPatient) {
  Q_UNUSED(app);
  // The list's one instance: it deletes itself when it closes, so the next
  // opening makes a new one.
  auto instance = std::make_shared<QPointer<frmCommunication>>();
  const QString reports = screens.ReportsFolder;
  screens.frmCommunication = [instance, reports, openInPatient, openOutPatient](core::AppState& a, core::frmMainMenu& main) {
    if (QPointer<frmCommunication>& open = *instance; open && open->isVisible()) {
      open->raise();
      open->activateWindow();
      open->Form_Activate();
      return;
    }
    auto* list = new frmCommunication(a, &main);
    list->setReportsFolder(reports);
    // The request screens ask the rights their side-menu items ask ("3"
    // in-patient, "2" out-patient), whichever way the user comes.
    core::frmMainMenu* owner = &main;
    list->setOpeners(
        [owner, openInPatient](const InPatientNurseOpening& o) {
          if (owner->allowed(QStringLiteral("3"))) openInPatient(o);
        },
        [owner, openOutPatient](const OutPatientNurseOpening& o) {
          if (owner->allowed(QStringLiteral("2"))) openOutPatient(o);
        });
    *instance = list;
    list->showModeless();
  };
  // Closing unloads the editor, so each opening starts from its design state.
  screens.frmMarkupSettings = [](core::AppState& a, QWidget* parent) {
    frmMarkupSettings editor(a, parent);
    editor.showModal();
  };
}

bool showPackagePicker(core::AppState& app, RequestGrid& sourceGrid, PackageItemsList& packageItems, PackageState& package,
                       std::function<void()> enableSaveCommands) {
  // Without a parent: it stands in the window worked in while it shows, and
  // a window that goes under it (the screen closed, the program ended while
  // the step waits) gives it back instead of taking it along. It goes once
  // the events of its last key are over, as the step may be unwound from
  // under it.
  struct LaterDeleted {
    void operator()(QObject* o) const { o->deleteLater(); }
  };
  const std::unique_ptr<frmEndoPackage, LaterDeleted> picker(new frmEndoPackage(app, package));
  picker->setSourceGrid(&sourceGrid);
  picker->setPackageGrid(&packageItems);
  picker->setEnableSaveCommands(std::move(enableSaveCommands));
  return picker->pick();
}

}  // namespace requests::forms
