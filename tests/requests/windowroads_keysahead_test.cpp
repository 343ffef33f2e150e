// The windows the request screens' keys ask for, with the clerk typing on
// before they show, every key queued at once (0 ms) or one every 5 ms: the
// package picker of View Packages, and the Doctors list the Communication
// File's Choose asks as the request screen loads a visit whose doctor is no
// longer active. Each stands in the window the keys are typed to, so the keys
// typed on are its own, in order, and those typed after its answer find the
// place the step leaves the cursor in: the package's Accept the first empty
// line, never one of the package's. What is stored is what was typed.
#include "nursefixture.h"
#include "packagefixture.h"
#include "screenfixture.h"

#include "core/forms/pickers.h"
#include "platform/ui/buttonkeys.h"
#include "requests/forms/frmcommunication.h"
#include "requests/forms/frmoutrequest.h"
#include "support/shownwindow.h"
#include "support/typeahead.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using screentest::child;
using testsupport::Typed;

namespace {

// Charge Entry on the visit 2600007B with its real lists (the code picker's
// list and the package picker stand in the screen's window), a button's
// letter pressing it as it does in the program.
struct TypedDesk : screentest::Desk {
  core::DialogPickList dialogs;
  ui::ButtonKeys buttonKeys;
  requests::forms::frmOutRequest screen{app, lists};
  TypedDesk() {
    app.CodeSearch->setPicker(&dialogs);
    qApp->installEventFilter(&buttonKeys);
  }
  QStringList posted() {
    return rows(QStringLiteral("SELECT ItemID, Quantity, Amount, DoctorID FROM CLINICAL_AREA..tbEndoMaster ORDER BY RequestNum"),
                {"ItemID", "#Quantity", "#Amount", "DoctorID"});
  }
};

const int kSpeeds[] = {0, 5};

}  // namespace

// Alt+V, Enter on the package (its items read again), Tab, Tab and Space on
// Accept, then a line typed on: the line goes on the empty line after the
// package's, and the package's lines are stored as the package has them.
TEST(WindowRoadsKeysAhead, ThePackageTheLineTypedAfterItsAcceptAndBothStored) {
  for (const int ms : kSpeeds) {
    SCOPED_TRACE(testing::Message() << ms << " ms a key");
    TypedDesk d;
    packagetest::addPackage(d.db, QStringLiteral("PK05"), QStringLiteral("GASTRO PACKAGE"), QStringLiteral("3000"));
    packagetest::addItems(d.db, QStringLiteral("PK05"), {{"E002", "EY", "GASTROSCOPY", "1", "3000.00", "", "1"}});
    bool ran = false;
    testsupport::ShownWindow picker("frmEndoPackage");
    screentest::onModal(QStringLiteral("frmOutRequest"), [&](QWidget* w) {
      ran = true;
      QApplication::processEvents();
      auto* entry = child<QLineEdit>(w, "txtEntry");
      ASSERT_TRUE(entry->isVisible() && entry->hasFocus()) << "the first line's department waits for typing";
      // Its items, Exit, Accept.
      testsupport::typeAheadEvery(*w, ms,
                                  {{Qt::Key_V, Qt::AltModifier}, "\r", Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space, "EY\r\r\r\r"});
      EXPECT_TRUE(testsupport::settleTyped(*w, [&] { return d.screen.lines().TextMatrix(2, requests::col::Quantity) == "1"; }))
          << "a window the keys were typed for was still waiting for them";
      QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    });
    d.picker.answers.push_back(QStringLiteral("E001"));  // the exam list the department's Enter opens
    core::OutRequestOpening opening;
    opening.IdNumber = QStringLiteral("2600007B");
    d.screen.openNormal(opening);
    EXPECT_TRUE(ran);
    EXPECT_EQ(picker.window, "frmOutRequest") << "the package picker stands in the screen's window";
    EXPECT_EQ(d.posted(), (QStringList{"E002|1|3000|D01", "E001|1|4500|D01"}))
        << d.messages.prompts().join(QLatin1Char('|')).toStdString();
  }
}

// Alt+H on an out-patient whose visit doctor is no longer active: the
// Doctors list opens in the Communication File with the visit's doctor as
// its search, as the request screen's load asks it; Ctrl+A and the name
// typed on replace the search, Enter picks, and the request screen opens on
// the doctor picked, who is stored with the ward's request.
TEST(WindowRoadsKeysAhead, ChooseAsksTheVisitsDoctorInTheCommunicationFileAndTheDoctorPickedIsStored) {
  for (const int ms : kSpeeds) {
    SCOPED_TRACE(testing::Message() << ms << " ms a key");
    TypedDesk d;
    d.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor SET Status = 'I' WHERE DoctorID = 'D01'"));
    nursetest::addRequest(d.db, {"2600007B", "O", "NR-7", "E001", "COLONOSCOPY", "5000", "D01", "", "", "EY", 0});
    QPointer<requests::forms::frmCommunication> list = new requests::forms::frmCommunication(d.app, nullptr);
    list->setOpeners([](const requests::InPatientNurseOpening&) { ADD_FAILURE() << "an in-patient opened"; },
                     [&](const requests::OutPatientNurseOpening& o) { d.screen.openNurse(o); });
    list->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    testsupport::ShownWindow doctors("frmCodePicker", [](QWidget* w) -> QString {
      const auto* search = w->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
      const auto* rows = w->findChild<QAbstractItemView*>(QStringLiteral("grdList"));
      if (!search || !rows) return QStringLiteral("no search or rows");
      return w->windowTitle() + QLatin1Char('|') + search->text() + QLatin1Char('|') + QString::number(rows->model()->rowCount());
    });
    testsupport::typeAheadEvery(*list, ms, {{Qt::Key_H, Qt::AltModifier}, {Qt::Key_A, Qt::ControlModifier}, "SAN\r"});
    QWidget* screen = &d.screen;
    EXPECT_TRUE(testsupport::settleTyped(d.screen, [&] { return !list && screen->isVisible(); }))
        << "the Doctors list was still waiting for the keys typed for it";
    EXPECT_EQ(doctors.window, "frmCommunication") << "the Doctors list stands in the Communication File";
    EXPECT_EQ(doctors.read, "Doctors|D01|0") << "the list opens on the visit's doctor, who is not active";
    EXPECT_EQ(screentest::text(screen, "txtDoctorID"), "D02");
    EXPECT_EQ(screentest::text(screen, "txtDoctor"), "DR. ANA SANTOS");
    QTest::mouseClick(child<QPushButton>(screen, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(d.posted(), QStringList{"E001|1|5000|D02"}) << d.messages.prompts().join(QLatin1Char('|')).toStdString();
    if (list) delete list.data();
  }
}
