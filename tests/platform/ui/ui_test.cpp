// The platform's screen helpers, driven in a real (offscreen) Qt: message boxes,
// Enter moving on, upper-case boxes, twips and the log-in window.

#include "platform/ui/dialogmessages.h"
#include "platform/ui/entermoveson.h"
#include "platform/ui/keypress.h"
#include "platform/ui/logindialog.h"
#include "platform/ui/msgboxmapping.h"
#include "platform/ui/columnwidth.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include "support/screendriving.h"

using namespace vb;

namespace {

using testsupport::child;

// Runs `act` on the next modal window as soon as it is up. If the window is
// still open a while after `act` (a failed check returned early), it is
// rejected so the test fails instead of hanging on exec().
void whenModal(std::function<void(QWidget*)> act) {
  // exec() blocks its caller, so whenModal has to be called before the box is opened. The timer
  // then fires inside the event loop that exec() runs, which is where act gets its turn.
  auto* poll = new QTimer;
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(poll, &QTimer::timeout, [poll, clock, act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      // After five seconds without a modal window the polling ends, so the failure is recorded
      // once and not on every tick.
      if (clock->elapsed() > 5000) {
        poll->deleteLater();
        poll->stop();
        ADD_FAILURE() << "no modal window appeared";
      }
      return;
    }
    // The timer stops before act runs, because act may run the event loop itself and another tick
    // would then start it a second time. deleteLater keeps the timer alive until its own timeout
    // signal has returned.
    poll->stop();
    poll->deleteLater();
    // By the time of the late check the window has usually been destroyed by its owner; the
    // QPointer is null then and the check does nothing.
    QPointer<QWidget> window(modal);
    act(modal);
    QTimer::singleShot(3000, [window] {
      if (window && window->isVisible() && QApplication::activeModalWidget() == window) {
        ADD_FAILURE() << "modal window " << window->objectName().toStdString() << " left open";
        // reject() ends the dialog's exec(), so the blocked test continues with the failure
        // recorded.
        if (auto* d = qobject_cast<QDialog*>(window.data())) d->reject();
      }
    });
  });
  poll->start(10);
}

// ---------------------------------------------------------------- message boxes

TEST(MsgBoxMapping, StyleGivesButtonsDefaultAndEscape) {
  using B = QMessageBox::StandardButton;
  // The default button follows the vbDefaultButton bits, while the escape button depends on the
  // button set alone. For example vbYesNoCancel with vbDefaultButton2 has No as its default, but
  // Escape still answers Cancel.
  struct Case {
    int style;
    QMessageBox::StandardButtons buttons;
    B defaultButton;
    B escape;
  };
  const Case cases[] = {
      {vbOKOnly, B::Ok, B::Ok, B::Ok},
      {vbOKCancel, B::Ok | B::Cancel, B::Ok, B::Cancel},
      {vbOKCancel | vbDefaultButton2, B::Ok | B::Cancel, B::Cancel, B::Cancel},
      {vbAbortRetryIgnore, B::Abort | B::Retry | B::Ignore, B::Abort, B::Abort},
      {vbAbortRetryIgnore | vbDefaultButton3, B::Abort | B::Retry | B::Ignore, B::Ignore, B::Abort},
      {vbYesNoCancel | vbDefaultButton2, B::Yes | B::No | B::Cancel, B::No, B::Cancel},
      {vbYesNoCancel | vbDefaultButton3, B::Yes | B::No | B::Cancel, B::Cancel, B::Cancel},
      {vbYesNo | vbQuestion, B::Yes | B::No, B::Yes, B::No},
      {vbYesNo | vbDefaultButton2, B::Yes | B::No, B::No, B::No},
      {vbYesNo | vbDefaultButton3, B::Yes | B::No, B::Yes, B::No},  // no third button: the first
      {vbRetryCancel | vbCritical, B::Retry | B::Cancel, B::Retry, B::Cancel},
      {vbOKOnly | vbDefaultButton2, B::Ok, B::Ok, B::Ok},
      {7, B::Ok, B::Ok, B::Ok},  // a button set the old box did not have
  };
  for (const auto& c : cases) {
    // The trace gives the style as a number, since the combined constants have no name to print.
    SCOPED_TRACE(c.style);
    EXPECT_EQ(ui::buttonsForStyle(c.style), c.buttons);
    EXPECT_EQ(ui::defaultButtonForStyle(c.style), c.defaultButton);
    EXPECT_EQ(ui::escapeButtonForStyle(c.style), c.escape);
  }
}

