// A button's letter presses it at once: the keys typed right after it, all
// queued before the first is read, find what the button's step did. A
// letter two buttons share presses neither.
#include "platform/ui/buttonkeys.h"
#include "support/typeahead.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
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
