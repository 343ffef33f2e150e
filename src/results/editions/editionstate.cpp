/*
 * Maps an edition and what its loader found to a state, and a state to the status line, buttons
 * and entries left usable. Nothing is remembered between calls, so a form has to ask viewOf again
 * whenever its state changes.
 */
#include "results/editions/editionstate.h"

namespace results::editions {

ResultState openingState(Edition edition, bool saved, bool verified) {
  // saved is tested first, so verified counts for nothing without a saved result.
  if (!saved) return ResultState::New;
  if (edition == Edition::Kova) return ResultState::Locked;
  return verified ? ResultState::Verified : ResultState::Draft;
}

EditionView viewOf(Edition edition, ResultState state) {
  EditionView v;
  if (edition == Edition::Kova) {
    // Locked shows Edit and Re-Print, New shows Save alone, and Editing shows Save and Re-Print.
    v.saveShown = state != ResultState::Locked;
    v.editShown = state == ResultState::Locked;
    v.rePrintShown = state != ResultState::New;
    v.entriesEnabled = state != ResultState::Locked;
    return v;
  }
  if (state == ResultState::Draft) v.status = kDraftStatus;
  if (state == ResultState::Verified) {
    // A verified result is final: it can only be printed again.
    v.status = kVerifiedStatus;
    v.saveEnabled = false;
    v.savePrintEnabled = false;
  }
  return v;
}

std::vector<EditionButton> buttonsOf(Edition edition, bool withSecondPage) {
  auto b = [](const char* name, const char* caption) { return EditionButton{QString::fromLatin1(name), QString::fromLatin1(caption)}; };
  switch (edition) {
    case Edition::Joral: return {b("btnSave", " &Save"), b("btnSavePrint", "Print/Verify"), b("btnClose", " &Close")};
    case Edition::Vbnx:
      return {b("btnSave", " &Save"), b("btnSavePrint", "Save/Print"), b("btnPrint", "Re-Print"), b("btnClose", " &Close")};
    case Edition::Kova: {
      std::vector<EditionButton> out;
      if (withSecondPage) out.push_back(b("cmdForm2", "Form_part2"));
      for (const EditionButton& e : {b("cmdRePrint", "Re-Print"), b("cmdSave", "Save"), b("cmdEdit", "Edit"), b("cmdExit", "Exit")})
        out.push_back(e);
      return out;
    }
    case Edition::Generic: break;
  }
  // Generic comes here through its break, since every other edition has returned inside the
  // switch.
  return {b("btnSave", "&Save"), b("btnSavePrint", "Save/&Print"), b("btnClose", "&Close")};
}

}  // namespace results::editions
