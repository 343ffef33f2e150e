// A normal run writes nothing to standard error: no driver's complaint, no
// server's notice or warning (the program's statements draw some), no log
// line of the program's own, which is for a fault. A workstation's standard
// error goes to the administrator's log, where a line each statement would
// bury the one that tells of a fault.
#include "components/clscurrentuser.h"
#include "platform/sql/save.h"
#include "support/testdb.h"

#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

// Named: the test programs are built a few files at a time.
namespace quietrun {

// Standard error, the file underneath it and all, sent to a file of its own
// for as long as it lives; what was written there is read at the end.
class StandardErrorCaught {
public:
  StandardErrorCaught() : m_file(std::tmpfile()) {
    std::fflush(stderr);
    m_saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(m_file), STDERR_FILENO);
  }
  ~StandardErrorCaught() {
    if (m_saved >= 0) written();
    std::fclose(m_file);
  }
  StandardErrorCaught(const StandardErrorCaught&) = delete;
  StandardErrorCaught& operator=(const StandardErrorCaught&) = delete;

  // Puts standard error back and answers what was written meanwhile.
  QByteArray written() {
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    m_saved = -1;
    QFile f;
    f.open(m_file, QIODevice::ReadOnly);
    f.seek(0);
    return f.readAll();
  }

private:
  std::FILE* m_file;
  int m_saved = -1;
};

using testsupport::TestDb;

TEST(QuietRun, ALogInStatementsAndASaveWriteNothingToStandardError) {
  TestDb db;
  db.addSettings();
  db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("clerk"));
  const bool server = db.backend() == sql::Backend::PostgreSQL;
  StandardErrorCaught caught;
  {
    Halvex_User::clsCurrentUser session(db.info(), [](const QString&, const QString&, const QString&) {
      return std::optional<Halvex_User::Credentials>({QStringLiteral("endo"), QStringLiteral("clerk")});
    });
    session.ShowMain();
    ASSERT_TRUE(session.Connected());
    sql::Connection& c = *session.SQLConnection();
    c.query(QStringLiteral("SELECT UserID FROM PASSWORD..tbUsers WHERE UserID = ?"), {QStringLiteral("ENDO")});
    c.first(QStringLiteral("SELECT Company FROM PATIENT_DATA..tbHospitalInfo"));
    // The server's words beside an answer: a notice and a warning.
    if (server) {
      c.execute(QStringLiteral("DO $$ BEGIN RAISE NOTICE 'a notice'; RAISE WARNING 'a warning'; END $$"));
    }
    sql::runSave(c, [&](sql::Save& s) {
      c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoSlip SET chargeslip = chargeslip + 1"));
      c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbUserLogs (Module, UserID, LogText, LogDate) VALUES ('EY', ?, ?, ?)"),
                {QStringLiteral("ENDO"), QStringLiteral("saved"), s.now()});
      if (server) c.execute(QStringLiteral("DO $$ BEGIN RAISE WARNING 'inside a save'; END $$"));
    });
    // A statement the database refuses is the screen's to tell, not the log's.
    EXPECT_THROW(c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbNoSuchTable (x) VALUES (?)"), {1}), sql::SqlError);
    c.reconnect();
    EXPECT_EQ(c.first(QStringLiteral("SELECT COUNT(*) AS n FROM CLINICAL_AREA..tbUserLogs WHERE LogText = ?"), {QStringLiteral("saved")})
                  ->integer(QStringLiteral("n")),
              1);
  }
  EXPECT_EQ(caught.written(), QByteArray());
}

}  // namespace quietrun
