#pragma once
// The access-code cipher of the hospital suite. The validation dialogs send
// only the enciphered form of a typed access code; the suite's procedures
// decipher it with the same key and initial offset, so both must never change
// on one side alone.

#include <QString>

namespace server {

// Written as the first two characters of every enciphered code.
inline constexpr int kCryptInitialOffset = 0x4D;
inline constexpr auto kCryptDefaultKey = "QUINTAVELLOMS";

// Action "E" enciphers, "D" deciphers (compared exactly); any other action
// answers "". Enciphering gives 2 + 2 x length(Source) characters: the
// initial offset in two hex digits, then one two-character group per
// character (a value below 16 is a blank and one digit).
QString Crypt(const QString& Action, const QString& Key, const QString& Source);

// The key the dialogs pass: the setting ENDO_ACCESS_CODE_KEY, or the suite's
// built-in key when it is unset or empty.
QString accessCodeKey();

}  // namespace server
