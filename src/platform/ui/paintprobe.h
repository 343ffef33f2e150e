#pragma once
// How long the program's windows go without painting while something asks
// them to: ENDO_PAINT_PROBE=file turns the measure on, and the file gets it
// when the program ends. A small light at the end of the main window's
// status bar asks to be painted every 16 ms, from a thread of its own, by a
// call queued to the window's thread, the way a window's own requests to be
// drawn again come: a wait that keeps the window painting (a server that
// does not answer, waitlistener.h) lets it through, and one that stops the
// thread does not. Every paint of every window is timed; the longest gap
// between two, counted only while the light is on the screen to be painted,
// is what the file says, measured inside the program, whatever the window
// manager or the display make of it.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class QStatusBar;
class QWidget;

namespace ui {

class PaintProbe final : public QObject {
public:
  // On, writing to `file` at its end.
  explicit PaintProbe(QString file);
  // Writes what it measured.
  ~PaintProbe() override;
  PaintProbe(const PaintProbe&) = delete;
  PaintProbe& operator=(const PaintProbe&) = delete;

  // A probe writing to the file ENDO_PAINT_PROBE names; none when it names none.
  static std::unique_ptr<PaintProbe> fromEnvironment();
  // Puts its light in the bar, from where it asks to be painted.
  void showIn(QStatusBar& bar);
  // The paints counted so far.
  qint64 paints() const { return m_paints; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Asks the light to be painted, on the window's thread.
  void ask();
  bool lightOnScreen() const;
  void write() const;

  QString m_file;
  QPointer<QWidget> m_light;
  std::atomic<bool> m_asked{false};  // a request queued and not yet run
  std::atomic<bool> m_ending{false};
  std::thread m_asker;
  // On the window's thread only.
  QDateTime m_started;
  qint64 m_startedMs = 0;
  qint64 m_last = -1;  // the last paint, -1 while the light is off the screen
  qint64 m_longest = 0;
  QDateTime m_longestAt;
  qint64 m_paints = 0;
  std::vector<std::pair<QDateTime, qint64>> m_long;  // the gaps over 100 ms, when each ended
};

}  // namespace ui
