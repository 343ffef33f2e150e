// Charge Entry's requesting doctor with the clerk typing on before the
// doctors' list shows: the keys are handed to the screen's window and queued
// before the first is read. The list stands in that window, so the keys after
// the doctor's Enter or button are its own, in order, and the keys after the
// one that picks find the request line the pick leads to.
#include "screenfixture.h"

#include "core/forms/pickers.h"
#include "requests/forms/frmoutrequest.h"
#include "support/typeahead.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using screentest::child;
using screentest::onModal;
using testsupport::Typed;
using testsupport::typeAhead;

namespace {

// Charge Entry opened on a visit with the doctors' list dialog and its doctor
// boxes cleared; typed runs once the screen is up, then the screen closes.
void onChargeEntry(const std::function<void(screentest::Desk&, QWidget*)>& typed) {
  screentest::Desk d;
  core::DialogPickList dialogs;
  d.app.CodeSearch->setPicker(&dialogs);
  requests::forms::frmOutRequest screen{d.app, d.lists};
  bool ran = false;
  onModal(QStringLiteral("frmOutRequest"), [&](QWidget* w) {
    ran = true;
    QApplication::processEvents();
    for (const char* box : {"txtDoctorID", "txtDoctor"}) child<QLineEdit>(w, box)->clear();
    typed(d, w);
    d.messages.answer(vb::vbYes);
  });
  core::OutRequestOpening opening;
  opening.IdNumber = QStringLiteral("2600007B");
  screen.openNormal(opening);
  EXPECT_TRUE(ran);
}

}  // namespace

TEST(DoctorListKeysAhead, KeysTypedOnThroughTheDoctorsListReachItThenTheFirstLine) {
  struct Road {
    const char* what;
    const char* standOn;
    std::vector<Typed> keys;
    QString doctorId;
  };
  const Road roads[] = {
      {"the code box: a code two doctors begin with, a row stepped to (Down enters on the first)", "txtDoctorID",
       {"D0\r", Typed(Qt::Key_Down), Typed(Qt::Key_Down), "\r", "EY"}, "D02"},
      {"the code box: the list's search typed on", "txtDoctorID", {"D\r", "02\r", "EY"}, "D02"},
      {"the button: the name searched in the list", "cmdDoctor", {Typed(Qt::Key_Space), "SAN\r", "EY"}, "D02"},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    onChargeEntry([&](screentest::Desk&, QWidget* w) {
      child<QWidget>(w, r.standOn)->setFocus();
      for (const Typed& t : r.keys) typeAhead(*w, {t});
      auto* entry = child<QLineEdit>(w, "txtEntry");
      EXPECT_TRUE(testsupport::settleTyped(*w, [&] { return entry->isVisible() && entry->text() == QLatin1String("EY"); }))
          << "a list the keys were typed for was still waiting for them";
      EXPECT_EQ(child<QLineEdit>(w, "txtDoctorID")->text(), r.doctorId);
      EXPECT_EQ(entry->text(), "EY") << "the keys after the pick reach the first line";
      EXPECT_TRUE(entry->hasFocus());
    });
  }
}

// A key in the doctor's name box opens the list with the name as it was: the
// keys typed on are the list's search, and its pick stands in the boxes as
// picked, the key that opened it not typed.
TEST(DoctorListKeysAhead, AKeyInTheNameBoxOpensTheListAndTheKeysTypedOnAreItsSearch) {
  onChargeEntry([](screentest::Desk&, QWidget* w) {
    auto* name = child<QLineEdit>(w, "txtDoctor");
    name->setFocus();
    typeAhead(*w, {"X", "SAN\r"});
    auto* code = child<QLineEdit>(w, "txtDoctorID");
    EXPECT_TRUE(testsupport::settleTyped(*w, [&] { return code->text() == QLatin1String("D02"); }))
        << "a list the keys were typed for was still waiting for them";
    EXPECT_EQ(code->text(), "D02");
    EXPECT_TRUE(name->text().startsWith(QLatin1String("SANTOS,"))) << name->text().toStdString();
  });
}
