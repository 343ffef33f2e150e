#include "platform/ui/waitnotice.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <algorithm>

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

WaitNotice::~WaitNotice() {
  waitOver();
  workOver();
}

void WaitNotice::setMainWindow(QMainWindow* main) { m_main = main; }

const QString& WaitNotice::text() {
  static const QString t = QStringLiteral("Waiting for another workstation to finish...");
  return t;
}

const QString& WaitNotice::objectName() {
  static const QString n = QStringLiteral("lblWaitNotice");
  return n;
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

// The text stands in the line's place as a part of the line's window raised
// above all others: a panel of that window (the discharge order, a list) may
// cover the line, and the notice must be read whole where it is looked for.
void WaitNotice::standOver(QStatusBar& line) {
  delete m_over.data();
  QWidget* window = line.window();
  auto* over = new QLabel(text(), window);
  over->setObjectName(objectName());
  over->setFont(line.font());
  over->setPalette(line.palette());
  over->setBackgroundRole(QPalette::Window);
  over->setAutoFillBackground(true);
  over->setFrameShape(QFrame::StyledPanel);
  over->setIndent(4);
  // The text's width: what the line shows beside it (the date, the server)
  // stays in sight where nothing covers it.
  QRect place(line.mapTo(window, QPoint(0, 0)), QSize(over->sizeHint().width(), std::max(line.height(), over->sizeHint().height())));
  // Within the window, the start of the text first.
  place.moveRight(std::min(place.right(), window->width() - 1));
  place.moveLeft(std::max(place.left(), 0));
  place.moveBottom(std::min(place.bottom(), window->height() - 1));
  over->setGeometry(place);
  over->show();
  over->raise();
  m_over = over;
}

void WaitNotice::waiting() {
  if (!m_cursor) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursor = true;
  }
  if (!m_shownOn) {
    m_shownOn = statusLine();
    if (m_shownOn) {
      m_before = m_shownOn->currentMessage();
      m_shownOn->showMessage(text());
      standOver(*m_shownOn);
    }
  }
  // The statement waits on this thread: no paint comes before it ends.
  drawEveryWindow();
}

void WaitNotice::waitOver() {
  if (m_shownOn) {
    if (m_before.isEmpty())
      m_shownOn->clearMessage();
    else
      m_shownOn->showMessage(m_before);
    m_before.clear();
  }
  m_shownOn = nullptr;
  if (QLabel* over = m_over.data()) {
    // Gone from the screen at once: the save may go on a while (a slip to
    // print) before the event loop paints again.
    QWidget* window = over->parentWidget();
    const QRect place = over->geometry();
    delete over;
    window->repaint(place);
  }
}

void WaitNotice::workOver() {
  if (!m_cursor) return;
  m_cursor = false;
  QApplication::restoreOverrideCursor();
}

}  // namespace ui
