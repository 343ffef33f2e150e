// A window a key opens, shown as a panel in the window the user types in:
// while it shows it is the window's one part that takes input, and once it
// goes the window is as it was. And a step that asks for a list: it runs again
// with the list's answer, or not at all when its screen has gone.
#include "platform/ui/listdialog.h"
#include "platform/ui/pickingstep.h"
#include "platform/ui/windowpanel.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

using namespace ui;

// A screen with a box, a button with a mnemonic, a disabled button and a hot
// key of the window itself.
struct Screen {
  Screen() {
    auto* layout = new QVBoxLayout(&window);
    box = new QLineEdit(&window);
    save = new QPushButton(QStringLiteral("&Save"), &window);
    disabled = new QPushButton(QStringLiteral("&Print"), &window);
    disabled->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(save), static_cast<QWidget*>(disabled)}) layout->addWidget(w);
    QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
    auto* hotKey = new QShortcut(QKeySequence(Qt::Key_F9), &window);
    QObject::connect(hotKey, &QShortcut::activated, [this] { ++hotKeys; });
    window.resize(600, 400);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
  }
  void type(char key) { QTest::keyClick(window.windowHandle(), key); }
  void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(window.windowHandle(), key, modifiers); }

  QWidget window;
  QLineEdit* box = nullptr;
  QPushButton* save = nullptr;
  QPushButton* disabled = nullptr;
  int saves = 0;
  int hotKeys = 0;
};

// A panel dialog of its own: a box and Accept.
struct Remarks : QDialog {
  Remarks() {
    setWindowTitle(QStringLiteral("Remarks Entry"));
    auto* layout = new QVBoxLayout(this);
    text = new QLineEdit(this);
    layout->addWidget(text);
    auto* accept = new QPushButton(QStringLiteral("&Accept"), this);
    layout->addWidget(accept);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
  }
  QLineEdit* text = nullptr;
};

// The list a step waits on, opened as the program opens one for host.
PickAnswer pickThrough(QDialog& list, QWidget* host) {
  return pickAnswer([&list](QWidget* h, PickAnswered answered) { return openListDialog(list, h, std::move(answered)); }, host);
}

// Sees the window's Close once its panels have let it through.
struct CloseWatch : QObject {
  std::function<void()> seen;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close && seen) seen();
    return false;
  }
};

void settle() {
  for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
}

}  // namespace

// Keys typed to the window while the panel shows are the panel's, in order;
// the window's mnemonics and hot keys do nothing.
// Once the panel goes, the window is as it was: the same parts enabled, the
// focus back in the box, its keys its own again.
TEST(WindowPanel, WhileItShowsItTakesTheWindowsKeysAndOnceGoneTheWindowIsAsItWas) {
  Screen s;
  Remarks remarks;
  QString typedWhileOpen;
  int result = -1;
  {
    InWindow inWindow(remarks, s.box);
    ASSERT_TRUE(inWindow.inWindow());
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(remarks.isVisible());
      EXPECT_EQ(remarks.window(), &s.window) << "a panel of the screen's own window";
      for (const char ch : {'a', 'b', 'c'}) s.type(ch);
      typedWhileOpen = remarks.text->text();
      s.type(Qt::Key_S, Qt::AltModifier);
      s.type(Qt::Key_F9);
      EXPECT_FALSE(s.save->isEnabled());
      s.type(Qt::Key_A, Qt::AltModifier);
    });
    result = remarks.exec();
  }
  EXPECT_EQ(result, QDialog::Accepted) << "the panel's own mnemonic works";
  EXPECT_EQ(typedWhileOpen, QStringLiteral("abc"));
  EXPECT_EQ(s.saves, 0);
  EXPECT_EQ(s.hotKeys, 0);
  EXPECT_TRUE(s.window.isVisible());
  EXPECT_TRUE(s.save->isEnabled());
  EXPECT_FALSE(s.disabled->isEnabled()) << "what was disabled before stays so";
  EXPECT_TRUE(s.box->hasFocus());
  s.type('x');
  s.type(Qt::Key_F9);
  EXPECT_EQ(s.box->text(), QStringLiteral("x"));
  EXPECT_EQ(s.hotKeys, 1);
  EXPECT_EQ(remarks.parentWidget(), nullptr) << "back to a window of its own";
  EXPECT_TRUE(remarks.isWindow());
}

