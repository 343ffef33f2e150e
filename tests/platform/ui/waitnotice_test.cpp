// Where a wait for another workstation shows, and when it may be ended: a
// notice at the foot of the window the user works in (a dialog over a
// screen, a screen maximized with no status line of its own), across it,
// whole, above everything else in it, and leaving every button of it in
// sight; first a part of that window, then, once the program reads its
// events between two runs of the save, a window of its own that stands
// modal. The wait cursor over every window. The notice goes when the wait is
// over, the cursor when the save has ended. The connection's questions are
// asked here by hand, as the connection asks them.
#include "platform/ui/asksnothing.h"
#include "platform/ui/noticeplace.h"
#include "platform/ui/waitnotice.h"
#include "platform/ui/windowpanel.h"
#include "support/windowinput.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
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

QRect globalRect(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

// What is wrong with the notice standing on worked: empty when it stands at
// its foot, across it, whole, on top, with every button of the window in
// sight.
QString wrongWithNotice(QWidget& worked, bool modal) {
  auto* notice = worked.findChild<QWidget*>(ui::WaitNotice::panelName());
  const auto* text = notice ? notice->findChild<QLabel*>(ui::WaitNotice::objectName()) : nullptr;
  if (!text || !text->isVisible()) return QStringLiteral("no notice shows on the window worked in");
  if (notice->isWindow() != modal) return modal ? QStringLiteral("not a window of its own") : QStringLiteral("not a part of the window");
  if (modal && (notice->windowModality() != Qt::ApplicationModal || !ui::asksNothing(*notice)))
    return QStringLiteral("not application-modal, marked as asking nothing");
  if (text->text() != ui::WaitNotice::text()) return QStringLiteral("the text is ") + text->text();
  if (text->height() < text->heightForWidth(text->width())) return QStringLiteral("the text is cut");
  const QRect place = globalRect(*notice), window = globalRect(worked);
  if (!window.contains(place) || place.left() != window.left() || place.width() != window.width())
    return QStringLiteral("not across the window");
  for (const QAbstractButton* b : worked.findChildren<QAbstractButton*>())
    if (b->isVisible() && b->window() == &worked && globalRect(*b).intersects(place))
      return QStringLiteral("it covers the button ") + b->text();
  if (!modal) {
    // Whatever stands at its place is the notice or its part.
    const QRect inWindow(worked.mapFromGlobal(place.topLeft()), place.size());
    for (int x = inWindow.left() + 2; x < inWindow.right(); x += 7) {
      const QWidget* at = worked.childAt(x, inWindow.center().y());
      if (at != notice && !notice->isAncestorOf(at)) return QStringLiteral("covered at x %1").arg(x);
    }
  } else if (QApplication::activeModalWidget() != notice) {
    return QStringLiteral("another window is modal above it");
  }
  // Low in the window: below every button, or just above the lowest row.
  if (place.bottom() < window.top() + window.height() / 2) return QStringLiteral("not at the window's foot");
  return QString();
}

}  // namespace

TEST(WaitNotice, StandsAtTheFootOfTheWindowWorkedInWithItsButtonsInSightUntilTheWaitIsOverWithTheCursorUntilTheSaveEnds) {
  const struct {
    const char* what;
    bool screenHasStatusLine;
    bool screenHasButtons;  // Save and Close at its foot, above the status line if any
    bool maximized;
    bool dialogOverScreen;  // a dialog without one, open over the screen
    bool panelOverFoot;     // a panel of the screen covering its foot
  } cases[] = {
      {"a screen with its own status line", true, false, false, false, false},
      {"a screen with buttons above its status line", true, true, false, false, false},
      {"a screen with buttons at its very foot", false, true, false, false, false},
      {"a maximized screen with buttons at its foot", false, true, true, false, false},
      {"a maximized screen without a status line", false, false, true, false, false},
      {"a maximized screen with a panel over its foot", false, false, true, false, true},
      {"a dialog over a screen with one", true, false, false, true, false},
      {"a dialog over a screen without one", false, false, false, true, false},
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
    if (c.screenHasButtons) {
      auto* buttons = new QDialogButtonBox(&screen);
      buttons->addButton(QStringLiteral("&Save"), QDialogButtonBox::AcceptRole);
      buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
      layout->addWidget(buttons);
    }
    if (c.screenHasStatusLine) layout->addWidget(new QStatusBar(&screen));
    screen.resize(640, 420);
    QDialog order;
    order.setWindowTitle(QStringLiteral("Discharge Order"));
    QDialog dialog(&screen);
    dialog.resize(300, 150);
    ui::WaitNotice notice;
    notice.setMainWindow(&main);
    QWidget* worked = c.dialogOverScreen ? static_cast<QWidget*>(&dialog) : &screen;

    QString asPart = QStringLiteral("never told"), asWindow = QStringLiteral("never told");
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
      asPart = wrongWithNotice(*worked, false);
      cursorDuring = overrideShape();
      // Between two runs of the save on the server.
      EXPECT_TRUE(notice.goOn(QString()));
      asWindow = wrongWithNotice(*worked, true);
      notice.waitOver();
      goneAfterWait = !worked->findChild<QWidget*>(ui::WaitNotice::panelName());
      cursorAfterWait = overrideShape();
      notice.workOver();
      panel.reset();
      if (c.dialogOverScreen) dialog.reject();
      screen.accept();
    });
    screen.exec();
    EXPECT_EQ(asPart, QString()) << "as a part of the window";
    EXPECT_EQ(asWindow, QString()) << "as a window of its own";
    EXPECT_EQ(cursorDuring, Qt::WaitCursor);
    EXPECT_TRUE(goneAfterWait);
    EXPECT_EQ(cursorAfterWait, Qt::WaitCursor) << "the cursor stays until the save ends";
    EXPECT_EQ(overrideShape(), std::nullopt);
    EXPECT_EQ(main.statusBar()->currentMessage(), QStringLiteral("Cannot check the prepaid requests")) << "the main window's line untouched";
  }
}

