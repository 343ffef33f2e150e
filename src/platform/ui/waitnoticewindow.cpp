#include "platform/ui/waitnoticewindow.h"

#include "platform/ui/asksnothing.h"
#include "platform/ui/noticeplace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace ui {

WaitNoticeWindow::WaitNoticeWindow(QWidget& over, const QString& text) : QFrame(&over), m_over(&over) {
  setObjectName(frameName());
  markAsksNothing(*this);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 3, 6, 3);
  // Its size is its place's (place()), whichever way it stands.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  m_text = new QLabel(text, this);
  m_text->setObjectName(textName());
  QFont bold = m_text->font();
  bold.setBold(true);
  m_text->setFont(bold);
  // Read whole in a narrow window too: on two lines if need be.
  m_text->setWordWrap(true);
  layout->addWidget(m_text, 1);
  m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
  m_cancel->setObjectName(cancelName());
  // No focus of its own: Esc is read by the notice, and Enter must not
  // press it by chance.
  m_cancel->setFocusPolicy(Qt::NoFocus);
  m_cancel->setAutoDefault(false);
  connect(m_cancel, &QPushButton::clicked, this, [this] {
    if (m_cancelled) m_cancelled();
  });
  // Its place kept while hidden: the notice does not grow when it shows.
  QSizePolicy kept = m_cancel->sizePolicy();
  kept.setRetainSizeWhenHidden(true);
  m_cancel->setSizePolicy(kept);
  m_cancel->hide();
  layout->addWidget(m_cancel);
  show();
  place();
}

WaitNoticeWindow::~WaitNoticeWindow() = default;

const QString& WaitNoticeWindow::textName() {
  static const QString n = QStringLiteral("lblWaitNotice");
  return n;
}

const QString& WaitNoticeWindow::frameName() {
  static const QString n = QStringLiteral("fraWaitNotice");
  return n;
}

const QString& WaitNoticeWindow::cancelName() {
  static const QString n = QStringLiteral("cmdCancelWait");
  return n;
}

QString WaitNoticeWindow::text() const { return m_text->text(); }

void WaitNoticeWindow::setText(const QString& text) {
  if (m_text->text() == text) return;
  m_text->setText(text);
  place();
}

bool WaitNoticeWindow::cancelOffered() const { return !m_cancel->isHidden(); }

void WaitNoticeWindow::setCancelled(std::function<void()> cancelled) { m_cancelled = std::move(cancelled); }

void WaitNoticeWindow::offerCancel(bool offered) {
  if (cancelOffered() == offered) return;
  m_cancel->setVisible(offered);
  layout()->invalidate();
  place();
}

QRect WaitNoticeWindow::placeInWindow() {
  QWidget& window = *m_over;
  QList<QRect> buttons;
  for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (b->window() == &window && b->isVisible() && !isAncestorOf(b)) buttons << QRect(b->mapTo(&window, QPoint(0, 0)), b->size());
  layout()->activate();
  const int wanted = hasHeightForWidth() ? heightForWidth(window.width()) : sizeHint().height();
  return noticePlace(window.size(), buttons, std::max(wanted, minimumSizeHint().height()));
}

void WaitNoticeWindow::place() {
  if (!m_over) return;
  const QRect inWindow = placeInWindow();
  if (m_modal) {
    setGeometry(QRect(m_over->mapToGlobal(inWindow.topLeft()), inWindow.size()));
  } else {
    setGeometry(inWindow);
    raise();
  }
  // Laid out now: the event loop may not run before it is drawn.
  layout()->activate();
}

void WaitNoticeWindow::standModal() {
  if (m_modal || !m_over) return;
  m_activeBefore = QApplication::activeWindow();
  m_modal = true;
  // Leaving the window hides it there; the window draws that part again.
  setParent(m_over, Qt::Tool | Qt::FramelessWindowHint);
  setWindowModality(Qt::ApplicationModal);
  place();
  show();
  activateWindow();
}

void WaitNoticeWindow::goAway() {
  if (!isVisible()) return;
  const QRect covered = m_modal ? geometry() : QRect(mapToGlobal(QPoint(0, 0)), size());
  const bool wasActive = isActiveWindow();
  hide();
  // The window worked in takes the keys again, as it would from any box.
  if (m_modal && m_activeBefore && m_activeBefore->isVisible() && (wasActive || !QApplication::activeWindow()))
    m_activeBefore->activateWindow();
  // Drawn now: the work may go on a while (a slip to print) before the event
  // loop paints again.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == this || !window->isVisible() || window->isMinimized()) continue;
    const QRect part(window->mapFromGlobal(covered.topLeft()), covered.size());
    if (window->rect().intersects(part)) window->repaint(part);
  }
}

void WaitNoticeWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && cancelOffered() && m_cancelled) {
    event->accept();
    m_cancelled();
    return;
  }
  // Nothing else typed at the notice does anything.
  event->accept();
}

void WaitNoticeWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace ui
