#pragma once
// The main window's announcer: a small character with a speech balloon that
// floats above the desktop and says short notices. Requests queue up and run
// in order, as the old animated character's did: a spoken text stays in the
// balloon for a while before the next request runs. A click on the character
// is reported through clicked().

#include <QPoint>
#include <QStringList>
#include <QRegion>
#include <QWidget>
#include <deque>

class QTimer;

namespace core {

class Announcer : public QWidget {
  Q_OBJECT
public:
  explicit Announcer(QWidget* owner = nullptr);

  // The character is drawn, not read from a file; the name is kept for its
  // requests. Answers True.
  bool Load(const QString& characterName, const QString& file);
  QString characterName() const { return m_name; }

  void Show();
  void Hide();
  // Drops every request not yet run and closes the balloon.
  void Stop();
  void MoveTo(int x, int y);
  void Play(const QString& animation);
  void Speak(const QString& text);
  void setBalloonStyle(int style) { m_balloonStyle = style; }
  int balloonStyle() const { return m_balloonStyle; }
  void setBalloonVisible(bool visible);

  // The latest requests as they were made, e.g. "Speak: You have discharge
  // notice.", at most kLogLimit of them: the announcements repeat all day.
  static constexpr int kLogLimit = 200;
  const QStringList& requests() const { return m_log; }
  void clearRequests() { m_log.clear(); }
  bool characterShown() const { return m_shown; }
  QString balloonText() const { return m_balloonVisible ? m_text : QString(); }
  QString animation() const { return m_animation; }
  bool busy() const { return !m_queue.empty() || m_speaking; }

Q_SIGNALS:
  void clicked();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  // The outline of what is drawn: the window is cut to it, so no box shows
  // around the character where the desktop cannot draw see-through windows.
  QRegion outline() const;
  struct Request {
    enum Kind { Show, Hide, MoveTo, Play, Speak, Balloon } kind;
    QString text;
    int x = 0;
    int y = 0;
  };
  void enqueue(Request r, const QString& logLine);
  void log(const QString& line);
  void runQueue();
  // Shown while asked to be, except over a modal screen; placed clear of
  // the owner's menu bar; cut to what is drawn before it shows.
  void place();

  QString m_name;
  QStringList m_log;
  std::deque<Request> m_queue;
  QTimer* m_speech;
  bool m_speaking = false;
  bool m_shown = false;
  bool m_balloonVisible = false;
  int m_balloonStyle = 0;
  QPoint m_asked;  // the position the last MoveTo asked for
  QString m_text;
  QString m_animation;
};

}  // namespace core
