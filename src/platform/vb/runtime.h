#pragma once
// The old runtime's conversions and texts, as the screens rely on them:
// independent of the machine's locale.

#include "platform/vb/money.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace vb {

// A digit as the runtime reads numbers: 0 to 9 only, not every script's digits.
inline bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A conversion the old runtime refuses ("Type mismatch").
class TypeMismatch : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A Double as the runtime reads it before it rounds, formats or converts it:
// 15 significant digits, plain decimal text without exponent or trailing
// zeros ("2.675" for the double nearest 2.675, "0.3" for 0.1 + 0.2).
QString decimalText(double value);

// Leading number of a text: skips blanks, tabs and line feeds anywhere in the
// number, reads sign, digits, one decimal point and an exponent, and stops at
// the first other character; "&H1F" and "&O17" read as hex and octal, signed
// 16-bit when the value fits ("&HFFFF" -> -1), else signed 32-bit. "" -> 0.
// Throws std::overflow_error where the runtime overflows ("1e999", "&H1" plus
// eight zeros).
double Val(const QString& text);
// The same leading number read exactly, as money is (four decimals, half to
// even beyond): a rate or amount typed with more digits than a double keeps.
// Empty when the number is beyond money's range.
std::optional<Money> ValMoney(const QString& text);

// True when the text converts to a number: optional blanks around, sign,
// digits with thousands commas, decimal point, exponent (E or D), or "&H"/"&O".
// "" and blanks only are not numeric. Narrower than the runtime on purpose: no
// currency sign, no trailing sign, no parentheses for negatives.
bool IsNumeric(const QString& text);
bool IsNumeric(const QVariant& value);  // NULL is not numeric; numbers are

// Boolean of a value: numbers are True when not 0; texts "True"/"False" (any
// case, blanks around) or numeric texts; anything else, NULL included, throws
// TypeMismatch.
bool CBool(const QVariant& value);

// Blanks only (U+0020), not tabs or line breaks.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// Round(x, n): half to even on the 15-significant-digit decimal reading of x,
// so Round(2.675, 2) is 2.68 and Round(2.665, 2) is 2.66 although both doubles
// lie just below the tie. Negative n throws std::invalid_argument.
double Round(double value, int decimals = 0);
// Half to even on the binary value itself (CLng(2.5) = 2, CLng(3.5) = 4).
// Values outside qint64 throw std::overflow_error (the runtime's Long is
// narrower; callers here hold counts and amounts that fit either way).
qint64 CLng(double value);

// Number formats used by the screens: "##,###.00", "#,##0.00", "0.00", "0",
// "#,##0", "###,###,##0.00". Rounds half away from zero at the last decimal
// of the decimal value (a double read to 15 significant digits first).
// "##,###.00" of a value below 1 gives ".50" (no leading zero), as the runtime does.
// The pattern is interpreted, not looked up: '0' and '#' digits, '.', ','
// (grouping between digits, divide by 1000 after them), '%', quoted or
// backslashed text, up to three sections "positive;negative;zero", and the
// names "Fixed", "Standard", "Percent", "General Number". A value that rounds
// to zero shows no minus sign.
QString Format(double value, const QString& format);
QString Format(const Money& value, const QString& format);

// Date texts: "mm/dd/yyyy", "mm/dd/yyyy hh:mm:ss AM/PM" (also written
// "mm/dd/yyyy hh:mm:ss AMPM"), "hh:mm:ss AM/PM", "yyyy-mm-dd", "mmmm dd, yyyy",
// with English month names and AM/PM whatever the machine's locale. Tokens,
// any case: yyyy yy y(day of year) mmmm mmm mm m dddd ddd dd d hh h nn n ss s
// q w AM/PM am/pm A/P AMPM, quoted or backslashed text. "m"/"mm" are minutes
// right after an hour or right before a seconds token. ':' and '/' print as
// themselves. Invalid input gives "".
QString FormatDate(const QDateTime& value, const QString& format);
QString FormatDate(const QDate& value, const QString& format);

// Reads a date or date-time as the runtime's CDate does for the texts this
// program writes: "mm/dd/yyyy", "mm/dd/yyyy hh:mm:ss AM", "yyyy-mm-dd hh:mm:ss",
// ISO forms ('T', fractional seconds), "March 7, 2021". Two-digit years 00-29
// are 20xx, 30-99 19xx; a time alone lies on the runtime's day zero
// (12/30/1899). Invalid QDateTime when the text is not a date; unlike the
// runtime, "13/12/2020" is not read day-first.
QDateTime CDate(const QString& text);

// Text form of a value as the runtime joins it to a string: NULL -> "",
// booleans "True"/"False", dates "mm/dd/yyyy hh:mm:ss AM/PM" with two-digit
// month, day and hour (date only when the time is midnight), numbers without
// trailing zeros. Doubles show 15 significant digits as the runtime does
// (0.1 + 0.2 -> "0.3"), in exponent form below 1E-04 and from 1E+15 on
// ("1E+15", "1E-05"); Money shows its exact digits ("12.5").
QString CStr(const QVariant& value);

}  // namespace vb
