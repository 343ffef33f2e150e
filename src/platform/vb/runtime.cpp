/*
 * Reads and writes numbers, amounts and dates as text by Visual Basic's rules, and rounds and
 * converts as it does. Numbers mostly pass through Decimal, digit strings that are shifted and
 * rounded in base ten before a format's tokens place them. Date formats are split into tokens, "m"
 * is settled as month or minute, and the text is built. fixedMoneyText and generalDateText are
 * shortcuts that must give the same text as the token route they bypass, so a change to one
 * belongs in the other.
 */
#include "platform/vb/runtime.h"

#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Everything here is written against fixed English/US conventions by hand (or
// through std::to_chars/from_chars, which ignore the C locale): the screens'
// texts must not change with the machine's regional settings.

namespace vb {

namespace {

// ---------------------------------------------------------------------------
// Decimal digits: the runtime rounds and formats the decimal value of a number,
// not its binary one.

struct Decimal {
  bool negative = false;
  std::string whole;     // no leading zeros; empty for a zero whole part
  std::string fraction;  // no trailing zeros unless padded for a format

  bool isZero() const { return whole.empty() && fraction.find_first_not_of('0') == std::string::npos; }
};

// digits with the decimal point after `point` of them (point may be <= 0 or
// past the end).
Decimal decimalFromDigits(bool negative, const std::string& digits, int point) {
  // Three cases by where the point falls in "125": at -1 the fraction is padded to "0125", at 1 it
  // splits into "1" and "25", at 5 the whole part becomes "12500".
  Decimal d;
  d.negative = negative;
  const int n = static_cast<int>(digits.size());
  if (point <= 0) {
    d.fraction = std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (point >= n) {
    d.whole = digits + std::string(static_cast<size_t>(point - n), '0');
  } else {
    d.whole = digits.substr(0, static_cast<size_t>(point));
    d.fraction = digits.substr(static_cast<size_t>(point));
  }
  // Stripping both ends restores the form the rest relies on: no leading zeros, and an empty
  // string for a part that is zero.
  const auto lead = d.whole.find_first_not_of('0');
  d.whole = lead == std::string::npos ? std::string() : d.whole.substr(lead);
  const auto trail = d.fraction.find_last_not_of('0');
  d.fraction = trail == std::string::npos ? std::string() : d.fraction.substr(0, trail + 1);
  if (d.isZero()) d.negative = false;
  return d;
}

// Mantissa digits (significant of them) and decimal exponent of a finite double.
void scientificDigits(double value, int significant, std::string& digits, int& exponent, bool& negative) {
  // One digit stands before the point, so the precision is significant - 1. The value is rounded
  // here, and the exponent belongs to the rounded value: 9.99 at two digits gives "1.0e+01".
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1);
  const std::string text(buffer, result.ptr);
  negative = !text.empty() && text[0] == '-';
  const auto e = text.find('e');
  digits.clear();
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (text[i] != '.') digits.push_back(text[i]);
  const char* expStart = text.c_str() + e + 1;
  if (*expStart == '+') ++expStart;
  std::from_chars(expStart, text.c_str() + text.size(), exponent);
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 gives 0.3. A non-finite value becomes
// zero, so callers that must show it test for it first.
Decimal decimalOf(double value, int significant = 15) {
  if (value == 0 || !std::isfinite(value)) return Decimal();
  std::string digits;
  int exponent = 0;
  bool negative = false;
  scientificDigits(value, significant, digits, exponent, negative);
  return decimalFromDigits(negative, digits, exponent + 1);
}

Decimal decimalOf(const Money& money) {
  // Money's own text is exact: "-1234.5000".
  const QString text = money.toString();
  // The sign is cut off first so that the point's index is also the number of whole digits:
  // "1234.5000" gives the digits "12345000" with the point after 4.
  const bool negative = text.startsWith(u'-');
  const QString body = negative ? text.mid(1) : text;
  const auto point = body.indexOf(u'.');
  const std::string digits = body.left(point).toStdString() + body.mid(point + 1).toStdString();
  return decimalFromDigits(negative, digits, static_cast<int>(point));
}

enum class Rounding { HalfAwayFromZero, HalfEven };

// Rounded to `decimals` places; the fraction keeps at most `decimals` digits.
Decimal rounded(Decimal d, int decimals, Rounding mode) {
  // decimals must not be negative, since it becomes an unsigned count. Round rejects such values
  // and formatSection passes a number of slots.
  const auto keep = static_cast<size_t>(decimals);
  if (d.fraction.size() <= keep) return d;
  std::string kept = d.whole + d.fraction.substr(0, keep);
  const char first = d.fraction[keep];
  const bool restNonZero = d.fraction.find_first_not_of('0', keep + 1) != std::string::npos;
  bool up = first > '5';
  // A first dropped digit of 5 is a tie only when nothing but zeros follows. With HalfEven, 2.5
  // becomes 2, 3.5 becomes 4 and 2.51 becomes 3. When no digit is kept, as for 0.5, the kept value
  // counts as even and the result is 0.
  if (first == '5') {
    const bool lastOdd = !kept.empty() && (kept.back() - '0') % 2 != 0;
    up = restNonZero || mode == Rounding::HalfAwayFromZero || lastOdd;
  }
  if (up) {
    // Adds one to the last kept digit and carries through nines: 9.99 to one place keeps "99",
    // which becomes "00" and then "100".
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
    if (i < 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[static_cast<size_t>(i)];
  }
  // The point is counted from the right, so the extra digit of a carry lands in the whole part:
  // "100" with one decimal is 10.
  return decimalFromDigits(d.negative, kept, static_cast<int>(kept.size()) - decimals);
}

// Moves the decimal point right by `places` (left when negative).
Decimal shifted(const Decimal& d, int places) {
  return decimalFromDigits(d.negative, d.whole + d.fraction, static_cast<int>(d.whole.size()) + places);
}

QString plainText(const Decimal& d) {
  QString out;
  if (d.negative && !d.isZero()) out += u'-';
  out += d.whole.empty() ? QStringLiteral("0") : QString::fromLatin1(d.whole);
  const auto trail = d.fraction.find_last_not_of('0');
  if (trail != std::string::npos) out += u'.' + QString::fromLatin1(d.fraction.substr(0, trail + 1));
  return out;
}

double toDouble(const Decimal& d) {
  const std::string text =
      (d.negative ? "-" : "") + (d.whole.empty() ? std::string("0") : d.whole) + (d.fraction.empty() ? std::string() : "." + d.fraction);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value == 0 ? 0.0 : value;
}

// A Double's text as the runtime joins it into a string: 15 significant digits
// (7 for a Single), exponent form below 1E-04 and from 1E+15 on, like "%G".
QString generalNumber(double value, int significant) {
  if (value == 0) return QStringLiteral("0");
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
  std::string digits;
  int exponent = 0;
  bool negative = false;
  scientificDigits(value, significant, digits, exponent, negative);
  // The exponent is judged after rounding: 999999999999999.9 rounds to 1E+15 and takes the
  // exponent form, while 123456789012345 is written out. With seven digits the limit is 1E+07.
  if (exponent >= -4 && exponent < significant) return plainText(decimalFromDigits(negative, digits, exponent + 1));
  const auto trail = digits.find_last_not_of('0');
  digits.resize(trail + 1);
  QString out = negative ? QStringLiteral("-") : QString();
  out += QChar(digits[0]);
  if (digits.size() > 1) out += u'.' + QString::fromLatin1(digits.substr(1));
  out += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
  out += QString::number(std::abs(exponent)).rightJustified(2, u'0');
  return out;
}

// ---------------------------------------------------------------------------
// Numeric text in the form IsNumeric and CBool accept.

// "&H"/"&O" values are Integer (16-bit) when they fit, else Long (32-bit),
// both signed: "&HFFFF" is -1, "&H10000" is 65536.
double radixValue(quint64 magnitude) {
  // The narrowing casts turn the top bit into the sign: "&H8000" is -32768, while "&H18000" needs
  // the wider type and is 98304. Callers have already limited the value to 32 bits.
  if (magnitude <= 0xFFFF) return static_cast<qint16>(static_cast<quint16>(magnitude));
  return static_cast<qint32>(static_cast<quint32>(magnitude));
}

int radixDigit(QChar c, int radix) {
  int v = -1;
  if (c >= u'0' && c <= u'9')
    v = c.unicode() - u'0';
  else if (c >= u'a' && c <= u'f')
    v = c.unicode() - u'a' + 10;
  else if (c >= u'A' && c <= u'F')
    v = c.unicode() - u'A' + 10;
  return v < radix ? v : -1;
}

bool isSpaceLike(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Accepts a text only if all of it is one number, unlike leadingNumber, which stops at the first
// character that does not fit. Blanks may surround the number but not stand inside it.
std::optional<double> numberOf(const QString& raw) {
  qsizetype begin = 0;
  qsizetype end = raw.size();
  while (begin < end && isSpaceLike(raw[begin])) ++begin;
  while (end > begin && isSpaceLike(raw[end - 1])) --end;
  const QString text = raw.mid(begin, end - begin);
  const qsizetype n = text.size();
  if (n == 0) return std::nullopt;

  if (text[0] == u'&') {
    if (n < 3) return std::nullopt;
    const QChar r = text[1].toUpper();
    const int radix = r == u'H' ? 16 : r == u'O' ? 8 : 0;
    if (radix == 0) return std::nullopt;
    quint64 v = 0;
    for (qsizetype i = 2; i < n; ++i) {
      const int digit = radixDigit(text[i], radix);
      if (digit < 0) return std::nullopt;
      v = v * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
      // Checked after each digit, so the 64-bit accumulator cannot overflow however long the text
      // is.
      if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    return radixValue(v);
  }

  // plain collects the number in a spelling from_chars takes: no plus sign in front, no commas,
  // and "e" as the exponent letter.
  std::string plain;
  qsizetype i = 0;
  if (text[i] == u'+' || text[i] == u'-') {
    if (text[i] == u'-') plain.push_back('-');
    ++i;
  }
  bool anyDigit = false;
  while (i < n && (isAsciiDigit(text[i]) || text[i] == u',')) {
    if (text[i] == u',') {
      // A comma must follow a digit, but its place is not checked beyond that: "1,2,3" reads as
      // 123 and ",5" is refused. A comma after the point makes the text no number.
      if (!anyDigit) return std::nullopt;
    } else {
      plain.push_back(static_cast<char>(text[i].unicode()));
      anyDigit = true;
    }
    ++i;
  }
  if (i < n && text[i] == u'.') {
    plain.push_back('.');
    ++i;
    while (i < n && isAsciiDigit(text[i])) {
      plain.push_back(static_cast<char>(text[i].unicode()));
      anyDigit = true;
      ++i;
    }
  }
  if (!anyDigit) return std::nullopt;
  bool negativeExponent = false;
  if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
    plain.push_back('e');
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
      negativeExponent = text[i] == u'-';
      plain.push_back(static_cast<char>(text[i].unicode()));
      ++i;
    }
    if (i >= n || !isAsciiDigit(text[i])) return std::nullopt;
    while (i < n && isAsciiDigit(text[i])) plain.push_back(static_cast<char>(text[i++].unicode()));
  }
  if (i != n) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // from_chars reports overflow and underflow alike, so the exponent's sign tells them apart:
  // "1e-400" is 0 and "1e400" is no number.
  if (result.ec == std::errc::result_out_of_range) {
    if (negativeExponent) return 0.0;
    return std::nullopt;  // the runtime overflows
  }
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
  return value == 0 ? 0.0 : value;
}

bool isNumberType(int typeId) {
  switch (typeId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
  }
}

bool isMoney(const QVariant& value) { return value.metaType() == QMetaType::fromType<Money>(); }

// ---------------------------------------------------------------------------
// Number formats: "#", "0", ".", ",", "%", literals, and up to three sections
// (positive;negative;zero) as the runtime's Format takes them.

enum class Tok { Zero, Hash, Point, Comma, Percent, Literal };

struct Token {
  Tok kind;
  QString text;
};

// Splits one section into tokens, joining neighbouring text into a single literal. A second point
// is plain text. Commas stay undecided until formatSection sees which placeholders surround them.
std::vector<Token> numberTokens(const QString& section) {
  std::vector<Token> tokens;
  auto literal = [&tokens](const QString& text) {
    if (!tokens.empty() && tokens.back().kind == Tok::Literal)
      tokens.back().text += text;
    else
      tokens.push_back({Tok::Literal, text});
  };
  bool seenPoint = false;
  for (qsizetype i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    if (c == u'0')
      tokens.push_back({Tok::Zero, {}});
    else if (c == u'#')
      tokens.push_back({Tok::Hash, {}});
    else if (c == u'.' && !seenPoint) {
      tokens.push_back({Tok::Point, {}});
      seenPoint = true;
    } else if (c == u',')
      tokens.push_back({Tok::Comma, {}});
    else if (c == u'%')
      tokens.push_back({Tok::Percent, {}});
    else if (c == u'"') {
      const auto close = section.indexOf(u'"', i + 1);
      // A quote that is never closed takes the rest of the section.
      const auto stop = close < 0 ? section.size() : close;
      literal(section.mid(i + 1, stop - i - 1));
      i = stop;
    } else if (c == u'\\' && i + 1 < section.size()) {
      literal(QString(section[++i]));
    } else {
      literal(QString(c));
    }
  }
  return tokens;
}

// Splits at semicolons that are neither quoted nor escaped. Quotes and backslashes stay in the
// sections, because numberTokens has to interpret them again. Even an empty format yields one
// section.
QStringList formatSections(const QString& format) {
  QStringList sections;
  QString current;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == u'"') quoted = !quoted;
    if (c == u'\\' && !quoted && i + 1 < format.size()) {
      current += c;
      current += format[++i];
      continue;
    }
    if (c == u';' && !quoted) {
      sections << current;
      current.clear();
    } else {
      current += c;
    }
  }
  sections << current;
  return sections;
}

bool isPlaceholder(Tok t) { return t == Tok::Zero || t == Tok::Hash; }

// The first passes over the tokens settle slots, commas, scaling and rounding; the last one writes
// the text. withMinus is false when the section spells the sign itself, as "(0.00)" does.
QString formatSection(Decimal value, const QString& section, bool withMinus) {
  const std::vector<Token> tokens = numberTokens(section);
  const auto count = static_cast<int>(tokens.size());
  int point = count;
  for (int i = 0; i < count; ++i)
    if (tokens[static_cast<size_t>(i)].kind == Tok::Point) {
      point = i;
      break;
    }

  std::vector<int> wholeSlots;
  std::vector<int> fractionSlots;
  for (int i = 0; i < count; ++i) {
    if (!isPlaceholder(tokens[static_cast<size_t>(i)].kind)) continue;
    (i < point ? wholeSlots : fractionSlots).push_back(i);
  }

  // A comma between whole-part placeholders groups thousands; commas right
  // after the last of them divide by a thousand each; any other is text.
  enum class CommaRole { Text, Group, Scale };
  std::vector<CommaRole> commaRole(static_cast<size_t>(count), CommaRole::Text);
  bool grouping = false;
  int scale = 0;
  if (!wholeSlots.empty()) {
    const int firstSlot = wholeSlots.front();
    const int lastSlot = wholeSlots.back();
    // In "#,##0," the first comma lies before the last slot and groups; the final one follows it
    // and scales, so 1234567 shows as "1,235". Commas ahead of the first slot or behind the point
    // stay text.
    for (int i = firstSlot + 1; i < point; ++i) {
      if (tokens[static_cast<size_t>(i)].kind != Tok::Comma) continue;
      if (i < lastSlot) {
        commaRole[static_cast<size_t>(i)] = CommaRole::Group;
        grouping = true;
      } else {
        commaRole[static_cast<size_t>(i)] = CommaRole::Scale;
        ++scale;
      }
    }
  }
  int percents = 0;
  for (const Token& t : tokens) percents += t.kind == Tok::Percent ? 1 : 0;

  // Scaling comes before rounding, because the places kept are those of the shown number: 0.12345
  // in "0.0%" becomes 12.345 and then "12.3%".
  value = shifted(value, 2 * percents - 3 * scale);
  const int decimals = static_cast<int>(fractionSlots.size());
  value = rounded(value, decimals, Rounding::HalfAwayFromZero);
  std::string fraction = value.fraction;
  // rounded may return fewer digits than there are slots; the padding lets the code below index
  // one digit for each.
  fraction.resize(static_cast<size_t>(decimals), '0');

  // '0' forces a digit from the leftmost '0' of the whole part to the point.
  int minimumWhole = 0;
  // In "#,##0" the only '0' is the last of four slots, so one digit is forced; in "000" three are,
  // and 7 shows as "007".
  for (size_t k = 0; k < wholeSlots.size(); ++k) {
    if (tokens[static_cast<size_t>(wholeSlots[k])].kind == Tok::Zero) {
      minimumWhole = static_cast<int>(wholeSlots.size() - k);
      break;
    }
  }
  std::string whole = value.whole;
  if (static_cast<int>(whole.size()) < minimumWhole) whole.insert(0, static_cast<size_t>(minimumWhole) - whole.size(), '0');

  // Trailing '#' decimals that would show a zero are left out.
  int lastShown = -1;
  // The last shown slot carries those before it: "0.##" shows 1.05 with its inner zero, and 1.5 as
  // "1.5". With none shown the point still appears, so 3 gives "3.".
  for (int k = 0; k < decimals; ++k) {
    const bool forced = tokens[static_cast<size_t>(fractionSlots[static_cast<size_t>(k)])].kind == Tok::Zero;
    if (forced || fraction[static_cast<size_t>(k)] != '0') lastShown = k;
  }

  QString out;
  const auto wholeLength = static_cast<int>(whole.size());
  // Separators follow the number of digits still to come, not the commas' places in the format, so
  // "#,#" also groups 1234567 in threes.
  auto emitWhole = [&](int from, int to) {
    for (int p = from; p < to; ++p) {
      out += QChar(whole[static_cast<size_t>(p)]);
      const int after = wholeLength - 1 - p;
      if (grouping && after > 0 && after % 3 == 0) out += u',';
    }
  };
  const auto slots = static_cast<int>(wholeSlots.size());
  int wholeSlot = 0;
  int fractionSlot = 0;
  for (int i = 0; i < count; ++i) {
    const Token& t = tokens[static_cast<size_t>(i)];
    switch (t.kind) {
      case Tok::Literal: out += t.text; break;
      case Tok::Percent: out += u'%'; break;
      case Tok::Comma:
        if (commaRole[static_cast<size_t>(i)] == CommaRole::Text) out += u',';
        break;
      case Tok::Point:
        if (slots == 0) emitWhole(0, wholeLength);  // ".00" still shows the whole part
        out += u'.';
        break;
      case Tok::Zero:
      case Tok::Hash:
        if (i < point) {
          // Digits are right-aligned to the slots; the first slot takes the overflow.
          const int k = wholeSlot++;
          // Slots after the first hold at most one digit, counted from the right. In "#,##0" the
          // number 1234567 gives the first slot "1,234," and the others 5, 6 and 7; with 12 the
          // first two slots get an empty range.
          const int end = wholeLength - (slots - 1 - k);
          const int begin = k == 0 ? 0 : end - 1;
          emitWhole(std::max(begin, 0), std::max(end, 0));
        } else {
          const int k = fractionSlot++;
          if (k <= lastShown) out += QChar(fraction[static_cast<size_t>(k)]);
        }
        break;
    }
  }
  // The sign is checked after rounding, so -0.004 in "0.00" shows "0.00". It goes before the
  // literals too: -5 in "$0.00" gives "-$5.00".
  if (withMinus && value.negative && !value.isZero()) out.prepend(u'-');
  return out;
}

QString formatDecimal(const Decimal& value, const QString& format) {
  // The trimmed, lower-cased copy serves only to recognise named formats; a custom format is used
  // as written, blanks included.
  const QString named = format.trimmed().toLower();
  if (named.isEmpty() || named == QLatin1String("general number")) return plainText(value);
  if (named == QLatin1String("fixed")) return formatDecimal(value, QStringLiteral("0.00"));
  if (named == QLatin1String("standard")) return formatDecimal(value, QStringLiteral("#,##0.00"));
  if (named == QLatin1String("percent")) return formatDecimal(value, QStringLiteral("0.00%"));

  const QStringList sections = formatSections(format);
  // Zero is judged before rounding: in "0.00;(0.00);nil" the value 0 shows "nil", but 0.004 takes
  // the first section and shows "0.00".
  if (value.isZero() && sections.size() >= 3 && !sections[2].isEmpty()) {
    Decimal magnitude = value;
    magnitude.negative = false;
    return formatSection(magnitude, sections[2], false);
  }
  // The second section gets the bare magnitude because it spells its own sign: -5 in "0.00;(0.00)"
  // is "(5.00)". An empty or absent second section falls through to the first, with a minus in
  // front.
  if (value.negative && sections.size() >= 2 && !sections[1].isEmpty()) {
    Decimal magnitude = value;
    magnitude.negative = false;
    return formatSection(magnitude, sections[1], false);
  }
  return formatSection(value, sections[0], true);
}

// ---------------------------------------------------------------------------
// Date formats.

const std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
// Monday comes first because QDate numbers the weekdays from Monday as 1.
const std::array<const char*, 7> kDayNames = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

QString twoDigits(int v) { return QString::number(v).rightJustified(2, u'0'); }

struct DateToken {
  QString code;  // lower-case token ("yyyy", "mm", "ampm", ...) or empty for text
  QString text;  // the text itself, or the case pattern of an AM/PM token
};

// Quotes, escapes and the AM/PM markers are tried before the pattern letters; otherwise the "m" of
// "am/pm" would be taken for a month. Characters with no meaning are kept as text.
std::vector<DateToken> dateTokens(const QString& format) {
  std::vector<DateToken> tokens;
  auto literal = [&tokens](const QString& text) {
    if (!tokens.empty() && tokens.back().code.isEmpty())
      tokens.back().text += text;
    else
      tokens.push_back({QString(), text});
  };
  const qsizetype n = format.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = format[i];
    const QChar lower = c.toLower();
    if (c == u'"') {
      const auto close = format.indexOf(u'"', i + 1);
      const auto stop = close < 0 ? n : close;
      literal(format.mid(i + 1, stop - i - 1));
      i = stop + 1;
      continue;
    }
    if (c == u'\\' && i + 1 < n) {
      literal(QString(format[i + 1]));
      i += 2;
      continue;
    }
    if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
      tokens.push_back({QStringLiteral("am/pm"), format.mid(i, 5)});
      i += 5;
      continue;
    }
    if (format.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
      tokens.push_back({QStringLiteral("ampm"), format.mid(i, 4)});
      i += 4;
      continue;
    }
    if (format.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
      tokens.push_back({QStringLiteral("a/p"), format.mid(i, 3)});
      i += 3;
      continue;
    }
    static const QString kLetters = QStringLiteral("ymdhnsqw");
    if (!kLetters.contains(lower)) {
      literal(QString(c));
      ++i;
      continue;
    }
    qsizetype run = 1;
    while (i + run < n && format[i + run].toLower() == lower) ++run;
    // Runs longer than a known code are cut and the rest is read again: "yyy" gives "yy" and "y",
    // "ddddd" gives "dddd" and "d". q and w are single, so "qq" writes the quarter twice.
    int take = 1;
    if (lower == u'y')
      take = run >= 4 ? 4 : run >= 2 ? 2 : 1;
    else if (lower == u'm' || lower == u'd')
      take = static_cast<int>(std::min<qsizetype>(run, 4));
    else if (lower == u'h' || lower == u'n' || lower == u's')
      take = run >= 2 ? 2 : 1;
    tokens.push_back({QString(take, lower), QString()});
    i += take;
  }
  return tokens;
}

