/*
 * Copies the active text colours and window background into a widget's disabled palette, so its
 * text stays readable while it is locked.
 */
#include "platform/ui/lockedtext.h"

#include <QPalette>
#include <QWidget>

namespace ui {

void keepLockedTextReadable(QWidget& widget) {
  QPalette p = widget.palette();
  for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
    p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
  p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Active, QPalette::Window));
  widget.setPalette(p);
}

}  // namespace ui
