// The editions' staff picker with the nurse typing on before it shows, every
// key queued at once (0 ms) or one every 5 ms: Space on a nurse's button, the
// code and Enter to search, Down and Enter to pick, then Tab, Tab and Space
// to the next nurse's button and the same again. The picker stands in the
// result form's window, so the keys typed on are its own and those typed
// after its pick find the button again: both nurses are stored as typed.
#include "editionfixture.h"

#include "results/forms/resultscreens.h"
#include "results/resultformdispatch.h"
#include "results/resultformregistry.h"
#include "support/shownwindow.h"
#include "support/typeahead.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::Typed;

TEST(StaffPickerKeysAhead, TwoNursesPickedWithTheKeysTypedOnAreStored) {
  for (const int ms : {0, 5}) {
    SCOPED_TRACE(testing::Message() << ms << " ms a key");
    editiontest::EditionDesk d(QStringLiteral("JORAL"));
    results::ResultFormRegistry forms;
    results::forms::addResultForms(forms);
    const QString form = results::ResultFormFor(QStringLiteral("JORAL"), QStringLiteral("A"));
    ASSERT_NE(forms.find(form), nullptr);
    const testsupport::ShownWindow picker("frmStaffUsers");
    bool ran = false;
    testsupport::onModal(form, [&](QWidget* w) {
      ran = true;
      QApplication::processEvents();
      // A result to save.
      if (auto* finding = w->findChild<QPlainTextEdit*>()) finding->setPlainText(QStringLiteral("NORMAL MUCOSA"));
      auto* nurse1 = testsupport::child<QPushButton>(w, QStringLiteral("cmdNurse1"));
      nurse1->setFocus();
      testsupport::typeAheadEvery(
          *w, ms, {Qt::Key_Space, "N1\r", Qt::Key_Down, "\r", Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space, "N2\r", Qt::Key_Down, "\r"});
      auto* second = testsupport::child<QLineEdit>(w, QStringLiteral("txtNurseID_1"));
      EXPECT_TRUE(testsupport::settleTyped(*w, [&] { return !second->text().isEmpty(); }))
          << "the staff picker was still waiting for the keys typed for it";
      QTest::mouseClick(testsupport::child<QPushButton>(w, QStringLiteral("btnSave")), Qt::LeftButton);
      if (w->isVisible()) w->close();
    });
    (*forms.find(form))(d.app, nullptr, QStringLiteral("R-A"));
    EXPECT_TRUE(ran);
    EXPECT_EQ(picker.window, form) << "the staff picker stands in the result form's window";
    const auto stored = d.read(QStringLiteral("R-A"));
    ASSERT_TRUE(stored) << d.messages.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored->text(QStringLiteral("NurseID1")), "N1");
    EXPECT_EQ(stored->text(QStringLiteral("NurseID2")), "N2");
    EXPECT_EQ(stored->text(QStringLiteral("Nurse2")), "CRUZ, LEA");
  }
}