// Buttons, icon and default button share one number, so the icon has to be masked out of it:
// vbYesNo | vbCritical | vbDefaultButton2 still gives Critical.
TEST(MsgBoxMapping, IconComesFromTheIconBitsOnly) {
  EXPECT_EQ(ui::iconForStyle(vbOKOnly), QMessageBox::NoIcon);
  EXPECT_EQ(ui::iconForStyle(vbYesNo | vbCritical | vbDefaultButton2), QMessageBox::Critical);
  EXPECT_EQ(ui::iconForStyle(vbYesNoCancel | vbQuestion), QMessageBox::Question);
  EXPECT_EQ(ui::iconForStyle(vbOKCancel | vbExclamation), QMessageBox::Warning);
  EXPECT_EQ(ui::iconForStyle(vbInformation), QMessageBox::Information);
}

// A real button has one code whatever the style is; the style decides only when no button was
// pressed.
TEST(MsgBoxMapping, ButtonsAnswerWithTheOldCodes) {
  using B = QMessageBox::StandardButton;
  EXPECT_EQ(ui::answerForButton(B::Ok, vbOKOnly), vbOK);
  EXPECT_EQ(ui::answerForButton(B::Cancel, vbOKCancel), vbCancel);
  EXPECT_EQ(ui::answerForButton(B::Abort, vbAbortRetryIgnore), vbAbort);
  EXPECT_EQ(ui::answerForButton(B::Retry, vbRetryCancel), vbRetry);
  EXPECT_EQ(ui::answerForButton(B::Ignore, vbAbortRetryIgnore), vbIgnore);
  EXPECT_EQ(ui::answerForButton(B::Yes, vbYesNo), vbYes);
  EXPECT_EQ(ui::answerForButton(B::No, vbYesNo), vbNo);
  // Closed without a button: the safe answer of the style, never Yes or OK to a question.
  EXPECT_EQ(ui::answerForButton(B::NoButton, vbYesNo), vbNo);
  // Where the style has a Cancel button, closing means Cancel and not No. A box with OK alone has
  // no other answer to give.
  EXPECT_EQ(ui::answerForButton(B::NoButton, vbYesNoCancel), vbCancel);
  EXPECT_EQ(ui::answerForButton(B::NoButton, vbOKOnly), vbOK);
}

// The old text is a row of description and pattern pairs, all separated by bars. Qt wants each
// pair as "description (patterns)", with spaces between patterns and two semicolons between
// filters. Parentheses that hold a pattern are refilled, while those that hold words stay and the
// pattern is added after them, as in "Reports (old layout) (*.rpt)".
TEST(FileFilter, OldPairsBecomeQtFilters) {
  const struct {
    const char* old;
    const char* qt;
  } cases[] = {
      {"Microsof Excel (*.xls)|*.xls", "Microsof Excel (*.xls)"},
      {"Microsof Excel (*.xls)|*.xls|All Files (*.*)|*.*", "Microsof Excel (*.xls);;All Files (*.*)"},
      {"Text files|*.txt", "Text files (*.txt)"},
      {"Pictures (*.bmp;*.jpg)|*.bmp;*.jpg", "Pictures (*.bmp *.jpg)"},
      {"Reports (old layout)|*.rpt", "Reports (old layout) (*.rpt)"},
      {"Excel (*.xlsx)|*.xls", "Excel (*.xls)"},  // Qt filters on the parentheses: they must hold the real pattern
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::qtFileFilter(QString::fromUtf8(c.old)), QString::fromUtf8(c.qt)) << c.old;
}

