// The one filter that keeps control characters out of every text box: each way
// a text enters a box (keys, paste, the box's menu, input method, drop), each
// kind of box, and the name the refusal gives the box.

#include "platform/ui/controlcharacterguard.h"
#include "platform/vb/messages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using ui::ControlCharacterGuard;

namespace {

// A screen with one box of each kind, and the guard on the application as the
// program installs it.
struct Screen {
  vb::ScriptedMessages messages;
  // Built from messages, so messages has to be declared above it; members are destroyed in
  // reverse, so the window and its boxes go first, then the guard, then the messages. Qt drops a
  // destroyed filter from the application by itself, which is why nothing here removes it.
  ControlCharacterGuard guard{messages};
  QDialog window;
  QLineEdit* line = new QLineEdit(&window);
  QComboBox* combo = new QComboBox(&window);
  QPlainTextEdit* lines = new QPlainTextEdit(&window);
  int edits = 0;  // what a search-as-you-type handler would have run

  Screen() {
    window.setWindowTitle(QStringLiteral("Walk-in Patient"));
    auto* form = new QFormLayout(&window);
    // Without this the combo box has no line edit, and target() would return null for kind 1.
    combo->setEditable(true);
    // A row added with a text gets a label whose buddy is the box. The test expects this one to be
    // named "Last Name", without the mnemonic mark and the colon.
    form->addRow(QStringLiteral("&Last Name:"), line);
    form->addRow(QStringLiteral("Room"), combo);
    form->addRow(QStringLiteral("Remarks"), lines);
    QObject::connect(line, &QLineEdit::textChanged, [this] { ++edits; });
    QObject::connect(combo, &QComboBox::editTextChanged, [this] { ++edits; });
    QObject::connect(lines, &QPlainTextEdit::textChanged, [this] { ++edits; });
    qApp->installEventFilter(&guard);
    window.show();
  }
  // The clipboard belongs to the whole application and outlives the screen; emptied here, a text
  // copied for one case cannot be pasted in the next.
  ~Screen() { QGuiApplication::clipboard()->clear(); }

  // Kinds are numbered as in kKinds: 0 the line, 1 the combo box, and whatever else the multi-line
  // box. Keys and input method events are sent to this widget; menu and drop events go to
  // target().
  QWidget* box(int kind) const {
    if (kind == 0) return line;
    if (kind == 1) return combo;
    return lines;
  }
  QString text(int kind) const { return kind == 0 ? line->text() : kind == 1 ? combo->currentText() : lines->toPlainText(); }
  void setText(int kind, const QString& t) {
    if (kind == 0)
      line->setText(t);
    else if (kind == 1)
      combo->setEditText(t);
    else
      lines->setPlainText(t);
    // setPlainText leaves the cursor at the start, while a line edit's setText leaves it at the
    // end; moving it makes all three kinds start alike.
    if (kind == 2) lines->moveCursor(QTextCursor::End);
    // Setting the text fires the change signals too, so the count restarts here, and edits then
    // holds only what the tried text caused.
    edits = 0;
  }
  // Where the text goes: the line of a combo box, the viewport of a multi-line box.
  QWidget* target(int kind) const {
    if (kind == 1) return combo->lineEdit();
    if (kind == 2) return lines->viewport();
    return line;
  }
};

// Indexed by kind, so the order must match box(), text() and target().
const char* const kKinds[] = {"line box", "combo box", "multi-line box"};

// The ways a given text can enter a box.
struct Way {
  const char* name;
  // Gets the screen, the kind and the text to enter. The caller has already filled the box and
  // given it the focus.
  std::function<void(Screen&, int, const QString&)> give;
};

const Way kWays[] = {
    {"Ctrl+V",
     [](Screen& s, int kind, const QString& t) {
       QGuiApplication::clipboard()->setText(t);
       QTest::keyClick(s.box(kind), Qt::Key_V, Qt::ControlModifier);
     }},
    {"Shift+Insert",
     [](Screen& s, int kind, const QString& t) {
       QGuiApplication::clipboard()->setText(t);
       QTest::keyClick(s.box(kind), Qt::Key_Insert, Qt::ShiftModifier);
     }},
    {"the box's own menu",
     [](Screen& s, int kind, const QString& t) {
       QGuiApplication::clipboard()->setText(t);
       QWidget* target = s.target(kind);
       QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
       // Qt's boxes pop this menu up without waiting for it to close, so control comes back here
       // with the menu still open.
       QApplication::sendEvent(target, &menuAsked);
       QMenu* menu = nullptr;
       // The menu is a window of its own, not to be had from the box, so it is looked for among
       // the top-level widgets; hidden menus are passed over.
       for (QWidget* w : QApplication::topLevelWidgets())
         if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
       // A failed ASSERT leaves only this lambda; the test that called it carries on with its own
       // checks.
       ASSERT_NE(menu, nullptr);
       QAction* paste = nullptr;
       // Only the start is compared, as Qt may put the shortcut behind the label after a tab.
       for (QAction* a : menu->actions())
         if (a->text().startsWith(QLatin1String("&Paste"))) paste = a;
       ASSERT_NE(paste, nullptr);
       paste->trigger();
       // Triggering the action from code does not close the menu as a click would, and left open
       // it could be found by the next case.
       menu->close();
       QApplication::processEvents();
     }},
    {"an input method",
     [](Screen& s, int kind, const QString& t) {
       QInputMethodEvent composed;
       composed.setCommitString(t);
       QApplication::sendEvent(s.box(kind), &composed);
     }},
    {"a key giving several characters",
     [](Screen& s, int kind, const QString& t) {
       // One key press carrying the whole text, with no key code or modifier that a box could take
       // for an editing command.
       QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, t);
       QApplication::sendEvent(s.box(kind), &press);
     }},
    {"a drop",
     [](Screen& s, int kind, const QString& t) {
       QWidget* target = s.target(kind);
       // The drag events only point to this data, so it has to outlive all three of them.
       QMimeData data;
       data.setText(t);
       const QPointF at(5, 5);
       QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
       // Sent in the order of a real drag: enter, move, then drop, since a box may prepare on the
       // earlier events for the later one.
       QApplication::sendEvent(target, &enter);
       QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
       QApplication::sendEvent(target, &move);
       QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
       QApplication::sendEvent(target, &drop);
       QApplication::processEvents();  // the refusal is said once the drop is over
     }},
};

}  // namespace

