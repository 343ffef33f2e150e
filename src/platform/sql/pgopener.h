#pragma once
// Opens the connection's sessions on a thread of its own, so that neither a
// log-in nor the first action after the server went waits on the network
// with the window stopped: a host that does not answer, or a name that takes
// its time to look up, holds up only this thread.
//
// The connection asks for a session now (an action of the user's, the
// log-in) and waits for it with its listener, as for any unanswered round
// trip; or, once a session went, in the background: tried again after 1, 2,
// 4 ... 30 seconds until one opens, never more often, whatever the program
// polls meanwhile. A session opened is held until the connection takes it.

#include "platform/sql/pgopen.h"

#include <QString>
#include <memory>
#include <optional>

namespace sql {

class PgOpener {
public:
  explicit PgOpener(ConnectionInfo info);
  // An attempt under way ends on its own, its session closed.
  ~PgOpener();
  PgOpener(const PgOpener&) = delete;
  PgOpener& operator=(const PgOpener&) = delete;

  // The name later sessions go by on the server.
  void setApplicationName(const QString& name);
  // The settings later sessions open with (a password given since).
  void setInfo(const ConnectionInfo& info);

  // Tries now, with an attempt of its own: one under way is ended for it
  // (made while the network was out, it may wait for an answer that will
  // never come, though the network is back). The background's waits start
  // again from the shortest. Answers the attempt's number: attemptsEnded()
  // reaches it once it has ended.
  quint64 openNow();
  // Tries in the background until a session opens.
  void openInBackground();
  // The session opened, if one waits to be taken.
  std::optional<PgOpened> take();
  bool hasOpened() const;
  // How many attempts have ended (opened or not), and the last one's
  // failure. Attempts run one after the other: the one that began as the
  // n-th has ended once n have.
  quint64 attemptsEnded() const;
  // How many times an attempt was asked for now (openNow).
  quint64 askedNow() const;
  PgOpenFailure lastFailure() const;
  // Whether an attempt runs now or one is due in the background.
  bool opening() const;
  // Readable when an attempt has ended; read it empty before waiting again.
  int signal() const;
  void clearSignal() const;

private:
  struct State;
  std::shared_ptr<State> m_state;
};

}  // namespace sql
