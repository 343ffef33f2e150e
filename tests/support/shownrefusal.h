#pragma once
// A refusal as the user saw it: the last box shown, as the value a rule
// answers (words, icon and buttons, title), so a test compares the box a
// save showed with the refusal its opening gives for the same state.

#include "core/refusal.h"
#include "platform/vb/messages.h"

#include <ostream>

namespace testsupport {

inline core::Refusal shownRefusal(const vb::ScriptedMessages& messages) {
  if (messages.shown().empty()) return {};
  const vb::ScriptedMessages::Shown& box = messages.shown().back();
  return {box.prompt, box.style, box.title};
}

}  // namespace testsupport

namespace core {

inline void PrintTo(const Refusal& r, std::ostream* os) {
  *os << "{\"" << r.text.toStdString() << "\", style " << r.style << ", \"" << r.title.toStdString() << "\"}";
}

}  // namespace core
