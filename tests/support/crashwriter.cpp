// A workstation killed in the middle of a save, as kill -9 or a power cut
// would: in one transaction it writes to the default database and to each
// database named after the folder, and it is killed (SIGKILL) at the moment
// its commit deletes the commit's master journal. The folder keeps what such
// a crash leaves: each file's hot journal, the master journal, and the
// half-written pages that the next workstation to read must roll back.
//   endo_crashwriter FOLDER DATABASE...
// Exits with 2 on wrong arguments, 3 when a statement fails, 4 when the
// commit ended without being killed.
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

sqlite3_vfs* g_real = nullptr;

int killedAtTheCommitPoint(sqlite3_vfs*, const char* name, int sync) {
  if (std::strstr(name, "-mj")) std::raise(SIGKILL);
  return g_real->xDelete(g_real, name, sync);
}

bool run(sqlite3* db, const char* format, const char* a = "", const char* b = "") {
  char* sql = sqlite3_mprintf(format, a, b);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) std::fprintf(stderr, "%s: %s\n", sql, error ? error : "");
  sqlite3_free(error);
  sqlite3_free(sql);
  return rc == SQLITE_OK;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  static sqlite3_vfs crashing;
  g_real = sqlite3_vfs_find(nullptr);
  crashing = *g_real;
  crashing.zName = "crashing";
  crashing.xDelete = killedAtTheCommitPoint;
  sqlite3_vfs_register(&crashing, 1);
  const std::string folder = argv[1];
  sqlite3* db = nullptr;
  if (sqlite3_open((folder + "/CLINICAL_AREA.db").c_str(), &db) != SQLITE_OK) return 3;
  for (int i = 2; i < argc; ++i)
    if (!run(db, "ATTACH DATABASE %Q AS %s", (folder + "/" + argv[i] + ".db").c_str(), argv[i])) return 3;
  if (!run(db, "BEGIN IMMEDIATE")) return 3;
  if (!run(db, "CREATE TABLE main.tbCrashNote (x INTEGER)") || !run(db, "INSERT INTO main.tbCrashNote VALUES (1)")) return 3;
  for (int i = 2; i < argc; ++i)
    if (!run(db, "CREATE TABLE %s.tbCrashNote (x INTEGER)", argv[i]) || !run(db, "INSERT INTO %s.tbCrashNote VALUES (1)", argv[i]))
      return 3;
  run(db, "COMMIT");
  return 4;
}
