#include "platform/ui/paintprobe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPainter>
#include <QStatusBar>
#include <QWindow>
#include <chrono>

namespace ui {

namespace {

// How often the light asks to be painted: a frame of a display at 60 Hz.
constexpr std::chrono::milliseconds kAskEvery{16};
// A gap this long is listed with when it ended.
constexpr qint64 kListedFrom = 100;

qint64 msNow() {
  static QElapsedTimer clock = [] {
    QElapsedTimer c;
    c.start();
    return c;
  }();
  return clock.elapsed();
}

// A square that shows a new shade at each paint: a paint that draws.
class Light final : public QWidget {
public:
  explicit Light(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("paintProbe"));
    setFixedSize(10, 10);
    setToolTip(QStringLiteral("Paint probe"));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    m_shade = (m_shade + 16) % 256;
    p.fillRect(rect(), QColor(m_shade, 160, 255 - m_shade));
  }

private:
  int m_shade = 0;
};

}  // namespace

PaintProbe::PaintProbe(QString file) : m_file(std::move(file)), m_started(QDateTime::currentDateTime()), m_startedMs(msNow()) {
  qApp->installEventFilter(this);
  m_asker = std::thread([this] {
    while (!m_ending) {
      // One request queued at a time: a thread that stopped finds one
      // waiting when it runs again, not a pile.
      if (!m_asked.exchange(true)) QMetaObject::invokeMethod(this, [this] { ask(); }, Qt::QueuedConnection);
      std::this_thread::sleep_for(kAskEvery);
    }
  });
}

PaintProbe::~PaintProbe() {
  m_ending = true;
  m_asker.join();
  qApp->removeEventFilter(this);
  write();
  delete m_light.data();
}

std::unique_ptr<PaintProbe> PaintProbe::fromEnvironment() {
  const QString file = qEnvironmentVariable("ENDO_PAINT_PROBE");
  if (file.isEmpty()) return nullptr;
  return std::make_unique<PaintProbe>(file);
}

void PaintProbe::showIn(QStatusBar& bar) {
  if (!m_light) m_light = new Light(&bar);
  bar.addPermanentWidget(m_light);
  m_light->show();
}

bool PaintProbe::lightOnScreen() const {
  if (!m_light || !m_light->isVisible()) return false;
  const QWindow* window = m_light->window()->windowHandle();
  return window && window->isExposed();
}

void PaintProbe::ask() {
  m_asked = false;
  // Off the screen nothing asks: the time until it is back is no gap.
  if (!lightOnScreen()) {
    m_last = -1;
    return;
  }
  m_light->update();
}

bool PaintProbe::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && watched->isWidgetType()) {
    const qint64 now = msNow();
    if (m_last >= 0) {
      const qint64 gap = now - m_last;
      if (gap > m_longest) {
        m_longest = gap;
        m_longestAt = QDateTime::currentDateTime();
      }
      if (gap >= kListedFrom) m_long.emplace_back(QDateTime::currentDateTime(), gap);
    }
    m_last = lightOnScreen() ? now : -1;
    ++m_paints;
  }
  return false;
}

void PaintProbe::write() const {
  QFile out(m_file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    qWarning("The paint probe cannot write %s", qPrintable(m_file));
    return;
  }
  const auto stamp = [](const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); };
  QString text = QStringLiteral("longest gap between paints: %1 ms").arg(m_longest);
  if (m_longestAt.isValid()) text += QStringLiteral(" (ended %1)").arg(stamp(m_longestAt));
  text += QStringLiteral("\npaints: %1 from %2 to %3\ngaps of %4 ms or more: %5\n")
              .arg(m_paints)
              .arg(stamp(m_started), stamp(m_started.addMSecs(msNow() - m_startedMs)))
              .arg(kListedFrom)
              .arg(m_long.size());
  for (const auto& [at, gap] : m_long) text += QStringLiteral("  %1 ms, ended %2\n").arg(gap).arg(stamp(at));
  out.write(text.toUtf8());
}

}  // namespace ui
