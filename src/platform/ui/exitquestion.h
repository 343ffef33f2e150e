#pragma once
// What a screen asks before its Close (or Esc, or the window's close box)
// drops what the user typed there and has not saved.

#include "platform/vb/messages.h"

#include <QString>

namespace ui {

// The question most screens ask (Yes and No, titled "Message").
inline QString exitQuestion() { return QStringLiteral("Are you Sure you want to Exit ?"); }

// A question asked before a screen is left: its words, its buttons with the
// default one, and its title. Yes lets the screen go.
struct LeavingQuestion {
  QString prompt = exitQuestion();
  int style = vb::vbYesNo | vb::vbQuestion;
  QString title = vb::kMessage;

  bool answeredYes(vb::Messages& messages) const { return messages.msgBox(prompt, style, title) == vb::vbYes; }
};

}  // namespace ui
