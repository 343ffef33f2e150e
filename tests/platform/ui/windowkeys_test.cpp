// What a window does with its keys: its mnemonics listed and the shared ones
// found, a button's key working from every box, an Alt chord the window has
// no button for never typed into a cell, and closing over typed work asking.
#include "platform/ui/buttonkeys.h"
#include "platform/ui/entermoveson.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/exitquestion.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/mnemonics.h"
#include "platform/ui/pageletters.h"
#include "platform/ui/unsavedworkdialog.h"
#include "platform/vb/messages.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <array>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace {

// Makes a control, names it and appends it to the parent's layout. The parent must have a layout
// already, as it is used without a check, so each window, frame and page below gets its
// QVBoxLayout first. The parent owns the control, and its object name is what the mnemonic lists
// report as the owner.
template <typename T>
T* add(QWidget* parent, const char* name, const char* caption) {
  auto* w = new T(QString::fromLatin1(caption), parent);
  w->setObjectName(QString::fromLatin1(name));
  parent->layout()->addWidget(w);
  return w;
}

// Keys and focus go to the active window, so the tests wait here before typing. The assertion
// returns from this helper alone: a window that never becomes active fails the test, but the
// caller's next lines still run.
void showActive(QWidget* w) {
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

}  // namespace

// The window is never shown, so a control counts as hidden here only when it was hidden itself,
// not because its window is not on the screen.
TEST(WindowMnemonics, ListsTheLiveLettersAndReportsTheSharedOnes) {
  QDialog window;
  new QVBoxLayout(&window);
  add<QRadioButton>(&window, "optType_2", "&Confined Patients");
  add<QPushButton>(&window, "cmdCancel", "&Cancel");
  add<QPushButton>(&window, "cmdSave", "&Save");
  add<QCheckBox>(&window, "chkSenior", "&Senior Citizen")->setVisible(false);  // hidden: its letter is dead
  add<QPushButton>(&window, "cmdAnd", "Save && Print");                        // a plain ampersand
  add<QLabel>(&window, "lblPlain", "&Plain");                                  // no box to lead to
  auto* name = add<QLabel>(&window, "lblName", "&Name");
  // With a buddy the label's letter is live, and it is listed under the label's name rather than
  // the box's: "Alt+N lblName".
  name->setBuddy(add<QLineEdit>(&window, "txtName", ""));
  // A small letter on purpose: "&next" and "&Name" must both come out as Alt+N and be found to
  // clash.
  add<QPushButton>(&window, "cmdNext", "&next");
  // A frame's title has a live letter too, and the controls inside it share the window's letters,
  // so "&Type" clashes with the T in the middle of "S&TAT".
  auto* frame = add<QGroupBox>(&window, "fraType", "&Type");
  new QVBoxLayout(frame);
  add<QCheckBox>(frame, "chkStat", "S&TAT");
  // A dialog of its own keeps its letters to itself.
  QDialog other(&window);
  // Though a child of the window, this dialog is a window itself. Were its letters counted with
  // the parent's, cmdOther would be a third owner of Alt+C in the lists below.
  new QVBoxLayout(&other);
  add<QPushButton>(&other, "cmdOther", "&Cancel");

  QStringList listed;
  for (const ui::Mnemonic& m : ui::mnemonics(&window)) listed << m.key + QLatin1Char(' ') + m.owner;
  EXPECT_EQ(listed, (QStringList{"Alt+C optType_2", "Alt+C cmdCancel", "Alt+S cmdSave", "Alt+N lblName", "Alt+N cmdNext", "Alt+T fraType",
                                 "Alt+T chkStat"}));
  // One entry for each shared letter, its owners in the order listed. Alt+S is absent because the
  // other control with that letter, chkSenior, is hidden, which leaves cmdSave alone with it.
  EXPECT_EQ(ui::duplicateMnemonics(&window),
            (QStringList{"Alt+C: optType_2 \"&Confined Patients\", cmdCancel \"&Cancel\"", "Alt+N: lblName \"&Name\", cmdNext \"&next\"",
                         "Alt+T: fraType \"&Type\", chkStat \"S&TAT\""}));
  EXPECT_TRUE(ui::duplicateMnemonics(&other).isEmpty());
}