TEST(DialogMessages, RealBoxShowsStyleAndAnswersTheClickedButton) {
  ui::DialogMessages messages;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButton focusedDefault = QMessageBox::NoButton;
  // The box exists only while msgBox runs, so what it shows is copied into locals here and checked
  // after the answer is back. These locals can be captured by reference because msgBox does not
  // return before the box has closed.
  whenModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    // A failed ASSERT leaves only this lambda, not the test; the box then stays open until
    // whenModal's late check rejects it.
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    focusedDefault = box->standardButton(box->defaultButton());
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
  });
  // No title is passed, so the application's own title is expected, and vbDefaultButton2 makes No
  // the default although Yes comes first.
  const int answer = messages.msgBox(QStringLiteral("Delete <b>O'Brien</b>?"), vbYesNo | vbQuestion | vbDefaultButton2);
  EXPECT_EQ(answer, vbNo);
  EXPECT_EQ(title, kApplicationTitle);
  EXPECT_EQ(text, QStringLiteral("Delete <b>O'Brien</b>?"));
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_EQ(focusedDefault, QMessageBox::No);
}

TEST(DialogMessages, RealBoxClosedWithEscapeAnswersCancel) {
  ui::DialogMessages messages;
  QString title;
  whenModal([&](QWidget* w) {
    title = w->windowTitle();
    // The key goes to the box itself and not to a button, so the answer comes from the style's
    // escape button, here Cancel.
    QTest::keyClick(w, Qt::Key_Escape);
  });
  EXPECT_EQ(messages.msgBox(QStringLiteral("Save changes?"), vbYesNoCancel | vbExclamation, QStringLiteral("Important!")), vbCancel);
  EXPECT_EQ(title, QStringLiteral("Important!"));
}

// A dialog just closed and the window manager has not yet given the focus
// back: no window is active. A box without a parent then stands on its own and
// may open behind the screen, which looks frozen; it must stand on the window
// the user last worked in, whichever roads led there.
TEST(DialogMessages, ABoxAskedWhileNoWindowIsActiveStandsOnTheWindowLastWorkedIn) {
  ui::DialogMessages messages;
  // The windows become active in the order other, screen, remarks. An answer that remembered only
  // the first window, or only the most recent one, would be wrong at the end.
  QWidget other;
  other.setWindowTitle(QStringLiteral("Another screen, worked in before"));
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QWidget screen;
  screen.setWindowTitle(QStringLiteral("Clinical screen"));
  auto* field = new QLineEdit(&screen);
  screen.show();
  screen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  field->setFocus();
  {
    // This dialog is the last window to be active, and it is destroyed at the end of the block.
    // The box must therefore stand on the screen the dialog belonged to.
    QDialog remarks(&screen);
    remarks.show();
    remarks.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&remarks));
    remarks.accept();
  }
  // Clearing the active window by hand produces the moment between two activations every time. The
  // assertion matters because with an active window the case under test would not arise.
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  QWidget* parent = nullptr;
  whenModal([&](QWidget* w) {
    // The parent is read while the box is up. done(0) then closes the box without pressing a
    // button; its answer is not looked at here.
    parent = w->parentWidget();
    qobject_cast<QDialog*>(w)->done(0);
  });
  messages.msgBox(QStringLiteral("Do you want to cancel?"), vbYesNo | vbQuestion);
  EXPECT_EQ(parent, &screen);
}

TEST(DialogMessages, ABoxWithAShortPromptIsWideEnoughForItsTitle) {
  ui::DialogMessages messages;
  for (const char* title : {"Report Date Range", "Restriction", "Endoscopy Charge Slip Reprint"}) {
    SCOPED_TRACE(title);
    int width = 0, titleWidth = 0;
    whenModal([&](QWidget* w) {
      // Bold text runs wider than the box's normal font, so measuring the title in bold asks for
      // enough room even where title bars are drawn bold.
      QFont bold = w->font();
      bold.setBold(true);
      titleWidth = QFontMetrics(bold).horizontalAdvance(w->windowTitle());
      width = w->width();
      QTest::keyClick(w, Qt::Key_Escape);
    });
    // The prompt is a single short word, so the message alone would leave the box narrower than
    // the longer titles need.
    messages.msgBox(QStringLiteral("Empty"), vbOKOnly | vbInformation, QString::fromLatin1(title));
    // Room beside the title for the window icon and three title-bar buttons.
    EXPECT_GE(width, titleWidth + 100);
  }
}

