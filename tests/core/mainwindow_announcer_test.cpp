// The announcer inside the main window: where it stands, which clicks it
// takes, whom it speaks to, and that it goes with its window.
#include "core/forms/announcer.h"
#include "mainwindow_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using mainwindowtest::Screens;
using mainwindowtest::Session;

namespace {

// A main window with every signal of waiting work up (nurse requests,
// prepaid requests, the request transactions' button) and a discharge notice
// waiting for a user who holds every right: the character speaks at once.
struct Announcing {
  Session s;
  Screens screens;
  std::unique_ptr<core::frmMainMenu> w;

  Announcing() {
    const QDateTime now = QDateTime::currentDateTime();
    s.conn().execute(
        QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IDNum, DischargeNurse, NoticeDate) VALUES ('2600002', 'NURSE', ?)"), {now});
    s.conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, ItemID, RequestDate)"
                                    " VALUES ('000101', '2600001', 'EY', 'EY001', ?)"),
                     {now});
    s.conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbPrepaidRequest (RevenueID, HospNum, RequestDate) VALUES ('EY', '1', ?)"),
                     {now});
    for (int right = 1; right <= 23; ++right) screens.rights.insert(QString::number(right));
    core::MainMenuScreens made = screens.make();
    made.frmTransaction = [this](core::AppState&, QWidget*) { screens.opened.append(QStringLiteral("frmTransaction")); };
    w = std::make_unique<core::frmMainMenu>(s.app, std::move(made));
  }
  core::Announcer* merlin() const { return w->Agent1(); }
  void showAt(const QSize& size) {
    w->resize(size);
    w->show();
    QApplication::processEvents();
  }
};

QRect inWindow(const QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()); }

// What a click may be meant for: the menu bar, the side menu and the status
// bar as wholes, and every control that shows in the window.
QList<QWidget*> controls(QWidget* window, const QWidget* except) {
  QList<QWidget*> out;
  if (auto* main = qobject_cast<QMainWindow*>(window)) out << main->menuBar() << main->statusBar();
  out << window->findChild<QWidget*>(QStringLiteral("picMainMenu"));
  for (QWidget* c : window->findChildren<QWidget*>()) {
    if (c == except || except->isAncestorOf(c) || !c->isVisible() || c->isWindow()) continue;
    const auto kids = c->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (std::none_of(kids.begin(), kids.end(), [](const QWidget* k) { return k->isVisible() && !k->isWindow(); })) out << c;
  }
  return out;
}

QString describe(const QWidget* w) {
  return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName()) + QStringLiteral(" at ") +
         QStringLiteral("%1,%2 %3x%4").arg(inWindow(w).x()).arg(inWindow(w).y()).arg(w->width()).arg(w->height());
}

void expectClearOfEveryControl(core::frmMainMenu& w, const core::Announcer* merlin) {
  const QRect place = inWindow(merlin);
  for (const QWidget* c : controls(&w, merlin)) EXPECT_FALSE(place.intersects(inWindow(c))) << "over " << describe(c).toStdString();
}

// A click where the user's pointer is, routed by the window to whatever
// stands there, as the display's click would be.
void clickAt(QWidget* window, const QPoint& inWindowPos) {
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::KeyboardModifiers(), inWindowPos);
  QApplication::processEvents();
}

}  // namespace

