#pragma once
// The states a client edition's result form can be in, what each leaves on
// screen, and the buttons each edition has. The Joral and VBNX forms show a
// saved result as a draft or as verified; the KOVA forms open a saved
// result locked until Edit.

#include "results/resultdescription.h"

#include <QString>
#include <vector>

namespace results::editions {

enum class ResultState { New, Draft, Verified, Locked, Editing };

// The state a form opens in, from what its loader found.
ResultState openingState(Edition edition, bool saved, bool verified);

// What a state leaves on screen.
struct EditionView {
  QString status;                // lblVerified
  bool saveEnabled = true;       // btnSave (Joral, VBNX)
  bool savePrintEnabled = true;  // btnSavePrint (Joral, VBNX)
  bool printEnabled = true;      // btnPrint (VBNX)
  bool saveShown = true;         // cmdSave (KOVA)
  bool editShown = false;        // cmdEdit (KOVA)
  bool rePrintShown = false;     // cmdRePrint (KOVA)
  bool entriesEnabled = true;    // the entries the KOVA lock disables
};
EditionView viewOf(Edition edition, ResultState state);

inline const QString kDraftStatus = QStringLiteral("Status: Draft Result.");
inline const QString kVerifiedStatus = QStringLiteral("Status: Verified Result.");

// A command button of the edition, along the bottom in this order.
struct EditionButton {
  QString name;
  QString caption;
};
std::vector<EditionButton> buttonsOf(Edition edition, bool withSecondPage);

}  // namespace results::editions
