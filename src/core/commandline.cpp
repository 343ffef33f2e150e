/*
 * Parses the database argument to decide whether the program may take it.
 */
#include "core/commandline.h"

#include "platform/sql/connectioninfo.h"

namespace core {

QString commandLineDatabaseRefusal(const QString& argument) {
  const sql::ConnectionInfo given = sql::ConnectionInfo::parse(argument);
  // A PostgreSQL string without a password passes, as does any argument for another backend.
  if (given.backend != sql::Backend::PostgreSQL || given.password().isEmpty()) return QString();
  return QStringLiteral(
      "The connection string on the command line holds a password, which every user of this computer can read there. Give the"
      " password in PGPASSWORD, in the password file (~/.pgpass) or when the program asks for it.");
}

}  // namespace core
