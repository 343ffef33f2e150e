// Enter on a list does what a double click on its row does, on each list
// whose screen builds it itself rather than through the shared list
// builders: the clerk who moves with the arrow keys chooses with Enter.
#include "followupfixture.h"
#include "requests/nursefixture.h"
#include "requests/screenfixture.h"

#include "billing/forms/followupscreens.h"
#include "billing/forms/frmdischargenotice.h"
#include "billing/forms/frmreprint.h"
#include "billing/forms/frmtransaction.h"
#include "core/forms/frmuserrights.h"
#include "lookup/forms/frmaddwalkin.h"
#include "lookup/forms/frmwalkinmaster.h"
#include "receivables/forms/frmprepaidrequest.h"
#include "requests/forms/frmcommunication.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using followuptest::FollowUpDesk;
using screentest::child;
using screentest::onModal;

namespace {

// Makes the given row of the list current, as the arrow keys leave it, and
// presses Enter on the list.
void enterOnRow(QWidget* screen, const char* list, int row = 0) {
  // A failed ASSERT leaves only this helper, not the test around it, so callers still go on to
  // close their window when the list is missing or empty.
  auto* view = child<QAbstractItemView>(screen, list);
  ASSERT_NE(view, nullptr);
  ASSERT_GT(view->model()->rowCount(), row) << list << " is empty";
  // A list of one column has no column 1: the index would be invalid and no row would become
  // current, leaving Enter nothing to choose.
  const int column = view->model()->columnCount() > 1 ? 1 : 0;
  view->setCurrentIndex(view->model()->index(row, column));
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Return);
}

// Notes the title of the modal window named once it is up, and closes it.
void noteWindow(const char* name, QString& seen) {
  // This has to be registered before the key press that opens the window, because a modal window
  // holds its caller until it is closed. The title is written through the reference, so seen must
  // outlive the window.
  onModal(QString::fromLatin1(name), [&seen](QWidget* w) {
    seen = w->windowTitle();
    w->close();
  });
}

void typeAndEnter(QWidget* screen, const char* box, const char* text) {
  auto* line = child<QLineEdit>(screen, box);
  line->setFocus();
  // Keys are sent one by one instead of setting the text, so the box's own key handling runs; the
  // closing Enter starts the lookup that fills the list.
  QTest::keyClicks(line, QString::fromLatin1(text));
  QTest::keyClick(line, Qt::Key_Return);
}

}  // namespace

