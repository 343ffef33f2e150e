// A password on the command line is read by every user of the computer in
// the process list: the program refuses it there, and takes the rest.
#include "core/commandline.h"

#include <gtest/gtest.h>

TEST(CommandLine, AServersPasswordOnTheCommandLineIsRefusedAndNothingElse) {
  const struct {
    const char* argument;
    bool refused;
  } cases[] = {
      {"postgresql://endo:Zq9secret@db1:5432/hospital", true},
      {"host=db1 dbname=hospital user=endo password='Zq 9;secret'", true},
      {"postgresql://endo@db1:5432/hospital?password=Zq9secret", true},
      {"postgresql://endo@db1:5432,db2:5432/hospital?target_session_attrs=read-write", false},
      {"host=db1 dbname=hospital user=endo sslmode=verify-full", false},
      {"/srv/endoscopy/hospital", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    const QString refusal = core::commandLineDatabaseRefusal(QString::fromUtf8(c.argument));
    EXPECT_EQ(!refusal.isEmpty(), c.refused);
    EXPECT_FALSE(refusal.contains(QLatin1String("Zq"))) << "the refusal never shows the password";
  }
}