bool isHourCode(const QString& code) { return code == u"h" || code == u"hh"; }
bool isSecondCode(const QString& code) { return code == u"s" || code == u"ss"; }

// "mm/dd/yyyy", with " hh:mm:ss AM/PM" unless the time is midnight, written
// directly: lists join thousands of dates, and the format pattern's reading
// costs more than the text. Null for a year of other than four digits, which
// the pattern's way writes.
QString generalDateText(const QDate& date, const QTime& time) {
  if (date.year() < 1000 || date.year() > 9999) return QString();
  const bool withTime = time != QTime(0, 0);
  // The length is exact, 10 for the date and 12 more for " hh:mm:ss AM". The buffer starts
  // uninitialized, so each character must be written below, and a change of layout needs a new
  // length.
  QString out(withTime ? 22 : 10, Qt::Uninitialized);
  char16_t* at = reinterpret_cast<char16_t*>(out.data());
  const auto digits = [&at](int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = char16_t(u'0' + value % 10);
    at += width;
  };
  const auto put = [&at](char16_t c) { *at++ = c; };
  digits(date.month(), 2);
  put(u'/');
  digits(date.day(), 2);
  put(u'/');
  digits(date.year(), 4);
  if (!withTime) return out;
  const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  put(u' ');
  digits(hour, 2);
  put(u':');
  digits(time.minute(), 2);
  put(u':');
  digits(time.second(), 2);
  put(u' ');
  put(time.hour() >= 12 ? u'P' : u'A');
  put(u'M');
  return out;
}