TEST(ListEnter, EnterOnEachListDoesWhatItsDoubleClickDoes) {
  struct Case {
    const char* list;
    // Opens the screen on a desk with a row to choose, presses Enter on the
    // list and answers what the choice did.
    std::function<QString(FollowUpDesk&)> run;
    const char* outcome;
  };
  const Case cases[] = {
      {"walk-in master",
       [](FollowUpDesk& d) -> QString {
         lookuptest::addWalkIn(d.db, QStringLiteral("W101"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
         lookup::forms::frmAddWalkIn add(d.app);
         lookup::forms::frmWalkInMaster master(d.app, add);
         QString outcome;
         // showModal() does not return until the window closes, so the whole dialogue is set up
         // beforehand and runs inside it; outcome is read only afterwards.
         onModal(QStringLiteral("frmWalkInMaster"), [&](QWidget* w) {
           typeAndEnter(w, "txtSearch", "santos");
           enterOnRow(w, "grdTable");
           outcome = QStringLiteral("tab %1, %2")
                         .arg(child<QTabWidget>(w, "ssWalkIn")->currentIndex())
                         .arg(child<QLineEdit>(w, "txtHospNum")->text());
           w->close();
         });
         master.showModal();
         return outcome;
       },
       "tab 1, W101"},
      {"prepaid requests",
       [](FollowUpDesk& d) -> QString {
         d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbPrepaidRequest (RevenueID, HospNum, IdNum, ItemID, RequestDate, RefNum,"
                                  " DoctorID, Quantity, Amount) VALUES ('EY', 'H100', '2600007B', 'EY001', ?, 'OR-77', 'DR01', 1, 6500)"),
                   {QDateTime(QDate(2026, 3, 4), QTime(9, 0))});
         receivables::forms::frmPrepaidRequest list(d.app);
         QString form;
         onModal(QStringLiteral("frmPrepaidRequest"), [&](QWidget* w) {
           // The request form opens on top of the list, so its handler is registered inside the
           // list's handler and before Enter. Once it has closed the form, control comes back to
           // enterOnRow() and the list can close.
           onModal(QStringLiteral("frmRequestForm"), [&](QWidget* f) {
             form = child<QLineEdit>(f, "txtCSNum")->text();
             f->close();
           });
           enterOnRow(w, "grdPendingList");
           w->close();
         });
         list.showModal();
         return QStringLiteral("request form ") + form;
       },
       "request form OR-77"},
      {"discharge notices",
       [](FollowUpDesk& d) -> QString {
         d.notice("2600007");
         billing::forms::frmDischargeNotice& list = d.screens.dischargeNotice(nullptr);
         // Unlike the other modal lists here, this handler closes nothing: the choice itself ends
         // openList(), and Valid() and IDNum() then hold the answer.
         onModal(QStringLiteral("frmDischargeNotice"), [&](QWidget* w) { enterOnRow(w, "lvwRequest"); });
         list.openList();
         return list.Valid() ? QStringLiteral("picked ") + list.IDNum() : QStringLiteral("nothing picked");
       },
       "picked 2600007"},
      {"charge-slip reprint",
       [](FollowUpDesk& d) -> QString {
         d.postMixed();
         QString viewer;
         onModal(QStringLiteral("frmRePrint"), [&](QWidget* w) {
           // The grid is filled by admission, so the number must be entered before there is a row
           // to choose.
           typeAndEnter(w, "txtIdnum", "2600007");
           noteWindow("frmReportViewer", viewer);
           enterOnRow(w, "grdTable", 1);
           w->close();
         });
         d.screens.reprint().openScreen();
         return QStringLiteral("viewer ") + viewer;
       },
       "viewer Charge Slip Printing"},
      {"request transactions",
       [](FollowUpDesk& d) -> QString {
         d.post({{"EY", "EY001", "UPPER GI ENDOSCOPY", "6,500.00", "1", "6,500.00"}});
         QString viewer;
         onModal(QStringLiteral("frmTransaction"), [&](QWidget* w) {
           noteWindow("frmReportViewer", viewer);
           enterOnRow(w, "grdList");
           w->close();
         });
         d.screens.transactions().openScreen();
         return QStringLiteral("viewer ") + viewer;
       },
       "viewer Request Form"},
      {"ward communications",
       [](FollowUpDesk& d) -> QString {
         nursetest::addRequest(d.db, {"2600007", "I", "NR-1", "EY001", "UPPER GI ENDOSCOPY", "6500", "DR01", "", "", "EY", 0});
         QString opened;
         QPointer<requests::forms::frmCommunication> form = new requests::forms::frmCommunication(d.app, nullptr);
         // The two callbacks take the place of the nurse request screens. Which one is called
         // shows that the request, added with patient type I, is routed as an in-patient's.
         form->setOpeners([&](const requests::InPatientNurseOpening& o) { opened = QStringLiteral("in-patient request ") + o.PatIdNum; },
                          [&](const requests::OutPatientNurseOpening& o) { opened = QStringLiteral("out-patient request ") + o.IdNumber; });
         form->showModeless();
         enterOnRow(form, "mfgrdPatient");
         // A form may delete itself later through the event queue. processEvents() does not run
         // such deferred deletes at this level, so they are sent explicitly; the QPointer turns
         // null if the form is gone, and only a surviving form is deleted by hand.
         QApplication::processEvents();
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         if (form) delete form.data();
         return opened;
       },
       "in-patient request 2600007"},
      {"user rights",
       [](FollowUpDesk& d) -> QString {
         d.db.exec(QStringLiteral(
             "INSERT INTO CLINICAL_AREA..tbEndoDeptUsers (EmployeeCode, RevenueID, Position) VALUES ('1001', 'EY', 'STAFF')"));
         core::frmUserRights form(d.app);
         form.show();
         // This form is shown without a modal loop, so the steps run in line, and pending events
         // are handled before Enter looks for a row.
         typeAndEnter(&form, "txtEmployeeID", "1001");
         QCoreApplication::processEvents();
         enterOnRow(&form, "grdUsers");
         return QStringLiteral("user ") + child<QLineEdit>(&form, "txtEmployee")->text();
       },
       "user SANTOS, MARIA"},
  };
  // A fresh desk for each case keeps one case's rows out of the next, and the trace names the list
  // that failed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    FollowUpDesk d;
    EXPECT_EQ(c.run(d), QString::fromLatin1(c.outcome));
  }
}