TEST(WindowMnemonics, ATabsLetterCountsWhileItsStripShowsAndAPagesButtonTakesTheWindowsLetter) {
  QDialog window;
  new QVBoxLayout(&window);
  auto* pages = new QTabWidget(&window);
  pages->setObjectName(QStringLiteral("tabPages"));
  window.layout()->addWidget(pages);
  QWidget* page[3];
  for (int i = 0; i < 3; ++i) {
    page[i] = new QWidget;
    new QVBoxLayout(page[i]);
    pages->addTab(page[i], QString::fromLatin1(std::array{"&One", "T&wo", "T&hree"}[size_t(i)]));
  }
  auto* inner = new QTabWidget(page[0]);
  inner->setObjectName(QStringLiteral("tabInner"));
  inner->addTab(new QWidget, QStringLiteral("&Inner"));
  page[0]->layout()->addWidget(inner);
  auto* pageSave = add<QPushButton>(page[1], "cmdPageSave", "&Save");
  auto* pageDelete = add<QPushButton>(page[2], "cmdPageDelete", "&Delete");
  // Hidden explicitly, so that turning to its page does not show it: the third step must find the
  // window's Delete still holding Alt+D there.
  pageDelete->hide();
  auto* save = add<QPushButton>(&window, "cmdSave", "&Save");
  auto* del = add<QPushButton>(&window, "cmdDelete", "&Delete");
  add<QPushButton>(&window, "cmdAnd", "Save && Print");
  // Watches the pages on behalf of the window's two buttons: while the current page shows a button
  // with the same letter, the window's button gives its own up. On the second page cmdPageSave has
  // Alt+S, and cmdSave's caption goes from "&Save" to "Save".
  new ui::PageLetters(pages, {save, del});
  showActive(&window);

  // Sorted, so that the steps compare which letters are live and not the order in which the
  // controls are found.
  const auto keysOf = [&] {
    QStringList listed;
    for (const ui::Mnemonic& m : ui::mnemonics(&window)) listed << m.key + QLatin1Char(' ') + m.owner;
    listed.sort();
    return listed;
  };
  // The steps build on each other and must stay in this order: showing the page's Delete counts on
  // the third page being current from the step before, and the last step undoes that.
  const struct {
    const char* what;
    std::function<void()> act;
    QStringList keys;
    const char *saveCaption, *deleteCaption;
  } steps[] = {
      {"first page: its strip's letters too",
       [] {},
       {"Alt+D cmdDelete", "Alt+H tabPages[2]", "Alt+I tabInner[0]", "Alt+O tabPages[0]", "Alt+S cmdSave", "Alt+W tabPages[1]"},
       "&Save",
       "&Delete"},
      {"a page with a Save of its own",
       [&] { pages->setCurrentIndex(1); },
       {"Alt+D cmdDelete", "Alt+H tabPages[2]", "Alt+O tabPages[0]", "Alt+S cmdPageSave", "Alt+W tabPages[1]"},
       "Save",
       "&Delete"},
      {"a page whose Delete is hidden",
       [&] { pages->setCurrentIndex(2); },
       {"Alt+D cmdDelete", "Alt+H tabPages[2]", "Alt+O tabPages[0]", "Alt+S cmdSave", "Alt+W tabPages[1]"},
       "&Save",
       "&Delete"},
      {"the page's Delete shown",
       [&] { pageDelete->show(); },
       {"Alt+D cmdPageDelete", "Alt+H tabPages[2]", "Alt+O tabPages[0]", "Alt+S cmdSave", "Alt+W tabPages[1]"},
       "&Save",
       "Delete"},
      {"and hidden again",
       [&] { pageDelete->hide(); },
       {"Alt+D cmdDelete", "Alt+H tabPages[2]", "Alt+O tabPages[0]", "Alt+S cmdSave", "Alt+W tabPages[1]"},
       "&Save",
       "&Delete"},
  };
  // Nothing waits between the act and the checks, so the letters must have moved by then, both
  // when the page changes and when a button on the current page is shown or hidden.
  for (const auto& st : steps) {
    SCOPED_TRACE(st.what);
    st.act();
    EXPECT_EQ(keysOf(), st.keys);
    EXPECT_TRUE(ui::duplicateMnemonics(&window).isEmpty());
    EXPECT_EQ(save->text(), QString::fromLatin1(st.saveCaption));
    EXPECT_EQ(del->text(), QString::fromLatin1(st.deleteCaption));
  }

  // The letter runs the button that has it.
  int windowSaves = 0, pageSaves = 0;
  QObject::connect(save, &QPushButton::clicked, [&] { ++windowSaves; });
  QObject::connect(pageSave, &QPushButton::clicked, [&] { ++pageSaves; });
  pages->setCurrentIndex(1);
  // The same chord is sent to the window both times, and only the current page decides which Save
  // it clicks. The click may come a moment after the key, hence the wait.
  QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return pageSaves == 1; }, 2000));
  pages->setCurrentIndex(0);
  QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return windowSaves == 1; }, 2000));
  // Still one: the second Alt+S went to the window's Save and not to the one on the page now
  // hidden.
  EXPECT_EQ(pageSaves, 1);
  // Only the mark of the letter goes. The doubled ampersand stays doubled, since a caption needs
  // it that way to show a plain "&".
  EXPECT_EQ(ui::PageLetters::withoutLetter(QStringLiteral("Save && &Print")), QStringLiteral("Save && Print"));
}

