// The access-code cipher: its output is what the suite's procedures compare,
// so every character of it matters.
#include "platform/vb/ansicodepage.h"
#include "server/crypt.h"

#include <gtest/gtest.h>

using server::Crypt;

namespace {

const QString kKey = QStringLiteral("QUINTAVELLOMS");

QString fromCodes(std::initializer_list<int> codes) {
  QString s;
  for (int c : codes) s += vb::ansiChar(c);
  return s;
}

}  // namespace

TEST(Crypt, EnciphersKnownPairs) {
  const struct {
    QString clear;
    const char* enciphered;
  } cases[] = {
      {QString(), "4D"},  // the header alone
      {QStringLiteral("A"), "4DDF"},
      {QStringLiteral("abc"), "4DFF37D3"},     // offset, then one group per character
      {QStringLiteral("1001"), "4D2F A73EA"},  // 0x0A is written as a blank and one digit
      {QStringLiteral("demo"), "4DE013C977"},
      {QStringLiteral("O'BRIEN"), "4DCDA1AAB2AFB552"},
      {QString(14, QLatin1Char('a')), "4DFF34DC7085A75F85AA40EE1D2DDF"},  // the key wraps after 13
      {QStringLiteral("PASSWORD12345678"), "4DCC5BE77598A6AEB7A49A82FB62C954C5"},
      {fromCodes({1}), "4D1F"},
      {fromCodes({3}), "4D 1"},
      {fromCodes({254}), "4D1D"},
      {fromCodes({255}), "4D1C"},
      {fromCodes({0}), "4D1C"},
      {fromCodes({0x80, 0x9F, 0xA0, 0x7F}), "4D9C69438C"},  // the code page's own characters
      {QStringLiteral("\u00D1o\u00F1o"), "4D4EE8934D"},
      {QStringLiteral("a\u00FF"), "4DFF55"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enciphered);
    const QString e = Crypt(QStringLiteral("E"), kKey, c.clear);
    EXPECT_EQ(e, QString::fromLatin1(c.enciphered));
    EXPECT_EQ(e.size(), 2 + 2 * c.clear.size());
  }
  EXPECT_EQ(Crypt(QStringLiteral("E"), QStringLiteral("AB"), QStringLiteral("xyz")), QStringLiteral("4D84BF7B"));
}

TEST(Crypt, DeciphersWhatItEnciphersForEveryCodeButTheEnds) {
  QString all;
  for (int code = 1; code <= 254; ++code) {
    const QString one = vb::ansiChar(code);
    all += one;
    ASSERT_EQ(Crypt(QStringLiteral("D"), kKey, Crypt(QStringLiteral("E"), kKey, one)), one) << code;
  }
  EXPECT_EQ(Crypt(QStringLiteral("D"), kKey, Crypt(QStringLiteral("E"), kKey, all)), all);
  const QString other = QStringLiteral("Z9");
  EXPECT_EQ(Crypt(QStringLiteral("D"), other, Crypt(QStringLiteral("E"), other, all)), all);
  EXPECT_NE(Crypt(QStringLiteral("D"), other, Crypt(QStringLiteral("E"), kKey, all)), all);
  EXPECT_EQ(Crypt(QStringLiteral("D"), kKey, QStringLiteral("4D")), QString());
  // Blanks inside a group are ignored, so the one-digit groups read back.
  EXPECT_EQ(Crypt(QStringLiteral("D"), kKey, QStringLiteral("4D2F A73EA")), QStringLiteral("1001"));
}

TEST(Crypt, TheEndsOfTheCodePageComeBackAsTheOldRoutineGaveThem) {
  const QString zero = fromCodes({0});
  const QString top = fromCodes({255});
  EXPECT_EQ(Crypt(QStringLiteral("D"), kKey, Crypt(QStringLiteral("E"), kKey, zero)), top);
  EXPECT_EQ(Crypt(QStringLiteral("D"), kKey, Crypt(QStringLiteral("E"), kKey, top)), top);
  // "a" is written as FF: the character after it comes back as code 0.
  EXPECT_EQ(Crypt(QStringLiteral("D"), kKey, Crypt(QStringLiteral("E"), kKey, QStringLiteral("a") + top)), QStringLiteral("a") + zero);
}

TEST(Crypt, OnlyTheExactActionLettersDoAnything) {
  for (const char* action : {"e", "d", "", "X", "ED", "E "})
    EXPECT_EQ(Crypt(QString::fromLatin1(action), kKey, QStringLiteral("abc")), QString()) << action;
}

TEST(Crypt, CharactersOutsideTheCodePageEncipherAsAQuestionMark) {
  EXPECT_EQ(Crypt(QStringLiteral("E"), kKey, QStringLiteral("\u4E2D")), Crypt(QStringLiteral("E"), kKey, QStringLiteral("?")));
  EXPECT_EQ(vb::ansiCode(QChar(0x20AC)), 0x80);
  EXPECT_EQ(vb::ansiChar(0x81), QChar(0x81));
}

TEST(Crypt, TheKeyIsASettingWithTheBuiltInDefault) {
  qunsetenv("ENDO_ACCESS_CODE_KEY");
  EXPECT_EQ(server::accessCodeKey(), kKey);
  qputenv("ENDO_ACCESS_CODE_KEY", "");
  EXPECT_EQ(server::accessCodeKey(), kKey);
  qputenv("ENDO_ACCESS_CODE_KEY", "OTHERKEY");
  EXPECT_EQ(server::accessCodeKey(), QStringLiteral("OTHERKEY"));
  qunsetenv("ENDO_ACCESS_CODE_KEY");
}
