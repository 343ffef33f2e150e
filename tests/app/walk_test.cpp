// The whole client, walked with the picking step check on: the program's own
// screens wired as the program wires them, on the demo hospital. Every item
// of the side menu, every command of the menu bar and every button of the
// main window is pressed as the user presses it; every window that opens on
// the way is walked in turn (its search run and its first row entered, each
// of its buttons pressed by its key or a click, then Esc with the typing
// after it, all typed at once) and closed; a list that opens in a window is
// picked from the first time and left the next. The scripted message service
// answers every question with its safe answer (No, Cancel). No road stops
// the program, and every window and question on the way is asked in a step.
//
// The walk finds its roads by what they do: the main window's openers, the
// buttons and commands of each window. A screen wired into the program is
// one it reaches.
#include "clientfixture.h"

#include "core/sidemenu.h"
#include "platform/ui/pickingstep.h"
#include "platform/ui/windowpanel.h"
#include "platform/sql/connection.h"
#include "platform/vb/messages.h"
#include "support/qtprinters.h"
#include "support/testdb.h"
#include "support/typeahead.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QHash>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// What was asked on the way, and whether in a step.
struct Asked {
  QString what;
  bool inStep = false;
};

// Answers every question with the answer that changes nothing (No, Cancel),
// but while the walk closes a window, when it answers Yes to leave it.
class SafeAnswers : public vb::ScriptedMessages {
public:
  std::vector<Asked> asked;
  bool leaving = false;

  std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override {
    note(prompt);
    answerInput(std::nullopt);
    return ScriptedMessages::inputBox(prompt, title, defaultText);
  }

protected:
  int showBox(const QString& prompt, int style, const QString& title) override {
    note(prompt);
    if (vb::buttonsOf(style) != vb::vbOKOnly) answer(safe(style));
    return ScriptedMessages::showBox(prompt, style, title);
  }

private:
  // The walk's own closing of a window asks on no key.
  void note(const QString& prompt) {
    if (!leaving) asked.push_back({prompt, ui::inPickingStep()});
  }
  int safe(int style) const {
    switch (vb::buttonsOf(style)) {
      case vb::vbAbortRetryIgnore: return leaving ? vb::vbIgnore : vb::vbAbort;
      case vb::vbYesNo:
      case vb::vbYesNoCancel: return leaving ? vb::vbYes : (vb::buttonsOf(style) == vb::vbYesNo ? vb::vbNo : vb::vbCancel);
      default: return leaving ? vb::vbOK : vb::vbCancel;
    }
  }
};

QString nameOf(const QObject* o) { return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName(); }

// Qt's own windows (a print, colour or file dialog) are not the program's
// screens: they are answered by closing them.
bool isQtsOwn(const QWidget* w) {
  for (const char* dialog : {"QMessageBox", "QInputDialog", "QFileDialog", "QColorDialog", "QFontDialog", "QAbstractPrintDialog",
                             "QPageSetupDialog", "QProgressDialog"})
    if (w->inherits(dialog)) return true;
  return false;
}

// The rows of what the screens save: requests, results, the ward's log
// book, assessments and bills, vital signs.
QStringList storedRows(sql::Connection& c) {
  QStringList counts;
  for (const char* table : {"CLINICAL_AREA..tbEndoMaster", "CLINICAL_AREA..tbEndoResult", "STATION..tbNurseLogBook",
                            "BILLING..tbCashAssessment", "BILLING..tbBillDetail", "STATION..tbNurseVitalSigns"})
    counts << QString::fromLatin1(table) + QLatin1Char(' ') +
                  c.query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QString::fromLatin1(table))).front().text(QStringLiteral("n"));
  return counts;
}

class Walk : public QObject {
public:
  Walk(SafeAnswers& messages, QWidget& main, sql::Connection& stored) : m_messages(messages), m_main(main), m_stored(stored) {
    qApp->installEventFilter(this);
  }
  ~Walk() override { qApp->removeEventFilter(this); }

  std::vector<Asked> windows;
  QSet<QString> walked;
  // The screens whose Esc, typed on over a typed line, stored something.
  QStringList storedOnEsc;
  // A menu the walk opens itself, whose command it chooses.
  QPointer<QMenu> ownMenu;

