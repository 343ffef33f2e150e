// The stored form of a user's rights: "|" before each right number.
#include "core/userrightstext.h"

#include <gtest/gtest.h>

using core::UserRightsText;

TEST(RightsText, BuildsOneSeparatorBeforeEachRightInListOrder) {
  EXPECT_EQ(UserRightsText::build({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("13")}), QStringLiteral("|1|2|13"));
  EXPECT_EQ(UserRightsText::build({}), QString());
  EXPECT_EQ(UserRightsText::build({QStringLiteral("17")}), QStringLiteral("|17"));
}

TEST(RightsText, ParsesWholeRightNumbers) {
  const struct {
    const char* text;
    QStringList rights;
  } cases[] = {
      {"|1|2|13", {"1", "2", "13"}},
      {"|17", {"17"}},
      {"|7", {"7"}},
      {"", {}},
      {"|", {}},  // shorter than two characters: no rights
      {"7", {}},
      {"|7||17|", {"7", "17"}},  // empty parts name nothing
      {"x|3", {"3"}},            // before the first separator is not a right
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UserRightsText::parse(QString::fromLatin1(c.text)), c.rights);
  }
}

TEST(RightsText, SevenAndSeventeenAreToldApart) {
  EXPECT_FALSE(UserRightsText::parse(QStringLiteral("|17")).contains(QStringLiteral("7")));
  EXPECT_FALSE(UserRightsText::parse(QStringLiteral("|7")).contains(QStringLiteral("17")));
  EXPECT_FALSE(UserRightsText::parse(QStringLiteral("|1|17")).contains(QStringLiteral("7")));
  const QStringList both{QStringLiteral("7"), QStringLiteral("17")};
  EXPECT_EQ(UserRightsText::parse(UserRightsText::build(both)), both);
}