QString dateTimeText(const QDate& date, const QTime& time, const QString& format) {
  // A list's day column: written directly, not through the pattern's reading.
  if (format == QLatin1String("mm/dd/yyyy"))
    if (const QString day = generalDateText(date, QTime(0, 0)); !day.isNull()) return day;
  std::vector<DateToken> tokens = dateTokens(format);
  bool twelveHour = false;
  // A marker may stand after the hours it affects, so it is looked up before anything is written.
  // It puts all hours of the format on the twelve-hour clock.
  for (const auto& t : tokens) twelveHour |= t.code == u"am/pm" || t.code == u"ampm" || t.code == u"a/p";

  // "m" and "mm" are minutes next to an hour or a second token.
  int previous = -1;
  // previous is the last token that is not text, so separators do not matter. In "mm/dd/yyyy
  // hh:mm" the first "mm" stays a month and the second follows "hh"; in "mm:ss" the look ahead to
  // "ss" decides.
  for (size_t k = 0; k < tokens.size(); ++k) {
    if (tokens[k].code.isEmpty()) continue;
    if (tokens[k].code == u"m" || tokens[k].code == u"mm") {
      bool minute = previous >= 0 && isHourCode(tokens[static_cast<size_t>(previous)].code);
      for (size_t j = k + 1; !minute && j < tokens.size(); ++j) {
        if (tokens[j].code.isEmpty()) continue;
        minute = isSecondCode(tokens[j].code);
        break;
      }
      if (minute) tokens[k].code = tokens[k].code == u"m" ? QStringLiteral("n") : QStringLiteral("nn");
    }
    previous = static_cast<int>(k);
  }

  const int hour = time.hour();
  const int shownHour = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
  const bool pm = hour >= 12;
  QString out;
  // Month and weekday names are indexed by the date's own numbers, which requires a valid date:
  // FormatDate returns early for an invalid one, and CStr passes a fixed day with a bare time. The
  // quarter of May is (5 - 1) / 3 + 1 = 2.
  for (const auto& t : tokens) {
    const QString& c = t.code;
    if (c.isEmpty())
      out += t.text;
    else if (c == u"yyyy")
      out += QString::number(date.year()).rightJustified(4, u'0');
    else if (c == u"yy")
      out += twoDigits(date.year() % 100);
    else if (c == u"y")
      out += QString::number(date.dayOfYear());
    else if (c == u"mmmm")
      out += QLatin1String(kMonthNames[static_cast<size_t>(date.month() - 1)]);
    else if (c == u"mmm")
      out += QLatin1String(kMonthNames[static_cast<size_t>(date.month() - 1)]).left(3);
    else if (c == u"mm")
      out += twoDigits(date.month());
    else if (c == u"m")
      out += QString::number(date.month());
    else if (c == u"dddd")
      out += QLatin1String(kDayNames[static_cast<size_t>(date.dayOfWeek() - 1)]);
    else if (c == u"ddd")
      out += QLatin1String(kDayNames[static_cast<size_t>(date.dayOfWeek() - 1)]).left(3);
    else if (c == u"dd")
      out += twoDigits(date.day());
    else if (c == u"d")
      out += QString::number(date.day());
    else if (c == u"hh")
      out += twoDigits(shownHour);
    else if (c == u"h")
      out += QString::number(shownHour);
    else if (c == u"nn")
      out += twoDigits(time.minute());
    else if (c == u"n")
      out += QString::number(time.minute());
    else if (c == u"ss")
      out += twoDigits(time.second());
    else if (c == u"s")
      out += QString::number(time.second());
    else if (c == u"q")
      out += QString::number((date.month() - 1) / 3 + 1);
    else if (c == u"w")
      out += QString::number(date.dayOfWeek() % 7 + 1);  // Sunday is 1
    else if (c == u"ampm")
      out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
    else if (c == u"am/pm" || c == u"a/p") {
      // The pattern's own case: "am/pm" gives "pm", "AM/PM" gives "PM".
      const QString pattern = t.text;
      // One letter of the pattern decides the case: the first in the morning, the one after the
      // slash in the afternoon. "AM/pm" therefore gives "AM" or "pm".
      const QString word = c == u"a/p" ? QString(pm ? u'p' : u'a') : (pm ? QStringLiteral("pm") : QStringLiteral("am"));
      out += pattern[pm ? pattern.indexOf(u'/') + 1 : 0].isUpper() ? word.toUpper() : word;
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Date texts read by CDate.

int monthFromName(const QString& name) {
  // Accepts a full name or exactly its first three letters, in any case: "mar" and "March" are 3,
  // "Marc" is 0.
  if (name.size() < 3) return 0;
  for (size_t m = 0; m < kMonthNames.size(); ++m) {
    const QString full = QLatin1String(kMonthNames[m]);
    if (full.compare(name, Qt::CaseInsensitive) == 0 || full.left(3).compare(name, Qt::CaseInsensitive) == 0)
      return static_cast<int>(m + 1);
  }
  return 0;
}

// Years of two digits: 00-29 are 2000-2029, 30-99 are 1930-1999.
int fullYear(const QString& text) {
  const int y = text.toInt();
  if (text.size() > 2) return y;
  return y < 30 ? 2000 + y : 1900 + y;
}

// Captures: hour, minute, second, fraction, AM/PM marker.
const QString kTimePattern = QStringLiteral("([0-9]{1,2}):([0-9]{2})(?::([0-9]{2})(?:\\.([0-9]{1,6}))?)?(?:\\s*([AaPp][Mm]?))?");

// first is the index of the hour group, so one reader serves the time alone and the time behind a
// date. The four groups after it must keep the order of kTimePattern.
std::optional<QTime> timeOf(const QRegularExpressionMatch& m, int first) {
  int hour = m.captured(first).toInt();
  const int minute = m.captured(first + 1).toInt();
  const int second = m.hasCaptured(first + 2) ? m.captured(first + 2).toInt() : 0;
  int msec = 0;
  // The fraction is brought to exactly three digits: "5" is 500 milliseconds and "123456" is cut
  // to 123.
  if (m.hasCaptured(first + 3)) msec = m.captured(first + 3).leftJustified(3, u'0').left(3).toInt();
  const QString marker = m.captured(first + 4).toUpper();
  if (!marker.isEmpty()) {
    // With a marker, 12 PM stays 12, 12 AM becomes 0 and 1 PM becomes 13; "13:00 PM" is refused.
    // Without one the hour is taken on the 24-hour clock.
    if (hour > 12) return std::nullopt;
    if (marker.startsWith(u'P') && hour < 12) hour += 12;
    if (marker.startsWith(u'A') && hour == 12) hour = 0;
  }
  const QTime time(hour, minute, second, msec);
  if (!time.isValid()) return std::nullopt;
  return time;
}

// timeAt is the index of the hour group; a missing time means midnight. A date such as February 30
// or a bad time makes the whole result invalid.
QDateTime dateTimeOf(int year, int month, int day, const QRegularExpressionMatch& m, int timeAt) {
  const QDate date(year, month, day);
  if (!date.isValid()) return QDateTime();
  QTime time(0, 0);
  if (m.hasCaptured(timeAt)) {
    const auto t = timeOf(m, timeAt);
    if (!t) return QDateTime();
    time = *t;
  }
  return QDateTime(date, time);
}

}  // namespace

// ---------------------------------------------------------------------------

QString decimalText(double value) {
  // Non-finite values must be caught here, as decimalOf would turn them into 0. Other values never
  // take the exponent form: 1E+20 is written as a 1 and twenty zeros, where CStr gives "1E+20".
  if (!std::isfinite(value)) return generalNumber(value, 15);
  return plainText(decimalOf(value));
}

namespace {

// What Val reads from a text: its leading number as plain text ("-12.5e3",
// the blanks in it left out), or the value of an "&H" or "&O" number.
struct LeadingNumber {
  std::string decimal;  // empty: no number, which is 0
  bool negativeExponent = false;
  std::optional<double> radixValue;
};

// Takes as much of the text as forms a number and ignores the rest, so "12 34 Main" reads as 1234.
// Commas are not skipped: "1,500" is 1. Throws std::overflow_error for a radix number beyond 32
// bits; a decimal's range is left to the caller.
LeadingNumber leadingNumber(const QString& text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  // Blanks, tabs and line feeds are ignored wherever they stand.
  auto peek = [&]() -> QChar {
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n')) ++i;
    // peek moves i past the blanks, so after a call text[i] is the character it returned; the
    // loops below depend on this when they read text[i++].
    return i < n ? text[i] : QChar();
  };
  LeadingNumber out;

  if (peek() == u'&') {
    ++i;
    const QChar r = peek().toUpper();
    const int radix = r == u'H' ? 16 : r == u'O' ? 8 : 0;
    if (radix == 0) return out;
    ++i;
    quint64 v = 0;
    // Stops at the first character that is no digit in this radix, so "&H1G" is 1 and "&H" alone
    // is 0.
    for (int digit = radixDigit(peek(), radix); digit >= 0; digit = radixDigit(peek(), radix)) {
      v = v * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
      if (v > 0xFFFFFFFFull) throw std::overflow_error("Overflow");
      ++i;
    }
    out.radixValue = radixValue(v);
    return out;
  }

  std::string number;
  const QChar sign = peek();
  if (sign == u'+' || sign == u'-') {
    if (sign == u'-') number.push_back('-');
    ++i;
  }
  bool anyDigit = false;
  while (isAsciiDigit(peek())) {
    number.push_back(static_cast<char>(text[i++].unicode()));
    anyDigit = true;
  }
  if (peek() == u'.') {
    number.push_back('.');
    ++i;
    while (isAsciiDigit(peek())) {
      number.push_back(static_cast<char>(text[i++].unicode()));
      anyDigit = true;
    }
  }
  if (!anyDigit) return out;
  const QChar e = peek().toUpper();
  if (e == u'E' || e == u'D') {
    ++i;
    // The exponent is built apart and added only if it has a digit, so "12E" and "12 eggs" both
    // read as 12.
    std::string exponent = "e";
    const QChar expSign = peek();
    if (expSign == u'+' || expSign == u'-') {
      out.negativeExponent = expSign == u'-';
      exponent.push_back(static_cast<char>(expSign.unicode()));
      ++i;
    }
    bool anyExponentDigit = false;
    while (isAsciiDigit(peek())) {
      exponent.push_back(static_cast<char>(text[i++].unicode()));
      anyExponentDigit = true;
    }
    if (anyExponentDigit) number += exponent;
  }
  out.decimal = std::move(number);
  return out;
}

}  // namespace

double Val(const QString& text) {
  const LeadingNumber number = leadingNumber(text);
  if (number.radixValue) return *number.radixValue;
  if (number.decimal.empty()) return 0;
  double value = 0;
  const auto result = std::from_chars(number.decimal.data(), number.decimal.data() + number.decimal.size(), value);
  // Too large a number throws, while one too small for a double, such as "1e-400", is 0.
  if (result.ec == std::errc::result_out_of_range) {
    if (number.negativeExponent) return 0;
    throw std::overflow_error("Overflow");
  }
  return value == 0 ? 0.0 : value;
}

// Hands a decimal number to Money as text, so it does not pass through a double; a radix value
// does, but its 32 bits are exact there. Text without a number gives a default Money, not an empty
// result.
std::optional<Money> ValMoney(const QString& text) {
  try {
    const LeadingNumber number = leadingNumber(text);
    if (number.radixValue) return Money::fromInt(static_cast<std::int64_t>(*number.radixValue));
    if (number.decimal.empty()) return Money();
    return Money::parse(QString::fromLatin1(number.decimal.data(), qsizetype(number.decimal.size())));
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

bool IsNumeric(const QString& text) { return numberOf(text).has_value(); }

// Null is not numeric, but a Boolean is. Types not covered here, such as dates, are refused.
bool IsNumeric(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return false;
  if (isMoney(value) || isNumberType(value.typeId())) return true;
  if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) return IsNumeric(value.toString());
  return false;
}

// Text is tried as "true" or "false" in any case and then as a number, so "0.0" is False and "yes"
// throws TypeMismatch, as Null does.
bool CBool(const QVariant& value) {
  if (!value.isValid() || value.isNull()) throw TypeMismatch("Type mismatch: Null is not a Boolean");
  if (isMoney(value)) return !value.value<Money>().isZero();
  const int type = value.typeId();
  if (type == QMetaType::Bool) return value.toBool();
  // Fractions are tested as doubles: read as an integer, 0.25 would become 0 and turn False.
  if (type == QMetaType::Double || type == QMetaType::Float) return value.toDouble() != 0;
  if (type == QMetaType::ULongLong || type == QMetaType::ULong) return value.toULongLong() != 0;
  if (isNumberType(type)) return value.toLongLong() != 0;
  if (type == QMetaType::QString || type == QMetaType::QByteArray) {
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    if (const auto number = numberOf(text)) return *number != 0;
    throw TypeMismatch("Type mismatch: \"" + value.toString().toStdString() + "\" is not a Boolean");
  }
  throw TypeMismatch(std::string("Type mismatch: ") + value.typeName() + " is not a Boolean");
}

// Strips spaces only; tabs and line breaks stay, unlike with QString::trimmed.
QString LTrim(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  return text.mid(i);
}

QString RTrim(const QString& text) {
  qsizetype n = text.size();
  while (n > 0 && text[n - 1] == u' ') --n;
  return text.left(n);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }

// Rounds the decimal digits, not the binary value: 2.675 is stored slightly low, yet gives 2.68 at
// two places. 2.665 gives 2.66, because a tie goes to the even digit.
double Round(double value, int decimals) {
  if (decimals < 0) throw std::invalid_argument("Invalid procedure call: Round with negative decimals");
  // From 1E+15 on, 15 significant digits hold no decimals left to round.
  if (!std::isfinite(value) || std::fabs(value) >= 1e15) return value;
  return toDouble(rounded(decimalOf(value), decimals, Rounding::HalfEven));
}

qint64 CLng(double value) {
  // 2^63 is exact in a double; everything from there on does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  // -2^63 itself fits and is allowed. NaN and infinity must stop here too, because converting them
  // to an integer is undefined.
  if (!std::isfinite(value) || value >= kLimit || value < -kLimit) throw std::overflow_error("Overflow");
  // The binary value itself is rounded, as the runtime's CLng does.
  double whole = std::floor(value);
  const double rest = value - whole;  // exact
  // floor keeps rest from 0 up to 1 for negative values too, so one rule serves both signs: -2.5
  // has whole -3, which is odd, and goes up to -2, while 2.5 stays at 2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  if (whole >= kLimit) throw std::overflow_error("Overflow");
  return static_cast<qint64>(whole);
}

QString Format(double value, const QString& format) {
  if (!std::isfinite(value)) return generalNumber(value, 15);
  return formatDecimal(decimalOf(value), format);
}

namespace {

// An amount in a fixed format of grouped digits and cents ("##,###.00",
// "#,##0.00", "0.00"), written from its units directly as the pattern's
// reading writes it: lists format an amount a row, and reading the pattern
// and the amount's text cost more than the text shown. None for a format of
// any other shape (text, sections, '#' decimals, more than four decimals).
std::optional<QString> fixedMoneyText(const Money& value, const QString& format) {
  const qsizetype n = format.size();
  const qsizetype point = format.indexOf(u'.');
  const qsizetype wholeEnd = point < 0 ? n : point;
  const auto placeholder = [](QChar c) { return c == u'#' || c == u'0'; };
  // The ends must be placeholders because a comma in front would be text and one at the end would
  // scale, which formatSection handles. The commas left can only group. An empty format leaves
  // here too, before format[0] is read.
  if (wholeEnd == 0 || !placeholder(format[0]) || !placeholder(format[wholeEnd - 1])) return std::nullopt;
  int places = 0, firstZero = -1;
  bool grouping = false;
  for (qsizetype i = 0; i < wholeEnd; ++i) {
    const QChar c = format[i];
    if (c == u',') {
      grouping = true;
    } else if (placeholder(c)) {
      if (c == u'0' && firstZero < 0) firstZero = places;
      ++places;
    } else {
      return std::nullopt;
    }
  }
  // '0' forces a digit from the first of them to the point.
  const int minimumWhole = firstZero < 0 ? 0 : places - firstZero;
  constexpr int kMostWholeDigits = 20;  // an amount's whole part has at most 15
  // Bounds the zeros written below, as the digits array holds only this many.
  if (minimumWhole > kMostWholeDigits) return std::nullopt;
  const int decimals = point < 0 ? 0 : int(n - point - 1);
  if (decimals > 4) return std::nullopt;
  for (qsizetype i = point + 1; point >= 0 && i < n; ++i)
    if (format[i] != u'0') return std::nullopt;

  // Half away from zero at the decimals shown.
  constexpr std::array<std::uint64_t, 5> kTens{1, 10, 100, 1000, 10000};
  const bool negative = value.units() < 0;
  // Negating as unsigned also works for the lowest int64, whose magnitude has no signed
  // counterpart.
  const std::uint64_t magnitude = negative ? 0 - std::uint64_t(value.units()) : std::uint64_t(value.units());
  // step is the worth of the last shown place in units of 1/10000. With two decimals it is 100:
  // 12350 units, or 1.235, plus 50 gives 12400, thus 124 hundredths, shown as 1.24. With four
  // decimals nothing is added.
  const std::uint64_t step = kTens[size_t(4 - decimals)];
  const std::uint64_t shown = (magnitude + step / 2) / step;
  std::uint64_t whole = shown / kTens[size_t(decimals)];
  std::uint64_t fraction = shown % kTens[size_t(decimals)];

  char16_t digits[kMostWholeDigits];
  int wholeLength = 0;
  // A zero whole part produces no digit here, so "#.00" shows 0.5 as ".50"; the next loop adds the
  // zeros the format forces.
  for (; whole > 0; whole /= 10) digits[wholeLength++] = char16_t(u'0' + whole % 10);  // backwards
  while (wholeLength < minimumWhole) digits[wholeLength++] = u'0';
  QString out;
  out.reserve(wholeLength + wholeLength / 3 + decimals + 2);
  if (negative && shown != 0) out += u'-';
  for (int p = wholeLength - 1; p >= 0; --p) {
    out += QChar(digits[p]);
    if (grouping && p > 0 && p % 3 == 0) out += u',';
  }
  if (point < 0) return out;
  out += u'.';
  for (int k = decimals - 1; k >= 0; --k) out += QChar(char16_t(u'0' + fraction / kTens[size_t(k)] % 10));
  return out;
}

}  // namespace

QString Format(const Money& value, const QString& format) {
  // Formats the shortcut declines, such as "Standard" or one with sections, take the token route.
  if (std::optional<QString> fixed = fixedMoneyText(value, format)) return *std::move(fixed);
  return formatDecimal(decimalOf(value), format);
}

QString FormatDate(const QDateTime& value, const QString& format) {
  // An invalid date must stop here, since dateTimeText indexes its name tables by month and
  // weekday.
  if (!value.isValid()) return QString();
  return dateTimeText(value.date(), value.time(), format);
}

QString FormatDate(const QDate& value, const QString& format) {
  if (!value.isValid()) return QString();
  return dateTimeText(value, QTime(0, 0), format);
}

// Tries four anchored patterns in turn: month/day/year, year-month-day, a month by name, and a
// bare time. An invalid QDateTime means the text is empty or not a date. Day and month are never
// swapped, so "25/12/2024" fails. The patterns are static and built once.
QDateTime CDate(const QString& text) {
  static const QRegularExpression us(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4}|[0-9]{2})(?:\\s+") + kTimePattern +
                                     QStringLiteral(")?$"));
  static const QRegularExpression iso(QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})(?:(?:\\s+|T)") + kTimePattern +
                                      QStringLiteral(")?$"));
  static const QRegularExpression named(QStringLiteral("^([A-Za-z]{3,9})\\.?\\s+([0-9]{1,2}),?\\s+([0-9]{4})(?:\\s+") + kTimePattern +
                                        QStringLiteral(")?$"));
  static const QRegularExpression timeOnly(QStringLiteral("^") + kTimePattern + QStringLiteral("$"));

  const QString t = text.trimmed();
  if (t.isEmpty()) return QDateTime();
  // The date takes groups 1 to 3 in each dated pattern, though in differing order, so the time
  // starts at group 4.
  if (const auto m = us.match(t); m.hasMatch())
    return dateTimeOf(fullYear(m.captured(3)), m.captured(1).toInt(), m.captured(2).toInt(), m, 4);
  if (const auto m = iso.match(t); m.hasMatch())
    return dateTimeOf(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m, 4);
  if (const auto m = named.match(t); m.hasMatch()) {
    // The pattern lets any word of three to nine letters through, so "Foo 5, 2024" is refused only
    // here.
    const int month = monthFromName(m.captured(1));
    if (month == 0) return QDateTime();
    return dateTimeOf(m.captured(3).toInt(), month, m.captured(2).toInt(), m, 4);
  }
  // A time alone lies on the runtime's day zero, December 30, 1899.
  if (const auto m = timeOnly.match(t); m.hasMatch()) {
    const auto time = timeOf(m, 1);
    if (!time) return QDateTime();
    return QDateTime(QDate(1899, 12, 30), *time);
  }
  return QDateTime();
}


// Null and invalid values give an empty text. Money is tested ahead of the switch because a custom
// type's id is no constant that a case label could name.
QString CStr(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QString();
  if (isMoney(value)) return plainText(decimalOf(value.value<Money>()));
  switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: return generalNumber(value.toDouble(), 15);
    // A Float keeps seven digits; with 15, 0.1 would show as 0.100000001490116.
    case QMetaType::Float: return generalNumber(static_cast<double>(value.toFloat()), 7);
    case QMetaType::QDateTime: {
      const QDateTime dt = value.toDateTime();
      if (!dt.isValid()) return QString();
      // A null text here means a year outside 1000 to 9999; the lines below then write the same
      // layout through the pattern.
      if (const QString shown = generalDateText(dt.date(), dt.time()); !shown.isNull()) return shown;
      if (dt.time() == QTime(0, 0)) return FormatDate(dt, QStringLiteral("mm/dd/yyyy"));
      return FormatDate(dt, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
    }
    case QMetaType::QDate: return FormatDate(value.toDate(), QStringLiteral("mm/dd/yyyy"));
    case QMetaType::QTime: {
      const QTime time = value.toTime();
      if (!time.isValid()) return QString();
      // This format has time codes only, so the date is just a valid filler, the same day CDate
      // gives a bare time.
      return dateTimeText(QDate(1899, 12, 30), time, QStringLiteral("hh:mm:ss AM/PM"));
    }
    default: return value.toString();
  }
}

}  // namespace vb