TEST(DialogMessages, InputBoxGivesTheTextOrNothingOnCancel) {
  ui::DialogMessages messages;
  whenModal([](QWidget* w) {
    auto* dialog = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Reason"));
    EXPECT_EQ(dialog->textValue(), QStringLiteral("old"));
    // The line edit is created inside QInputDialog, so it is looked up by its type.
    auto* edit = w->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // With the old text selected, the first typed letter replaces it; otherwise the answer would
    // hold "old" as well.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("wrong patient"));
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_EQ(messages.inputBox(QStringLiteral("Why cancel?"), QStringLiteral("Reason"), QStringLiteral("old")),
            std::optional<QString>(QStringLiteral("wrong patient")));

  whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  // Cancel gives no value at all, which a caller can tell apart from OK on an empty text.
  EXPECT_EQ(messages.inputBox(QStringLiteral("Why cancel?")), std::nullopt);
}

TEST(DialogMessages, SaveFileDialogGetsTheConvertedFilterAndGivesThePath) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("census.xls"));
  ui::DialogMessages messages;
  QStringList filters;
  whenModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    // selectFile leaves the name box as it is while the box has the focus,
    // which on a busy machine the dialog may have given it already.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // The name box looked up here belongs to Qt's own file dialog; a native dialog of the platform
    // has no such child widget.
    ASSERT_NE(name, nullptr);
    name->clearFocus();
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept");  // protected in QFileDialog, a slot all the same
  });
  EXPECT_EQ(messages.saveFileName(QStringLiteral("Export"), QStringLiteral("Microsof Excel (*.xls)|*.xls")), path);
  // The dialog must receive the converted filter: the old text after the bar is gone because the
  // description already ends in the same pattern.
  EXPECT_EQ(filters, QStringList{QStringLiteral("Microsof Excel (*.xls)")});

  whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  // A cancelled file dialog gives an empty path, unlike inputBox, which gives no value.
  EXPECT_EQ(messages.openFileName(QStringLiteral("Open"), QStringLiteral("Text|*.txt")), QString());
}

// ---------------------------------------------------------------- Enter moves on

