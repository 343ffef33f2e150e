#pragma once
// Passwords and access codes are kept only as salted, slow hashes
// (PBKDF2-HMAC-SHA256). The clear text is never stored, logged or shown.

#include <QByteArray>
#include <QString>

namespace server {

struct PasswordHash {
  QString salt;  // hex
  QString hash;  // hex
  int iterations = 0;
};

inline constexpr int kDefaultHashIterations = 120000;

PasswordHash hashPassword(const QString& secret, int iterations = kDefaultHashIterations);
bool verifyPassword(const QString& secret, const QString& saltHex, const QString& hashHex, int iterations);

}  // namespace server
