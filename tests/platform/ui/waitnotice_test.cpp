// Where a wait for another workstation shows: a panel at the foot of the
// window the user works in (a dialog over a screen, a screen maximized with
// no status line of its own), across it and above everything else in it,
// a panel of the window covering its foot included; with the wait cursor
// over every window. The text goes when the wait is over, the cursor when
// the save has ended.
#include "platform/ui/waitnotice.h"
#include "platform/ui/windowpanel.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <optional>

namespace {

std::optional<Qt::CursorShape> overrideShape() {
  if (const QCursor* c = QApplication::overrideCursor()) return c->shape();
  return std::nullopt;
}

}  // namespace

TEST(WaitNotice, StandsAtTheFootOfTheWindowWorkedInAboveAllElseUntilTheWaitIsOverWithTheCursorUntilTheSaveEnds) {
  const struct {
    const char* what;
    bool screenHasStatusLine;
    bool maximized;
    bool dialogOverScreen;  // a dialog without one, open over the screen
    bool panelOverFoot;     // a panel of the screen covering its foot
  } cases[] = {
      {"a screen with its own status line", true, false, false, false},
      {"a maximized screen without one", false, true, false, false},
      {"a maximized screen with a panel over its foot", false, true, false, true},
      {"a dialog over a screen with one", true, false, true, false},
      {"a dialog over a screen without one", false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QMainWindow main;
    main.statusBar()->showMessage(QStringLiteral("Cannot check the prepaid requests"));
    main.show();
    // Screens open without a parent, as the tests' openers and some of the
    // program's do; the main window stands under them all the same.
    QDialog screen;
    auto* layout = new QVBoxLayout(&screen);
    layout->addStretch();
    if (c.screenHasStatusLine) layout->addWidget(new QStatusBar(&screen));
    screen.resize(640, 420);
    QDialog order;
    order.setWindowTitle(QStringLiteral("Discharge Order"));
    QDialog dialog(&screen);
    dialog.resize(300, 150);
    ui::WaitNotice notice;
    notice.setMainWindow(&main);
    QWidget* worked = c.dialogOverScreen ? static_cast<QWidget*>(&dialog) : &screen;

    QString problem = QStringLiteral("never told");
    std::optional<Qt::CursorShape> cursorDuring, cursorAfterWait;
    bool goneAfterWait = false;
    // The notice is told from inside a modal screen's own handler, as a save
    // runs from its button.
    QTimer::singleShot(0, &screen, [&] {
      if (c.maximized) screen.showMaximized();
      if (c.dialogOverScreen) dialog.open();
      std::optional<ui::InWindow> panel;
      if (c.panelOverFoot) {
        order.resize(screen.size());
        panel.emplace(order, &screen);
        order.show();
      }
      QCoreApplication::processEvents();
      notice.waiting();
      problem.clear();
      const auto* text = worked->findChild<QLabel*>(ui::WaitNotice::objectName());
      const auto* foot = worked->findChild<QWidget*>(ui::WaitNotice::panelName());
      if (!text || !foot || !text->isVisible()) {
        problem = QStringLiteral("no notice shows on the window worked in");
      } else {
        const QRect place = foot->geometry();
        if (!worked->rect().contains(place) || place.bottom() != worked->height() - 1 || place.width() != worked->width())
          problem = QStringLiteral("not across the window's foot");
        if (text->text() != ui::WaitNotice::text()) problem = QStringLiteral("the text is ") + text->text();
        if (text->height() < text->heightForWidth(text->width())) problem = QStringLiteral("the text is cut");
        // Whatever stands at the panel's place is the panel or its part.
        for (int x = place.left() + 2; x < place.right(); x += 7) {
          const QWidget* at = worked->childAt(x, place.center().y());
          if (at != foot && !foot->isAncestorOf(at)) problem = QStringLiteral("covered at x %1").arg(x);
        }
      }
      cursorDuring = overrideShape();
      notice.waitOver();
      goneAfterWait = !worked->findChild<QWidget*>(ui::WaitNotice::panelName());
      cursorAfterWait = overrideShape();
      notice.workOver();
      panel.reset();
      if (c.dialogOverScreen) dialog.reject();
      screen.accept();
    });
    screen.exec();
    EXPECT_EQ(problem, QString());
    EXPECT_EQ(cursorDuring, Qt::WaitCursor);
    EXPECT_TRUE(goneAfterWait);
    EXPECT_EQ(cursorAfterWait, Qt::WaitCursor) << "the cursor stays until the save ends";
    EXPECT_EQ(overrideShape(), std::nullopt);
    EXPECT_EQ(main.statusBar()->currentMessage(), QStringLiteral("Cannot check the prepaid requests")) << "the main window's line untouched";
  }
}
