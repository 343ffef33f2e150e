// The look-up lists that open as windows of their own read whole on the
// department's screen, over the demo hospital's longest names, companies and
// dates: every column in sight, no value cut, elided or wrapped, and every
// button of the list on the window.
#include "core/appstate.h"
#include "lookup/forms/frmlistpatient.h"
#include "lookup/forms/frmpatients.h"
#include "lookup/forms/frmreceivablesearch.h"
#include "platform/vb/messages.h"
#include "server/demodata.h"
#include "support/listfit.h"
#include "support/screendriving.h"
#include "support/testdb.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>


namespace {

struct ListsDemoHospital {
  testsupport::TestDb db;
  vb::ScriptedMessages messages;
  core::AppState app;
  ListsDemoHospital() {
    server::loadDemoData(db.conn());
    app.ui = &messages;
    app.conEndo = &db.conn();
  }
};

// Types the search and presses Enter in the window's search box.
void searchFor(QWidget* window, const char* box, const char* text) {
  auto* b = testsupport::child<QLineEdit>(window, box);
  b->clear();
  QTest::keyClicks(b, QString::fromLatin1(text));
  QTest::keyClick(b, Qt::Key_Return);
}

// The window shown for the step, its list loaded as the step says, then read.
void expectListReadsWhole(const QString& window, const std::function<void(QWidget*)>& show, const std::function<void(QWidget*)>& load,
                      const char* list, std::initializer_list<const char*> buttons) {
  bool looked = false;
  testsupport::onModal(window, [&](QWidget* w) {
    load(w);
    QApplication::processEvents();
    listtest::expectReadWhole(*testsupport::child<QTableView>(w, list));
    listtest::expectInWindow(*w, buttons);
    looked = true;
    w->close();
  });
  show(nullptr);
  EXPECT_TRUE(looked);
}

}  // namespace

TEST(LookUpListsReadWhole, EveryColumnAndButtonOfTheInPatientBilledAndBrowserLists) {
  listtest::assertDepartmentScreen();
  ListsDemoHospital d;
  {
    SCOPED_TRACE("the in-patient list, every admission");
    lookup::forms::frmListPatient list(d.app);
    expectListReadsWhole(
        QStringLiteral("frmListPatient"), [&](QWidget*) { list.showModal(); }, [](QWidget* w) { searchFor(w, "txtSearch", ""); }, "grdTable",
        {"txtSearch", "cmbSearch", "cmdSelect", "cmdClose"});
    EXPECT_TRUE(d.messages.shown().empty()) << "the demo has admissions to list";
  }
  {
    SCOPED_TRACE("the billed list, every billed admission");
    lookup::forms::frmReceivableSearch list(d.app);
    expectListReadsWhole(
        QStringLiteral("frmReceivableSearch"), [&](QWidget*) { list.showModal(); }, [](QWidget* w) { searchFor(w, "txtSearch", ""); },
        "grdTable", {"txtSearch", "cmbSearch", "cmdSelect", "cmdClose"});
  }
  for (const int kind : {0, 1}) {
    SCOPED_TRACE(kind == 0 ? "the patient list, in-patients" : "the patient list, out-patients");
    lookup::forms::frmPatients browser(d.app);
    expectListReadsWhole(
        QStringLiteral("frmPatients"), [&](QWidget*) { browser.showModal(); },
        [kind](QWidget* w) { QTest::mouseClick(testsupport::child<QRadioButton>(w, kind == 0 ? "optPatientType_0" : "optPatientType_1"), Qt::LeftButton); },
        "ListView1", {"optPatientType_0", "optPatientType_1", "txtSearch_0", "txtSearch_1", "txtSearch_2", "cmdSearch"});
  }
}