  // Presses a command of the main window and walks whatever it opens, until
  // only the main window stands. A command that opens a menu of its own is
  // pressed again for each command of that menu.
  void road(const QString& name, const std::function<void()>& press) {
    SCOPED_TRACE(name.toStdString());
    for (int again = 0; again < 12; ++again) {
      trace(QStringLiteral("ROAD ") + name);
      m_menuLeft = false;
      press();
      settle();
      answerPanels(m_main);
      closeStrays();
      if (!m_menuLeft) return;
    }
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The road that ends the program (Quit) ends nothing during the walk.
    if (watched == &m_main && event->type() == QEvent::Close) {
      event->ignore();
      return true;
    }
    if (event->type() != QEvent::Show || !watched->isWidgetType() || event->spontaneous()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (auto* menu = qobject_cast<QMenu*>(w); menu && menu != ownMenu) {
      QTimer::singleShot(0, menu, [this, menu] { choose(menu); });
      return false;
    }
    // A window, or a screen that waits for its answer as a panel of the
    // window typed in.
    const bool panelScreen = qobject_cast<QDialog*>(w) && w->isModal() && !w->isWindow();
    if (!panelScreen && (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)) return false;
    if (w == &m_main) return false;
    windows.push_back({nameOf(w), ui::inPickingStep()});
    trace(QStringLiteral("SHOW ") + nameOf(w));
    // Walked from its own loop, once it is up.
    QTimer::singleShot(0, w, [this, w] { walk(w); });
    return false;
  }

private:
  static constexpr int kDeepest = 3;

  // ENDO_WALK_TRACE=1 shows the walk as it goes, to find where it stopped.
  void trace(const QString& line) const {
    if (qEnvironmentVariableIsSet("ENDO_WALK_TRACE")) fprintf(stderr, "%*s%s\n", m_depth * 2, "", qPrintable(line));
  }

  // Every key typed read, and every step it started run as far as it goes.
  static void settle() {
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
  }

  static bool up(const QPointer<QWidget>& screen) { return screen && screen->isVisible(); }

  // Keys go to the window the screen stands in, as the window system hands them.
  static void type(QWidget& screen, std::initializer_list<testsupport::Typed> keys) { testsupport::typeAhead(*screen.window(), keys); }

  void walk(QWidget* w) {
    const QPointer<QWidget> screen(w);
    if (!up(screen)) return;
    const QString name = nameOf(w);
    if (isQtsOwn(w) || walked.contains(name) || m_depth >= kDeepest) {
      close(w);
      return;
    }
    walked.insert(name);
    trace(QStringLiteral("WALK ") + name);
    ++m_depth;
    m_walking.insert(w);
    walkUp(screen);
    m_walking.remove(w);
    --m_depth;
    trace(QStringLiteral("END ") + name);
    if (screen) close(screen);
  }

  void walkUp(const QPointer<QWidget>& screen) {
    // Its search run, as a clerk starts a list, and the first row of each
    // of its lists chosen.
    if (qobject_cast<QLineEdit*>(screen->focusWidget()) && screen->isAncestorOf(screen->focusWidget())) {
      type(*screen, {"\r"});
      after(screen);
    }
    if (!up(screen)) return;
    for (const QPointer<QAbstractItemView>& view : listsOf(screen)) {
      if (!up(screen)) return;
      if (!view || !view->isVisible() || view->model()->rowCount() == 0) continue;
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, firstRowOf(*view));
      after(screen);
    }
    // Each of its buttons, by its key or a click, page by page of its tabs.
    pressButtons(screen);
    if (!up(screen)) return;
    for (QTabBar* bar : screen->findChildren<QTabBar*>()) {
      const QPointer<QTabBar> tabs(bar);
      for (int page = 0; tabs && page < tabs->count(); ++page) {
        if (!up(screen)) return;
        if (!tabs->isVisible() || !tabs->isTabEnabled(page) || page == tabs->currentIndex()) continue;
        trace(nameOf(screen) + QStringLiteral(": page ") + tabs->tabText(page));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        after(screen);
        if (up(screen)) pressButtons(screen);
      }
    }
    // The first row of each of its lists opened, as a double click opens it.
    if (!up(screen)) return;
    for (const QPointer<QAbstractItemView>& view : listsOf(screen)) {
      if (!up(screen)) return;
      if (!view || !view->isVisible() || view->model()->rowCount() == 0) continue;
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, firstRowOf(*view));
      QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, firstRowOf(*view));
      after(screen);
    }
    // A line typed where it takes typing, then Esc over it with the typing
    // going on after it: the question Esc asks is answered No, and nothing
    // is stored.
    if (!up(screen)) return;
    const QStringList before = storedRows(m_stored);
    type(*screen, {"EY\rEY001\r", Qt::Key_Escape, Qt::Key_Escape, "EY\rEY002"});
    after(screen);
    if (storedRows(m_stored) != before) storedOnEsc << nameOf(screen);
  }

  void pressButtons(const QPointer<QWidget>& screen) {
    std::vector<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
      if (b->isVisibleTo(screen) && !m_pressed.contains(b)) buttons.emplace_back(b);
    for (const QPointer<QAbstractButton>& b : buttons) {
      if (!up(screen)) return;
      if (!b || !b->isVisible() || !b->isEnabled()) continue;
      m_pressed.insert(b);
      trace(nameOf(screen) + QStringLiteral(": press ") + nameOf(b) + QStringLiteral(" '") + b->text() + QLatin1Char('\''));
      press(*screen, *b);
      after(screen);
    }
  }

  // What a key or click left: its steps run as far as they go, and the
  // lists it left open over the screen answered.
  void after(const QPointer<QWidget>& screen) {
    settle();
    if (screen) answerPanels(*screen->window());
  }

  static std::vector<QPointer<QAbstractItemView>> listsOf(QWidget* screen) {
    std::vector<QPointer<QAbstractItemView>> views;
    for (QAbstractItemView* view : screen->findChildren<QAbstractItemView*>())
      if (view->isVisibleTo(screen) && view->model() && !qobject_cast<QMenu*>(view->window())) views.emplace_back(view);
    return views;
  }

  static QPoint firstRowOf(const QAbstractItemView& view) { return view.visualRect(view.model()->index(0, 0)).center(); }

  // A menu a command opened: the next of its commands not chosen yet.
  void choose(QMenu* menu) {
    if (!menu->isVisible()) return;
    QStringList commands;
    for (QAction* a : menu->actions())
      if (!a->isSeparator() && a->isVisible() && a->isEnabled() && !a->menu()) commands << a->text();
    const QString name = QStringLiteral("menu ") + commands.join(QLatin1Char('|'));
    int& chosen = m_chosen[name];
    if (chosen >= commands.size()) {
      menu->hide();
      return;
    }
    for (QAction* a : menu->actions())
      if (a->text() == commands.at(chosen)) {
        ++chosen;
        m_menuLeft = chosen < commands.size();
        trace(name + QStringLiteral(": choose ") + a->text());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        return;
      }
  }

  // By its key when it has one of its own, typed in its window made the
  // active one again, as the user clicks it; else by a click.
  static void press(QWidget& screen, QAbstractButton& button) {
    const QKeySequence key = button.shortcut();
    if (key.isEmpty() || key[0].keyboardModifiers() != Qt::AltModifier) {
      QTest::mouseClick(&button, Qt::LeftButton);
      return;
    }
    const QPointer<QAbstractButton> alive(&button);
    screen.window()->activateWindow();
    (void)QTest::qWaitForWindowActive(screen.window(), 1000);
    if (alive && alive->isVisible() && alive->isEnabled()) type(screen, {{key[0].key(), Qt::AltModifier}});
  }

  // A list a press left open in the window (one the walk is not walking):
  // picked from (Down into its rows, Enter) the first time it shows, left
  // the next.
  void answerPanels(QWidget& in) {
    const QPointer<QWidget> window(&in);
    for (int left = 0; left < 5 && window; ++left) {
      QWidget* panel = ui::openPanel(window);
      if (!panel || m_walking.contains(panel)) return;
      const QString name = QStringLiteral("panel ") + nameOf(panel);
      trace(name);
      if (!walked.contains(name)) {
        walked.insert(name);
        testsupport::typeAhead(*window, {Qt::Key_Down, "\r"});
        settle();
        continue;
      }
      if (auto* dialog = qobject_cast<QDialog*>(panel))
        dialog->done(QDialog::Rejected);
      else
        panel->hide();
      settle();
    }
  }

  // As the user closes it, answering Yes to leaving it; what will not close
  // so is put away.
  void close(QWidget* w) {
    const QPointer<QWidget> screen(w);
    m_messages.leaving = true;
    screen->close();
    m_messages.leaving = false;
    if (!up(screen)) return;
    if (auto* dialog = qobject_cast<QDialog*>(screen.data()))
      dialog->done(QDialog::Rejected);
    else
      screen->hide();
  }

  void closeStrays() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &m_main && w->isVisible() && w->windowType() != Qt::Desktop) close(w);
    settle();
  }

  SafeAnswers& m_messages;
  QWidget& m_main;
  sql::Connection& m_stored;
  int m_depth = 0;
  QSet<QWidget*> m_walking;
  QSet<QAbstractButton*> m_pressed;
  QHash<QString, int> m_chosen;
  bool m_menuLeft = false;
};