// An owner that puts the focus into its dialog before showing it (as a
// dialog of its own is prepared) takes it from the window at once; once the
// panel goes, the focus is still back where the user was (on Save here, not
// on the first box, where Qt would put it).
TEST(WindowPanel, TheFocusGoesBackWhereItWasWhenTheOwnerFocusedInsideFirst) {
  Screen s;
  s.save->setFocus();
  Remarks remarks;
  {
    InWindow inWindow(remarks, s.box);
    remarks.text->setFocus();
    QTimer::singleShot(0, [&] {
      s.type('a');
      s.type(Qt::Key_A, Qt::AltModifier);
    });
    EXPECT_EQ(remarks.exec(), QDialog::Accepted);
  }
  EXPECT_EQ(remarks.text->text(), QStringLiteral("a"));
  EXPECT_TRUE(s.save->hasFocus());
  s.type(Qt::Key_Space);
  EXPECT_EQ(s.saves, 1);
}

// A panel whose window the program hides or destroys ends as a dialog of its
// own would: exec() returns, nothing hangs, and the dialog itself survives.
TEST(WindowPanel, AWindowHiddenOrDestroyedUnderThePanelEndsIt) {
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "hidden");
    auto s = std::make_unique<Screen>();
    Remarks remarks;
    InWindow inWindow(remarks, s->box);
    QTimer::singleShot(0, [&] {
      if (destroyed)
        s.reset();
      else
        s->window.hide();
    });
    EXPECT_EQ(remarks.exec(), QDialog::Rejected);
    EXPECT_FALSE(remarks.isVisible());
    if (!destroyed) {
      EXPECT_TRUE(s->save->isEnabled());
    }
  }
}

// A window the user minimizes keeps its panels as they were: the list a step
// waits on and a panel opened over it stay open, and once the window is
// restored the keys typed go to the top one, then to the list, whose answer
// runs the step on. Only a window the program hides takes them along.
TEST(WindowPanel, AMinimizedWindowKeepsItsPanelsAndTheStepWaitingOnThem) {
  Screen s;
  Remarks list;
  std::optional<PickAnswer> answered;
  EXPECT_FALSE(runPickingStep(s.box, [&] {
    answered = pickThrough(list, s.box);
    s.box->setText(list.text->text());
  }));
  ASSERT_TRUE(list.isVisible());
  s.type('a');
  Remarks over;
  InWindow overList(over, list.text);
  over.show();
  s.type('b');

  s.window.showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.window.isMinimized(); }));
  settle();
  EXPECT_TRUE(list.isVisible());
  EXPECT_TRUE(over.isVisible());
  EXPECT_FALSE(answered) << "the pick is still the user's to make";

  s.window.showNormal();
  s.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s.window));
  settle();
  EXPECT_EQ(list.window(), &s.window);
  EXPECT_EQ(over.window(), &s.window);
  EXPECT_TRUE(over.text->hasFocus());
  s.type('c');
  s.type(Qt::Key_Escape);
  s.type('d');
  s.type(Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(over.text->text(), QStringLiteral("bc"));
  // A button's letter clicks it as a click would, a moment later.
  ASSERT_TRUE(QTest::qWaitFor([&] { return answered.has_value(); }));
  EXPECT_TRUE(answered->has_value()) << "the list was accepted";
  EXPECT_EQ(s.box->text(), QStringLiteral("ad")) << "the step ran on with what was typed in its list";
  EXPECT_TRUE(s.box->hasFocus());
  EXPECT_TRUE(s.save->isEnabled());
}

