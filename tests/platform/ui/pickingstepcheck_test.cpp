// A list asked outside a picking step loses the keys typed after its pick.
// Every key and click runs in a step of its own, so such a road is one no
// key or click takes (a timer's, a queued call's): the program finds it by
// what it does. With the check on (the test programs turn it on) it stops
// there, naming the list, the window worked in and the widget that had the
// focus; a road marked as one no typing follows waits for the one list it
// asks where it asks; a release build says it once a road. A window that
// waits for its answer in a loop of its own, asked on a key, is asked in the
// key's step. And nothing asks the user while a transaction is open: a
// window, a box of the scripted stand-in the tests answer with, an input box
// or a file dialog asked then stops the program as well.
#include "platform/sql/transaction.h"
#include "platform/ui/pickingstep.h"
#include "platform/vb/messages.h"
#include "support/testdb.h"
#include "support/typeahead.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// A screen with a doctor's button that has the focus, as after its click.
struct CheckedScreen {
  QWidget window;
  QPushButton* button;
  CheckedScreen() {
    window.setObjectName(QStringLiteral("frmScreen"));
    window.setWindowTitle(QStringLiteral("Result Entry"));
    auto* frame = new QWidget(&window);
    frame->setObjectName(QStringLiteral("fraExam"));
    button = new QPushButton(QStringLiteral("..."), frame);
    button->setObjectName(QStringLiteral("cmdAssistant"));
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
  }
};

// A list named as the doctors' list is, answered as it opens.
QObject* answeredDoctorsList(QWidget* host, const PickAnswered& answered) {
  auto* list = new QWidget(host);
  list->setObjectName(QStringLiteral("frmCodePicker"));
  list->setWindowTitle(QStringLiteral("Doctors"));
  answered(QStringList{QStringLiteral("D02")});
  return list;
}

// The result form with a nurse's box that opens a window on "?", as a key's
// handler does, and answers the window at once once it shows.
struct KeyedScreen : CheckedScreen {
  QLineEdit* nurse;
  std::function<void()> opensOnKey;
  bool asked = false;
  KeyedScreen() {
    nurse = new QLineEdit(button->parentWidget());
    nurse->setObjectName(QStringLiteral("txtNurse"));
    nurse->show();
    nurse->setFocus();
    nurse->installEventFilter(&m_keys);
    m_keys.onKey = [this] {
      asked = true;
      opensOnKey();
    };
  }
  // "?" typed as the window system hands keys over, and read.
  void typeTheKey() {
    testsupport::typeAhead(window, {"?"});
    EXPECT_TRUE(QTest::qWaitFor([this] { return asked; }));
  }

private:
  struct Keys : QObject {
    std::function<void()> onKey;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->text() != QLatin1String("?")) return false;
      onKey();
      return true;
    }
  } m_keys;
};

// A dialog as a screen's own are, named, answered as soon as it shows.
void execAnswered(QDialog& dialog) {
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.done(QDialog::Rejected); });
  dialog.exec();
}

// The check as the test program set it, whatever a test changes.
class PickingCheckSetting {
public:
  explicit PickingCheckSetting(bool on) : m_was(setPickingStepCheck(on)) {}
  ~PickingCheckSetting() { setPickingStepCheck(m_was); }

private:
  bool m_was;
};

}  // namespace

TEST(PickingStepCheck, AListAskedOutsideAStepStopsTheProgramNamingTheRoad) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        const PickingCheckSetting on(true);
        CheckedScreen s;
        pickAnswer(&answeredDoctorsList, &s.window);
      },
      "outside a picking step.*frmCodePicker \"Doctors\".*frmScreen \"Result Entry\".*frmScreen/fraExam/cmdAssistant");
}

// In a step, or on a road marked as one no typing follows, the list is
// answered and the program goes on.
TEST(PickingStepCheck, AStepOrARoadNoTypingFollowsAsksItsListFreely) {
  const PickingCheckSetting on(true);
  CheckedScreen s;
  PickAnswer inStep;
  EXPECT_TRUE(runPickingStep(s.button, [&] { inStep = pickAnswer(&answeredDoctorsList, &s.window); }));
  ASSERT_TRUE(inStep);
  EXPECT_EQ(inStep->front(), "D02");

  PickAnswer marked;
  {
    const NoTypingFollows road("a list before any screen");
    marked = pickAnswer(&answeredDoctorsList, &s.window);
  }
  ASSERT_TRUE(marked);
  EXPECT_EQ(marked->front(), "D02");
}

// The mark covers only the event loop it was made in: a screen its road
// opens runs a loop of its own, and a list asked there is a road of that
// screen's.
TEST(PickingStepCheck, AMarkDoesNotCoverTheScreenItsRoadOpens) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        const PickingCheckSetting on(true);
        CheckedScreen s;
        const NoTypingFollows road("a list before any screen");
        QEventLoop screenLoop;
        QTimer::singleShot(0, &screenLoop, [&] {
          pickAnswer(&answeredDoctorsList, &s.window);
          screenLoop.quit();
        });
        screenLoop.exec();
      },
      "outside a picking step.*frmCodePicker \"Doctors\"");
}

