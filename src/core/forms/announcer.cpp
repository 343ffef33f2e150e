#include "core/forms/announcer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>
#include <QTimer>

namespace core {

namespace {

constexpr int kCharacterSize = 72;
constexpr int kBalloonWidth = 220;

// Long enough to read the text once.
int speakingTime(const QString& text) { return 2500 + 60 * int(text.size()); }

}  // namespace

Announcer::Announcer(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Agent1"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(kBalloonWidth + kCharacterSize + 8, kCharacterSize + 70);
  setToolTip(QStringLiteral("Click to see the discharge notices"));
  m_speech = new QTimer(this);
  m_speech->setSingleShot(true);
  connect(m_speech, &QTimer::timeout, this, [this] {
    m_speaking = false;
    runQueue();
  });
  // A modal screen opening or closing moves the focus: the character steps
  // aside for it and comes back after.
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { place(); });
}

bool Announcer::Load(const QString& characterName, const QString&) {
  m_name = characterName;
  return true;
}

void Announcer::log(const QString& line) {
  m_log.append(line);
  if (m_log.size() > kLogLimit) m_log.erase(m_log.begin(), m_log.begin() + (m_log.size() - kLogLimit));
}

void Announcer::enqueue(Request r, const QString& logLine) {
  log(logLine);
  m_queue.push_back(std::move(r));
  runQueue();
}

void Announcer::Show() { enqueue({Request::Show, {}}, QStringLiteral("Show")); }
void Announcer::Hide() { enqueue({Request::Hide, {}}, QStringLiteral("Hide")); }
void Announcer::Play(const QString& animation) { enqueue({Request::Play, animation}, QStringLiteral("Play: ") + animation); }
void Announcer::Speak(const QString& text) { enqueue({Request::Speak, text}, QStringLiteral("Speak: ") + text); }

void Announcer::MoveTo(int x, int y) {
  Request r{Request::MoveTo, {}};
  r.x = x;
  r.y = y;
  enqueue(r, QStringLiteral("MoveTo: %1,%2").arg(x).arg(y));
}

void Announcer::setBalloonVisible(bool visible) {
  enqueue({Request::Balloon, visible ? QStringLiteral("1") : QString()},
          visible ? QStringLiteral("Balloon: shown") : QStringLiteral("Balloon: hidden"));
}

void Announcer::Stop() {
  log(QStringLiteral("Stop"));
  m_queue.clear();
  m_speech->stop();
  m_speaking = false;
  m_balloonVisible = false;
  place();
  update();
}

void Announcer::runQueue() {
  while (!m_speaking && !m_queue.empty()) {
    const Request r = m_queue.front();
    m_queue.pop_front();
    switch (r.kind) {
      case Request::Show:
        m_shown = true;
        break;
      case Request::Hide:
        m_shown = false;
        m_balloonVisible = false;
        break;
      case Request::MoveTo:
        m_asked = QPoint(r.x, r.y);
        break;
      case Request::Play:
        m_animation = r.text;
        break;
      case Request::Speak:
        m_text = r.text;
        m_balloonVisible = true;
        m_speaking = true;
        m_speech->start(speakingTime(r.text));
        break;
      case Request::Balloon:
        m_balloonVisible = !r.text.isEmpty();
        break;
    }
    place();
    update();
  }
}

void Announcer::place() {
  const QRegion want = outline();
  if (mask() != want) setMask(want);
  QPoint at = m_asked;
  // The asked place lies over the main window's menu bar: the character
  // stands just below it instead.
  if (const auto* main = qobject_cast<const QMainWindow*>(parentWidget()); main && main->isVisible() && main->menuBar()) {
    const QMenuBar* bar = main->menuBar();
    const QRect barRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    if (QRect(at, size()).intersects(barRect)) at.setY(barRect.bottom() + 1);
  }
  if (pos() != at) move(at);
  const bool visible = m_shown && !QApplication::activeModalWidget();
  if (visible != isVisible()) setVisible(visible);
}

QRegion Announcer::outline() const {
  const int cx = width() - kCharacterSize / 2 - 4;
  const int base = height() - 4;
  QPainterPath path;
  path.addRect(QRectF(cx - 24, base - 84, 58, 86));
  if (m_balloonVisible && !m_text.isEmpty()) {
    const QRect box(2, 2, kBalloonWidth - 4, height() - 40);
    path.addRect(box.adjusted(-1, -1, 1, 1));
    path.addPolygon(QPolygonF{QPointF(box.right() - 31, box.bottom()), QPointF(cx - 14, base - 52),
                              QPointF(box.right() - 11, box.bottom())});
  }
  QRegion region;
  for (const QPolygonF& poly : path.toFillPolygons()) region += QRegion(poly.toPolygon());
  return region;
}

void Announcer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Where the desktop draws no see-through windows, whatever the mask lets
  // through and nothing paints would show black: it is filled first.
  p.fillRect(rect(), palette().window());
  p.setRenderHint(QPainter::Antialiasing);
  const int cx = width() - kCharacterSize / 2 - 4;
  const int base = height() - 4;
  // A robed figure with a pointed hat; it raises its arm while announcing.
  p.setPen(QPen(QColor(40, 30, 90), 1.5));
  p.setBrush(QColor(70, 60, 170));
  QPainterPath robe;
  robe.moveTo(cx - 22, base);
  robe.lineTo(cx, base - 44);
  robe.lineTo(cx + 22, base);
  robe.closeSubpath();
  p.drawPath(robe);
  p.setBrush(QColor(250, 220, 180));
  p.drawEllipse(QPointF(cx, base - 50), 10, 10);
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF{QPointF(cx - 8, base - 46), QPointF(cx + 8, base - 46), QPointF(cx, base - 26)});
  p.setBrush(QColor(70, 60, 170));
  p.drawPolygon(QPolygonF{QPointF(cx - 13, base - 56), QPointF(cx + 13, base - 56), QPointF(cx + 2, base - 82)});
  p.setBrush(QColor(255, 215, 0));
  p.drawEllipse(QPointF(cx + 1, base - 66), 2.5, 2.5);
  p.setPen(QPen(QColor(120, 80, 40), 3));
  if (m_animation == QLatin1String("announce"))
    p.drawLine(QPointF(cx + 16, base - 24), QPointF(cx + 28, base - 60));
  else
    p.drawLine(QPointF(cx + 16, base - 24), QPointF(cx + 22, base));

  if (!m_balloonVisible || m_text.isEmpty()) return;
  const QRect box(2, 2, kBalloonWidth - 4, height() - 40);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(255, 255, 225));
  QPainterPath balloon;
  balloon.addRoundedRect(box, 8, 8);
  QPainterPath tail;
  tail.moveTo(box.right() - 30, box.bottom());
  tail.lineTo(cx - 14, base - 52);
  tail.lineTo(box.right() - 12, box.bottom());
  p.drawPath(balloon.united(tail));
  p.setPen(Qt::black);
  p.drawText(box.adjusted(8, 6, -8, -6), Qt::AlignCenter | Qt::TextWordWrap, m_text);
}

void Announcer::mousePressEvent(QMouseEvent* event) {
  event->accept();
  Q_EMIT clicked();
}

}  // namespace core
