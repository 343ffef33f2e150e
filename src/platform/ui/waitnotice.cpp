#include "platform/ui/waitnotice.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

namespace ui {

namespace {

// Every window the program shows, painted now, whole, and handed to the
// window system. A window paints again only the parts it knows have changed,
// and a dialog closed over it changed none of them: only the screen's copy of
// what the dialog covered is out of date, and the window system's request to
// draw it again waits in the event loop with everything else. So every part
// is marked, then each window paints and hands over all of it in one go.
// Nothing else runs meanwhile: no key, click, timer or queued call.
void drawEveryWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window->isMinimized()) continue;
    for (QWidget* part : window->findChildren<QWidget*>())
      if (part->window() == window && part->isVisible()) part->update();
    window->repaint();
  }
}

}  // namespace

WaitNotice::~WaitNotice() { workOver(); }

void WaitNotice::setMainWindow(QMainWindow* main) { m_main = main; }

const QString& WaitNotice::text() {
  static const QString t = QStringLiteral("Waiting for another workstation to finish...");
  return t;
}

QStatusBar* WaitNotice::statusLine() const {
  // The user works in the topmost modal window (a user validation dialog
  // closed a moment ago is no longer one), else in the active window.
  QWidget* w = QApplication::activeModalWidget();
  if (!w) w = QApplication::activeWindow();
  for (; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
    for (QStatusBar* bar : w->findChildren<QStatusBar*>())
      if (bar->isVisible()) return bar;
  return m_main && m_main->isVisible() ? m_main->statusBar() : nullptr;
}

void WaitNotice::waiting() {
  if (!m_cursor) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursor = true;
  }
  m_shownOn = statusLine();
  if (m_shownOn) {
    m_before = m_shownOn->currentMessage();
    m_shownOn->showMessage(text());
  }
  // The statement waits on this thread: no paint comes before it ends.
  drawEveryWindow();
}

void WaitNotice::waitOver() {
  if (!m_shownOn) return;
  if (m_before.isEmpty())
    m_shownOn->clearMessage();
  else
    m_shownOn->showMessage(m_before);
  m_shownOn = nullptr;
  m_before.clear();
}

void WaitNotice::workOver() {
  if (!m_cursor) return;
  m_cursor = false;
  QApplication::restoreOverrideCursor();
}

}  // namespace ui
