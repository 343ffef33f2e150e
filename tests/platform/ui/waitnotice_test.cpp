// Where a wait for another workstation shows: in the status line of the
// window the user works in (the clinical screen's), else of the nearest
// window under it that has one, else of the main window; with the wait
// cursor over every window. The text goes when the wait is over, leaving what
// the line said before; the cursor stays until the save has ended.
#include "platform/ui/waitnotice.h"

#include <QApplication>
#include <QDialog>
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

TEST(WaitNotice, ShowsInTheNearestStatusLineUntilTheWaitIsOverWithTheCursorUntilTheSaveEnds) {
  enum Shown { Main, Screen };
  const struct {
    const char* what;
    bool screenHasStatusLine;
    bool dialogOverScreen;  // a dialog without one, open over the screen
    Shown shown;
  } cases[] = {
      {"a screen with its own status line", true, false, Screen},
      {"a dialog over a screen with one", true, true, Screen},
      {"a screen without one", false, false, Main},
      {"a dialog over a screen without one", false, true, Main},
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
    QStatusBar* own = nullptr;
    if (c.screenHasStatusLine) {
      own = new QStatusBar(&screen);
      layout->addWidget(own);
    }
    QDialog dialog(&screen);
    ui::WaitNotice notice;
    notice.setMainWindow(&main);
    QStatusBar* expected = c.shown == Main ? main.statusBar() : own;
    const QString before = expected->currentMessage();

    QString during, afterWait;
    std::optional<Qt::CursorShape> cursorDuring, cursorAfterWait;
    // The notice is told from inside a modal screen's own handler, as a save
    // runs from its button.
    QTimer::singleShot(0, &screen, [&] {
      if (!c.dialogOverScreen) return;
      dialog.open();
    });
    QTimer::singleShot(0, &screen, [&] {
      notice.waiting();
      during = expected->currentMessage();
      cursorDuring = overrideShape();
      notice.waitOver();
      afterWait = expected->currentMessage();
      cursorAfterWait = overrideShape();
      notice.workOver();
      screen.accept();
    });
    screen.exec();
    EXPECT_EQ(during, ui::WaitNotice::text());
    EXPECT_EQ(cursorDuring, Qt::WaitCursor);
    EXPECT_EQ(afterWait, before) << "the wait over, the line says what it said before";
    EXPECT_EQ(cursorAfterWait, Qt::WaitCursor) << "the cursor stays until the save ends";
    EXPECT_EQ(overrideShape(), std::nullopt);
  }
}
