#include "platform/ui/waitnotice.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

namespace ui {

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
  if (!m_shownOn) return;
  m_before = m_shownOn->currentMessage();
  m_shownOn->showMessage(text());
  // The event loop waits with the statement: what shows must be painted
  // now, the whole window, so that a dialog closed just before the save (a
  // user validation) no longer seems to be up.
  m_shownOn->window()->repaint();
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
