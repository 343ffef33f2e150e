#pragma once
// A step of a screen ends when its window shows the result: the posted
// events handled (layouts, the paint of what changed), painted once as a
// user sees it. Painting the whole window again on top would time a second
// paint no one waits for; a window that painted nothing (hidden, or an
// update not yet asked) is painted whole.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace bench {

class PaintSeen : public QObject {
public:
  explicit PaintSeen(QWidget& window) : m_window(window) { qApp->installEventFilter(this); }
  ~PaintSeen() override { qApp->removeEventFilter(this); }
  bool any() const { return m_any; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!m_any && event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == &m_window)
      m_any = true;
    return false;
  }

private:
  QWidget& m_window;
  bool m_any = false;
};

inline void paintedOnce(QWidget& window) {
  PaintSeen seen(window);
  QCoreApplication::processEvents();
  if (!seen.any()) window.repaint();
}

}  // namespace bench