class EnterForm : public ::testing::Test {
protected:
  // Qt's default tab order follows the order in which the widgets are created, so this list of
  // names is also the path the tests expect Enter to take. A field added in the middle changes the
  // expected walk.
  void SetUp() override {
    auto* layout = new QVBoxLayout(&form);
    for (const char* name : {"line1", "line2", "spin", "date", "combo", "check", "line3", "search", "notes"}) {
      QWidget* w = nullptr;
      const QByteArray n(name);
      if (n == "spin")
        w = new QSpinBox(&form);
      else if (n == "date")
        w = new QDateEdit(&form);
      else if (n == "combo") {
        auto* combo = new QComboBox(&form);
        // An editable combo box has a line edit inside it. Enter must still treat the two as one
        // stop, and the focus must be reported under the combo's name.
        combo->setEditable(true);
        w = combo;
      } else if (n == "check")
        w = new QCheckBox(QStringLiteral("Paid"), &form);
      else if (n == "notes")
        w = new QPlainTextEdit(&form);
      else
        w = new QLineEdit(&form);
      w->setObjectName(QLatin1String(name));
      layout->addWidget(w);
    }
    // The list names, by object name, the fields that keep Enter for themselves, so the names have
    // to match those set in the loop above.
    ui::installEnterMovesOn(&form, {QStringLiteral("search")});
    form.show();
    // Until the window is active the application has no focus widget, and pressEnter would have
    // nothing to send its key to. A failed assertion in SetUp also keeps the test body from
    // running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  QWidget* at(const char* name) { return form.findChild<QWidget*>(QLatin1String(name)); }
  // Gives an empty name when nothing has the focus, so a lost focus fails a comparison instead of
  // crashing.
  QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
  // The key goes to whichever widget has the focus at that moment, so a test must first set the
  // focus, and repeated calls follow it from field to field.
  void pressEnter(Qt::Key key = Qt::Key_Return) { QTest::keyClick(QApplication::focusWidget(), key); }

  QWidget form;
};

TEST_F(EnterForm, EnterWalksTheTabOrderThroughEveryKindOfField) {
  at("line1")->setFocus();
  // The walk ends at "search", which was kept out of the rule at set-up and so would not pass
  // Enter on.
  const char* expected[] = {"line2", "spin", "date", "combo", "check", "line3", "search"};
  for (const char* next : expected) {
    pressEnter();
    EXPECT_EQ(focused(), QLatin1String(next));
  }
}

TEST_F(EnterForm, DisabledAndHiddenFieldsAreSkipped) {
  // The disabled combo and the hidden check box both lie directly after "date", so one Enter has
  // to pass two fields and land on "line3".
  at("combo")->setEnabled(false);
  at("check")->hide();
  at("date")->setFocus();
  pressEnter();
  EXPECT_EQ(focused(), QStringLiteral("line3"));
}

TEST_F(EnterForm, KeypadEnterMovesOnAndTextIsLeftAsTyped) {
  at("line1")->setFocus();
  QTest::keyClicks(at("line1"), QStringLiteral("abc"));
  // The keypad sends Key_Enter where the main keyboard sends Key_Return; both have to move on.
  pressEnter(Qt::Key_Enter);
  EXPECT_EQ(focused(), QStringLiteral("line2"));
  EXPECT_EQ(static_cast<QLineEdit*>(at("line1"))->text(), QStringLiteral("abc"));
}

TEST_F(EnterForm, KeptOutFieldAndMultiLineBoxKeepEnter) {
  auto* search = static_cast<QLineEdit*>(at("search"));
  // Counting returnPressed shows that the key reaches the box, and not merely that the focus stays
  // where it was.
  int searches = 0;
  QObject::connect(search, &QLineEdit::returnPressed, [&] { ++searches; });
  search->setFocus();
  pressEnter();
  EXPECT_EQ(focused(), QStringLiteral("search"));
  EXPECT_EQ(searches, 1);

  // This box was not named at installation: it keeps Enter because it takes several lines, and the
  // key becomes the line break in "a\nb".
  auto* notes = static_cast<QPlainTextEdit*>(at("notes"));
  notes->setFocus();
  QTest::keyClicks(notes, QStringLiteral("a"));
  pressEnter();
  QTest::keyClicks(notes, QStringLiteral("b"));
  EXPECT_EQ(focused(), QStringLiteral("notes"));
  EXPECT_EQ(notes->toPlainText(), QStringLiteral("a\nb"));
}

TEST_F(EnterForm, KeptOutSpinBoxKeepsEnter) {
  // The fixture's own spin box moves on at Enter, so a second window is needed for one that is
  // kept out. The line edit after it gives the focus somewhere to go if the rule were ignored.
  QWidget other;
  auto* layout = new QVBoxLayout(&other);
  auto* spin = new QSpinBox(&other);
  spin->setObjectName(QStringLiteral("spinQty"));
  auto* after = new QLineEdit(&other);
  after->setObjectName(QStringLiteral("after"));
  layout->addWidget(spin);
  layout->addWidget(after);
  ui::installEnterMovesOn(&other, {QStringLiteral("spinQty")});
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  spin->setFocus();
  pressEnter();
  EXPECT_EQ(focused(), QStringLiteral("spinQty"));
}

// ---------------------------------------------------------------- upper-case keys

TEST(KeyPressHelper, AllUppersTurnsOnlyLowerCaseLetters) {
  // Character codes go in and come out. A capital is given only where it lies in the same one-byte
  // set, as with 0xF1 to 0xD1, and codes outside that set, such as -1 and 0x10000, come back as
  // they are.
  const KeyPress keys;
  const struct {
    int in, out;
  } cases[] = {
      {'a', 'A'},   {'z', 'Z'},         {'A', 'A'}, {'1', '1'}, {'-', '-'}, {13, 13}, {8, 8}, {0, 0}, {0xF1, 0xD1},  // ñ -> Ñ
      {0xE9, 0xC9},                                                                                                  // é -> É
      {0xB5, 0xB5},  // µ stays: its capital is Greek
      {0xFF, 0xFF},  // ÿ stays: its capital is outside the old character set
      {-1, -1},     {0x10000, 0x10000},
  };
  for (const auto& c : cases) EXPECT_EQ(keys.AllUppers(c.in), c.out) << c.in;
}

TEST(KeyPressHelper, AttachedBoxUpperCasesTypingAndPastingButNotTheProgram) {
  QLineEdit box;
  // The helper is a temporary that is gone after this statement, so the box must go on
  // upper-casing without it.
  KeyPress().attach(&box);
  QTest::keyClicks(&box, QStringLiteral("abc-1"));
  // keyClicks takes ASCII only; ñ goes as the key a Spanish keyboard sends.
  QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_Ntilde, QString::fromUtf8("ñ"), Qt::NoModifier);
  EXPECT_EQ(box.text(), QString::fromUtf8("ABC-1Ñ"));