// The rule of the notice's place, on a window 600 x 400, for a notice 30
// high.
TEST(WaitNotice, PlaceLeavesEveryButtonInSightAndTheTextWhole) {
  const QSize window(600, 400);
  const struct {
    const char* what;
    QList<QRect> buttons;
    QRect place;
  } cases[] = {
      {"no button", {}, QRect(0, 370, 600, 30)},
      {"buttons high up", {QRect(10, 10, 80, 25)}, QRect(0, 370, 600, 30)},
      {"room below the buttons (a status line)", {QRect(400, 320, 80, 25), QRect(500, 320, 80, 25)}, QRect(0, 370, 600, 30)},
      {"buttons at the very foot", {QRect(400, 365, 80, 25), QRect(500, 362, 80, 30)}, QRect(0, 332, 600, 30)},
      {"two rows at the foot", {QRect(10, 365, 80, 25), QRect(10, 335, 80, 25)}, QRect(0, 305, 600, 30)},
      {"buttons all the way up", {QRect(0, 10, 50, 385)}, QRect(0, 370, 600, 30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ui::noticePlace(window, c.buttons, 30), c.place);
  }
  EXPECT_EQ(ui::noticePlace(QSize(600, 20), {}, 30), QRect(0, 0, 600, 20)) << "a window lower than the notice";
}

// The notice showed at 0 and the connection asks every half second: Cancel
// shows at 3.0 s, not at the first question after it; what is typed or
// clicked before it shows does nothing, a click or Esc after it (read at the
// next question) ends the wait.
TEST(WaitNotice, CancelIsOfferedThreeSecondsAfterTheNoticeShowedAndAnswersWhatComesAfterIt) {
  const struct {
    const char* what;
    bool byEsc;
  } cases[] = {{"Cancel clicked", false}, {"Esc typed", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QDialog screen;
    auto* layout = new QVBoxLayout(&screen);
    layout->addStretch();
    layout->addWidget(new QPushButton(QStringLiteral("&Save"), &screen));
    screen.resize(600, 400);
    std::chrono::milliseconds at{0};
    ui::WaitNotice notice;
    notice.setClock([&] { return at; });
    std::vector<bool> answers, offered;
    QTimer::singleShot(0, &screen, [&] {
      notice.waiting();
      const auto ask = [&](int ms) {
        at = std::chrono::milliseconds(ms);
        answers.push_back(notice.goOn(QString()));
        const auto* cancel = screen.findChild<QPushButton*>(ui::WaitNotice::cancelName());
        offered.push_back(cancel && cancel->isVisible());
      };
      ask(500);
      ask(2400);
      // Before it shows: nothing answers it.
      auto* cancel = screen.findChild<QPushButton*>(ui::WaitNotice::cancelName());
      QWindow* noticeWindow = cancel ? cancel->window()->windowHandle() : nullptr;
      if (!noticeWindow) return screen.reject();
      if (c.byEsc)
        testsupport::queueKey(noticeWindow, Qt::Key_Escape);
      else
        testsupport::queueClickOn(*cancel);
      ask(2900);
      // Made between two questions, once it shows.
      if (c.byEsc)
        testsupport::queueKey(noticeWindow, Qt::Key_Escape);
      else
        testsupport::queueClickOn(*cancel);
      ask(3400);
      notice.waitOver();
      notice.workOver();
      screen.reject();
    });
    screen.exec();
    EXPECT_EQ(offered, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, false}));
  }
}

// The save runs from a click (a key would do the same): the notice is a
// modal window shown on input outside a picking step, which the program
// stops at for any window that waits for its answer. The notice asks
// nothing, and the save goes on.
TEST(WaitNotice, ShownOnAClickItIsNoQuestionAskedOutsideAPickingStep) {
  QDialog screen;
  auto* save = new QPushButton(QStringLiteral("&Save"), &screen);
  (new QVBoxLayout(&screen))->addWidget(save);
  screen.resize(400, 300);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  ui::WaitNotice notice;
  bool stood = false;
  QObject::connect(save, &QPushButton::clicked, &screen, [&] {
    notice.waiting();
    notice.goOn(QString());
    if (auto* n = screen.findChild<QWidget*>(ui::WaitNotice::panelName())) stood = n->isWindow() && n->isVisible();
    notice.waitOver();
    notice.workOver();
  });
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_TRUE(stood);
}