TEST(ControlCharacterGuard, EveryWayIntoEveryKindOfBoxRefusesControlCharactersAndKeepsTheBox) {
  struct Given {
    const char* name;
    QString text;
    // Holds for the line box and the combo box alike; the next flag is for the multi-line box. A
    // tab or a line break is where they differ: refused in the first two, taken by the third.
    bool refusedOnOneLine;
    bool refusedOnManyLines;
  };
  const Given given[] = {
      {"NUL", QStringLiteral("AB") + QChar(0) + QStringLiteral("CD"), true, true},
      {"start of heading", QStringLiteral("X") + QChar(1), true, true},
      {"escape", QString(QChar(0x1B)) + QStringLiteral("[2J"), true, true},
      {"DEL", QStringLiteral("Y") + QChar(0x7F), true, true},
      {"unit separator", QStringLiteral("Z") + QChar(0x1F) + QStringLiteral("Z"), true, true},
      {"tab", QStringLiteral("A\tB"), true, false},
      {"line break", QStringLiteral("A\nB"), true, false},
      {"Windows line break", QStringLiteral("A\r\nB"), true, false},
      {"plain", QStringLiteral("PEÑA 2/3"), false, false},
  };
  // Six ways, three kinds and nine texts make 162 cases, each on a new screen, so no message, text
  // or count carries over.
  for (const Way& way : kWays)
    for (int kind = 0; kind < 3; ++kind)
      for (const Given& g : given) {
        SCOPED_TRACE(std::string(way.name) + ", " + kKinds[kind] + ", " + g.name);
        Screen s;
        s.setText(kind, QStringLiteral("TYPED"));
        s.box(kind)->setFocus();
        way.give(s, kind, g.text);
        const bool refused = kind == 2 ? g.refusedOnManyLines : g.refusedOnOneLine;
        if (refused) {
          // Exactly one message: a refusal told twice fails as well. It is an ASSERT because
          // last() is read next.
          ASSERT_EQ(s.messages.shown().size(), 1u);
          const QString caption = kind == 0 ? QStringLiteral("Last Name") : kind == 1 ? QStringLiteral("Room") : QStringLiteral("Remarks");
          EXPECT_EQ(s.messages.last().prompt, ControlCharacterGuard::refusalText(caption, kind == 2));
          EXPECT_EQ(s.messages.last().title, QStringLiteral("Walk-in Patient"));
          EXPECT_EQ(s.text(kind), QStringLiteral("TYPED"));
          EXPECT_EQ(s.edits, 0) << "nothing reached the box's handlers";
        } else {
          EXPECT_TRUE(s.messages.shown().empty());
          // Only a change is asked for, because where the text lands depends on the way: a paste
          // goes in at the cursor, a drop at the point it is let go.
          EXPECT_NE(s.text(kind), QStringLiteral("TYPED")) << "a text the box holds goes in";
        }
      }
}

