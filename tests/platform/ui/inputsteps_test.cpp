// Every key, click, shortcut and context menu the program handles runs in a
// picking step of its own, for the window the input went to, whatever road
// the handler takes: a list it asks stands in that window and takes the keys
// typed on. A question asked from a key takes only the keys typed after it
// shows, and the key or click that answers it runs the step on, before the
// next key is read.
#include "platform/ui/answerhold.h"
#include "platform/ui/dialogmessages.h"
#include "platform/ui/pickingstep.h"
#include "platform/ui/unsavedworkdialog.h"
#include "support/qtprinters.h"
#include "support/typeahead.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using testsupport::Typed;

namespace {

// The check as the test program set it, whatever a test changes.
class StepCheckAsSet {
public:
  explicit StepCheckAsSet(bool on) : m_was(ui::setPickingStepCheck(on)) {}
  ~StepCheckAsSet() { ui::setPickingStepCheck(m_was); }

private:
  bool m_was;
};

// A key press of one text, handed to a handler before its box sees it.
class KeyHandler : public QObject {
public:
  KeyHandler(QWidget* box, QString text, std::function<void(QKeyEvent*)> handle)
      : QObject(box), m_text(std::move(text)), m_handle(std::move(handle)) {
    box->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->text() != m_text) return false;
    m_handle(static_cast<QKeyEvent*>(event));
    return true;
  }

private:
  QString m_text;
  std::function<void(QKeyEvent*)> m_handle;
};

// A screen whose every control runs one handler, each on its own road.
struct InputScreen {
  QDialog window;
  QLineEdit* code;
  QPushButton* doctor;
  QTableWidget* rows;
  QMenu* menu;
  std::function<void()> handler;

  InputScreen() {
    window.setObjectName(QStringLiteral("frmRequest"));
    window.setWindowTitle(QStringLiteral("Request Entry"));
    auto* layout = new QVBoxLayout(&window);
    code = new QLineEdit(&window);
    code->setObjectName(QStringLiteral("txtCode"));
    doctor = new QPushButton(QStringLiteral("..."), &window);
    doctor->setObjectName(QStringLiteral("cmdDoctor"));
    rows = new QTableWidget(2, 1, &window);
    rows->setObjectName(QStringLiteral("grdExams"));
    rows->setItem(0, 0, new QTableWidgetItem(QStringLiteral("EY001 EYE EXAM")));
    rows->setItem(1, 0, new QTableWidgetItem(QStringLiteral("EY002 FUNDUS")));
    rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows->setContextMenuPolicy(Qt::CustomContextMenu);
    for (QWidget* w : std::initializer_list<QWidget*>{code, doctor, rows}) layout->addWidget(w);
    new KeyHandler(code, QStringLiteral("?"), [this](QKeyEvent*) { handler(); });
    QObject::connect(doctor, &QPushButton::clicked, &window, [this] { handler(); });
    QObject::connect(rows, &QTableWidget::cellDoubleClicked, &window, [this] { handler(); });
    QObject::connect(rows, &QWidget::customContextMenuRequested, &window, [this] { handler(); });
    auto* shortcut = new QAction(&window);
    shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    window.addAction(shortcut);
    QObject::connect(shortcut, &QAction::triggered, &window, [this] { handler(); });
    menu = new QMenu(&window);
    QObject::connect(menu->addAction(QStringLiteral("Doctors")), &QAction::triggered, &window, [this] { handler(); });
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
};

QPoint rowAt(QTableWidget* rows, int row) { return rows->visualItemRect(rows->item(row, 0)).center(); }

}  // namespace

