// The billing lists that open as windows of their own read whole on the
// department's screen over the demo hospital's payments: every column in
// sight, an exam's whole name ("ESOPHAGOGASTRODUODENOSCOPY"), a payment's
// date and the requesting doctor uncut, and Select and Close on the window.
#include "billing/forms/frmlistcashcomm.h"
#include "core/appstate.h"
#include "lookup/lookupfixture.h"
#include "platform/vb/messages.h"
#include "server/demodata.h"
#include "support/listfit.h"
#include "support/screendriving.h"
#include "support/testdb.h"

#include <QApplication>
#include <QTableView>
#include <gtest/gtest.h>

TEST(BillingListsReadWhole, TheCashPaymentsListShowsEveryColumnAndButtonWhole) {
  listtest::assertDepartmentScreen();
  testsupport::TestDb db;
  server::loadDemoData(db.conn());
  vb::ScriptedMessages messages;
  core::AppState app;
  app.ui = &messages;
  app.conEndo = &db.conn();
  app.DeptRevenueID = app.SectionCode = QStringLiteral("EY");
  lookuptest::ScriptedPickLists lists;
  billing::forms::frmListCashComm list(app, lists, {}, [](const QString&) { return true; });
  bool looked = false;
  testsupport::onModal(QStringLiteral("frmListCashComm"), [&](QWidget* w) {
    QApplication::processEvents();
    auto* grid = testsupport::child<QTableView>(w, "grdTable");
    listtest::expectReadWhole(*grid);
    listtest::expectInWindow(*w, {"optType_0", "optType_1", "optType_2", "cmbSearch", "txtSearch", "cmdSelect", "cmdClose"});
    looked = true;
    w->close();
  });
  list.showModal();
  EXPECT_TRUE(looked);
  EXPECT_TRUE(messages.shown().empty());
}
