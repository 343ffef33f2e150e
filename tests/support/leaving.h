#pragma once
// Leaving a screen that asks before it drops the user's work, each way the
// user can: the screen's own exit button, Esc and the window's close box, each
// answered Yes and No. Shared by the suites of the screens that ask.

#include "platform/ui/exitquestion.h"
#include "platform/vb/messages.h"
#include "support/screendriving.h"

#include <QPushButton>
#include <QTest>
#include <vector>

namespace testsupport {

enum class LeaveBy { ExitButton, Esc, CloseBox };

struct LeavingCase {
  const char* name;
  LeaveBy by;
  int answer;  // vbYes lets the screen close, vbNo keeps it
};

inline const std::vector<LeavingCase>& leavingCases() {
  static const std::vector<LeavingCase> cases = {{"exit button, No", LeaveBy::ExitButton, vb::vbNo},
                                                 {"exit button, Yes", LeaveBy::ExitButton, vb::vbYes},
                                                 {"Esc, No", LeaveBy::Esc, vb::vbNo},
                                                 {"Esc, Yes", LeaveBy::Esc, vb::vbYes},
                                                 {"close box, No", LeaveBy::CloseBox, vb::vbNo},
                                                 {"close box, Yes", LeaveBy::CloseBox, vb::vbYes}};
  return cases;
}

// Leaves the shown screen w as the case says (exitButton names its button),
// the answer scripted, and checks that it asked its own question exactly once
// and stayed or closed as answered.
inline void expectLeaving(QWidget* w, const char* exitButton, const LeavingCase& c, vb::ScriptedMessages& messages,
                          const ui::LeavingQuestion& asked) {
  ASSERT_TRUE(w->isVisible());
  messages.clear();
  messages.answer(c.answer);
  switch (c.by) {
    case LeaveBy::ExitButton: QTest::mouseClick(child<QPushButton>(w, exitButton), Qt::LeftButton); break;
    case LeaveBy::Esc: QTest::keyClick(w, Qt::Key_Escape); break;
    case LeaveBy::CloseBox: w->close(); break;
  }
  EXPECT_EQ(messages.prompts(), QStringList{asked.prompt});
  if (!messages.shown().empty()) {
    EXPECT_EQ(messages.last().style, asked.style);
    EXPECT_EQ(messages.last().title, asked.title);
  }
  EXPECT_TRUE(messages.allAnswersUsed());
  EXPECT_EQ(w->isVisible(), c.answer == vb::vbNo);
}

}  // namespace testsupport
