// The database setting: a folder, or a connection string libpq reads whole.
#include "platform/sql/connectioninfo.h"

#include <gtest/gtest.h>

using sql::Backend;
using sql::ConnectionInfo;

namespace {

QString settingsText(const ConnectionInfo& info, bool withSecrets) {
  QStringList out;
  for (const auto& s : info.settings())
    if (withSecrets || !s.secret) out << s.keyword + QLatin1Char('=') + s.value;
  out.sort();
  return out.join(QLatin1Char('|'));
}

}  // namespace

TEST(ConnectionInfo, ReadsWhatLibpqReadsAndShowsItWithoutAnyPassword) {
  struct Case {
    const char* text;
    const char* settings;  // keyword=value, sorted, joined by |
    const char* shown;
  };
  const Case cases[] = {
      {"postgresql://endo:s3cret@10.0.0.5:5433/hospital", "dbname=hospital|host=10.0.0.5|password=s3cret|port=5433|user=endo",
       "postgresql://endo@10.0.0.5:5433/hospital"},
      {"postgres://db.example/hospital", "dbname=hospital|host=db.example", "postgresql://db.example/hospital"},
      // Several hosts, each with its port, and libpq's own settings in the query.
      {"postgresql://endo@db1:5432,db2:5433/hospital?target_session_attrs=read-write&connect_timeout=3&application_name=Ward%203",
       "application_name=Ward 3|connect_timeout=3|dbname=hospital|host=db1,db2|port=5432,5433|target_session_attrs=read-write|user=endo",
       "postgresql://endo@db1:5432,db2:5433/hospital?connect_timeout=3&application_name=Ward%203&target_session_attrs=read-write"},
      // One port for several hosts stays one port.
      {"postgresql://db1,db2/hospital?port=6000", "dbname=hospital|host=db1,db2|port=6000", "postgresql://db1,db2/hospital?port=6000"},
      // A password in the query, and a key's passphrase, are passwords too.
      {"postgresql://db1/hospital?password=pw%20one&sslmode=verify-full&sslpassword=key-pass&sslrootcert=/etc/endo/root%20ca.crt",
       "dbname=hospital|host=db1|password=pw one|sslmode=verify-full|sslpassword=key-pass|sslrootcert=/etc/endo/root ca.crt",
       "postgresql://db1/hospital?sslmode=verify-full&sslrootcert=%2Fetc%2Fendo%2Froot%20ca.crt"},
      {"postgresql://[::1]:5432/hospital", "dbname=hospital|host=::1|port=5432", "postgresql://[::1]:5432/hospital"},
      {"postgresql://%2Fvar%2Frun%2Fpostgresql/hospital", "dbname=hospital|host=/var/run/postgresql",
       "postgresql://%2Fvar%2Frun%2Fpostgresql/hospital"},
      // Keywords and values, quoted as libpq quotes them.
      {"host=db1,db2 port=5432,5433 dbname=hospital user=endo password='zq''zq' target_session_attrs=read-write",
       nullptr, nullptr},
      {"host=db1,db2 port=5432,5433 dbname=hospital user=endo password='it\\'s se;cret' target_session_attrs=read-write "
       "sslmode=verify-full sslrootcert='/etc/endo/root ca\\\\x.crt' keepalives_idle=30",
       "dbname=hospital|host=db1,db2|keepalives_idle=30|password=it's se;cret|port=5432,5433|sslmode=verify-full|"
       "sslrootcert=/etc/endo/root ca\\x.crt|target_session_attrs=read-write|user=endo",
       "host=db1,db2 port=5432,5433 dbname=hospital user=endo keepalives_idle=30 sslmode=verify-full "
       "sslrootcert='/etc/endo/root ca\\\\x.crt' target_session_attrs=read-write"},
      {"  dbname = 'Señora''s' application_name='Ward 3; east'", nullptr, nullptr},
      {"dbname='Señora' application_name='Ward 3; east'", "application_name=Ward 3; east|dbname=Señora",
       "dbname=Señora application_name='Ward 3; east'"},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(c.text);
    const ConnectionInfo info = ConnectionInfo::parse(text);
    EXPECT_EQ(info.backend, Backend::PostgreSQL);
    if (!c.settings) {
      // libpq refuses it: said in words that never quote a password.
      EXPECT_FALSE(info.invalid().isEmpty());
      EXPECT_TRUE(info.settings().empty());
      EXPECT_FALSE(info.invalid().contains(QLatin1String("zq"))) << info.invalid().toStdString();
      EXPECT_FALSE(info.display().contains(QLatin1String("zq"))) << info.display().toStdString();
      if (!text.contains(QLatin1String("password"))) {
        EXPECT_EQ(info.display(), text.trimmed());
      }
      continue;
    }
    ASSERT_EQ(info.invalid(), QString());
    EXPECT_EQ(settingsText(info, true), QString::fromUtf8(c.settings));
    EXPECT_EQ(info.display(), QString::fromUtf8(c.shown));
    // What is shown is the same string to libpq, less its passwords.
    const ConnectionInfo again = ConnectionInfo::parse(info.display());
    EXPECT_EQ(settingsText(again, true), settingsText(info, false));
    for (const auto& s : info.settings()) {
      if (s.secret) {
        EXPECT_FALSE(info.display().contains(s.value)) << s.keyword.toStdString();
      }
    }
  }
}

