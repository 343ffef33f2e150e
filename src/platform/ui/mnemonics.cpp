#include "platform/ui/mnemonics.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>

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

}  // namespace

std::vector<Mnemonic> mnemonics(const QWidget* window) {
  std::vector<Mnemonic> out;
  for (const QWidget* w : window->findChildren<const QWidget*>()) {
    if (w->window() != window || !w->isVisibleTo(window)) continue;
    const QString caption = captionOf(w);
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (key.isEmpty()) continue;
    const QString owner = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    out.push_back({key.toString(QKeySequence::PortableText), owner, caption});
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
