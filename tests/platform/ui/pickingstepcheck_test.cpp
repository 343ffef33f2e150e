// A list asked outside a picking step loses the keys typed after its pick,
// and so does any window that waits for its answer in a loop of its own (a
// dialog's exec, a message box) asked on a key. The program finds such a road
// by what it does: with the check on (the test programs turn it on) it stops
// there, naming the list or window, the window worked in and the widget the
// key or click came to; a road marked as one no typing follows waits for the
// one list or window it asks where it asks; a release build says it once a
// road. And nothing asks the user while a transaction is open: a window, a
// box of the scripted stand-in the tests answer with, an input box or a file
// dialog asked then stops the program as well.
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

// A window that waits in a loop of its own, asked on a key outside a picking
// step, stops the program naming it, the window worked in and the box the
// key was typed in: a dialog's exec and a message box alike.
TEST(PickingStepCheck, AWindowAskedOnAKeyOutsideAStepStopsTheProgramNamingTheRoad) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* what;
    std::function<void(QWidget*)> ask;
    const char* named;
  } windows[] = {
      {"a dialog's exec",
       [](QWidget* over) {
         QDialog dialog(over);
         dialog.setObjectName(QStringLiteral("frmStaffUsers"));
         dialog.setWindowTitle(QStringLiteral("Staff Users"));
         execAnswered(dialog);
       },
       "frmStaffUsers \"Staff Users\""},
      {"a message box",
       [](QWidget* over) {
         QMessageBox box(QMessageBox::Question, QStringLiteral("Message"), QStringLiteral("Save the result?"),
                         QMessageBox::Yes | QMessageBox::No, over);
         execAnswered(box);
       },
       "QMessageBox \"Message\""},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.what);
    EXPECT_DEATH(
        {
          const PickingCheckSetting on(true);
          KeyedScreen s;
          s.opensOnKey = [&] { w.ask(&s.window); };
          s.typeTheKey();
        },
        std::string("window was asked outside a picking step.*") + w.named + ".*frmScreen \"Result Entry\".*frmScreen/fraExam/txtNurse");
  }
}

// The same window asked in the key's picking step, on a road marked as one
// no typing follows, or by no key at all (a screen's own opening, a poll)
// is let pass, and answered.
TEST(PickingStepCheck, AWindowInAStepOnAMarkedRoadOrOnNoKeyIsAnswered) {
  const PickingCheckSetting on(true);
  enum class Road { Step, Marked, NoKey };
  const struct {
    const char* what;
    Road road;
  } roads[] = {{"in the key's step", Road::Step}, {"on a marked road", Road::Marked}, {"on no key", Road::NoKey}};
  for (const auto& r : roads) {
    SCOPED_TRACE(r.what);
    KeyedScreen s;
    int answered = 0;
    const auto ask = [&] {
      QDialog dialog(&s.window);
      dialog.setObjectName(QStringLiteral("frmStaffUsers"));
      execAnswered(dialog);
      ++answered;
    };
    s.opensOnKey = [&] {
      if (r.road == Road::Step) runPickingStep(s.nurse, ask);
      if (r.road == Road::Marked) {
        const NoTypingFollows road("the nurse's box, to a window no typing follows");
        ask();
      }
    };
    if (r.road == Road::NoKey)
      ask();
    else
      s.typeTheKey();
    EXPECT_EQ(answered, 1);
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
        const NoTypingFollows road("the visits' list, from the side menu");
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