// A panel opened over another (a list asked from a box of the first) takes
// the window's input from it; each gives back what it took, the last taken
// first, whichever goes first: the first's box once the second goes, the
// window's parts only once both have, what was disabled before still so, and
// the focus where the user was before each.
TEST(WindowPanel, NestedPanelsGiveBackWhatEachTookWhicheverGoesFirst) {
  for (const bool innerFirst : {true, false}) {
    SCOPED_TRACE(innerFirst ? "the inner panel goes first" : "the outer panel goes first");
    Screen s;
    Remarks outer, inner;
    int outerKeys = 0;
    auto* outerKey = new QShortcut(QKeySequence(Qt::Key_F5), &outer);
    QObject::connect(outerKey, &QShortcut::activated, [&] { ++outerKeys; });
    InWindow outerPanel(outer, s.box);
    outer.show();
    InWindow innerPanel(inner, outer.text);
    inner.show();

    EXPECT_TRUE(inner.text->hasFocus());
    EXPECT_FALSE(outer.text->isEnabled());
    EXPECT_FALSE(s.save->isEnabled());
    s.type('i');
    s.type(Qt::Key_F5);
    s.type(Qt::Key_F9);
    EXPECT_EQ(inner.text->text(), QStringLiteral("i"));
    EXPECT_EQ(outerKeys, 0) << "the panel under the top one takes no key";
    EXPECT_EQ(s.hotKeys, 0);

    if (innerFirst) {
      inner.hide();
      EXPECT_TRUE(outer.text->isEnabled());
      EXPECT_TRUE(outer.text->hasFocus());
      EXPECT_FALSE(s.save->isEnabled()) << "the outer panel still holds the window";
      s.type('o');
      s.type(Qt::Key_F5);
      s.type(Qt::Key_F9);
      EXPECT_EQ(outer.text->text(), QStringLiteral("o"));
      EXPECT_EQ(outerKeys, 1);
      EXPECT_EQ(s.hotKeys, 0);
      outer.hide();
    } else {
      outer.hide();
      EXPECT_TRUE(inner.isVisible());
      EXPECT_FALSE(s.save->isEnabled()) << "the inner panel still shows: the window's parts stay taken";
      EXPECT_FALSE(s.box->isEnabled());
      s.type('j');
      s.type(Qt::Key_F9);
      EXPECT_EQ(inner.text->text(), QStringLiteral("ij"));
      s.type(Qt::Key_S, Qt::AltModifier);
      EXPECT_EQ(s.hotKeys, 0);
      EXPECT_EQ(s.saves, 0);
      inner.hide();
    }
    EXPECT_TRUE(s.save->isEnabled());
    EXPECT_TRUE(s.box->isEnabled());
    EXPECT_FALSE(s.disabled->isEnabled()) << "what was disabled before stays so";
    EXPECT_TRUE(s.box->hasFocus()) << "back where the user was before the first panel";
    s.type('x');
    s.type(Qt::Key_F9);
    EXPECT_EQ(s.box->text(), QStringLiteral("x"));
    EXPECT_EQ(s.hotKeys, 1);
  }
}

// Panels keep to the middle of their window, within it, as it is resized.
TEST(WindowPanel, PanelsFollowTheirWindowsSize) {
  Screen s;
  Remarks outer, inner;
  inner.setMinimumSize(200, 120);
  outer.setMinimumSize(360, 240);
  InWindow outerPanel(outer, s.box);
  outer.show();
  InWindow innerPanel(inner, outer.text);
  inner.show();
  for (const QSize size : {QSize(1000, 700), QSize(300, 200), QSize(640, 480)}) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    s.window.resize(size);
    settle();
    ASSERT_EQ(s.window.size(), size);
    for (const QDialog* panel : {static_cast<QDialog*>(&outer), static_cast<QDialog*>(&inner)}) {
      const QRect frame = panel->parentWidget()->geometry();
      EXPECT_TRUE(s.window.rect().contains(frame));
      EXPECT_LE((frame.center() - s.window.rect().center()).manhattanLength(), 2);
    }
  }
}

// Closing the window closes its panels first, the last shown first, each as
// its own close box would: the list a step waits on is left without a
// choice, and the step has run on before the window's own closing asks
// anything. A panel that will not go (its own question answered No) keeps
// itself and the window as they are.
TEST(WindowPanel, ClosingTheWindowClosesItsPanelsFirstTheLastShownFirst) {
  struct Refusing : Remarks {
    bool refuse = true;
    void reject() override {
      if (!refuse) Remarks::reject();
    }
  };
  Screen s;
  CloseWatch watch;
  s.window.installEventFilter(&watch);
  Remarks list;
  Refusing over;
  std::optional<PickAnswer> answered;
  QStringList order;
  QObject::connect(&list, &QDialog::finished, [&] { order << QStringLiteral("list"); });
  QObject::connect(&over, &QDialog::finished, [&] { order << QStringLiteral("over"); });
  EXPECT_FALSE(runPickingStep(s.box, [&] { answered = pickThrough(list, s.box); }));
  InWindow overList(over, list.text);
  over.show();
  watch.seen = [&] { order << (answered ? QStringLiteral("window, the step done") : QStringLiteral("window, the step waiting")); };

  EXPECT_FALSE(s.window.close());
  EXPECT_TRUE(s.window.isVisible());
  EXPECT_TRUE(over.isVisible());
  EXPECT_TRUE(list.isVisible());
  EXPECT_TRUE(order.isEmpty()) << order.join(QLatin1Char(',')).toStdString();

  over.refuse = false;
  EXPECT_TRUE(s.window.close());
  EXPECT_FALSE(s.window.isVisible());
  EXPECT_EQ(order, (QStringList{"over", "list", "window, the step done"}));
  ASSERT_TRUE(answered);
  EXPECT_FALSE(answered->has_value()) << "left without a choice";
}

