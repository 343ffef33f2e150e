// A screen's step that fails tells why in one critical box, after the
// screen's own words when it has them; a save the user cancelled while it
// waited for another workstation, or one whose answer was lost, is no
// failure, and is told as itself.
#include "platform/ui/screenstep.h"

#include <gtest/gtest.h>

TEST(ScreenStep, AFailureIsToldCriticalAndACancelledSaveAsItself) {
  const struct {
    const char* what;
    QString thrown;
    QString words;
    QString told;
    int icon;
  } cases[] = {
      {"a failure", QStringLiteral("duplicate key"), QString(), QStringLiteral("duplicate key"), vb::vbCritical},
      {"a failure in the screen's words", QStringLiteral("duplicate key"), QStringLiteral("Request Transactions"),
       QStringLiteral("Request Transactions: duplicate key"), vb::vbCritical},
      {"a cancelled save", sql::kCancelledMessage, QString(), sql::kCancelledMessage, vb::vbInformation},
      {"a cancelled save where the screen has words", sql::kCancelledMessage, QStringLiteral("Request Transactions"),
       sql::kCancelledMessage, vb::vbInformation},
      // A save whose answer was lost says what its next save does, warned.
      {"a save in doubt", sql::kCommitInDoubtMessage, QStringLiteral("Request Transactions"), sql::kCommitInDoubtMessage,
       vb::vbExclamation},
      {"a save refused while one is in doubt", sql::kStillInDoubtMessage, QStringLiteral("Request Transactions"),
       sql::kStillInDoubtMessage, vb::vbExclamation},
      {"other entries after a save in doubt was stored", sql::kStoredAfterAllMessage, QStringLiteral("Request Transactions"),
       sql::kStoredAfterAllMessage, vb::vbExclamation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vb::ScriptedMessages messages;
    EXPECT_FALSE(ui::runStep(messages, QStringLiteral("Message"), [&] { throw sql::SqlError(c.thrown); }, c.words));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().prompt, c.told);
    EXPECT_EQ(vb::iconOf(messages.shown().front().style), c.icon);
    EXPECT_EQ(messages.shown().front().title, QStringLiteral("Message"));
  }
}