// Every command of the main window: its side menu's items, group by group,
// its menu bar's commands and its own buttons.
std::vector<std::pair<QString, std::function<void()>>> roadsOf(core::frmMainMenu& main, Walk& walk) {
  std::vector<std::pair<QString, std::function<void()>>> roads;
  for (int group = 0; group < core::SideMenu::kGroups; ++group) {
    auto* groupButton = main.findChild<QAbstractButton*>(QStringLiteral("cmdMainMenu_%1").arg(group));
    if (!groupButton || !groupButton->isVisible()) continue;
    for (int slot = 0; slot < core::SideMenu::kItemSlots; ++slot)
      roads.emplace_back(QStringLiteral("side menu %1, item %2").arg(group).arg(slot), [&main, groupButton, slot] {
        QTest::mouseClick(groupButton, Qt::LeftButton);
        auto* item = main.findChild<QAbstractButton*>(QStringLiteral("fltSubMenu_%1").arg(slot));
        if (item && item->isVisible() && item->isEnabled()) QTest::mouseClick(item, Qt::LeftButton);
      });
  }
  for (QMenu* menu : main.menuBar()->findChildren<QMenu*>())
    for (QAction* action : menu->actions()) {
      if (action->isSeparator() || action->menu()) continue;
      roads.emplace_back(QStringLiteral("menu command ") + nameOf(action), [&walk, menu, action] {
        if (!action->isVisible() || !action->isEnabled()) return;
        walk.ownMenu = menu;
        menu->popup(QPoint(0, 0));
        if (!QTest::qWaitForWindowExposed(menu)) return;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      });
    }
  for (QAbstractButton* button : main.findChildren<QAbstractButton*>()) {
    const QString name = button->objectName();
    if (name.startsWith(QLatin1String("cmdMainMenu_")) || name.startsWith(QLatin1String("fltSubMenu_"))) continue;
    roads.emplace_back(QStringLiteral("main window's ") + nameOf(button), [button] {
      if (button->isVisible() && button->isEnabled()) QTest::mouseClick(button, Qt::LeftButton);
    });
  }
  return roads;
}