// A step asks for lists as for modal ones: it waits where it asks while the
// program goes on, and goes on from there with each answer, in order, within
// the call that answers. A screen gone while its list is open takes the step
// with it.
TEST(PickingStep, TheStepGoesOnWithEachAnswerWhereItAskedAndNotAfterItsScreenWent) {
  struct Opened {
    PickAnswered answered;
    QPointer<QObject> list;
  };
  std::vector<Opened> opened;
  const ListOpener open = [&](QWidget* host, PickAnswered answered) -> QObject* {
    auto* list = new QObject(host);
    opened.push_back({std::move(answered), list});
    return list;
  };
  auto host = std::make_unique<QWidget>();
  int starts = 0;
  std::vector<QString> ends;
  const auto step = [&] {
    ++starts;
    QString seen;
    for (int n = 0; n < 2; ++n) {
      const PickAnswer a = pickAnswer(open);
      seen += a ? a->front() : QStringLiteral("-");
    }
    ends.push_back(seen);
  };
  EXPECT_FALSE(runPickingStep(host.get(), step)) << "waits on its first list";
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(ends.empty());
  opened[0].answered(QStringList{QStringLiteral("A")});
  ASSERT_EQ(opened.size(), 2u) << "the second list opens as the step goes on";
  EXPECT_TRUE(ends.empty());
  opened[1].answered(std::nullopt);
  EXPECT_EQ(ends, std::vector<QString>{QStringLiteral("A-")});
  EXPECT_EQ(starts, 1) << "the step ran once, from where it waited";
  EXPECT_FALSE(inPickingStep());

  EXPECT_FALSE(runPickingStep(host.get(), step));
  ASSERT_EQ(opened.size(), 3u);
  const PickAnswered late = opened[2].answered;
  host.reset();
  EXPECT_TRUE(opened[2].list.isNull()) << "the list went with its screen";
  late(QStringList{QStringLiteral("B")});
  for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
  EXPECT_EQ(ends.size(), 1u) << "no step goes on for a screen that has gone";

  // Answered as it opens: the step does not wait at all.
  auto other = std::make_unique<QWidget>();
  const ListOpener answersAtOnce = [](QWidget*, PickAnswered answered) -> QObject* {
    answered(QStringList{QStringLiteral("C")});
    return nullptr;
  };
  QString got;
  EXPECT_TRUE(runPickingStep(other.get(), [&] { got = pickAnswer(answersAtOnce)->front(); }));
  EXPECT_EQ(got, QStringLiteral("C"));
}

// A failure that escapes a step before it waits reaches the caller, as it
// would without a list.
TEST(PickingStep, AFailureBeforeTheStepWaitsReachesTheCaller) {
  QWidget host;
  EXPECT_THROW(runPickingStep(&host, [] { throw std::runtime_error("no such exam"); }), std::runtime_error);
  EXPECT_FALSE(inPickingStep());
}

// Outside a step, on a road no typing follows, the list is waited for where
// it was asked, and a list that goes without an answer (its window
// destroyed) ends the wait with nothing.
TEST(PickingStep, OutsideAStepTheListIsWaitedForAndItsGoingEndsTheWait) {
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "answered" : "destroyed");
    QPointer<QObject> list;
    const ListOpener open = [&](QWidget*, PickAnswered done) -> QObject* {
      list = new QObject;
      QTimer::singleShot(0, list, [&, done] {
        if (answered)
          done(QStringList{QStringLiteral("EY003")});
        else
          delete list.data();
      });
      return list;
    };
    const NoTypingFollows road("a list before any screen");
    const PickAnswer a = pickAnswer(open);
    EXPECT_EQ(a.has_value(), answered);
    delete list.data();
  }
}

