/*
 * Draws a figure with a speech balloon inside a stage widget and works through queued requests in
 * order. Calls such as Speak and MoveTo log and queue a request; runQueue applies requests until a
 * Speak starts the timer, whose timeout takes the queue up again. After each request place looks
 * for a spot clear of the listed controls, and event filters on the stage and those controls call
 * it again when the layout changes. The click mask and the painting both come from draw, so they
 * agree.
 */
#include "core/forms/announcer.h"

#include <QBitmap>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>

namespace core {

namespace {

constexpr int kCharacterSize = 72;
constexpr int kBalloonWidth = 220;
// Room left between the character and the controls it keeps clear of, so it
// does not read as part of one of them.
constexpr int kClearance = 8;

// Long enough to read the text once.
int speakingTime(const QString& text) { return 2500 + 60 * int(text.size()); }

}  // namespace

Announcer::Announcer(QWidget* stage) : QWidget(stage) {
  setObjectName(QStringLiteral("Agent1"));
  // 300 by 142 pixels, balloon included: place seeks room for the whole box even while the balloon
  // is closed.
  setFixedSize(kBalloonWidth + kCharacterSize + 8, kCharacterSize + 70);
  setToolTip(QStringLiteral("Click to see the discharge notices"));
  setCursor(Qt::PointingHandCursor);
  setVisible(false);
  if (stage) stage->installEventFilter(this);
  m_speech = new QTimer(this);
  m_speech->setSingleShot(true);
  connect(m_speech, &QTimer::timeout, this, [this] {
    // Cleared before runQueue, whose loop does not run while it is set. The balloon stays open
    // after the time is up, until a Hide, a Balloon request or Stop closes it.
    m_speaking = false;
    runQueue();
  });
  setMask(shape());
}

bool Announcer::Load(const QString& characterName, const QString&) {
  m_name = characterName;
  return true;
}

void Announcer::keepClearOf(const QList<QWidget*>& controls) {
  for (QWidget* w : controls) {
    if (!w || w == this) continue;
    // Adds to the controls of earlier calls instead of replacing them.
    m_keepClear.append(w);
    w->installEventFilter(this);
  }
  place();
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
      if (watched != this) place();
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

void Announcer::log(const QString& line) {
  m_log.append(line);
  if (m_log.size() > kLogLimit) m_log.erase(m_log.begin(), m_log.begin() + (m_log.size() - kLogLimit));
}

void Announcer::enqueue(Request r, const QString& logLine) {
  log(logLine);
  // With nothing being spoken, the request runs before this call returns; otherwise it waits for
  // the timer.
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
  // The text carries the flag: "1" for shown, empty for hidden, which runQueue tests with isEmpty.
  enqueue({Request::Balloon, visible ? QStringLiteral("1") : QString()},
          visible ? QStringLiteral("Balloon: shown") : QStringLiteral("Balloon: hidden"));
}

void Announcer::Stop() {
  log(QStringLiteral("Stop"));
  m_queue.clear();
  // The timer must stop along with the queue, or its old timeout could cut short a text spoken
  // after this. m_shown and m_asked are kept, so a character on show stays.
  m_speech->stop();
  m_speaking = false;
  m_balloonVisible = false;
  setMask(shape());
  place();
  update();
}

void Announcer::runQueue() {
  while (!m_speaking && !m_queue.empty()) {
    // A copy, since pop_front destroys the element.
    const Request r = m_queue.front();
    m_queue.pop_front();
    switch (r.kind) {
      case Request::Show: m_shown = true; break;
      case Request::Hide:
        m_shown = false;
        m_balloonVisible = false;
        break;
      case Request::MoveTo: m_asked = QPoint(r.x, r.y); break;
      case Request::Play: m_animation = r.text; break;
      case Request::Speak:
        m_text = r.text;
        m_balloonVisible = true;
        m_speaking = true;
        // Speaking ends the loop until the timeout. A text of 20 characters holds it for 2500 + 60
        // * 20 = 3700 ms.
        m_speech->start(speakingTime(r.text));
        break;
      case Request::Balloon: m_balloonVisible = !r.text.isEmpty(); break;
    }
    // Show and MoveTo change nothing that draw reads, so the mask need not be drawn again for
    // them.
    if (r.kind != Request::Show && r.kind != Request::MoveTo) setMask(shape());
    place();
    update();
  }
}

std::optional<QPoint> Announcer::freePlace(const QRect& area, const QList<QRect>& obstacles, const QSize& size, const QPoint& asked) {
  // The nearest free place is the asked one, or it touches an edge of the
  // area or of an obstacle in each direction it had to give way in: trying
  // every such line against every other finds it.
  QList<int> xs{asked.x(), area.left(), area.right() + 1 - size.width()};
  // bottom() is the last row inside, hence the + 1: in an area 600 high from 0 it is 599, and a
  // box 142 high can start at 458 at the lowest.
  QList<int> ys{asked.y(), area.top(), area.bottom() + 1 - size.height()};
  for (const QRect& o : obstacles) {
    // For an obstacle covering x 320 to 419 and a box 300 wide these are 420, just right of it,
    // and 20, where the box ends at 319.
    xs << o.right() + 1 << o.left() - size.width();
    ys << o.bottom() + 1 << o.top() - size.height();
  }
  std::optional<QPoint> best;
  qint64 bestDistance = 0;
  for (const int x : xs) {
    for (const int y : ys) {
      const QRect box(QPoint(x, y), size);
      if (!area.contains(box)) continue;
      if (std::any_of(obstacles.begin(), obstacles.end(), [&](const QRect& o) { return o.intersects(box); })) continue;
      const qint64 dx = x - asked.x();
      const qint64 dy = y - asked.y();
      const qint64 distance = dx * dx + dy * dy;
      // The strict comparison keeps the first of two equally near places.
      if (!best || distance < bestDistance) {
        best = QPoint(x, y);
        bestDistance = distance;
      }
    }
  }
  return best;
}

void Announcer::place() {
  QWidget* stage = parentWidget();
  if (!stage) return;
  QList<QRect> blocked;
  // A destroyed control leaves a null QPointer and is skipped, and a hidden one blocks nothing.
  // isVisibleTo counts a control as visible even while the stage itself is not yet shown.
  for (const QPointer<QWidget>& w : std::as_const(m_keepClear))
    if (w && w->isVisibleTo(stage))
      blocked.append(QRect(w->mapTo(stage, QPoint(0, 0)), w->size()).adjusted(-kClearance, -kClearance, kClearance, kClearance));
  const std::optional<QPoint> at = freePlace(stage->rect(), blocked, size(), m_asked);
  if (at && pos() != *at) move(*at);
  // With no room left (a window made very small) it waits out of sight
  // rather than cover a control.
  const bool visible = m_shown && at.has_value();
  // Equal values mean a change is due: wanted and hidden, or unwanted and not hidden. isHidden is
  // used because isVisible is also false while the stage is hidden.
  if (visible != isHidden()) return;
  setVisible(visible);
  if (visible) raise();
}

QRegion Announcer::shape() const {
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  draw(p);
  // The painter must finish before the image is read for its mask.
  p.end();
  return QRegion(QBitmap::fromImage(image.createAlphaMask()));
}

void Announcer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  draw(p);
}

void Announcer::draw(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(font());
  // The figure is measured from the bottom right corner, at x 260 and y 138 in the 300 by 142 box,
  // which leaves the left side to the balloon.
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

  if (!balloonShown()) return;
  const QRect box(2, 2, kBalloonWidth - 4, height() - 40);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(255, 255, 225));
  QPainterPath balloon;
  balloon.addRoundedRect(box, 8, 8);
  QPainterPath tail;
  tail.moveTo(box.right() - 30, box.bottom());
  tail.lineTo(cx - 14, base - 52);
  tail.lineTo(box.right() - 12, box.bottom());
  // United into one outline, so no line is drawn between the balloon and its tail.
  p.drawPath(balloon.united(tail));
  p.setPen(Qt::black);
  p.drawText(box.adjusted(8, 6, -8, -6), Qt::AlignCenter | Qt::TextWordWrap, m_text);
}

void Announcer::mousePressEvent(QMouseEvent* event) {
  // Accepted so that the click does not go on to the stage.
  event->accept();
  Q_EMIT clicked();
}

}  // namespace core