TEST(ControlCharacterGuard, KeysThatEditAndBoxesThatTakeNoTextAreLeftAlone) {
  Screen s;
  s.setText(0, QStringLiteral("ABC"));
  s.line->setFocus();
  // Backspace, Ctrl+A and Enter carry a control character and insert none.
  QTest::keyClick(s.line, Qt::Key_Backspace);
  // Traced: ABC loses its C to Backspace, Ctrl+A selects the remaining AB, and Enter leaves both
  // text and selection as they are.
  QTest::keyClick(s.line, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(s.line, Qt::Key_Return);
  EXPECT_EQ(s.line->text(), QStringLiteral("AB"));
  EXPECT_EQ(s.line->selectedText(), QStringLiteral("AB"));
  // A box that cannot be typed into says nothing of a paste it would not take.
  s.line->setReadOnly(true);
  // This text would be refused with a message in a box that can be edited, so the silence checked
  // below comes from the box being read-only.
  QGuiApplication::clipboard()->setText(QStringLiteral("A") + QChar(0));
  QTest::keyClick(s.line, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(s.messages.shown().empty());
  EXPECT_EQ(s.line->text(), QStringLiteral("AB"));
}

TEST(ControlCharacterGuard, ABoxIsNamedAsItsScreenShowsIt) {
  QDialog window;
  auto* outer = new QVBoxLayout(&window);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  auto* besideLabel = new QLineEdit(&window);
  // No buddy is set: the label is tied to its box only by standing to its left in the same row.
  // The expected name drops the " :" and keeps the spelling.
  grid->addWidget(new QLabel(QStringLiteral("Desciption :"), &window), 0, 0);
  grid->addWidget(besideLabel, 0, 1);
  auto* underLabel = new QLineEdit(&window);
  // Here the label stands in the row above its box, in the same column. The brackets are part of
  // the name.
  grid->addWidget(new QLabel(QStringLiteral("(B) Ward"), &window), 1, 0);
  grid->addWidget(underLabel, 2, 0);
  auto* buddied = new QLineEdit(&window);
  auto* buddy = new QLabel(QStringLiteral("Case &No.:"), &window);
  // Label and box sit diagonally, at 3,3 and 4,4, so neither "beside" nor "above" fits and only
  // the buddy link can give the name. "Case &No.:" becomes "Case No.", keeping its full stop.
  buddy->setBuddy(buddied);
  grid->addWidget(buddy, 3, 3);
  grid->addWidget(buddied, 4, 4);
  auto* frame = new QGroupBox(QStringLiteral("Search Exams"), &window);
  auto* row = new QHBoxLayout(frame);
  auto* kind = new QComboBox(frame);
  auto* inFrame = new QLineEdit(frame);
  row->addWidget(new QLabel(QStringLiteral("Search by :"), frame));
  row->addWidget(kind);
  // The combo box stands between the label and this box, so "Search by" is not expected as its
  // name; the title of the frame is.
  row->addWidget(inFrame);
  outer->addWidget(frame);
  auto* nameless = new QLineEdit(&window);
  outer->addWidget(nameless);
  auto* table = new QTableWidget(2, 3, &window);
  table->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Quantity"), QStringLiteral("Amount")});
  outer->addWidget(table);
  window.show();
  table->setItem(0, 1, new QTableWidgetItem);
  table->setCurrentCell(0, 1);
  // A cell has a line edit only while it is being edited, as a child of the table's viewport. It
  // is in column 1, so the header "Quantity" is its expected name.
  table->editItem(table->item(0, 1));
  auto* cellEditor = table->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(cellEditor, nullptr);

  const std::pair<QWidget*, const char*> cases[] = {{besideLabel, "Desciption"}, {underLabel, "(B) Ward"}, {buddied, "Case No."},
                                                    {inFrame, "Search Exams"},   {nameless, ""},           {cellEditor, "Quantity"}};
  for (const auto& [box, caption] : cases) {
    SCOPED_TRACE(caption);
    EXPECT_EQ(ControlCharacterGuard::captionOf(box), QString::fromUtf8(caption));
  }
  // With no caption, as for the nameless box above, the sentence speaks of "This box"; false asks
  // for the one-line wording, which counts tabs and line breaks among the refused.
  EXPECT_EQ(ControlCharacterGuard::refusalText(QString(), false),
            QStringLiteral("This box cannot hold control characters (such as NUL, a tab or a line break); nothing was put in."));
}
