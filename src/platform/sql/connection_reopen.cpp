// A session that went away and the new one that takes its place. A server
// restarted, failed over or told to end the session, a network dropped, and
// on the embedded database a folder that went (a network share lost, a file
// removed) or can no longer be written: the statement that meets it is no
// statement's fault, so it is not told in the driver's words, and the
// workstation goes on without a restart. Outside a transaction the statement
// opens a new session with the same set-up and runs once more; inside one,
// the transaction went with the session and the statement fails, so that
// nothing of it is told saved (run() in connection.cpp).
#include "platform/sql/connection.h"
#include "platform/sql/connection_internal.h"
#include "platform/sql/pgopener.h"
#include "platform/sql/pgsession.h"
#include "platform/sql/statementcache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <libpq-fe.h>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sql {

namespace {

// The server's words for a session it ended or lost: SQLSTATE class 08
// (connection exception) and the shutdowns of class 57.
bool sessionEndedCode(const QString& code) {
  return code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") ||  // admin_shutdown
         code == QLatin1String("57P02") ||                                          // crash_shutdown
         code == QLatin1String("57P03");                                            // cannot_connect_now
}

// The failures of the embedded database that may come of its files, not of
// the statement.
bool fileFailure(const QSqlError& e) {
  bool number = false;
  const int code = e.nativeErrorCode().toInt(&number);
  if (!number) return false;
  switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PROTOCOL:
    case SQLITE_READONLY:
    case SQLITE_NOTADB: return true;
    default: return false;
  }
}

// A file of the session removed or renamed since it was opened (put back
// as a copy, say): SQLite refuses to write into it, since a journal of it
// could never be found again. A new session opens the file now there.
bool fileMoved(const QSqlError& e) { return e.nativeErrorCode() == QString::number(SQLITE_READONLY_DBMOVED); }

}  // namespace

bool Connection::filesReachable() const {
  const QFileInfo folder(m_info.folder);
  if (!folder.isDir() || !folder.isReadable() || !folder.isWritable()) return false;
  for (const QString& db : Dialect::databases()) {
    const QFileInfo file(QDir(m_info.folder).filePath(db + QLatin1String(".db")));
    if (!file.isFile() || !file.isReadable() || !file.isWritable()) return false;
  }
  return true;
}

namespace {

// The embedded session's names of its files (the default database's is
// main), their names in the folder and the names of their journals.
struct EmbeddedFile {
  QByteArray schema;
  QByteArray file;
  QByteArray journal;
};

const std::vector<EmbeddedFile>& embeddedFiles() {
  static const std::vector<EmbeddedFile> files = [] {
    std::vector<EmbeddedFile> all;
    const Dialect embedded(Backend::SQLite);
    for (const QString& db : Dialect::databases())
      all.push_back({embedded.schemaOf(db).toUtf8(), (db + QLatin1String(".db")).toUtf8(), (db + QLatin1String(".db-journal")).toUtf8()});
    return all;
  }();
  return files;
}

// Whether a journal in the folder open as `folder` is one the database
// would roll its file back from: as SQLite judges it, one whose first byte
// is not zero, or that cannot be read.
bool journalToRollBack(int folder, const char* name) {
  const int f = ::openat(folder, name, O_RDONLY | O_CLOEXEC);
  if (f < 0) return errno != ENOENT;
  char first = 0;
  const ssize_t n = ::read(f, &first, 1);
  ::close(f);
  return n < 0 || (n == 1 && first != 0);
}

}  // namespace

std::pair<quint64, quint64> Connection::folderId() const {
  struct stat st {};
  if (::stat(QFile::encodeName(m_info.folder).constData(), &st) != 0) return {0, 0};
  return {quint64(st.st_dev), quint64(st.st_ino)};
}