  // Typing in the middle keeps the cursor where the user is typing.
  box.setCursorPosition(3);
  // Two letters typed at position 3 must leave the cursor at 5. Replacing the whole text with
  // setText would by itself move the cursor to the end.
  QTest::keyClicks(&box, QStringLiteral("xy"));
  EXPECT_EQ(box.text(), QString::fromUtf8("ABCXY-1Ñ"));
  EXPECT_EQ(box.cursorPosition(), 5);
  // setText clears the modified flag, so the upper-casing must not lose the sign that the user has
  // changed the box.
  EXPECT_TRUE(box.isModified());

  // Text set by the program is not an edit by the user (QLineEdit sends textChanged but not
  // textEdited for it), so its case is kept.
  box.setText(QStringLiteral("lower"));
  EXPECT_EQ(box.text(), QStringLiteral("lower"));

  box.selectAll();
  box.insert(QStringLiteral("dela cruz"));  // what a paste does
  EXPECT_EQ(box.text(), QStringLiteral("DELA CRUZ"));
}

// ---------------------------------------------------------------- twips

TEST(Twips, RoundToTheNearestPixel) {
  // Fifteen twips make one pixel here: 22 / 15 is 1.47 and gives 1, while 23 / 15 is 1.53 and
  // gives 2. Negative values round the same way about zero, so -7 gives 0 and -8 gives -1.
  const struct {
    int twips, pixels;
  } cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {22, 1}, {23, 2}, {1455, 97}, {-7, 0}, {-8, -1}, {-15, -1}};
  for (const auto& c : cases) EXPECT_EQ(ui::twipsToPixels(c.twips), c.pixels) << c.twips;
}

TEST(Twips, PlaceAWidget) {
  // Each of the four numbers is divided by 15: 120, 240, 1500 and 315 twips become 8, 16, 100 and
  // 21 pixels.
  EXPECT_EQ(ui::twipsRect(120, 240, 1500, 315), QRect(8, 16, 100, 21));
  QWidget parent;
  auto* button = new QPushButton(&parent);
  ui::placeTwips(button, 3600, 120, 1215, 375);
  EXPECT_EQ(button->geometry(), QRect(240, 8, 81, 25));
}

TEST(Twips, AColumnIsNeverNarrowerThanItsCaption) {
  QTableWidget grid(0, 3);
  grid.setHorizontalHeaderLabels({QString(), QStringLiteral("Employee Code"), QStringLiteral("Name")});
  ui::setColumnWidthTwips(&grid, 0, 80);
  // 600 twips are 40 pixels, too narrow for "Employee Code", so the caption decides this width.
  // The 3000 twips of the next column are 200 pixels and are kept.
  ui::setColumnWidthTwips(&grid, 1, 600);
  ui::setColumnWidthTwips(&grid, 2, 3000);
  // No caption: the old narrow column, as narrow as the header allows.
  EXPECT_EQ(grid.columnWidth(0), std::max(5, grid.horizontalHeader()->minimumSectionSize()));
  EXPECT_GE(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance(QStringLiteral("Employee Code")));
  EXPECT_EQ(grid.columnWidth(2), 200);  // wide enough already
}

// ---------------------------------------------------------------- log-in window

