// The scripted stand-in every screen test answers message boxes with: it must
// record what the user would have seen and never let an unexpected question
// pass unnoticed.
#include "platform/vb/messages.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vb;

// The short calls go through a Messages reference, so any default arguments used are the ones
// Messages declares.
TEST(ScriptedMessages, RecordsAnOkBoxWithoutAScriptAndGivesTheDefaultTitle) {
  ScriptedMessages messages;
  Messages& service = messages;
  EXPECT_EQ(service.msgBox(QStringLiteral("Record saved.")), vbOK);
  EXPECT_EQ(service.msgBox(QStringLiteral("No such code."), vbExclamation, QStringLiteral("Lookup")), vbOK);

  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[0].kind, QStringLiteral("msgBox"));
  // The title left out of the first call is recorded as the title the user would have read, not as
  // an empty string.
  EXPECT_EQ(messages.shown()[0].title, kApplicationTitle);
  EXPECT_EQ(messages.last().prompt, QStringLiteral("No such code."));
  EXPECT_EQ(messages.last().style, static_cast<int>(vbExclamation));
  EXPECT_EQ(messages.last().title, QStringLiteral("Lookup"));
  EXPECT_EQ(messages.prompts(), QStringList({QStringLiteral("Record saved."), QStringLiteral("No such code.")}));
}

TEST(ScriptedMessages, AnswersQuestionsInTheScriptedOrder) {
  ScriptedMessages messages;
  messages.answer(vbYes);
  messages.answer(vbCancel);
  // Stays false while answers are queued, so a test that checks it at its end notices a scripted
  // question that was never asked.
  EXPECT_FALSE(messages.allAnswersUsed());

  EXPECT_EQ(messages.msgBox(QStringLiteral("Save changes?"), vbYesNo | vbQuestion, QString()), vbYes);
  // An information box between two questions takes none of their answers.
  EXPECT_EQ(messages.msgBox(QStringLiteral("Data Successfully Saved!"), vbInformation, QString()), vbOK);
  // Yes went to the first question, and the information box returned OK without touching the
  // queue, so Cancel is still here. Had that box taken it, the queue would be empty and this call
  // would throw.
  EXPECT_EQ(messages.msgBox(QStringLiteral("Print now?"), vbYesNoCancel | vbQuestion, QString()), vbCancel);
  EXPECT_TRUE(messages.allAnswersUsed());
  EXPECT_EQ(messages.shown().size(), 3u);
}

TEST(ScriptedMessages, ThrowsOnAQuestionNobodyScriptedButStillRecordsIt) {
  // The button sets with more than one button, some with icon or default-button flags added: those
  // extra bits must not hide that a choice is being asked for.
  const int questions[] = {vbYesNo | vbQuestion, vbOKCancel, vbRetryCancel | vbCritical, vbAbortRetryIgnore,
                           vbYesNoCancel | vbDefaultButton3};
  for (const int style : questions) {
    SCOPED_TRACE(style);
    // A fresh object for each style, so the count of one below covers this box alone.
    ScriptedMessages messages;
    EXPECT_THROW(messages.msgBox(QStringLiteral("Delete this request?"), style, QString()), std::logic_error);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().prompt, QStringLiteral("Delete this request?"));
  }
}

TEST(ScriptedMessages, AnswersInputPromptsAndCancelsThemWhenScriptedSo) {
  ScriptedMessages messages;
  messages.answerInput(QStringLiteral("ENDO-12"));
  // nullopt scripts a cancelled prompt, which the caller can tell apart from an empty text.
  messages.answerInput(std::nullopt);

  EXPECT_EQ(messages.inputBox(QStringLiteral("Request number:"), QString(), QString()), QStringLiteral("ENDO-12"));
  EXPECT_EQ(messages.inputBox(QStringLiteral("Reason:"), QStringLiteral("Cancel"), QString()), std::nullopt);
  // Both scripted inputs are spent, so this one throws, yet it still counts among the three boxes
  // recorded.
  EXPECT_THROW(messages.inputBox(QStringLiteral("Again?"), QString(), QString()), std::logic_error);

  ASSERT_EQ(messages.shown().size(), 3u);
  EXPECT_EQ(messages.shown()[0].kind, QStringLiteral("inputBox"));
  EXPECT_EQ(messages.shown()[0].title, kApplicationTitle);
  EXPECT_EQ(messages.shown()[1].title, QStringLiteral("Cancel"));
}

// Unlike a question or an input prompt, a file dialog without a script does not throw: it returns
// an empty path, as a cancel. Save and open dialogs are both scripted through answerFile.
TEST(ScriptedMessages, FileDialogsReturnTheScriptedPathOrCancel) {
  ScriptedMessages messages;
  const QString filter = QStringLiteral("Excel (*.xlsx)|*.xlsx");
  EXPECT_EQ(messages.saveFileName(QStringLiteral("Export"), filter), QString());  // unscripted: cancelled
  messages.answerFile(QStringLiteral("/tmp/out.xlsx"));
  EXPECT_EQ(messages.saveFileName(QStringLiteral("Export"), filter), QStringLiteral("/tmp/out.xlsx"));
  messages.answerFile(QStringLiteral("/tmp/in.txt"));
  EXPECT_EQ(messages.openFileName(QStringLiteral("Import"), QStringLiteral("Text (*.txt)|*.txt")), QStringLiteral("/tmp/in.txt"));

  ASSERT_EQ(messages.shown().size(), 3u);
  // Index 0 is the cancelled dialog, which is recorded too.
  EXPECT_EQ(messages.shown()[1].kind, QStringLiteral("saveFileName"));
  EXPECT_EQ(messages.shown()[1].prompt, filter);
  EXPECT_EQ(messages.shown()[2].kind, QStringLiteral("openFileName"));
  EXPECT_TRUE(messages.allAnswersUsed());
}

TEST(ScriptedMessages, ClearForgetsWhatWasShownAndLastThrowsWhenNothingWas) {
  ScriptedMessages messages;
  EXPECT_THROW(messages.last(), std::logic_error);
  messages.msgBox(QStringLiteral("Done."), vbInformation, QString());
  messages.clear();
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(messages.prompts().isEmpty());
}

TEST(MsgBoxStyle, SplitsButtonsFromIconAndDefaultButton) {
  // With Visual Basic's values this is 4 + 32 + 256 = 292, from which buttonsOf must give 4 and
  // iconOf 32.
  const int style = vbYesNo | vbQuestion | vbDefaultButton2;
  EXPECT_EQ(buttonsOf(style), static_cast<int>(vbYesNo));
  EXPECT_EQ(iconOf(style), static_cast<int>(vbQuestion));
  // vbOKOnly is 0, so the icon's bits must be masked off completely.
  EXPECT_EQ(buttonsOf(vbOKOnly | vbCritical), static_cast<int>(vbOKOnly));
  EXPECT_EQ(iconOf(vbInformation), static_cast<int>(vbInformation));
}
