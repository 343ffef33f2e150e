/*
 * Builds the drug components that AppState holds and wires them to one connection.
 */
#include "core/drugcomponents.h"

#include "components/clslistdrugs.h"
#include "components/clslistgeneric.h"

namespace core {

void CreateDrugComponents(AppState& app, sql::Connection* connection) {
  app.DrugInfo = std::make_unique<Pelgrin::clsDrug>();
  app.DrugInfo->setConnection(connection);
  if (app.ByGeneric)
    app.ListDrugs = std::make_unique<Fennory::clsListGeneric>();
  else
    app.ListDrugs = std::make_unique<Zorbel::clsListDrugs>();
  app.ListDrugs->setConnection(connection);
  // The picker is looked up at each call, so one set on CodeSearch later is still found. The
  // lambda refers to app, which must outlive the list.
  app.ListDrugs->setPickerSource([&app]() -> components::PickList* { return app.CodeSearch ? app.CodeSearch->picker() : nullptr; });
}

}  // namespace core