TEST(LoginDialog, TypedIdAndPasswordComeBackOnOk) {
  QString server, heading;
  QLineEdit::EchoMode echo = QLineEdit::Normal;
  // ask() returns only when the window closes, so the typing and clicking is queued beforehand and
  // runs while the window is open.
  whenModal([&](QWidget* w) {
    EXPECT_EQ(w->objectName(), QStringLiteral("frmLogIn"));
    heading = w->windowTitle();
    server = child<QLabel>(w, "lblServer")->text();
    // No earlier error was passed to ask(), so the message line must be hidden.
    EXPECT_FALSE(child<QLabel>(w, "lblMessage")->isVisible());
    auto* user = child<QLineEdit>(w, "txtUserID");
    auto* password = child<QLineEdit>(w, "txtPassword");
    echo = password->echoMode();
    QTest::keyClicks(user, QStringLiteral("jdoe"));
    QTest::keyClicks(password, QStringLiteral("s3cret Pw"));
    QTest::mouseClick(child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
  });
  const auto answer = ui::LoginDialog::ask(QStringLiteral("Database: /data/endo"), QString(), QString());
  ASSERT_TRUE(answer.has_value());
  // The user ID is upper-cased as it is typed, so "jdoe" comes back as "JDOE".
  EXPECT_EQ(answer->first, QStringLiteral("JDOE"));
  EXPECT_EQ(answer->second, QStringLiteral("s3cret Pw"));  // the password is taken exactly as typed
  EXPECT_EQ(heading, QStringLiteral("Log In"));
  EXPECT_EQ(server, QStringLiteral("Database: /data/endo"));
  EXPECT_EQ(echo, QLineEdit::Password);
}

TEST(LoginDialog, EnterMovesFromUserIdToPasswordAndEnterThereLogsIn) {
  whenModal([](QWidget* w) {
    auto* user = child<QLineEdit>(w, "txtUserID");
    EXPECT_EQ(w->focusWidget(), user);
    QTest::keyClicks(user, QStringLiteral("nurse1"));
    // Enter in the user ID must only move to the password. If it pressed OK, the window would
    // close before the password was typed.
    QTest::keyClick(user, Qt::Key_Return);
    auto* password = child<QLineEdit>(w, "txtPassword");
    EXPECT_EQ(w->focusWidget(), password);
    QTest::keyClicks(password, QStringLiteral("pw"));
    QTest::keyClick(password, Qt::Key_Return);
  });
  const auto answer = ui::LoginDialog::ask(QString(), QString(), QString());
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, std::make_pair(QStringLiteral("NURSE1"), QStringLiteral("pw")));
}

TEST(LoginDialog, CancelGivesNothing) {
  whenModal([](QWidget* w) {
    QTest::keyClicks(child<QLineEdit>(w, "txtUserID"), QStringLiteral("jdoe"));
    QTest::mouseClick(child<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
  });
  // A typed user ID must not come back after Cancel: the result is no value, not a pair with an
  // empty password.
  EXPECT_EQ(ui::LoginDialog::ask(QString(), QString(), QString()), std::nullopt);
}

TEST(LoginDialog, ShowsTheLastErrorAndKeepsTheLastUserId) {
  QString message, user;
  bool messageShown = false;
  QWidget* focus = nullptr;
  QWidget* passwordBox = nullptr;
  whenModal([&](QWidget* w) {
    auto* label = child<QLabel>(w, "lblMessage");
    message = label->text();
    messageShown = label->isVisible();
    user = child<QLineEdit>(w, "txtUserID")->text();
    focus = w->focusWidget();  // the window's own focus: activation may come later under load
    passwordBox = child<QLineEdit>(w, "txtPassword");
    QTest::mouseClick(child<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
  });
  // The result is not used, as the window is cancelled; the test looks only at what it showed on
  // opening.
  ui::LoginDialog::ask(QString(), QStringLiteral("Invalid user ID or password."), QStringLiteral("jdoe"));
  EXPECT_EQ(message, QStringLiteral("Invalid user ID or password."));
  EXPECT_TRUE(messageShown);
  EXPECT_EQ(user, QStringLiteral("jdoe"));  // as the program set it
  EXPECT_EQ(focus, passwordBox);            // only the password is left to type
}

TEST(LoginDialog, OkWithoutUserIdStaysOpenAndAsks) {
  QString message;
  bool stillOpen = false;
  whenModal([&](QWidget* w) {
    // Blanks alone count as no user ID. A password is typed as well, so the missing ID is the only
    // reason for OK to be refused.
    QTest::keyClicks(child<QLineEdit>(w, "txtUserID"), QStringLiteral("   "));
    QTest::keyClicks(child<QLineEdit>(w, "txtPassword"), QStringLiteral("pw"));
    QTest::mouseClick(child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    // Both are read before Cancel is clicked, while the window is still up. Cancel is then what
    // ends ask(), which is why the result is empty.
    stillOpen = w->isVisible();
    message = child<QLabel>(w, "lblMessage")->text();
    QTest::mouseClick(child<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
  });
  EXPECT_EQ(ui::LoginDialog::ask(QString(), QString(), QString()), std::nullopt);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(message, QStringLiteral("Please enter your user ID."));
}

}  // namespace
