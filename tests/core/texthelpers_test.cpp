/*
 * Checks the text helpers through their results. Table rows pin padding and centring, a QVariant
 * shows that the blank-for-null helper also changes its argument, and one QTextEdit collects
 * styled pieces whose place depends on its cursor and the final flag.
 */
#include "core/forms/insertformattedtext.h"
#include "core/texthelpers.h"

#include <QTextEdit>
#include <gtest/gtest.h>

TEST(TextHelpers, PadStringColumnsAndCentring) {
  // Mode 1 trims, then pads or cuts to the width. Mode 2 adds left blanks alone: "ab" in 7 leaves
  // 5, half is 2.5, so two blanks. Text too wide to centre, or mode 3, gives an empty string.
  const struct {
    const char* text;
    int width;
    int mode;
    const char* expected;
  } cases[] = {
      {"Dosage", 10, 1, "Dosage    "},
      {"  Brand Name  ", 5, 1, "Brand"},
      {"Qty", 3, 1, "Qty"},
      {"ab", 7, 2, "  ab"},
      {"abc", 8, 2, "  abc"},
      {"abcdef", 4, 2, ""},
      {"x", 5, 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(core::PadString(QString::fromLatin1(c.text), c.width, c.mode), QString::fromLatin1(c.expected));
  }
}

TEST(TextHelpers, NullToSpaceRewritesItsArgument) {
  QVariant null;
  EXPECT_EQ(core::NullToSpace(null), QStringLiteral(" "));
  EXPECT_EQ(null.toString(), QStringLiteral(" "));
  QVariant number = 42;
  EXPECT_EQ(core::NullToSpace(number), QStringLiteral("42"));
  EXPECT_EQ(number.typeId(), QMetaType::QString);
}

TEST(TextHelpers, InsertFormattedTextAppendsOrPrependsInTheGivenStyle) {
  QTextEdit box;
  core::InsertFormattedText(&box, QStringLiteral("MEDICINES"), 10, QStringLiteral("Arial"), 16711680, true, false);
  QTextCursor end = box.textCursor();
  end.movePosition(QTextCursor::End);
  box.setTextCursor(end);
  core::InsertFormattedText(&box, QStringLiteral("\nRx Date"), 8, QStringLiteral("Courier New"), 0, false, false);
  EXPECT_EQ(box.toPlainText(), QStringLiteral("MEDICINES\nRx Date"));
  QTextCursor c(box.document());
  // charFormat() describes the character before the cursor, so position 2 reads the "E" of the
  // heading.
  c.setPosition(2);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 255));  // 16711680 is blue to the old runtime
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);

  // The selection spans all nine letters of the heading; prepending must keep them.
  QTextCursor sel(box.document());
  sel.setPosition(0);
  sel.setPosition(9, QTextCursor::KeepAnchor);
  box.setTextCursor(sel);
  core::InsertFormattedText(&box, QStringLiteral(">> "), 10, QStringLiteral("Arial"), 0, false, true);
  EXPECT_TRUE(box.toPlainText().startsWith(QLatin1String(">> MEDICINES")));
}
