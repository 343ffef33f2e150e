// The PostgreSQL client library is loaded when a server is first named, not
// as the program starts: a workstation on the embedded database never pays
// for mapping it and the libraries it needs. Run in a process of its own,
// since any test before it may have spoken to a server.
#include "platform/sql/connectioninfo.h"
#include "platform/sql/save.h"
#include "server/database.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

bool libpqMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) std::exit(9);
  return maps.readAll().contains("/libpq.so");
}

// 0 when the library came only with the server's name; else which step saw
// it too early or not at all.
int loadsOnlyForAServer() {
  if (libpqMapped()) return 1;
  QTemporaryDir folder;
  {
    auto c = server::openHospital(sql::ConnectionInfo::parse(folder.path()), {.demoDataWhenNew = false});
    sql::runSave(*c, [&](sql::Save&) { c->execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = chargeslip")); });
  }
  if (libpqMapped()) return 2;
  const sql::ConnectionInfo server = sql::ConnectionInfo::parse(QStringLiteral("postgresql://endo@127.0.0.1:5432/hospital"));
  if (server.backend != sql::Backend::PostgreSQL || server.value(QStringLiteral("user")) != QLatin1String("endo")) return 3;
  return libpqMapped() ? 0 : 4;
}

}  // namespace

TEST(ServerLibrary, IsLoadedOnlyOnceAServerIsNamed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(loadsOnlyForAServer()), ::testing::ExitedWithCode(0), "")
      << "1: mapped at start, 2: mapped by the embedded database, 3: the server's string misread, 4: never mapped";
}
