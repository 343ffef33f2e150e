#pragma once
// Where the hospital's databases are: a folder of SQLite files (one per
// database) for a single workstation, or a PostgreSQL server shared by many.

#include <QString>

namespace sql {

enum class Backend { SQLite, PostgreSQL };

struct ConnectionInfo {
  Backend backend = Backend::SQLite;
  QString folder;  // SQLite: the folder holding one file per database
  QString host;    // PostgreSQL
  int port = 5432;
  QString user;
  QString password;  // never shown, logged or written back out
  QString database;

  // "postgresql://user[:password]@host[:port]/database" or a folder path.
  static ConnectionInfo parse(const QString& text);
  // The same text without the password, safe to show and hand on.
  QString display() const;
};

}  // namespace sql
