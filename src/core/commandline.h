#pragma once
// What the program refuses of its command line.

#include <QString>

namespace core {

// Why a --database argument is refused: a server's connection string that
// holds a password, which every user of the computer reads in the process
// list (ps, /proc). Empty when it is taken. The password comes from
// PGPASSWORD, the password file or the program's prompt instead.
QString commandLineDatabaseRefusal(const QString& argument);

}  // namespace core
