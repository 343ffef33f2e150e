#include "platform/ui/windowpanel.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace ui {

class PanelFrame;

// The panels standing in one window, in the order they showed: the last one
// takes the window's input. It watches the window for what decides their
// life (its closing, its hiding) and their place (its size).
class PanelStack : public QObject {
public:
  static PanelStack* find(const QWidget* window) {
    for (QObject* child : window->children())
      if (auto* stack = dynamic_cast<PanelStack*>(child)) return stack;
    return nullptr;
  }
  static PanelStack& of(QWidget* window) {
    if (PanelStack* stack = find(window)) return *stack;
    return *new PanelStack(window);
  }

  void push(PanelFrame* frame) {
    remove(frame);
    m_frames.emplace_back(frame);
  }
  // Takes frame off the stack; answers the panel that showed over it, which
  // is left to give back what frame took, or nothing when frame was on top.
  PanelFrame* remove(PanelFrame* frame) {
    prune();
    const auto at = std::find(m_frames.begin(), m_frames.end(), frame);
    if (at == m_frames.end()) return nullptr;
    const auto next = m_frames.erase(at);
    return next == m_frames.end() ? nullptr : next->data();
  }
  PanelFrame* top() {
    prune();
    return m_frames.empty() ? nullptr : m_frames.back().data();
  }

  enum class Closing { AsItsCloseBox, WithTheWindow };
  // Closes the panels, the last shown first; true when none is left.
  bool closeAll(Closing how);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit PanelStack(QWidget* window) : QObject(window), m_window(window) {
    setObjectName(QStringLiteral("panelStack"));
    window->installEventFilter(this);
  }
  void prune() {
    m_frames.erase(std::remove_if(m_frames.begin(), m_frames.end(), [](const QPointer<PanelFrame>& f) { return f.isNull(); }), m_frames.end());
  }

  QWidget* m_window;
  std::vector<QPointer<PanelFrame>> m_frames;
};

// The panel's place in the window: its caption, the panel under it, and what
// the rest of the window gives up while the panel shows.
class PanelFrame : public QFrame {
public:
  PanelFrame(QWidget& panel, QWidget* window, PanelStack& stack)
      : QFrame(window), m_stack(&stack), m_panel(&panel), m_parent(panel.parentWidget()), m_flags(panel.windowFlags()) {
    setObjectName(panel.objectName() + QStringLiteral("Panel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    m_caption = new QLabel(panel.windowTitle(), this);
    m_caption->setObjectName(QStringLiteral("lblPanelCaption"));
    m_caption->setContentsMargins(6, 3, 6, 3);
    m_caption->setAutoFillBackground(true);
    m_caption->setBackgroundRole(QPalette::Highlight);
    m_caption->setForegroundRole(QPalette::HighlightedText);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    layout->addWidget(m_caption);
    const bool shown = panel.isVisible();
    panel.setParent(this, Qt::Widget);
    layout->addWidget(&panel, 1);
    QObject::connect(&panel, &QWidget::windowTitleChanged, m_caption, &QLabel::setText);
    panel.installEventFilter(this);
    // Where the user is before the panel's owner prepares it: an owner
    // that puts the focus into the panel before showing it takes it from
    // there at once.
    m_focusBefore = window->focusWidget();
    setVisible(false);
    panel.setVisible(shown);
  }

  // The window going (or the owner done with it): the panel goes back to its
  // own parent as the window it was, before this frame's children go.
  ~PanelFrame() override {
    deactivate();
    if (m_panel) {
      m_panel->removeEventFilter(this);
      m_panel->hide();
      m_panel->setParent(m_parent, m_flags);
    }
  }

  QWidget* panel() const { return m_panel; }
  bool active() const { return m_active; }

  // As its own close box would (a dialog rejects, and may ask first), or as
  // the window's hiding would, which asks nothing.
  void closePanel(PanelStack::Closing how) {
    if (!m_panel) {
      deactivate();
      return;
    }
    if (how == PanelStack::Closing::AsItsCloseBox) {
      m_panel->close();
      return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(m_panel.data()))
      dialog->done(QDialog::Rejected);
    else
      m_panel->hide();
  }

  // The panel's own size, within the window, in its middle.
  void place() {
    QWidget* window = parentWidget();
    const QRect area = window->rect().adjusted(8, 8, -8, -8);
    QSize size = sizeHint().expandedTo(m_panel->size() + QSize(0, m_caption->sizeHint().height()));
    size = size.boundedTo(area.size());
    QRect r(QPoint(0, 0), size);
    r.moveCenter(area.center());
    setGeometry(r);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_panel) {
      if (event->type() == QEvent::ShowToParent) activate();
      if (event->type() == QEvent::HideToParent) deactivate();
    }
    return false;
  }

  // A key the panel does not take stops here: the window's own keys (its
  // Esc, its hot keys) are not the panel's.
  void keyPressEvent(QKeyEvent* event) override { event->accept(); }

private:
  void activate() {
    if (m_active || !m_panel) return;
    m_active = true;
    QWidget* window = parentWidget();
    if (QWidget* now = window->focusWidget(); now && !isAncestorOf(now)) m_focusBefore = now;
    if (m_stack) m_stack->push(this);
    place();
    show();
    raise();
    focusIntoPanel();
    // Everything else in the window, a panel shown before this one included.
    for (QObject* child : window->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (!w || w == this || w->isWindow() || !w->isEnabled()) continue;
      w->setEnabled(false);
      m_taken.emplace_back(w);
    }
    for (QShortcut* s : window->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
      if (s->isEnabled()) {
        s->setEnabled(false);
        m_taken.emplace_back(s);
      }
    for (QAction* a : window->actions())
      if (a->isEnabled()) {
        a->setEnabled(false);
        m_taken.emplace_back(a);
      }
  }

  void deactivate() {
    if (!m_active) return;
    m_active = false;
    if (PanelFrame* above = m_stack ? m_stack->remove(this) : nullptr) {
      // A panel opened over this one still shows: what this one took stays
      // taken until that one goes, and it gives the focus back where this
      // one would have.
      above->m_taken.insert(above->m_taken.begin(), m_taken.begin(), m_taken.end());
      if (!above->m_focusBefore || isAncestorOf(above->m_focusBefore)) above->m_focusBefore = m_focusBefore;
      m_taken.clear();
      m_focusBefore = nullptr;
      hide();
      return;
    }
    // Given back the last taken first.
    for (auto it = m_taken.rbegin(); it != m_taken.rend(); ++it) {
      if (auto* w = qobject_cast<QWidget*>(it->data()))
        w->setEnabled(true);
      else if (auto* s = qobject_cast<QShortcut*>(it->data()))
        s->setEnabled(true);
      else if (auto* a = qobject_cast<QAction*>(it->data()))
        a->setEnabled(true);
    }
    m_taken.clear();
    // The focus goes back before the panel hides: hidden with the focus in
    // it, Qt would pass the focus on as Tab does, and a box that takes it so
    // selects its text, which the next key typed would replace.
    if (m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled()) m_focusBefore->setFocus(Qt::OtherFocusReason);
    hide();
    m_focusBefore = nullptr;
  }

  void focusIntoPanel() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && m_panel->isAncestorOf(focus)) return;
    if (QWidget* own = m_panel->focusWidget(); own && own->isVisible() && own->isEnabled()) {
      own->setFocus(Qt::PopupFocusReason);
      return;
    }
    for (QWidget* w = m_panel->nextInFocusChain(); w && w != m_panel; w = w->nextInFocusChain())
      if (m_panel->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
        w->setFocus(Qt::PopupFocusReason);
        return;
      }
    m_panel->setFocus(Qt::PopupFocusReason);
  }

