#pragma once
// The pick list the suite's components show, as a dialog of ours.

#include "components/picklist.h"
#include "core/appstate.h"

namespace core {

class DialogPickList : public components::PickList {
public:
  std::optional<QStringList> pick(const components::PickRequest& request) override;
};

// Gives the code picker and the patient listing the dialog pick list when
// they have none yet (start-up may already have given them one).
void installPickers(core::AppState& app);

}  // namespace core
