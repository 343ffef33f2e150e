/*
 * Builds push buttons; the flat kind goes through the plain one's set-up first.
 */
#include "platform/ui/buttons.h"

#include <QPushButton>
#include <QString>

namespace ui {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // Qt turns this on by itself for a button inside a dialog.
  b->setAutoDefault(false);
  return b;
}

QPushButton* makeFlatButton(QWidget* parent, const QString& name, const QString& caption) {
  QPushButton* b = makeButton(parent, name, caption);
  b->setFlat(true);
  return b;
}

}  // namespace ui
