// A button's letter presses it at once: the keys typed right after it, all
// queued before the first is read, find what the button's step did. A
// letter two buttons share presses neither.
#include "platform/ui/buttonkeys.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/limitedtextedit.h"
#include "platform/ui/windowpanel.h"
#include "support/typeahead.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using testsupport::typeAhead;

TEST(ButtonKeyClicks, TheKeysTypedAfterAButtonsLetterFindWhatItsStepDid) {
  ui::ButtonKeys buttonKeys;
  qApp->installEventFilter(&buttonKeys);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  auto* next = new QPushButton(QStringLiteral("&Next"), &window);
  auto* stat = new QCheckBox(QStringLiteral("S&TAT"), &window);
  auto* print = new QPushButton(QStringLiteral("&Print"), &window);
  auto* preview = new QPushButton(QStringLiteral("&Preview"), &window);
  for (QWidget* w : std::initializer_list<QWidget*>{first, second, next, stat, print, preview}) layout->addWidget(w);
  // Next's step: the cursor on to the second box.
  QObject::connect(next, &QPushButton::clicked, second, [second] { second->setFocus(); });
  // Ticking STAT: the cursor back to the first box.
  QObject::connect(stat, &QCheckBox::clicked, first, [first] { first->setFocus(); });
  int prints = 0;
  for (QPushButton* b : {print, preview}) QObject::connect(b, &QPushButton::clicked, [&prints] { ++prints; });
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  const struct {
    const char* what;
    QWidget* from;
    Qt::Key letter;
    QLineEdit* typedInto;  // none: the keys reach no box
    bool ticked;
  } cases[] = {{"Alt+N moves on before the next key", first, Qt::Key_N, second, false},
               {"Alt+T ticks and moves back before the next key", second, Qt::Key_T, first, true},
               {"a letter two buttons share presses neither", first, Qt::Key_P, nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    first->clear();
    second->clear();
    stat->setChecked(false);
    prints = 0;
    c.from->setFocus();
    typeAhead(window, {{c.letter, Qt::AltModifier}, "ab"});
    for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    for (QLineEdit* box : {first, second}) EXPECT_EQ(box->text(), box == c.typedInto ? QStringLiteral("ab") : QString());
    EXPECT_EQ(stat->isChecked(), c.ticked);
    EXPECT_EQ(prints, 0);
  }
  qApp->removeEventFilter(&buttonKeys);
}

namespace {

// A box of one kind, and what it holds as the user sees it.
struct BoxKind {
  const char* what;
  std::function<QWidget*(QWidget* parent)> make;
  std::function<QString(QWidget*)> text;
};

QString lineText(QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }

const BoxKind kBoxKinds[] = {
    {"a line", [](QWidget* p) { return new QLineEdit(p); }, lineText},
    {"a multi-line box", [](QWidget* p) { return new QPlainTextEdit(p); },
     [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }},
    {"a limited multi-line box", [](QWidget* p) { return new ui::LimitedTextEdit(100, p); },
     [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }},
    {"a rich text box", [](QWidget* p) { return new QTextEdit(p); }, [](QWidget* w) { return static_cast<QTextEdit*>(w)->toPlainText(); }},
    {"an editable drop-down",
     [](QWidget* p) {
       auto* combo = new QComboBox(p);
       combo->setEditable(true);
       return combo;
     },
     [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
    {"a list, which would jump to a row",
     [](QWidget* p) {
       auto* list = new QListWidget(p);
       list->addItems({QStringLiteral("ALPHA"), QStringLiteral("CHARLIE"), QStringLiteral("NOVEMBER")});
       list->setCurrentRow(0);
       return list;
     },
     [](QWidget* w) { return static_cast<QListWidget*>(w)->currentItem()->text(); }},
};

// A window with a button of each letter typed, and a panel (a dialog) with
// the box, nested as deep as asked over it; the panels' own letters are
// their own and work.
struct Nest {
  QWidget window;
  QPushButton* close = nullptr;
  std::vector<std::unique_ptr<QDialog>> panels;
  std::vector<std::unique_ptr<ui::InWindow>> inWindow;
  QWidget* box = nullptr;
  int closes = 0;

  Nest(const BoxKind& kind, int depth) {
    auto* layout = new QVBoxLayout(&window);
    close = new QPushButton(QStringLiteral("&Close"), &window);
    layout->addWidget(close);
    layout->addWidget(new QLineEdit(&window));
    QObject::connect(close, &QPushButton::clicked, [this] { ++closes; });
    window.resize(600, 400);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* host = &window;
    for (int d = 0; d < depth; ++d) {
      auto panel = std::make_unique<QDialog>();
      new QVBoxLayout(panel.get());
      inWindow.push_back(std::make_unique<ui::InWindow>(*panel, host));
      panel->show();
      host = panel.get();
      panels.push_back(std::move(panel));
    }
    QWidget* parent = panels.empty() ? &window : panels.back().get();
    box = kind.make(parent);
    parent->layout()->addWidget(box);
    box->show();
    box->setFocus();
  }
};

}  // namespace

// An Alt chord never types its letter into a box, nor moves a list, of any
// kind, in the window or in a panel nested over it: neither the letter of a
// control under the panels (disabled while they show) nor one nobody has.
TEST(ButtonKeyClicks, AnAltChordTypesNothingIntoAnyBoxOnAnyPanel) {
  ui::ButtonKeys buttonKeys;
  qApp->installEventFilter(&buttonKeys);
  for (const BoxKind& kind : kBoxKinds) {
    for (int depth : {0, 1, 2}) {
      SCOPED_TRACE(std::string(kind.what) + ", panels over the window: " + std::to_string(depth));
      Nest n(kind, depth);
      ASSERT_EQ(QApplication::focusWidget(), n.box);
      const QString before = kind.text(n.box);
      const bool list = qobject_cast<QListWidget*>(n.box);
      if (!list) typeAhead(n.window, {"NP"});
      const Qt::Key letters[] = {Qt::Key_N, Qt::Key_Q};
      for (Qt::Key letter : letters) typeAhead(n.window, {{letter, Qt::AltModifier}});
      if (depth > 0) typeAhead(n.window, {{Qt::Key_C, Qt::AltModifier}});
      if (!list) typeAhead(n.window, {"O"});
      for (int turn = 0; turn < 30; ++turn) QCoreApplication::processEvents();
      EXPECT_EQ(kind.text(n.box), list ? before : QStringLiteral("NPO"));
      EXPECT_EQ(n.closes, 0) << "the window's Close runs under no panel";
    }
  }
  qApp->removeEventFilter(&buttonKeys);
}
