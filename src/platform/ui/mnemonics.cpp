#include "platform/ui/mnemonics.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QTabBar>
#include <QTabWidget>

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

}  // namespace

std::vector<Mnemonic> mnemonics(const QWidget* window) {
  std::vector<Mnemonic> out;
  for (const QWidget* w : window->findChildren<const QWidget*>()) {
    if (w->window() != window || !w->isVisibleTo(window)) continue;
    if (const auto* bar = qobject_cast<const QTabBar*>(w)) {
      addTabs(bar, out);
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

}  // namespace ui
