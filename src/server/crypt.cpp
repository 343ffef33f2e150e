/*
 * Works as a chain: each character's code is shifted by the cipher value before it, starting from
 * the fixed offset, then XORed with the next key character. Both directions must therefore take
 * one key value per character and carry the cipher value on, not the plain one.
 */
#include "server/crypt.h"

#include "platform/vb/ansicodepage.h"

namespace server {

namespace {

// The key characters are used in turn, 1, 2, ..., last, 1, 2, ... An empty
// key leaves the values as they are.
class KeyStream {
public:
  explicit KeyStream(const QString& key) : m_key(key) {}
  int next() {
    m_pos = m_pos < m_key.size() ? m_pos + 1 : 1;
    return m_pos <= m_key.size() ? vb::ansiCode(m_key.at(m_pos - 1)) : 0;
  }

private:
  // Kept by reference, so the key must outlive the stream.
  const QString& m_key;
  qsizetype m_pos = 0;
};

int hexDigit(QChar ch) {
  const char16_t u = ch.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  return -1;
}

// Hex digits read from the start, blanks skipped, up to the first other
// character; nothing readable is 0.
int hexValue(QStringView text) {
  int v = 0;
  for (const QChar ch : text) {
    if (ch == QLatin1Char(' ')) continue;
    const int d = hexDigit(ch);
    if (d < 0) break;
    v = v * 16 + d;
  }
  return v;
}

QString hexField(int v) {
  const QString h = QString::number(v, 16).toUpper();
  return h.size() < 2 ? QLatin1Char(' ') + h : h;
}

QString encipher(const QString& key, const QString& source) {
  KeyStream k(key);
  int o = kCryptInitialOffset;
  QString out = hexField(o);
  out.reserve(2 + 2 * source.size());
  for (const QChar ch : source) {
    // With key "K" and source "A": (65 + 77) % 255 = 142, XOR 75 gives 197, written "C5" after the
    // leading "4D".
    const int v = ((vb::ansiCode(ch) + o) % 255) ^ k.next();
    out += hexField(v);
    o = v;
  }
  return out;
}

QString decipher(const QString& key, const QString& source) {
  KeyStream k(key);
  int o = hexValue(QStringView(source).left(2));
  QString out;
  for (qsizetype i = 2; i < source.size(); i += 2) {
    const int s = hexValue(QStringView(source).mid(i, 2));
    int t = s ^ k.next();
    // Undoes the modulo: 142 after offset 77 gives 65, while code 200 was stored as 22, which is
    // not above 77, so 255 + 22 - 77 brings back 200.
    t = t <= o ? 255 + t - o : t - o;
    out += vb::ansiChar(t);
    o = s;
  }
  return out;
}

}  // namespace

QString Crypt(const QString& Action, const QString& Key, const QString& Source) {
  if (Action == QLatin1String("E")) return encipher(Key, Source);
  if (Action == QLatin1String("D")) return decipher(Key, Source);
  return QString();
}

QString accessCodeKey() {
  const QString k = qEnvironmentVariable("ENDO_ACCESS_CODE_KEY");
  return k.isEmpty() ? QString::fromLatin1(kCryptDefaultKey) : k;
}

}  // namespace server
