// A list asked outside a picking step loses the keys typed after its pick.
// The program finds such a road by what it does: with the check on (the test
// programs turn it on) it stops there, naming the list, the window and the
// widget the key or click came to; a road marked as one no typing follows
// waits for its list where it asks; a release build says it once a road.
#include "platform/ui/pickingstep.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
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
