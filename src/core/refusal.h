#pragma once
// A step that will not go on, as the user is shown it: the words, the box's
// icon and buttons, and its title. One value from the rule that decides to
// the box that shows it, so a save refused under its hold reads exactly as
// its opening's refusal of the same state.

#include <QString>

namespace core {

struct Refusal {
  QString text;
  int style = 0;  // the box's buttons and icon (vb::vbOKOnly | vb::vbInformation, ...)
  QString title;

  bool operator==(const Refusal&) const = default;
};

}  // namespace core
