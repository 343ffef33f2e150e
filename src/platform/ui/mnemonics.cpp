#include "platform/ui/mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace ui {

namespace {

// The caption of a control whose "&" letter is live, else nothing: a label
// underlines its letter only when it leads to a box.
QString captionOf(const QWidget* w) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (const auto* frame = qobject_cast<const QGroupBox*>(w)) return frame->title();
  if (const auto* label = qobject_cast<const QLabel*>(w)) return label->buddy() ? label->text() : QString();
  return QString();
}

QString ownerOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A tab's letter selects its page; a tab strip of a tab widget is named by
// the widget, e.g. "tabSSTab1[3]".
void addTabs(const QTabBar* bar, std::vector<Mnemonic>& out) {
  const QWidget* named = qobject_cast<const QTabWidget*>(bar->parentWidget()) ? bar->parentWidget() : bar;
  for (int i = 0; i < bar->count(); ++i) {
    if (!bar->isTabVisible(i)) continue;
    const QKeySequence key = QKeySequence::mnemonic(bar->tabText(i));
    if (key.isEmpty()) continue;
    out.push_back({key.toString(QKeySequence::PortableText), QStringLiteral("%1[%2]").arg(ownerOf(named)).arg(i), bar->tabText(i)});
  }
}

// A menu is named by itself, a command on the bar by its action.
QString menuOwner(const QAction* a) {
  const QString owner = a->menu() && !a->menu()->objectName().isEmpty() ? a->menu()->objectName() : a->objectName();
  return owner.isEmpty() ? QStringLiteral("QMenuBar") : owner;
}

// A menu bar's letter opens its menu; the letters inside a menu count only
// while it is open, so they are the menu's own.
void addMenus(const QMenuBar* bar, std::vector<Mnemonic>& out) {
  for (const QAction* a : bar->actions()) {
    if (!a->isVisible() || a->isSeparator()) continue;
    const QKeySequence key = QKeySequence::mnemonic(a->text());
    if (!key.isEmpty()) out.push_back({key.toString(QKeySequence::PortableText), menuOwner(a), a->text()});
  }
}

bool couldCarryALetter(const QString& caption) {
  return std::any_of(caption.cbegin(), caption.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool shows(const QWidget* w, const QWidget* window) { return w->window() == window && w->isVisibleTo(window); }

}  // namespace

std::vector<Mnemonic> mnemonics(const QWidget* window) {
  std::vector<Mnemonic> out;
  for (const QWidget* w : window->findChildren<const QWidget*>()) {
    if (!shows(w, window)) continue;
    if (const auto* bar = qobject_cast<const QTabBar*>(w)) {
      addTabs(bar, out);
      continue;
    }
    if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
      addMenus(bar, out);
      continue;
    }
    const QString caption = captionOf(w);
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (key.isEmpty()) continue;
    out.push_back({key.toString(QKeySequence::PortableText), ownerOf(w), caption});
  }
  return out;
}

QStringList duplicateMnemonics(const QWidget* window) {
  QMap<QString, QStringList> byKey;
  for (const Mnemonic& m : mnemonics(window)) byKey[m.key] << QStringLiteral("%1 \"%2\"").arg(m.owner, m.caption);
  QStringList out;
  for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
    if (it->size() > 1) out << it.key() + QStringLiteral(": ") + it->join(QStringLiteral(", "));
  return out;
}

QStringList unlettered(const QWidget* window) {
  QStringList out;
  const auto note = [&out](const QString& owner, const QString& caption) {
    if (couldCarryALetter(caption) && QKeySequence::mnemonic(caption).isEmpty()) out << QStringLiteral("%1 \"%2\"").arg(owner, caption);
  };
  for (const QWidget* w : window->findChildren<const QWidget*>()) {
    if (!shows(w, window)) continue;
    if (const auto* bar = qobject_cast<const QTabBar*>(w)) {
      const QWidget* named = qobject_cast<const QTabWidget*>(bar->parentWidget()) ? bar->parentWidget() : bar;
      for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabVisible(i)) note(QStringLiteral("%1[%2]").arg(ownerOf(named)).arg(i), bar->tabText(i));
    } else if (const auto* menus = qobject_cast<const QMenuBar*>(w)) {
      for (const QAction* a : menus->actions())
        if (a->isVisible() && !a->isSeparator()) note(menuOwner(a), a->text());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      note(ownerOf(w), button->text());
    }
  }
  return out;
}

}  // namespace ui
