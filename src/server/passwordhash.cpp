/*
 * Makes and checks salted hashes, with both directions going through derive so that a stored salt
 * and iteration count reproduce the same bytes.
 */
#include "server/passwordhash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace server {

namespace {

QByteArray derive(const QString& secret, const QByteArray& salt, int iterations) {
  // The 32 bytes become 64 hex digits in storage. Another length or digest would make every hash
  // already stored fail to verify.
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secret.toUtf8(), salt, iterations, 32);
}

}  // namespace

PasswordHash hashPassword(const QString& secret, int iterations) {
  QByteArray salt(16, Qt::Uninitialized);
  // Fills the uninitialized salt as 16 / 4 = 4 whole words; a size not divisible by 4 would leave
  // its last bytes unset.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
  PasswordHash h;
  h.salt = QString::fromLatin1(salt.toHex());
  h.hash = QString::fromLatin1(derive(secret, salt, iterations).toHex());
  h.iterations = iterations;
  return h;
}

bool verifyPassword(const QString& secret, const QString& saltHex, const QString& hashHex, int iterations) {
  if (iterations <= 0 || saltHex.isEmpty() || hashHex.isEmpty()) return false;
  const QByteArray expected = QByteArray::fromHex(hashHex.toLatin1());
  const QByteArray actual = derive(secret, QByteArray::fromHex(saltHex.toLatin1()), iterations);
  // Must precede the loop, which indexes both arrays by the size of actual.
  if (expected.size() != actual.size()) return false;
  // Compare in constant time.
  unsigned char diff = 0;
  for (qsizetype i = 0; i < actual.size(); ++i) diff |= static_cast<unsigned char>(expected[i] ^ actual[i]);
  return diff == 0;
}

}  // namespace server
