#pragma once
// Opens the hospital's databases ready for use: procedures bound, schema
// brought up to date, and, only when asked, a new database filled with the
// demo hospital. A hospital's own database starts with no users and no
// password anyone could know.

#include "platform/sql/connection.h"

#include <functional>
#include <memory>
#include <optional>

namespace server {

struct OpenOptions {
  bool demoDataWhenNew = false;  // the demo hospital, in a database that is new
  bool createFolder = true;      // SQLite: create the folder when missing
};

std::unique_ptr<sql::Connection> openHospital(const sql::ConnectionInfo& info, const OpenOptions& options = {});

// Asked for the server's password (the address shown has none); nothing when
// the user declines.
using ServerPasswordPrompt = std::function<std::optional<QString>(const QString& server)>;

// As openHospital. A password missing from the connection string is found
// as PostgreSQL's own tools find it (PGPASSWORD, then the password file); when
// libpq says the server still wants one, ask gives it and the open is tried
// once more, and info keeps it for the session (its reconnects).
std::unique_ptr<sql::Connection> openHospitalAsking(sql::ConnectionInfo& info, const OpenOptions& options, const ServerPasswordPrompt& ask);

// A connection with the procedures bound but the schema left as it is.
std::unique_ptr<sql::Connection> connect(const sql::ConnectionInfo& info);

// The embedded default: a folder in the user's data location.
QString defaultEmbeddedFolder();

}  // namespace server
