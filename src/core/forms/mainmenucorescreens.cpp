/*
 * Fills empty opener entries with lambdas that build their dialog on the stack, so each opening
 * starts afresh. Entries set earlier stay, and the access dialog's answer is read after exec()
 * returns.
 */
#include "core/forms/frmaccess.h"
#include "core/forms/frmformsettings.h"
#include "core/forms/frmuserrights.h"
#include "core/forms/mainmenuscreens.h"

namespace core {

void addCoreScreens(MainMenuScreens& s) {
  if (!s.frmAccess)
    s.frmAccess = [](AppState& app, QWidget* parent) {
      frmAccess dialog(app, parent);
      dialog.exec();
      return dialog.CanAccess();
    };
  if (!s.frmUserRights)
    s.frmUserRights = [](AppState& app, QWidget* parent) {
      frmUserRights dialog(app, parent);
      dialog.exec();
    };
  if (!s.frmFormSettings)
    s.frmFormSettings = [](AppState&, QWidget* parent) {
      frmFormSettings dialog(parent);
      dialog.exec();
    };
}

}  // namespace core
