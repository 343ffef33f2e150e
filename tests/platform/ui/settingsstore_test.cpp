// The per-user settings store and the old forms' colour numbers.
#include "platform/ui/olecolor.h"
#include "platform/ui/settingsstore.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SettingsStore, KeepsTextsByApplicationSectionAndKeyWithTheCallersDefault) {
  QTemporaryDir dir;
  // The folder does not exist yet: reads before the first save must fall back to the default, and
  // the first save must work without the caller creating the folder.
  ui::SettingsStore store(dir.path() + QStringLiteral("/not/yet/there"));
  const QString app = QStringLiteral("Halvex Forms");
  EXPECT_EQ(store.GetSetting(app, QStringLiteral("FormColor"), QStringLiteral("BodyForm"), QStringLiteral("-2147483633")),
            QStringLiteral("-2147483633"));
  EXPECT_EQ(store.GetSetting(app, QStringLiteral("FormColor"), QStringLiteral("BodyForm")), QString());

  store.SaveSetting(app, QStringLiteral("FormColor"), QStringLiteral("BodyForm"), QStringLiteral("255"));
  // Semicolon, quotes and equals sign often have a meaning of their own in settings files, so this
  // text must come back character for character.
  store.SaveSetting(app, QStringLiteral("FormColor"), QStringLiteral("HeaderFont"), QStringLiteral("Courier New; \"odd\" = text"));
  // The same key under another section, then the same section and key under another application:
  // neither may overwrite the 255 saved above.
  store.SaveSetting(app, QStringLiteral("Other"), QStringLiteral("BodyForm"), QStringLiteral("1"));
  store.SaveSetting(QStringLiteral("Another App"), QStringLiteral("FormColor"), QStringLiteral("BodyForm"), QStringLiteral("2"));

  // Another store over the same folder (the next run) reads what was written.
  const ui::SettingsStore next(store.folder());
  EXPECT_EQ(next.GetSetting(app, QStringLiteral("FormColor"), QStringLiteral("BodyForm"), QStringLiteral("x")), QStringLiteral("255"));
  EXPECT_EQ(next.GetSetting(app, QStringLiteral("FormColor"), QStringLiteral("HeaderFont")), QStringLiteral("Courier New; \"odd\" = text"));
  EXPECT_EQ(next.GetSetting(app, QStringLiteral("Other"), QStringLiteral("BodyForm")), QStringLiteral("1"));
  EXPECT_EQ(next.GetSetting(QStringLiteral("Another App"), QStringLiteral("FormColor"), QStringLiteral("BodyForm")), QStringLiteral("2"));
  // An empty text stored is a value, not a missing key.
  store.SaveSetting(app, QStringLiteral("FormColor"), QStringLiteral("BodyForm"), QString());
  // This store was opened, and had read 255, before the empty text was saved. It must see the
  // later write, and must not answer with the default "x".
  EXPECT_EQ(next.GetSetting(app, QStringLiteral("FormColor"), QStringLiteral("BodyForm"), QStringLiteral("x")), QString());
}

TEST(SettingsStore, TheUsersStoreMovesAsideInTestMode) {
  // Test mode holds for the whole process, so the folder is read while it is on and the mode is
  // switched off before the check.
  QStandardPaths::setTestModeEnabled(true);
  const QString folder = ui::SettingsStore().folder();
  QStandardPaths::setTestModeEnabled(false);
  EXPECT_TRUE(folder.contains(QLatin1String("qttest"))) << folder.toStdString();
}

// The number is blue * 65536 + green * 256 + red, so 0x12, 0x34, 0x56 becomes 0x563412, the
// reverse of the usual RRGGBB order.
TEST(OleColor, ExplicitColoursKeepRedInTheLowByte) {
  EXPECT_EQ(ui::oleFromColor(QColor(255, 0, 0)), 255);
  EXPECT_EQ(ui::oleFromColor(QColor(0, 255, 0)), 0xFF00);
  EXPECT_EQ(ui::oleFromColor(QColor(0, 0, 255)), 0xFF0000);
  EXPECT_EQ(ui::oleFromColor(QColor(0x12, 0x34, 0x56)), 0x563412);
  EXPECT_EQ(ui::colorFromOle(0x563412), QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(ui::colorFromOle(0), QColor(Qt::black));
}

// A system colour is its index with the top bit set. Index 2 is 0x80000002, which as a signed
// 32-bit number is -2147483646.
TEST(OleColor, SystemColoursAreFlaggedIndexes) {
  EXPECT_EQ(ui::oleSystemColor(2), -2147483646);
  EXPECT_EQ(ui::oleColorText(ui::oleSystemColor(2)), QStringLiteral("-2147483646"));
  EXPECT_EQ(ui::oleColorText(ui::oleSystemColor(15)), QStringLiteral("-2147483633"));
  EXPECT_EQ(ui::colorFromOle(ui::oleSystemColor(15)), QGuiApplication::palette().color(QPalette::Active, QPalette::Button));
  EXPECT_EQ(ui::colorFromOle(ui::oleSystemColor(18)), QGuiApplication::palette().color(QPalette::Active, QPalette::ButtonText));
  EXPECT_EQ(ui::colorFromOle(ui::oleSystemColor(1)), QColor(0x3A, 0x6E, 0xA5));  // no desktop counterpart: the classic one
  // Index 200 names no system colour, and -5 (0xFFFFFFFB) has the top bit set but no usable index;
  // both give black.
  EXPECT_EQ(ui::colorFromOle(ui::oleSystemColor(200)), QColor(Qt::black));
  EXPECT_EQ(ui::colorFromOle(-5), QColor(Qt::black));
}

// Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text after the number is
// ignored, &H starts a hexadecimal number, and a number too large for 32 bits gives 0 instead of
// wrapping.
TEST(OleColor, TextsReadAsTheirLeadingNumberRounded) {
  const struct {
    const char* text;
    qint32 value;
  } cases[] = {{"255", 255}, {"abc", 0},   {"12abc", 12}, {"", 0},       {"-2147483646", -2147483646},
               {"2.5", 2},   {"3.5", 4},   {"1e3", 1000}, {"&HFF", 255}, {"99999999999", 0},
               {"1e999", 0}, {"  42 ", 42}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ui::oleColorFromText(QString::fromLatin1(c.text)), c.value);
  }
  // Writing a colour as text and reading it back must return the same number, flagged system
  // colours included.
  for (qint32 v : {0, 255, 0xFFFFFF, ui::oleSystemColor(2), ui::oleSystemColor(18)})
    EXPECT_EQ(ui::oleColorFromText(ui::oleColorText(v)), v);
}