// Whichever road the input takes to the handler, the handler runs in a step
// for the window the input went to: its list stands there. A menu is a
// window of its own over the screen, and gone as its command runs: the
// command's step is the screen's.
TEST(InputSteps, EveryKindOfInputRunsItsHandlerInAStepForTheWindowItWentTo) {
  // Off: a road outside a step is seen here, not stopped at.
  const StepCheckAsSet off(false);
  const struct {
    const char* road;
    std::function<void(InputScreen&)> input;
  } roads[] = {
      {"a key typed as the window system hands it over",
       [](InputScreen& s) {
         s.code->setFocus();
         testsupport::typeAhead(s.window, {"?"});
       }},
      {"a key sent to its box", [](InputScreen& s) { QTest::keyClick(s.code, Qt::Key_Question, Qt::NoModifier); }},
      {"a button's click", [](InputScreen& s) { QTest::mouseClick(s.doctor, Qt::LeftButton); }},
      {"Space on the button, which presses it as it is let go",
       [](InputScreen& s) {
         s.doctor->setFocus();
         testsupport::typeAhead(s.window, {Qt::Key_Space});
       }},
      {"a shortcut of the window",
       [](InputScreen& s) {
         s.code->setFocus();
         testsupport::typeAhead(s.window, {{Qt::Key_K, Qt::ControlModifier}});
       }},
      {"a double click on a row",
       [](InputScreen& s) {
         // A view takes a double click only on the cell it saw pressed first.
         QTest::mouseClick(s.rows->viewport(), Qt::LeftButton, {}, rowAt(s.rows, 1));
         QTest::mouseDClick(s.rows->viewport(), Qt::LeftButton, {}, rowAt(s.rows, 1));
       }},
      {"a context menu asked on a row",
       [](InputScreen& s) {
         const QPoint at = rowAt(s.rows, 0);
         QContextMenuEvent menu(QContextMenuEvent::Mouse, at, s.rows->viewport()->mapToGlobal(at));
         QApplication::sendEvent(s.rows->viewport(), &menu);
       }},
      {"a command of a menu over the window",
       [](InputScreen& s) {
         s.menu->popup(s.window.mapToGlobal(QPoint(10, 10)));
         ASSERT_TRUE(QTest::qWaitForWindowExposed(s.menu));
         QTest::mouseClick(s.menu, Qt::LeftButton, {}, s.menu->actionGeometry(s.menu->actions().front()).center());
       }},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    InputScreen s;
    int handled = 0;
    bool inStep = false;
    QWidget* listWindow = nullptr;
    s.handler = [&] {
      ++handled;
      inStep = ui::inPickingStep();
      ui::pickAnswer([&](QWidget* host, const ui::PickAnswered& answered) -> QObject* {
        listWindow = host ? host->window() : nullptr;
        answered(QStringList{QStringLiteral("D02")});
        return nullptr;
      });
    };
    r.input(s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled > 0; }, 2000));
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(inStep);
    EXPECT_EQ(listWindow, &s.window);
  }
}

// A key whose list waits for the next keys: the key is taken at once (no
// other widget is handed it meanwhile), the keys typed on are the list's,
// and once the list is answered the handler goes on with its own key, whole,
// though the event the program was handed went long ago.
TEST(InputSteps, AKeyWhoseListWaitsGoesOnWithItsOwnKeyAfterThePick) {
  InputScreen s;
  QPointer<QLineEdit> search;
  QString keyAfterThePick;
  QString picked;
  auto* handler = new KeyHandler(s.code, QStringLiteral("?"), [&](QKeyEvent* key) {
    const ui::PickAnswer row = ui::pickAnswer([&](QWidget* host, ui::PickAnswered answered) -> QObject* {
      search = new QLineEdit(host);
      search->setObjectName(QStringLiteral("txtSearch"));
      search->show();
      search->setFocus();
      new KeyHandler(search, QStringLiteral("\r"), [&, answered](QKeyEvent*) {
        const QString typed = search->text();
        search->deleteLater();
        answered(QStringList{typed});
      });
      return search;
    });
    picked = row ? row->front() : QStringLiteral("(none)");
    keyAfterThePick = key->text();
    s.code->setFocus();
  });
  Q_UNUSED(handler);
  s.code->setFocus();
  testsupport::typeAhead(s.window, {"?", "SAN\r", "X"});
  EXPECT_TRUE(testsupport::settleTyped(s.window, [&] { return !picked.isEmpty() && s.code->text() == QLatin1String("X"); }))
      << s.code->text().toStdString();
  EXPECT_EQ(picked, "SAN") << "the keys typed on are the list's";
  EXPECT_EQ(keyAfterThePick, "?");
  EXPECT_EQ(s.code->text(), "X") << "the key after the pick finds the box the step leaves the cursor in";
}

namespace {

// A screen with a typed line that asks before it is left, asking through the
// program's real boxes.
class QuestionedScreen : public ui::UnsavedWorkDialog {
public:
  QuestionedScreen() {
    setObjectName(QStringLiteral("frmOutRequest"));
    setWindowTitle(QStringLiteral("OutPatient Request Entry"));
    auto* layout = new QVBoxLayout(this);
    line = new QLineEdit(this);
    line->setObjectName(QStringLiteral("txtEntry"));
    next = new QLineEdit(this);
    next->setObjectName(QStringLiteral("txtRemarks"));
    layout->addWidget(line);
    layout->addWidget(next);
    save = new QPushButton(QStringLiteral("&Save"), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    layout->addWidget(save);
    QObject::connect(save, &QPushButton::clicked, this, [this] { ++saves; });
  }
  QPushButton* save;
  int saves = 0;
  ui::DialogMessages boxes;
  QLineEdit* line;
  QLineEdit* next;

protected:
  bool holdsUnsavedWork() const override { return !line->text().isEmpty(); }
  vb::Messages& messages() const override { return const_cast<ui::DialogMessages&>(boxes); }
};

// The message box over the screen, if one is up.
QMessageBox* boxUp() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

// The windows on the screen besides the screen and the box.
QStringList otherWindows(const QWidget* screen) {
  QStringList others;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != screen && w != boxUp() && w->windowType() != Qt::Desktop) others << w->objectName();
  return others;
}

}  // namespace