// Without the check (a release build) the road is logged, once, and the list
// is still waited for where it was asked.
TEST(PickingStepCheck, WithoutTheCheckEachRoadIsLoggedOnce) {
  const PickingCheckSetting off(false);
  static QStringList logged;
  logged.clear();
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && text.contains(QLatin1String("outside a picking step"))) logged << text;
  });
  CheckedScreen s;
  for (int n = 0; n < 3; ++n) EXPECT_EQ(pickAnswer(&answeredDoctorsList, &s.window)->front(), "D02");
  auto* other = new QLineEdit(&s.window);
  other->setObjectName(QStringLiteral("txtDoctor_1"));
  other->show();
  other->setFocus();
  pickAnswer(&answeredDoctorsList, &s.window);
  qInstallMessageHandler(previous);
  ASSERT_EQ(logged.size(), 2) << logged.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(logged[0].contains(QLatin1String("frmScreen/fraExam/cmdAssistant"))) << logged[0].toStdString();
  EXPECT_TRUE(logged[1].contains(QLatin1String("frmScreen/txtDoctor_1"))) << logged[1].toStdString();
}

// A window that waits in a loop of its own, asked on a key, is asked in the
// key's own step, whatever the key's handler says: a dialog's exec and a
// message box alike are answered, and so is one asked on no key at all (a
// screen's own opening, a poll).
TEST(PickingStepCheck, AWindowAskedOnAKeyOrOnNoKeyIsAnswered) {
  const PickingCheckSetting on(true);
  const struct {
    const char* what;
    std::function<void(QWidget*)> ask;
  } windows[] = {
      {"a dialog's exec",
       [](QWidget* over) {
         QDialog dialog(over);
         dialog.setObjectName(QStringLiteral("frmStaffUsers"));
         execAnswered(dialog);
       }},
      {"a message box",
       [](QWidget* over) {
         QMessageBox box(QMessageBox::Question, QStringLiteral("Message"), QStringLiteral("Save the result?"),
                         QMessageBox::Yes | QMessageBox::No, over);
         execAnswered(box);
       }},
  };
  for (const auto& w : windows) {
    for (const bool onAKey : {true, false}) {
      SCOPED_TRACE(testing::Message() << w.what << (onAKey ? ", on a key" : ", on no key"));
      KeyedScreen s;
      int answered = 0;
      const auto ask = [&] {
        w.ask(&s.window);
        ++answered;
      };
      s.opensOnKey = ask;
      if (onAKey)
        s.typeTheKey();
      else
        ask();
      EXPECT_EQ(answered, 1);
    }
  }
}

// A mark excuses the one list or window its road asks first, and no other:
// a list the screen's load asks after the road's own list is a road of its
// own, and stops the program, named.
TEST(PickingStepCheck, AMarkExcusesOnlyTheFirstListItsRoadAsks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        const PickingCheckSetting on(true);
        CheckedScreen s;
        const NoTypingFollows road("the visits' list, from a poll");
        const PickAnswer visit = pickAnswer(&answeredDoctorsList, &s.window);
        if (visit) pickAnswer(&answeredDoctorsList, &s.window);  // the screen's load: the visit's doctor
      },
      "outside a picking step.*excuses only the first.*frmCodePicker \"Doctors\"");
}

// Nothing asks the user while a transaction is open: the program's own
// window (in a step or not) and every question of the scripted stand-in the
// tests answer with stop the program, naming what was asked.
TEST(PickingStepCheck, AnythingAskedWithATransactionOpenStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* what;
    std::function<void(QWidget*, vb::Messages&)> ask;
    const char* told;
  } asks[] = {
      {"a window, in a picking step",
       [](QWidget* over, vb::Messages&) {
         runPickingStep(over, [over] {
           QDialog dialog(over);
           dialog.setObjectName(QStringLiteral("frmApproval"));
           execAnswered(dialog);
         });
       },
       "A window was asked with a transaction open.*frmApproval"},
      {"a message box", [](QWidget*, vb::Messages& m) { m.msgBox(QStringLiteral("Result SAVED.")); },
       "A message box was asked with a transaction open.*Result SAVED."},
      {"an input box", [](QWidget*, vb::Messages& m) { m.inputBox(QStringLiteral("Reason for cancelling:")); },
       "An input box was asked with a transaction open.*Reason for cancelling:"},
      {"a file dialog", [](QWidget*, vb::Messages& m) { m.saveFileName(QStringLiteral("Export"), QStringLiteral("PDF|*.pdf")); },
       "A file dialog was asked with a transaction open.*Export"},
  };
  for (const auto& a : asks) {
    SCOPED_TRACE(a.what);
    EXPECT_DEATH(
        {
          const PickingCheckSetting on(true);
          // Any database holds a transaction: an empty one is made at once.
          testsupport::TestDb db(testsupport::TestDb::Start::Empty);
          const OpenTransactionCheck check([&db] { return db.conn().transactionDepth() > 0; });
          vb::ScriptedMessages messages;
          messages.answerInput(QStringLiteral("WRONG PATIENT"));
          CheckedScreen s;
          sql::Transaction t(db.conn());
          a.ask(&s.window, messages);
        },
        a.told);
  }
}