TEST(WindowKeys, EnterPressesTheFocusedButtonOnceAndMovesOnFromABox) {
  ui::ButtonKeys buttonKeys;
  // On the application the filter sees a key before the widget it is meant for. It is a local of
  // the test, and Qt drops a filter when its object is destroyed, so it does not reach into the
  // next test.
  qApp->installEventFilter(&buttonKeys);
  QDialog window;
  new QVBoxLayout(&window);
  auto* name = add<QLineEdit>(&window, "txtName", "");
  auto* save = add<QPushButton>(&window, "cmdSave", "&Save");
  // A push button in a dialog is auto-default unless told otherwise and would then press itself on
  // Enter. With that off, a click on Save can come only from the program's own key handling.
  save->setAutoDefault(false);
  auto* stat = add<QCheckBox>(&window, "chkStat", "S&TAT");
  auto* print = add<QPushButton>(&window, "cmdPrint", "&Print");  // a dialog's own buttons press on Enter by themselves
  print->setAutoDefault(true);
  auto* ok = add<QPushButton>(&window, "cmdOK", "OK");
  // A plain dialog presses its default button when Enter is typed in a box. The cases for the box
  // and the check box expect no click at all, so Enter must be taken before the dialog acts on it.
  ok->setDefault(true);
  ui::installEnterMovesOn(&window);
  std::map<QString, int> clicks;
  for (QPushButton* b : {save, print, ok}) QObject::connect(b, &QPushButton::clicked, [&clicks, b] { ++clicks[b->objectName()]; });
  QObject::connect(stat, &QCheckBox::clicked, [&clicks] { ++clicks[QStringLiteral("chkStat")]; });
  showActive(&window);

  // The next field is the next control in the order they were added, buttons included: Enter goes
  // from txtName to cmdSave, and from chkStat to cmdPrint. On a button the focus stays where it
  // is.
  const struct {
    const char* what;
    QWidget* focus;
    Qt::Key key;
    Qt::KeyboardModifiers held;
    bool repeat;
    const char* clicked;  // "" none
    QWidget* focusAfter;
  } cases[] = {{"Enter on Save", save, Qt::Key_Return, Qt::NoModifier, false, "cmdSave", save},
               {"the keypad's Enter", save, Qt::Key_Enter, Qt::KeypadModifier, false, "cmdSave", save},
               {"Shift+Enter", save, Qt::Key_Return, Qt::ShiftModifier, false, "", save},
               {"a held Enter's repeat", save, Qt::Key_Return, Qt::NoModifier, true, "", save},
               {"a button that presses itself, once", print, Qt::Key_Return, Qt::NoModifier, false, "cmdPrint", print},
               {"the default button", ok, Qt::Key_Return, Qt::NoModifier, false, "cmdOK", ok},
               {"in a box: on to the next field", name, Qt::Key_Return, Qt::NoModifier, false, "", save},
               {"on a check box: on to the next field", stat, Qt::Key_Return, Qt::NoModifier, false, "", print}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clicks.clear();
    c.focus->setFocus();
    ASSERT_TRUE(c.focus->hasFocus());
    // keyClick cannot make a repeat, so the event is built by hand with its auto-repeat flag set.
    // Sent through the application, it still passes the installed filter.
    if (c.repeat) {
      QKeyEvent held(QEvent::KeyPress, c.key, c.held, QStringLiteral("\r"), true);
      QApplication::sendEvent(c.focus, &held);
    } else {
      QTest::keyClick(c.focus, c.key, c.held);
    }
    std::map<QString, int> expected;
    if (*c.clicked) expected[QString::fromLatin1(c.clicked)] = 1;
    // The whole map is compared, so a button pressed twice fails, and so does a press of any
    // control other than the expected one.
    EXPECT_EQ(clicks, expected);
    EXPECT_EQ(QApplication::focusWidget(), c.focusAfter);
    EXPECT_TRUE(window.isVisible());
  }
}

