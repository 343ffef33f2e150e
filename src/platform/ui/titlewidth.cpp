#include "platform/ui/titlewidth.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// What a title bar spends besides the title: the window icon and the
// minimise, maximise and close buttons of the common window managers.
constexpr int kTitleBarChrome = 140;

}  // namespace

int widthForTitle(const QWidget& window) {
  // The title bar's font is the window manager's; most use the bold of the
  // desktop's font, which the application's follows.
  QFont titleFont = window.font();
  titleFont.setBold(true);
  return QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + kTitleBarChrome;
}

void keepTitleVisible(QWidget& window) { window.setMinimumWidth(std::max(window.minimumWidth(), widthForTitle(window))); }

}  // namespace ui
