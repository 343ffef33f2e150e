#include "platform/ui/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ui {

QSize sizeOnScreen(const QWidget& window, const QSize& wanted) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return wanted;
  const QSize free = screen->availableGeometry().size();
  return {std::min(wanted.width(), free.width() - kWindowFrameRoom / 2), std::min(wanted.height(), free.height() - kWindowFrameRoom)};
}

void fitToScreen(QWidget& window, const QSize& wanted) { window.resize(sizeOnScreen(window, wanted)); }

}  // namespace ui
