#pragma once
// The stay the nurse's clinical screen shows, as one value: its header and
// the values the tabs read, the hospital bill read at the opening, and which
// tabs have read it. Each opening makes it afresh and the screen takes it
// whole, so nothing of the stay before survives, a value added later
// included. The tabs keep what their lists show in a value of their own,
// made afresh at the same moment (ClinicalHooks::showNewStay).

#include "clinical/chart/clinicalcontext.h"
#include "clinical/chart/clinicalopening.h"
#include "platform/vb/money.h"

#include <array>

namespace chart {

// The tabs a stay's opening reads once, on their first showing, and which of
// them have read it: none, in a new stay.
struct TabsRead {
  // The result pages: 0 x-ray, 1 ultrasound, 2 CT, 3 laboratory, 4 heart
  // station, 5 rehabilitation medicine, 6 nuclear, 7 pulmonary.
  std::array<bool, 8> results{};
  // The clinical summary's personal information and stays.
  bool personalInfo = false;
};

struct StayState {
  ClinicalContext context;
  vb::Money hospitalBillTotal;
  TabsRead read;

  // A new opening's stay: its numbers in the header, nothing read yet.
  static StayState opened(const Stay& stay) {
    StayState s;
    s.context.open(stay);
    return s;
  }
};

}  // namespace chart