  QPointer<PanelStack> m_stack;
  QPointer<QWidget> m_panel;
  QPointer<QWidget> m_parent;
  Qt::WindowFlags m_flags;
  QLabel* m_caption = nullptr;
  bool m_active = false;
  QPointer<QWidget> m_focusBefore;
  // The window's widgets, shortcuts and actions this panel disabled, in the
  // order taken (those of a panel under it that went first come before).
  std::vector<QPointer<QObject>> m_taken;
};

bool PanelStack::closeAll(Closing how) {
  // A list's step, answered, may open the next list: that one is closed too.
  for (int round = 0; round < 64; ++round) {
    const QPointer<PanelFrame> frame = top();
    if (!frame) return true;
    frame->closePanel(how);
    if (frame && frame->active() && top() == frame) return false;
  }
  return top() == nullptr;
}

bool PanelStack::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_window || !top()) return false;
  switch (event->type()) {
    case QEvent::Close:
      // The window goes only once its panels have; one that stays keeps it.
      if (closeAll(Closing::AsItsCloseBox)) return false;
      event->ignore();
      return true;
    case QEvent::Hide:
      // Hidden by the program. The window manager's hiding (minimized) is
      // spontaneous: the panels wait there, as the user left them.
      if (!event->spontaneous()) closeAll(Closing::WithTheWindow);
      return false;
    case QEvent::Resize:
      for (const QPointer<PanelFrame>& frame : m_frames)
        if (frame) frame->place();
      return false;
    default: return false;
  }
}

QWidget* panelWindow(QWidget* host) {
  QWidget* window = host ? host->window() : nullptr;
  return window && window->isVisible() ? window : nullptr;
}

QWidget* openPanel(QWidget* window) {
  PanelStack* stack = window ? PanelStack::find(window) : nullptr;
  PanelFrame* frame = stack ? stack->top() : nullptr;
  return frame ? frame->panel() : nullptr;
}

InWindow::InWindow(QWidget& panel, QWidget* host) {
  if (QWidget* window = panelWindow(host)) m_frame = new PanelFrame(panel, window, PanelStack::of(window));
}

InWindow::~InWindow() { delete m_frame.data(); }

bool InWindow::inWindow() const { return !m_frame.isNull(); }

}  // namespace ui
