#pragma once
// Opens the hospital's databases ready for use: procedures bound, schema
// brought up to date, and a new database filled with the demo hospital.

#include "platform/sql/connection.h"

#include <memory>

namespace server {

struct OpenOptions {
  bool demoDataWhenNew = true;
  bool createFolder = true;  // SQLite: create the folder when missing
};

std::unique_ptr<sql::Connection> openHospital(const sql::ConnectionInfo& info, const OpenOptions& options = {});

// A connection with the procedures bound but the schema left as it is.
std::unique_ptr<sql::Connection> connect(const sql::ConnectionInfo& info);

// The embedded default: a folder in the user's data location.
QString defaultEmbeddedFolder();

}  // namespace server
