#pragma once
// A process of the server stopped as by SIGSTOP (a server process that
// hangs: its session takes what is sent and answers nothing), seen stopped;
// it runs on when the guard goes, whatever the test did meanwhile.

#include <QFile>
#include <QString>
#include <chrono>
#include <csignal>
#include <thread>

namespace testsupport {

class StoppedProcess {
public:
  explicit StoppedProcess(qint64 pid) : m_pid(pid_t(pid)) {
    if (m_pid > 0) ::kill(m_pid, SIGSTOP);
  }
  ~StoppedProcess() { resume(); }
  StoppedProcess(const StoppedProcess&) = delete;
  StoppedProcess& operator=(const StoppedProcess&) = delete;

  // Whether the process shows stopped within a second.
  bool seenStopped() const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until) {
      QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
      if (!stat.open(QIODevice::ReadOnly)) return false;
      // "pid (name) state ...": the name may hold anything but the last ')'.
      const QByteArray line = stat.readAll();
      const qsizetype end = line.lastIndexOf(')');
      if (end > 0 && line.size() > end + 2 && line.at(end + 2) == 'T') return true;
      std::this_thread::yield();
    }
    return false;
  }
  void resume() {
    if (m_pid > 0) ::kill(m_pid, SIGCONT);
    m_pid = 0;
  }

private:
  pid_t m_pid;
};

}  // namespace testsupport