TEST(WindowKeys, AButtonsKeyWorksFromEveryBoxWhileTheButtonIsShownAndEnabled) {
  QDialog window;
  new QVBoxLayout(&window);
  auto* search = add<QLineEdit>(&window, "txtSearch", "");
  auto* list = new QListWidget(&window);
  list->addItems({QStringLiteral("ONE"), QStringLiteral("TWO")});
  window.layout()->addWidget(list);
  auto* button = add<QPushButton>(&window, "btnNew", "F8=New");
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  ui::clickOnKey(button, QKeySequence(Qt::Key_F8));
  showActive(&window);

  const struct {
    const char* state;
    bool enabled, visible;
    QWidget* focus;
    int clicks;
  } cases[] = {{"in the search box", true, true, search, 1},
               {"in the list", true, true, list, 1},
               {"on the button", true, true, button, 1},
               {"disabled", false, true, search, 0},
               {"hidden", true, false, search, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    button->setEnabled(c.enabled);
    button->setVisible(c.visible);
    if (c.focus->isVisible()) c.focus->setFocus();
    clicks = 0;
    // The key goes to the widget with the focus, as a user's would, and to the window when none
    // has it. The count is read straight after, so this click must happen within the key's
    // handling, unlike a mnemonic's.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_F8);
    EXPECT_EQ(clicks, c.clicks);
    button->setVisible(true);
  }
  EXPECT_TRUE(search->text().isEmpty());
}

TEST(WindowKeys, AnAltChordIsNeverTypedButTheWindowsOwnMnemonicRuns) {
  // The program's keys of buttons, installed as it installs them: an Alt
  // chord no control took types nothing.
  ui::ButtonKeys buttonKeys;
  qApp->installEventFilter(&buttonKeys);
  // An ascii of -1 means the key types no character. Alt+P may carry the text "p", yet must answer
  // -1 and not 112, while Ctrl+Alt with "@" still answers the character. Alt+Down also gives -1
  // but is no chord, so it is left for the control to act on.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers held;
    const char* text;
    int ascii;
    bool chord;
  } keys[] = {{Qt::Key_P, Qt::NoModifier, "p", 'p', false},
              {Qt::Key_P, Qt::ShiftModifier, "P", 'P', false},
              {Qt::Key_P, Qt::AltModifier, "p", -1, true},
              {Qt::Key_P, Qt::AltModifier | Qt::ShiftModifier, "P", -1, true},
              {Qt::Key_P, Qt::AltModifier, "", -1, true},                            // a platform that gives the chord no text
              {Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@", '@', false},  // AltGr types
              {Qt::Key_Down, Qt::AltModifier, "", -1, false},                        // a combo box opens its list
              {Qt::Key_Return, Qt::NoModifier, "\r", 13, false}};
  for (const auto& k : keys) {
    const QKeyEvent event(QEvent::KeyPress, k.key, k.held, QString::fromLatin1(k.text));
    SCOPED_TRACE(QKeySequence(k.key | k.held).toString().toStdString() + " text " + k.text);
    EXPECT_EQ(ui::keyAscii(&event), k.ascii);
    EXPECT_EQ(ui::isAltChord(&event), k.chord);
  }

  // An entry grid's open cell: Alt+P is no letter of the line, and once the
  // window has a "&Print" it is that button's.
  QDialog window;
  new QVBoxLayout(&window);
  auto* grid = new ui::EntryGrid(&window);
  grid->model().setRowCount(3);
  window.layout()->addWidget(grid);
  showActive(&window);
  grid->setCurrentIndex(grid->model().index(0, 2));
  // Typing into the current cell opens its editor with the letter in it.
  QTest::keyClicks(grid, "E");
  QLineEdit* editor = nullptr;
  // An item view's editors are children of its viewport; the visible one is the cell now open.
  for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
    if (e->isVisible()) editor = e;
  ASSERT_NE(editor, nullptr);
  // No control has the letter P yet, so nothing takes the chord. The cell must still read "E" and
  // not "Ep".
  QTest::keyClick(editor, Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(editor->text(), "E");
  auto* print = add<QPushButton>(&window, "cmdPrint", "&Print");
  // A control added to a window already on the screen does not show at once, and its letter has to
  // be live before the next key is sent.
  print->show();
  int printed = 0;
  QObject::connect(print, &QPushButton::clicked, [&] { ++printed; });
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_P, Qt::AltModifier);
  // A mnemonic presses its button for a moment, then clicks it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return printed == 1; }, 2000));
  EXPECT_EQ(editor->text(), "E");
}

namespace {

// A screen whose typed work is a flag.
class WorkDialog : public ui::UnsavedWorkDialog {
public:
  // Keeps a reference, so the messages must outlive the dialog; the test declares them first for
  // that reason.
  explicit WorkDialog(vb::Messages& messages) : m_messages(messages) {}
  bool work = false;
  // Counts the calls of leaving(), which tell whether the dialog got as far as dropping its work.
  int left = 0;
  using ui::UnsavedWorkDialog::closeSaved;

protected:
  bool holdsUnsavedWork() const override { return work; }
  vb::Messages& messages() const override { return m_messages; }
  void leaving() override { ++left; }

private:
  vb::Messages& m_messages;
};

}  // namespace

// Each case runs one way out on a fresh dialog with its own messages, so the prompts and the count
// of one case never mix with the next.
TEST(UnsavedWork, ClosingOverTypedWorkAsksByEveryWayOutAndASaveDoesNot) {
  enum Way { CloseBox, Escape, Reject, Saved };
  const struct {
    const char* name;
    Way way;
    bool work;
    int answer;  // 0: no question expected
    bool closes;
  } cases[] = {{"close box, nothing typed", CloseBox, false, 0, true},
               {"close box, No", CloseBox, true, vb::vbNo, false},
               {"close box, Yes", CloseBox, true, vb::vbYes, true},
               {"Esc, No", Escape, true, vb::vbNo, false},
               {"Esc, Yes", Escape, true, vb::vbYes, true},
               {"Close button, No", Reject, true, vb::vbNo, false},
               {"Close button, nothing typed", Reject, false, 0, true},
               {"saved", Saved, true, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vb::ScriptedMessages messages;
    WorkDialog screen(messages);
    screen.work = c.work;
    showActive(&screen);
    // The answer must be in place before the dialog is told to close, because the question is
    // asked and answered within that call.
    if (c.answer) messages.answer(c.answer);
    switch (c.way) {
      case CloseBox: screen.close(); break;
      case Escape: QTest::keyClick(&screen, Qt::Key_Escape); break;
      case Reject: screen.reject(); break;
      // The work flag is still set here, so what keeps the question away is this way out itself
      // and not an empty screen.
      case Saved: screen.closeSaved(QDialog::Accepted); break;
    }
    // Compares the full list, so a question asked twice fails too. That matters for the close box,
    // since QDialog's own close handling goes through reject().
    EXPECT_EQ(messages.prompts(), c.answer ? QStringList{ui::exitQuestion()} : QStringList{});
    if (c.answer) {
      EXPECT_EQ(messages.last().style, vb::vbYesNo | vb::vbQuestion);
      EXPECT_EQ(messages.last().title, "Message");
    }
    EXPECT_EQ(screen.isVisible(), !c.closes);
    EXPECT_EQ(screen.left > 0, c.closes) << "what closing drops goes only when it closes";
    // A dialog's result starts as Rejected, so a refused close and a confirmed one read the same
    // here; the visibility check above tells them apart. Only the saved way gives Accepted.
    EXPECT_EQ(screen.result(), c.closes ? (c.way == Saved ? QDialog::Accepted : QDialog::Rejected) : QDialog::Rejected);
  }
}

TEST(WindowMnemonics, AMenuBarsLettersCountAndWhatShowsWithoutALetterIsNamed) {
  QDialog window;
  auto* layout = new QVBoxLayout(&window);
  auto* bar = new QMenuBar(&window);
  layout->setMenuBar(bar);
  // The name is set on the menu, while the next entry, which opens none, has it on its action.
  // Both are reported by that name.
  bar->addMenu(QStringLiteral("&Data Entry"))->setObjectName(QStringLiteral("mnuDataEntry"));
  bar->addAction(QStringLiteral("List of Discharges"))->setObjectName(QStringLiteral("mnuDischarges"));
  bar->addMenu(QStringLiteral("&Hidden"))->menuAction()->setVisible(false);
  // Shares Alt+D with the menu of the same caption: letters in the bar and in the window's body
  // are weighed together.
  add<QPushButton>(&window, "cmdMainMenu_0", "&Data Entry");
  add<QPushButton>(&window, "cmdClose", "Close");
  add<QPushButton>(&window, "cmdSpecimen", "...");                         // nothing a letter could be
  add<QPushButton>(&window, "cmdPicture", "");                             // a picture alone
  add<QRadioButton>(&window, "optYes", "Yes");
  add<QCheckBox>(&window, "chkSenior", "Senior Citizen")->setVisible(false);  // hidden
  auto* pages = new QTabWidget(&window);
  pages->setObjectName(QStringLiteral("tabPages"));
  layout->addWidget(pages);
  pages->addTab(new QWidget, QStringLiteral("&One"));
  pages->addTab(new QWidget, QStringLiteral("Two"));

  EXPECT_EQ(ui::duplicateMnemonics(&window), (QStringList{"Alt+D: mnuDataEntry \"&Data Entry\", cmdMainMenu_0 \"&Data Entry\""}));
  // Names what shows a caption with words but no letter. The "..." button and the one without a
  // caption are left out, and so is the hidden check box. Tabs count from zero, so "Two" is
  // tabPages[1].
  EXPECT_EQ(ui::unlettered(&window), (QStringList{"mnuDischarges \"List of Discharges\"", "cmdClose \"Close\"", "optYes \"Yes\"",
                                                  "tabPages[1] \"Two\""}));
}