void Connection::noteFilesOpened() {
  m_folderId = folderId();
  m_fileIds.assign(embeddedFiles().size(), 0);
  sqlite3* handle = sqliteHandle(m_name);
  const int folder = ::open(QFile::encodeName(m_info.folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (!handle || folder < 0) {
    if (folder >= 0) ::close(folder);
    return;
  }
  for (size_t i = 0; i < embeddedFiles().size(); ++i) {
    const EmbeddedFile& f = embeddedFiles()[i];
    // The file its name finds, kept only when it is the one the session
    // has open: SQLite compares the two by their inode.
    struct stat st {};
    int moved = 1;
    if (::fstatat(folder, f.file.constData(), &st, 0) == 0 &&
        sqlite3_file_control(handle, f.schema.constData(), SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && !moved)
      m_fileIds[i] = quint64(st.st_ino);
  }
  ::close(folder);
}

namespace {

// Whether one read of the folder's names shows it at rest: every file
// under its name as the session opened it (`ids`, by inode) and no journal
// of any kind. Anything else, or a folder that cannot be read so, is looked
// at file by file.
bool folderAtRest(int folder, const std::vector<quint64>& ids) {
  const std::vector<EmbeddedFile>& files = embeddedFiles();
  std::vector<bool> found(files.size(), false);
  size_t seen = 0;
  alignas(struct dirent64) char buffer[8192];
  for (;;) {
    const ssize_t n = ::getdents64(folder, buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      at += entry->d_reclen;
      const char* name = entry->d_name;
      // A journal, a super-journal ("-mj..."), a write-ahead log: a file
      // that may have to be rolled back from.
      if (std::strstr(name, ".db-")) return false;
      for (size_t i = 0; i < files.size(); ++i) {
        if (found[i] || std::strcmp(name, files[i].file.constData()) != 0) continue;
        if (ids[i] == 0 || quint64(entry->d_ino) != ids[i]) return false;
        found[i] = true;
        ++seen;
        break;
      }
    }
  }
  return seen == files.size();
}

}  // namespace

bool Connection::filesSafeToWrite() const {
  sqlite3* handle = sqliteHandle(m_name);
  if (!handle) return true;
  // The folder read through its own handle: the one the session's files are
  // in, wherever it went, and not whatever its name finds a moment later.
  const int folder = ::open(QFile::encodeName(m_info.folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  struct Closes {
    int fd;
    ~Closes() { ::close(fd); }
  } closes{folder};
  struct stat st {};
  if (::fstat(folder, &st) != 0 || std::pair<quint64, quint64>(quint64(st.st_dev), quint64(st.st_ino)) != m_folderId) return false;
  // Every save passes here: nearly always the folder is at rest, which one
  // read of its names shows (five system calls, where the look at each
  // file below makes two dozen).
  if (m_fileIds.size() == embeddedFiles().size() && folderAtRest(folder, m_fileIds)) return true;
  for (const EmbeddedFile& f : embeddedFiles()) {
    // A file put back as another under its name. A file layer that cannot
    // tell (a database in memory) says nothing moved.
    int moved = 0;
    if (sqlite3_file_control(handle, f.schema.constData(), SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) return false;
    if (journalToRollBack(folder, f.journal.constData())) return false;
  }
  return true;
}

bool Connection::sessionLost(const QSqlError& e) const {
  if (backend() == Backend::SQLite) {
    const QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // A journal another workstation's recovery deleted a moment before
    // fails the same way, with every file in its place: that is run again
    // (connection_waits.cpp), not taken for a folder that went.
    return !db.isOpen() || fileMoved(e) || (fileFailure(e) && !filesReachable());
  }
  // A statement prepared on a session is not found on another: the pooler
  // in front of the server handed this one to a server session of its own.
  if (!m_server || !m_server->good() || e.type() == QSqlError::ConnectionError) return true;
  return sessionEndedCode(e.nativeErrorCode()) || e.nativeErrorCode() == QLatin1String("26000");
}

SqlError Connection::lostSessionError(const QString& text) const {
  // The server may have stored a transaction whose COMMIT it was sent; the
  // embedded database never has: a COMMIT it did not answer left a journal
  // that rolls the transaction back when the file is opened again.
  if (text == QLatin1String("COMMIT") && backend() == Backend::PostgreSQL)
    return SqlError(kCommitInDoubtMessage, text, SqlError::Cause::CommitInDoubt);
  return SqlError(unreachableMessage(backend(), m_save || m_opening), text, SqlError::Cause::Unreachable);
}

SqlError Connection::readFailed(const QSqlError& e, const QString& text) {
  if (!sessionLost(e)) return SqlError(errorMessage(e, backend()), text);
  m_sessionGone = true;
  return lostSessionError(text);
}

void Connection::reopenFor(const QString& text) {
  m_sessionGone = true;
  // A transaction went with its session: what it did is void, and no
  // statement of it may run on a new one. A failure while the new session
  // is set up is not met with yet another.
  if (m_save || m_reopening) throw lostSessionError(text);
  // What runs unasked (a poll) does not wait for a session: the background
  // opens one, as it does after a round trip lost.
  if (m_polling > 0 && backend() == Backend::PostgreSQL) {
    dropSession();
    m_opener->openInBackground();
    throw lostSessionError(text);
  }
  reopen(text);
}

void Connection::dropSession() {
  if (backend() == Backend::PostgreSQL) {
    m_server.reset();
    return;
  }
  m_statements->clear();
  QSqlDatabase db = QSqlDatabase::database(m_name, false);
  db.close();
}

void Connection::reopen(const QString& text) {
  struct Reopening {
    bool& on;
    explicit Reopening(bool& flag) : on(flag) { on = true; }
    ~Reopening() { on = false; }
  } reopening(m_reopening);
  m_sessionGone = true;
  // Statements prepared on the old session mean nothing to the new one.
  dropSession();
  m_columnLengths.clear();
  m_boundedWrites.clear();
  // Opening a file that is not there makes an empty one: a folder that went
  // must come back whole before anything is opened in it.
  if (backend() == Backend::SQLite && !filesReachable()) throw lostSessionError(text);
  // The same road as the first session (Connection::open): the same
  // connection string, the same name on the server, the same set-up below.
  if (backend() == Backend::PostgreSQL) {
    openServerSession(text);
  } else {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.open()) {
      // The driver's words are for the administrator, not for the clerk.
      qWarning("Cannot open the database again: %s", qPrintable(db.lastError().text()));
      throw lostSessionError(text);
    }
  }
  m_lockLimitLifted = false;
  prepareSession();
  if (m_sessionSetup) m_sessionSetup(*this);
  m_sessionGone = false;
}

}  // namespace sql
