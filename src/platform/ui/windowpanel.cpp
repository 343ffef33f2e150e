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

namespace ui {

// The panel's place in the window: its caption, the panel under it, and what
// the rest of the window gives up while the panel shows.
class PanelFrame : public QFrame {
public:
  PanelFrame(QWidget& panel, QWidget* window) : QFrame(window), m_panel(&panel), m_parent(panel.parentWidget()), m_flags(panel.windowFlags()) {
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
    window->installEventFilter(this);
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

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_panel) {
      if (event->type() == QEvent::ShowToParent) activate();
      if (event->type() == QEvent::HideToParent) deactivate();
      return false;
    }
    if (watched == parentWidget() && m_active) {
      // The window's close box waits for the panel, as for a dialog of its own.
      if (event->type() == QEvent::Close) {
        event->ignore();
        return true;
      }
      // A window hidden by the program takes its panel with it.
      if (event->type() == QEvent::Hide) closePanel();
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
    place();
    show();
    raise();
    focusIntoPanel();
    for (QObject* child : window->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (!w || w == this || w->isWindow() || !w->isEnabled()) continue;
      w->setEnabled(false);
      m_disabled.push_back(w);
    }
    for (QShortcut* s : window->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
      if (s->isEnabled()) {
        s->setEnabled(false);
        m_shortcuts.push_back(s);
      }
    for (QAction* a : window->actions())
      if (a->isEnabled()) {
        a->setEnabled(false);
        m_actions.push_back(a);
      }
  }

  void deactivate() {
    if (!m_active) return;
    m_active = false;
    for (const QPointer<QWidget>& w : m_disabled)
      if (w) w->setEnabled(true);
    for (const QPointer<QShortcut>& s : m_shortcuts)
      if (s) s->setEnabled(true);
    for (const QPointer<QAction>& a : m_actions)
      if (a) a->setEnabled(true);
    m_disabled.clear();
    m_shortcuts.clear();
    m_actions.clear();
    hide();
    if (m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled()) m_focusBefore->setFocus(Qt::OtherFocusReason);
    m_focusBefore = nullptr;
  }

  void closePanel() {
    if (auto* dialog = qobject_cast<QDialog*>(m_panel.data()))
      dialog->done(QDialog::Rejected);
    else if (m_panel)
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

  QPointer<QWidget> m_panel;
  QPointer<QWidget> m_parent;
  Qt::WindowFlags m_flags;
  QLabel* m_caption = nullptr;
  bool m_active = false;
  QPointer<QWidget> m_focusBefore;
  std::vector<QPointer<QWidget>> m_disabled;
  std::vector<QPointer<QShortcut>> m_shortcuts;
  std::vector<QPointer<QAction>> m_actions;
};

QWidget* panelWindow(QWidget* host) {
  QWidget* window = host ? host->window() : nullptr;
  return window && window->isVisible() ? window : nullptr;
}

InWindow::InWindow(QWidget& panel, QWidget* host) {
  if (QWidget* window = panelWindow(host)) m_frame = new PanelFrame(panel, window);
}

InWindow::~InWindow() { delete m_frame.data(); }

bool InWindow::inWindow() const { return !m_frame.isNull(); }

}  // namespace ui
