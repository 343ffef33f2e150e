#pragma once
// The main window's announcer: a small character with a speech balloon that
// says short notices. Requests queue up and run in order, as the old animated
// character's did: a spoken text stays in the balloon for a while before the
// next request runs. A click on the character or its balloon is reported
// through clicked().
//
// It is drawn inside its stage (the main window's client area), not as a
// window of its own: it goes with the main window when that is minimized or
// covered, and never floats over other programs or the client's other
// screens. It stands where none of the controls it is told to keep clear of
// are, and only what it draws takes clicks; elsewhere they reach the window
// under it.

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <optional>

class QPainter;
class QTimer;

namespace core {

class Announcer : public QWidget {
  Q_OBJECT
public:
  explicit Announcer(QWidget* stage);

  // The character is drawn, not read from a file; the name is kept for its
  // requests. Answers True.
  bool Load(const QString& characterName, const QString& file);
  QString characterName() const { return m_name; }

  // The controls of the stage the character must never cover. It moves
  // whenever one of them shows, hides, moves or changes size.
  void keepClearOf(const QList<QWidget*>& controls);

  void Show();
  void Hide();
  // Drops every request not yet run and closes the balloon.
  void Stop();
  // The place asked for, in the stage's coordinates; the character stands at
  // the free place nearest to it.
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
  // Whether it was asked to show; it is on screen only while its stage has
  // room for it.
  bool characterShown() const { return m_shown; }
  QString balloonText() const { return m_balloonVisible ? m_text : QString(); }
  QString animation() const { return m_animation; }
  bool busy() const { return !m_queue.empty() || m_speaking; }

  // The top left corner, in area, of a box of this size that overlaps none of
  // the obstacles, nearest to asked; none when the area has no such room.
  static std::optional<QPoint> freePlace(const QRect& area, const QList<QRect>& obstacles, const QSize& size, const QPoint& asked);

Q_SIGNALS:
  void clicked();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Request {
    enum Kind { Show, Hide, MoveTo, Play, Speak, Balloon } kind;
    QString text;
    int x = 0;
    int y = 0;
  };
  void enqueue(Request r, const QString& logLine);
  void log(const QString& line);
  void runQueue();
  // Stands at the free place nearest the asked one, shown while asked to be
  // and while there is room; cut to what is drawn.
  void place();
  void draw(QPainter& p) const;
  // What is drawn now, as a region: the only part that takes clicks.
  QRegion shape() const;
  bool balloonShown() const { return m_balloonVisible && !m_text.isEmpty(); }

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
  QList<QPointer<QWidget>> m_keepClear;
};

}  // namespace core