QStringList notInAStep(const std::vector<Asked>& asked) {
  QStringList out;
  for (const Asked& a : asked)
    if (!a.inStep) out << a.what;
  return out;
}

}  // namespace

TEST(ClientWalk, EveryCommandOfEveryScreenAsksInAStepAndNothingStopsTheProgram) {
  SafeAnswers messages;
  clienttest::Client client(messages);
  ASSERT_TRUE(client.main) << messages.prompts().join(QLatin1Char('|')).toStdString();
  core::frmMainMenu& main = *client.main;
  Walk walk(messages, main, client.db.conn());
  for (const auto& [name, press] : roadsOf(main, walk)) {
    ASSERT_TRUE(client.main && main.isVisible()) << "the main window went before " << name.toStdString();
    walk.road(name, press);
  }
  EXPECT_EQ(notInAStep(walk.windows), QStringList()) << "windows shown outside a step";
  EXPECT_EQ(notInAStep(messages.asked), QStringList()) << "questions asked outside a step";
  EXPECT_EQ(walk.storedOnEsc, QStringList()) << "screens that stored something on Esc over a typed line";
  // The roads the workstations' trials found, reached by the walk.
  for (const char* screen : {"frmReceivableSearch", "frmResultMaster", "frmAssessment", "frmCancelResult", "frmFinal", "frmHBPS",
                             "frmRemarks", "frmOptions", "frmReportViewer", "frmOutRequest", "frmPHEntry"})
    EXPECT_TRUE(walk.walked.contains(QLatin1String(screen)))
        << screen << " was not reached; walked: " << QStringList(walk.walked.values()).join(QLatin1Char(' ')).toStdString();
}
