#pragma once
// A window that sizes itself to a few controls can be narrower than its
// title, and the window manager then elides the title ("Report... Range").

class QWidget;

namespace ui {

// How wide the window must be for its whole title, with the title bar's
// icon and buttons beside it.
int widthForTitle(const QWidget& window);
// Keeps the window at least that wide (a dialog whose layout sizes it).
void keepTitleVisible(QWidget& window);

}  // namespace ui
