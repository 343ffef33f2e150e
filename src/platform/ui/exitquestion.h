#pragma once
// What a screen asks before its Close (or Esc, or the window's close box)
// drops what the user typed there and has not saved.

#include "platform/vb/messages.h"

namespace ui {

// The question itself (Yes and No, titled "Message").
inline QString exitQuestion() { return QStringLiteral("Are you Sure you want to Exit ?"); }

// True when the user answers Yes: the screen may close and drop it.
inline bool confirmExit(vb::Messages& messages) {
  return messages.msgBox(exitQuestion(), vb::vbYesNo | vb::vbQuestion, QStringLiteral("Message")) == vb::vbYes;
}

}  // namespace ui