// The question a key asks takes only the keys typed after it shows: the keys
// typed before were the screen's, which it blocks, and answer nothing; nor
// do those of the same typing that reach it as it shows, where the window
// system hands them once it has the focus. Esc over a typed line, then Esc,
// "EY", Enter and the next code typed on at once: the question stays up,
// the screen keeps its line and nothing else opens. A key typed to the
// question once the typing has stopped answers it: No keeps the screen, Yes
// leaves it.
TEST(InputSteps, AQuestionTakesOnlyTheKeysTypedAfterItShows) {
  const struct {
    const char* answer;
    Typed key;
    bool screenStays;
  } answers[] = {{"Esc: No", Qt::Key_Escape, true}, {"Enter: Yes, the default", "\r", false}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a.answer);
    QuestionedScreen screen;
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    screen.line->setFocus();
    // The typing goes on into the question as it shows.
    struct TypedOn : QObject {
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched))
          testsupport::typeAhead(*static_cast<QMessageBox*>(watched), {"Y\rEY002", Qt::Key_Escape});
        return false;
      }
    } typedOn;
    qApp->installEventFilter(&typedOn);
    testsupport::typeAhead(screen, {"EY001", Qt::Key_Escape, Qt::Key_Escape, "EY\rEY002", {Qt::Key_S, Qt::AltModifier}});
    ASSERT_TRUE(QTest::qWaitFor([] { return boxUp() != nullptr; }, 2000)) << "the exit question is up";
    QMessageBox* box = boxUp();
    // Every key typed on read, and the typing over.
    EXPECT_TRUE(QTest::qWaitFor([box] { return !box->findChild<QObject*>(ui::AnswerHold::objectNameOfHold()); }, 2000));
    qApp->removeEventFilter(&typedOn);
    ASSERT_EQ(boxUp(), box) << "the question is still up";
    EXPECT_EQ(box->text(), ui::exitQuestion());
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.line->text(), "EY001");
    EXPECT_EQ(screen.next->text(), "");
    EXPECT_EQ(screen.saves, 0);
    EXPECT_EQ(otherWindows(&screen), QStringList());

    testsupport::typeAhead(*box, {a.key});
    EXPECT_TRUE(QTest::qWaitFor([] { return !boxUp(); }, 2000));
    EXPECT_EQ(screen.isVisible(), a.screenStays);
    EXPECT_EQ(screen.line->text(), "EY001");
    EXPECT_EQ(otherWindows(&screen), QStringList());
  }
}

// The key that answers a question runs its step on before the next key is
// read: the step moves the cursor on after Yes, and the keys typed right
// after the answer are typed where it went.
TEST(InputSteps, TheKeysTypedAfterAQuestionsAnswerFindWhatItsStepDid) {
  QuestionedScreen screen;
  new KeyHandler(screen.line, QStringLiteral("\r"), [&](QKeyEvent*) {
    if (screen.boxes.msgBox(QStringLiteral("Add the remarks?"), vb::vbYesNo | vb::vbQuestion) == vb::vbYes) screen.next->setFocus();
  });
  screen.show();
  screen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  screen.line->setFocus();
  testsupport::typeAhead(screen, {"EY001\r"});
  ASSERT_TRUE(QTest::qWaitFor([] { return boxUp() != nullptr; }, 2000)) << "the question is up";
  QMessageBox* box = boxUp();
  ASSERT_TRUE(QTest::qWaitFor([box] { return !box->findChild<QObject*>(ui::AnswerHold::objectNameOfHold()); }, 2000));
  // Yes, and the remarks typed on as the question goes.
  testsupport::typeAhead(*box, {"\r"});
  testsupport::typeAhead(screen, {"NPO"});
  EXPECT_TRUE(testsupport::settleTyped(screen, [&] { return screen.next->text() == QLatin1String("NPO"); }));
  EXPECT_EQ(screen.line->text(), "EY001");
  EXPECT_EQ(screen.next->text(), "NPO");
}
