// The assessment's patient and doctor lists with the cashier typing on
// before they show: the keys are handed to the screen's window and queued
// before the first is read. Each list stands in that window, so the keys
// after the Enter or button that opens it are its own, in order, and the
// keys after the one that picks find the box the pick leads to.
#include "requests/screenfixture.h"

#include "billing/forms/billingscreens.h"
#include "core/forms/pickers.h"
#include "support/typeahead.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using screentest::child;
using screentest::onModal;
using testsupport::Typed;
using testsupport::typeAhead;

TEST(AssessmentListRoads, KeysTypedOnThroughAListReachItThenTheBoxThePickLeadsTo) {
  struct Road {
    const char* what;
    bool patientFirst;  // the visit found before the keys are typed
    const char* standOn;
    std::vector<Typed> keys;
    QString doctorId;
  };
  const Road roads[] = {
      {"the patient box: the registered out-patients' list, then the doctor's code",
       false,
       "txtSname",
       {"DEL\r", Typed(Qt::Key_Down), "\r", "D01\r", "EY"},
       "D01"},
      {"the doctor's code: a code two doctors begin with, a row stepped to (Down enters on the first)",
       true,
       "txtDoctorID",
       {"D0\r", Typed(Qt::Key_Down), Typed(Qt::Key_Down), "\r", "EY"},
       "D02"},
      {"the doctor's button: the name searched in the list", true, "cmdDoctor", {Typed(Qt::Key_Space), "SAN\r", "EY"}, "D02"},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    screentest::Desk d;
    core::DialogPickList dialogs;
    d.app.CodeSearch->setPicker(&dialogs);
    d.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET PatientLastName = 'DELA CRUZ', PatientFirstName = 'JUAN'"
                             " WHERE IdNum = '2600007B'"));
    billing::forms::BillingScreens screens{d.app};
    bool ran = false;
    onModal(QStringLiteral("frmAssessment"), [&](QWidget* w) {
      ran = true;
      child<QRadioButton>(w, "optType_1")->setChecked(true);
      if (r.patientFirst) {
        auto* name = child<QLineEdit>(w, "txtSname");
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("2600007B"));
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_EQ(child<QLineEdit>(w, "txtIdnum")->text(), "2600007B");
      }
      child<QWidget>(w, r.standOn)->setFocus();
      for (const Typed& t : r.keys) typeAhead(*w, {t});
      auto* entry = child<QLineEdit>(w, "txtEntry");
      EXPECT_TRUE(testsupport::settleTyped(*w, [&] { return entry->isVisible() && entry->text() == QLatin1String("EY"); }))
          << "a list the keys were typed for was still waiting for them";
      EXPECT_EQ(child<QLineEdit>(w, "txtIdnum")->text(), "2600007B");
      EXPECT_EQ(child<QLineEdit>(w, "txtDoctorID")->text(), r.doctorId);
      EXPECT_EQ(entry->text(), "EY") << "the keys after the pick reach the first line";
      d.messages.answer(vb::vbYes);
      QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
    });
    screens.openAssessment();
    EXPECT_TRUE(ran);
  }
}