TEST(ConnectionInfo, AFolderIsTheEmbeddedDatabaseAndAnUnreadableStringNeverQuotesItsPassword) {
  const auto lite = ConnectionInfo::parse(QStringLiteral("/tmp/endo/../endo-data"));
  EXPECT_EQ(lite.backend, Backend::SQLite);
  EXPECT_EQ(lite.folder, QStringLiteral("/tmp/endo-data"));
  EXPECT_EQ(lite.display(), QStringLiteral("/tmp/endo-data"));

  // libpq's own words for what it could not read, where they hold no password.
  const auto bad = ConnectionInfo::parse(QStringLiteral("host=db1 dbnme=hospital"));
  EXPECT_EQ(bad.backend, Backend::PostgreSQL);
  EXPECT_TRUE(bad.invalid().contains(QLatin1String("dbnme"))) << bad.invalid().toStdString();
  EXPECT_EQ(bad.display(), QStringLiteral("host=db1 dbnme=hospital"));
  for (const char* text : {"postgresql://endo:pa%zzss@db1/hospital", "postgresql://endo:pa%zzss@[db1/hospital",
                           "postgresql://db1/hospital?password=pa%zzss"}) {
    SCOPED_TRACE(text);
    const auto withPassword = ConnectionInfo::parse(QString::fromLatin1(text));
    EXPECT_FALSE(withPassword.invalid().isEmpty());
    EXPECT_FALSE(withPassword.invalid().contains(QLatin1String("zz"))) << withPassword.invalid().toStdString();
    EXPECT_FALSE(withPassword.display().contains(QLatin1String("zz"))) << withPassword.display().toStdString();
  }
}

TEST(ConnectionInfo, NamesEachServerItTriesWithItsPort) {
  struct Case {
    const char* text;
    const char* servers;
  };
  const Case cases[] = {
      {"postgresql://db1:5432,db2:5433/hospital", "db1:5432, db2:5433"},
      {"host=db1,db2 port=6000", "db1:6000, db2:6000"},
      {"host=db1,db2", "db1:5999, db2:5999"},
      {"dbname=hospital", "/run/sock:5999"},
      {"host=db1,,db3 port=1,2,3", "db1:1, /run/sock:2, db3:3"},
      {"hostaddr=10.0.0.5 port=5433", "10.0.0.5:5433"},
      {"postgresql://[::1]:5433/hospital", "[::1]:5433"},
      {"postgresql://endo:s3cret@db1/hospital", "db1:5999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ConnectionInfo::parse(QString::fromLatin1(c.text)).servers(QStringLiteral("/run/sock"), QStringLiteral("5999")),
              QString::fromLatin1(c.servers));
  }
}
