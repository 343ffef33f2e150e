#include "results/doctorpick.h"

#include "core/appstate.h"
#include "core/texthelpers.h"

namespace results {

std::optional<PickedDoctor> PickDoctor(core::AppState& app, const QString& text) {
  if (!app.CodeSearch) return std::nullopt;
  app.CodeSearch->SearchMode = true;
  if (!app.CodeSearch->SearchListing(text, Tamsul::clsCodeSearch::kDoctors)) return std::nullopt;
  const Tamsul::clsDoctorRecord& d = app.CodeSearch->DoctorRecord();
  return PickedDoctor{d.ResultCode, core::pickedName(d.FirstName, d.MiddleName, d.LastName)};
}

}  // namespace results