TEST(AnnouncerPlace, StandsWhereNoControlOfTheMainWindowIs) {
  const struct {
    const char* name;
    QSize size;  // empty: maximized
  } cases[] = {{"1366x768", {1366, 768}}, {"1024x700", {1024, 700}}, {"800x600", {800, 600}}, {"maximized", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Announcing a;
    if (c.size.isEmpty()) {
      a.w->showMaximized();
      QApplication::processEvents();
    } else {
      a.showAt(c.size);
      EXPECT_EQ(a.w->size(), c.size);
    }
    for (const char* shown : {"cmdCommunication", "Label2", "cmdPrepaid", "txtPrepaid", "ToolbarButton1"})
      EXPECT_TRUE(a.w->findChild<QWidget*>(QString::fromLatin1(shown))->isVisible()) << shown;
    for (const int group : {0, 1, 2, 3, 4}) {
      SCOPED_TRACE(group);
      a.w->cmdMainMenu_Click(group);
      QApplication::processEvents();
      ASSERT_TRUE(a.merlin()->isVisible());
      EXPECT_EQ(a.merlin()->balloonText(), QStringLiteral("You have discharge notice."));
      expectClearOfEveryControl(*a.w, a.merlin());
    }
    // A longer verse and a signal that goes and comes again move the
    // controls; the character stands clear of them still.
    a.w->findChild<QLabel*>(QStringLiteral("lblverse"))
        ->setText(QStringLiteral("Come to me, all you who are weary and burdened, and I will give you rest.\nTake my yoke upon you "
                                 "and learn from me.\nFor my yoke is easy and my burden is light.\nMatthew 11:28-30"));
    a.w->findChild<QWidget*>(QStringLiteral("ToolbarButton1"))->hide();
    QApplication::processEvents();
    a.w->findChild<QWidget*>(QStringLiteral("ToolbarButton1"))->show();
    QApplication::processEvents();
    ASSERT_TRUE(a.merlin()->isVisible());
    expectClearOfEveryControl(*a.w, a.merlin());
  }
}

TEST(AnnouncerPlace, WaitsOutOfSightWhileTheWindowHasNoRoomForIt) {
  Announcing a;
  a.showAt({640, 200});
  EXPECT_TRUE(a.merlin()->characterShown());
  EXPECT_FALSE(a.merlin()->isVisible()) << a.w->width() << "x" << a.w->height() << " at " << a.merlin()->x() << "," << a.merlin()->y()
                                        << " central " << a.w->centralWidget()->height();
  a.w->resize(1024, 700);
  QApplication::processEvents();
  EXPECT_TRUE(a.merlin()->isVisible());
  expectClearOfEveryControl(*a.w, a.merlin());
}

TEST(AnnouncerPlace, FreePlaceIsTheNearestThatOverlapsNothing) {
  const QRect area(0, 0, 400, 300);
  const QSize size(100, 50);
  const struct {
    const char* name;
    QList<QRect> obstacles;
    QPoint asked;
    std::optional<QPoint> at;
  } cases[] = {
      {"free where asked", {QRect(0, 0, 50, 300)}, {200, 100}, QPoint(200, 100)},
      {"steps right of a panel", {QRect(0, 0, 180, 300)}, {100, 100}, QPoint(180, 100)},
      {"steps below a bar", {QRect(0, 0, 400, 40)}, {200, 1}, QPoint(200, 40)},
      {"beside a panel and under a bar", {QRect(0, 0, 180, 300), QRect(180, 0, 220, 40)}, {150, 1}, QPoint(180, 40)},
      {"kept inside the area", {}, {380, 290}, QPoint(300, 250)},
      {"between two bars", {QRect(0, 0, 400, 100), QRect(0, 150, 400, 150)}, {0, 0}, QPoint(0, 100)},
      {"no room between two bars", {QRect(0, 0, 400, 100), QRect(0, 149, 400, 151)}, {0, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::Announcer::freePlace(area, c.obstacles, size, c.asked), c.at);
  }
}

// The side menu's items stand where the floating character used to; every
// click on them and on the signals' buttons reaches them. Only the drawn
// character and its balloon take clicks, and a click there opens the notices.
TEST(AnnouncerClicks, ControlsTakeTheirClicksAndOnlyTheDrawingIsTheCharacters) {
  Announcing a;
  a.showAt({1024, 700});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(a.w.get()));
  ASSERT_TRUE(a.merlin()->isVisible());

  const struct {
    int group;
    int index;
    const char* opens;
  } items[] = {{0, 0, "frmAssessment"},      {0, 1, "clsOutPatientSearch"}, {0, 2, "frmListPatient"},
               {0, 3, "frmPatients"},        {0, 4, "frmPHEntry"},          {0, 5, "frmCSEntry"},
               {1, 0, "frmRequestMaster:R"}, {1, 1, "frmResultMaster:R"},   {2, 0, "frmRequestMaster:(unset)"},
               {2, 1, "frmRePrint"},         {2, 2, "frmAssessmentStatus"}, {2, 3, "frmPHStatus"},
               {2, 4, "frmPatientLedger"}};
  for (const auto& item : items) {
    SCOPED_TRACE(item.opens);
    a.w->cmdMainMenu_Click(item.group);
    QApplication::processEvents();
    a.screens.opened.clear();
    const QWidget* button = a.w->findChild<QToolButton*>(QStringLiteral("fltSubMenu_%1").arg(item.index));
    clickAt(a.w.get(), inWindow(button).center());
    EXPECT_EQ(a.screens.opened, QStringList{QString::fromLatin1(item.opens)});
  }
  for (const auto& [name, opens] : {std::pair{"ToolbarButton1", "frmTransaction"}, std::pair{"cmdCommunication", "frmCommunication"},
                                    std::pair{"cmdPrepaid", "frmPrepaidRequest"}}) {
    SCOPED_TRACE(name);
    a.screens.opened.clear();
    clickAt(a.w.get(), inWindow(a.w->findChild<QWidget*>(QString::fromLatin1(name))).center());
    EXPECT_EQ(a.screens.opened, QStringList{QString::fromLatin1(opens)});
  }
  EXPECT_TRUE(a.s.messages.shown().empty());

  // With the balloon closed, its corner of the character's box is the
  // window's again; the character itself takes the click.
  a.merlin()->Stop();
  QApplication::processEvents();
  a.screens.opened.clear();
  const QRect box = inWindow(a.merlin());
  const QPoint corner = box.topLeft() + QPoint(10, 10);
  EXPECT_NE(a.w->childAt(corner), a.merlin());
  clickAt(a.w.get(), corner);
  EXPECT_TRUE(a.screens.opened.isEmpty());
  const QPoint robe(box.right() - 40, box.bottom() - 20);
  EXPECT_EQ(a.w->childAt(robe), a.merlin());
  clickAt(a.w.get(), robe);
  EXPECT_EQ(a.screens.opened, QStringList{"frmDischargeNotice"});

  // The notice still waits: the character speaks again, and its balloon takes a click too.
  ASSERT_EQ(a.merlin()->balloonText(), QStringLiteral("You have discharge notice."));
  QApplication::processEvents();
  a.screens.opened.clear();
  const QPoint balloon = inWindow(a.merlin()).topLeft() + QPoint(100, 40);
  EXPECT_EQ(a.w->childAt(balloon), a.merlin());
  clickAt(a.w.get(), balloon);
  EXPECT_EQ(a.screens.opened, QStringList{"frmDischargeNotice"});
}

// It belongs to its main window: no window of its own that could stay on top
// of other programs or of the client's other screens, and nothing of it
// shows while the main window is minimized.
TEST(AnnouncerWindow, GoesWithItsMainWindow) {
  Announcing a;
  a.showAt({1366, 768});
  ASSERT_TRUE(a.merlin()->isVisible());
  EXPECT_EQ(a.merlin()->window(), a.w.get());

  a.w->showMinimized();
  QApplication::processEvents();
  ASSERT_TRUE(a.w->isMinimized());
  for (const QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible() || top->isMinimized()) continue;
    EXPECT_FALSE(top == a.merlin() || top->isAncestorOf(a.merlin())) << describe(top).toStdString();
  }
  a.w->tmrMerlin_Timer();  // announcing while minimized opens nothing of its own
  for (const QWidget* top : QApplication::topLevelWidgets())
    EXPECT_FALSE(top->isVisible() && !top->isMinimized() && (top == a.merlin() || top->isAncestorOf(a.merlin())));

  a.w->showNormal();
  QApplication::processEvents();
  EXPECT_TRUE(a.merlin()->isVisible());
  expectClearOfEveryControl(*a.w, a.merlin());
}

// Announcements repeat all day: the character keeps only its latest requests.
TEST(AnnouncerWindow, KeepsOnlyItsLatestRequests) {
  Announcing a;
  for (int i = 0; i < 100; ++i) a.w->AnnounceNotice();
  EXPECT_EQ(a.merlin()->requests().size(), core::Announcer::kLogLimit);
  EXPECT_EQ(a.merlin()->requests().last(), QStringLiteral("Play: idle1_1"));
}
