/*
 * Finds a numbered picture in the included table and caches its icon, so each is converted once;
 * numbers not found are searched again at every call.
 */
#include "core/forms/mainmenuicons.h"

#include <QHash>
#include <QPixmap>

namespace core {

namespace {
#include "core/forms/icons/sidemenuicons.inc"
}  // namespace

QIcon mainMenuIcon(int resource) {
  static QHash<int, QIcon> cache;
  if (const auto it = cache.constFind(resource); it != cache.constEnd()) return *it;
  for (const IconEntry& e : kIcons) {
    if (e.number != resource) continue;
    QIcon icon(QPixmap(e.xpm));
    cache.insert(resource, icon);
    return icon;
  }
  return QIcon();
}

}  // namespace core
