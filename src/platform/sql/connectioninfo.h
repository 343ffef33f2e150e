#pragma once
// Where the hospital's databases are: a folder of SQLite files (one per
// database) for a single workstation, or a PostgreSQL server shared by many,
// named by a connection string of libpq's own: a URI
// ("postgresql://endo@db1:5432,db2:5432/hospital?target_session_attrs=read-write")
// or keywords and values ("host=db1,db2 dbname=hospital sslmode=verify-full").
// libpq reads the string; the program keeps every keyword it gave and hands
// them all back to libpq as they are, so whatever libpq knows (several hosts,
// TLS, time limits, a service file) works as in PostgreSQL's own tools.

#include <QString>
#include <vector>

namespace sql {

enum class Backend { SQLite, PostgreSQL };

struct ConnectionInfo {
  Backend backend = Backend::SQLite;
  QString folder;  // SQLite: the folder holding one file per database

  // A keyword of libpq's and the value the string gave it.
  struct Setting {
    QString keyword;
    QString value;
    bool secret = false;  // a password: never shown, logged or written back
  };

  // A postgresql:// or postgres:// URI, or keyword=value pairs, is a server;
  // anything else is a folder path.
  static ConnectionInfo parse(const QString& text);

  // PostgreSQL: empty when libpq read the string; else why it could not, in
  // words that never quote a password.
  const QString& invalid() const { return m_invalid; }
  // What the string gave, keyword by keyword (libpq's defaults, its
  // environment variables and the program's own are not among them).
  const std::vector<Setting>& settings() const { return m_settings; }
  QString value(const QString& keyword) const;
  bool has(const QString& keyword) const;
  // Sets a keyword's value, as if the string had given it.
  void setValue(const QString& keyword, const QString& value);

  QString database() const { return value(QStringLiteral("dbname")); }
  void setDatabase(const QString& name) { setValue(QStringLiteral("dbname"), name); }
  QString password() const { return value(QStringLiteral("password")); }
  void setPassword(const QString& password) { setValue(QStringLiteral("password"), password); }

  // The string without any password, safe to show and hand on: a URI stays
  // a URI, keywords stay keywords. A folder as it is.
  QString display() const;
  // The servers the string names, each as host:port, in the order they are
  // tried ("db1:5432, db2:5433"). A host or port the string leaves out is
  // shown as `hostByDefault`, `portByDefault`.
  QString servers(const QString& hostByDefault, const QString& portByDefault) const;

private:
  std::vector<Setting> m_settings;
  bool m_uri = false;
  QString m_invalid;
  QString m_unreadable;  // what display() shows of a string libpq could not read
};

}  // namespace sql
