#include "platform/ui/waitnotice.h"

#include "platform/ui/dialogmessages.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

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

bool isInput(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
  }
}

// What lets through, while the notice reads input, only what is aimed at
// its panel: a click on Cancel, and Esc (wherever the focus is) when Cancel
// is offered. Every other key, click or close is dropped. A window system's
// event reaches the program's window first and its widget next: what
// decides is the widget's.
class InputGate : public QObject {
public:
  InputGate(QWidget* panel, bool& cancelled) : m_panel(panel), m_cancelled(cancelled) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t == QEvent::Close) {
      event->ignore();
      return true;
    }
    if (!isInput(t) || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (m_panel && (w == m_panel || m_panel->isAncestorOf(w)) && t != QEvent::KeyPress && t != QEvent::KeyRelease) return false;
    if (m_panel && t == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) m_cancelled = true;
    event->accept();
    return true;
  }

private:
  QPointer<QWidget> m_panel;
  bool& m_cancelled;
};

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

QString WaitNotice::textFor(const QString& holder) {
  return holder.isEmpty() ? text() : QStringLiteral("Waiting for %1 to finish...").arg(holder);
}

const QString& WaitNotice::objectName() {
  static const QString n = QStringLiteral("lblWaitNotice");
  return n;
}

const QString& WaitNotice::panelName() {
  static const QString n = QStringLiteral("fraWaitNotice");
  return n;
}

const QString& WaitNotice::cancelName() {
  static const QString n = QStringLiteral("cmdCancelWait");
  return n;
}

// A panel of the window, at its foot and across it, raised above all its
// other parts: a panel of the window (the discharge order, a list) may
// cover the foot, and the notice must be read whole where the user looks.
void WaitNotice::standIn(QWidget& window) {
  delete m_panel.data();
  auto* panel = new QFrame(&window);
  panel->setObjectName(panelName());
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setAutoFillBackground(true);
  panel->setBackgroundRole(QPalette::ToolTipBase);
  panel->setForegroundRole(QPalette::ToolTipText);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(6, 3, 6, 3);
  auto* text = new QLabel(WaitNotice::text(), panel);
  text->setObjectName(objectName());
  QFont bold = text->font();
  bold.setBold(true);
  text->setFont(bold);
  // Read whole in a narrow window too: on two lines if need be.
  text->setWordWrap(true);
  layout->addWidget(text, 1);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), panel);
  cancel->setObjectName(cancelName());
  // The keys stay where the user typed them; Esc is read for Cancel.
  cancel->setFocusPolicy(Qt::NoFocus);
  cancel->setAutoDefault(false);
  QObject::connect(cancel, &QPushButton::clicked, panel, [this] { m_cancelled = true; });
  // Its place kept while hidden: the panel does not grow when it shows.
  QSizePolicy kept = cancel->sizePolicy();
  kept.setRetainSizeWhenHidden(true);
  cancel->setSizePolicy(kept);
  cancel->hide();
  layout->addWidget(cancel);
  m_panel = panel;
  m_text = text;
  m_cancel = cancel;
  panel->show();
  place();
}

void WaitNotice::place() {
  if (!m_panel) return;
  QWidget* window = m_panel->parentWidget();
  const int wanted = m_panel->hasHeightForWidth() ? m_panel->heightForWidth(window->width()) : m_panel->sizeHint().height();
  const int height = std::min(std::max(wanted, m_panel->minimumSizeHint().height()), window->height());
  m_panel->setGeometry(0, window->height() - height, window->width(), height);
  // Laid out now: no event loop runs while the save waits.
  m_panel->layout()->activate();
  m_panel->raise();
}

void WaitNotice::readInput(bool cancelOffered) {
  InputGate gate(cancelOffered ? m_panel.data() : nullptr, m_cancelled);
  qApp->installEventFilter(&gate);
  // Twice: what the window system handed over in the first round is
  // delivered by the second at the latest.
  for (int round = 0; round < 2; ++round)
    QCoreApplication::processEvents(QEventLoop::ProcessEventsFlags(QEventLoop::X11ExcludeTimers) | QEventLoop::ExcludeSocketNotifiers);
  qApp->removeEventFilter(&gate);
}

void WaitNotice::waiting() {
  if (!m_cursor) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursor = true;
  }
  m_waited = true;
  if (!m_panel) {
    m_cancelled = false;
    // A dialog closed just before the save may still be the active window.
    QWidget* window = nullptr;
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow(), windowWorkedIn(), static_cast<QWidget*>(m_main.data())})
      if (w && w->isVisible()) {
        window = w;
        break;
      }
    if (window) standIn(*window);
    m_shown.start();
  }
  // The statement waits on this thread: no paint comes before it ends.
  drawEveryWindow();
}

bool WaitNotice::goOn(const QString& holder) {
  if (!m_panel) return !m_cancelled;
  if (!holder.isEmpty()) m_text->setText(textFor(holder));
  if (m_cancel->isHidden()) {
    if (m_shown.isValid() && m_shown.elapsed() >= kCancelAfter.count()) {
      // Only what is typed from now on may answer it.
      readInput(false);
      m_cancel->show();
      m_panel->layout()->invalidate();
    }
  } else {
    readInput(true);
  }
  if (m_panel) {
    place();
    drawEveryWindow();
  }
  return !m_cancelled;
}

void WaitNotice::waitOver() {
  if (QFrame* panel = m_panel.data()) {
    // Gone from the screen at once: the save may go on a while (a slip to
    // print) before the event loop paints again.
    QWidget* window = panel->parentWidget();
    const QRect place = panel->geometry();
    delete panel;
    window->repaint(place);
  }
  m_shown.invalidate();
}

void WaitNotice::workOver() {
  if (m_waited) {
    m_waited = false;
    // The keys and clicks made while the save waited were not read: read
    // now, they are dropped, and the screen's next question takes only
    // what is typed after it shows.
    readInput(false);
  }
  if (!m_cursor) return;
  m_cursor = false;
  QApplication::restoreOverrideCursor();
}

}  // namespace ui
