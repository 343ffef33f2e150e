// The request master list in both modes and the cancellation screen it
// opens: the search, the hand-over to result entry, the paid-slip refusal,
// a revocation and the list's refresh, the account gates, the reprint.
#include "cancellationfixture.h"

#include "billing/cancellationgates.h"
#include "billing/cancellationslip.h"
#include "billing/forms/billingscreens.h"
#include "billing/forms/frmcancellation.h"
#include "billing/forms/frmrequestmaster.h"
#include "platform/ui/grid.h"
#include "platform/sql/save.h"
#include "platform/ui/listgrid.h"
#include "requests/screendriver.h"
#include "support/listcolumns.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <map>
#include <vector>

using namespace cancellationtest;
using billing::forms::frmCancellation;
using billing::forms::frmRequestMaster;
using ui::cellText;

namespace {

// Drives the request master list and the cancellation screen through typed searches and button
// handlers, then checks what was handed on, said and stored. ListDesk posts a slip, opens the list
// on it and replaces both ways out of the list with recorders: result entry leaves a ResultCall,
// the cancellation screen leaves the item codes it was given. A test that acts on the cancellation
// screen sets its handler before it presses Select, because the handler runs inside that call. The
// later tests build the cancellation screen directly, without the list, to check its button, its
// reading of procedure answers and its reprint.
struct ResultCall {
  QString hospNum, name, mode;
  QStringList requests;
};

// The recorders stand before the list because members are built in declaration order and the
// list's callback writes to them through this. The base desk, with the application state the list
// is built on, is ready before either.
struct ListDesk : CancellationDesk {
  std::vector<ResultCall> resultCalls;
  std::vector<QStringList> cancellationsShown;  // the slip's item codes each time the screen was shown
  std::function<void(frmCancellation&)> onCancellation;
  frmRequestMaster list{ws.app, [this](QWidget*, const QString& h, const QString& n, const QString& m, const sql::Rows& rows) {
                          ResultCall call{h, n, m, {}};
                          // Keeps only the item code of each row handed over, in the order given,
                          // so a test can compare the whole hand-over with a plain list of codes.
                          for (const sql::Record& r : rows) call.requests << r.text(QStringLiteral("Code"));
                          resultCalls.push_back(call);
                        }};
  QString slip;

  // The slip is posted and both hooks are in place before Form_Load runs. It holds one exam and
  // one doctor's fee, so it counts as two items in the list but as one exam for result entry.
  ListDesk() {
    slip = post(true, {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}, {"MD", "DR01", "DOCTOR'S FEE", "", "1", "2000"}});
    // Grants whatever right is asked for, so the account gates do not decide these tests; they
    // have a test of their own on the cancellation screen.
    list.setRightsTest([](const QString&) { return true; });
    list.setShowCancellation([this](frmCancellation& form) {
      QStringList codes;
      // The codes are read from column 1 before the test's handler runs, so a revocation made in
      // the handler cannot change what was recorded as shown.
      for (int r = 0; r < form.grdExams->rowCount(); ++r) codes << cellText(form.grdExams, r, 1);
      cancellationsShown.push_back(codes);
      if (onCancellation) onCancellation(form);
    });
    list.Form_Load();
  }
  // Typed key by key rather than set as text, so the box's own key handling runs: "dela" ends up
  // as "DELA". The box is cleared first, otherwise the letters would join the previous search.
  // Return runs the search.
  void search(const char* typed) {
    list.txtSearch->clear();
    QTest::keyClicks(list.txtSearch, QString::fromLatin1(typed));
    QTest::keyClick(list.txtSearch, Qt::Key_Return);
  }
  // Gives one text per row from columns 2, 3, 6 and 8: admission number, surname, slip and item
  // count. The desk's own slip reads "2600007|DELA CRUZ|", then the slip number, then "|2". A row
  // with an empty column 1 is left out, so a blank grid line does not count as a result.
  QStringList listed() {
    QStringList out;
    for (int r = 0; r < list.grdTable->rowCount(); ++r)
      if (!cellText(list.grdTable, r, 1).isEmpty())
        out << QStringList{cellText(list.grdTable, r, 2), cellText(list.grdTable, r, 3), cellText(list.grdTable, r, 6),
                           cellText(list.grdTable, r, 8)}
                   .join(QLatin1Char('|'));
    return out;
  }
};

}  // namespace

// The surname and the admission number must reach the same single row. The test then goes through
// a failed search, a hand-over with an exam and one without, all on one desk, so the recorded
// calls add up from step to step.
TEST(RequestMasterList, SearchesByNameOrAdmissionNumberAndHandsASlipToResultEntry) {
  ListDesk d;
  d.search("dela");
  EXPECT_EQ(d.list.txtSearch->text(), QStringLiteral("DELA"));
  EXPECT_EQ(d.listed(), QStringList{QStringLiteral("2600007|DELA CRUZ|%1|2").arg(d.slip)});
  listtest::expectColumnsStandByKind(d.list.grdTable->grid(), {QStringLiteral("Items"), QStringLiteral("Amount")});
  d.search("2600007");
  EXPECT_EQ(d.listed(), QStringList{QStringLiteral("2600007|DELA CRUZ|%1|2").arg(d.slip)});

  // Nothing found: said, and the list keeps what it showed, none of it to
  // take while the box holds the search that found nothing: Select runs
  // that search again.
  d.search("ZZZ");
  EXPECT_EQ(d.ws.messages.last().prompt, billing::noRecordsFoundText());
  EXPECT_EQ(d.listed().size(), 1);
  d.list.setFormMode(QStringLiteral("R"));
  // Counted beforehand because the failed search has already said the same text: looking at the
  // last message alone would not show that Select searched again.
  const size_t said = d.ws.messages.shown().size();
  d.list.cmdSelect_Click();
  EXPECT_TRUE(d.resultCalls.empty());
  EXPECT_EQ(d.ws.messages.shown().size(), said + 1);
  EXPECT_EQ(d.ws.messages.last().prompt, billing::noRecordsFoundText());

  // Result mode: the slip's exams only, the doctor's fee is no exam.
  d.search("dela");
  d.list.cmdSelect_Click();
  ASSERT_EQ(d.resultCalls.size(), 1u);
  EXPECT_EQ(d.resultCalls[0].hospNum, QStringLiteral("H100"));
  // The blank at the end belongs to the expected name; a hand-over that trimmed it would fail
  // here.
  EXPECT_EQ(d.resultCalls[0].name, QStringLiteral("DELA CRUZ, JUAN "));
  EXPECT_EQ(d.resultCalls[0].mode, QStringLiteral("R"));
  EXPECT_EQ(d.resultCalls[0].requests, QStringList{QStringLiteral("EY001")});
  EXPECT_TRUE(d.cancellationsShown.empty());

  // A slip without exams still opens result entry, with no mode and no rows.
  const QString fees = d.post(true, {{"MD", "DR02", "DOCTOR'S FEE", "", "1", "900"}});
  d.search("2600007");
  // The patient now has two slips listed, so the row is found by its slip number in column 6
  // instead of relying on their order. Select then takes the current row.
  for (int r = 0; r < d.list.grdTable->rowCount(); ++r)
    if (cellText(d.list.grdTable, r, 6) == fees) d.list.grdTable->setCurrentCell(r, 1);
  d.list.cmdSelect_Click();
  ASSERT_EQ(d.resultCalls.size(), 2u);
  // The list is still in mode "R" here; the empty mode comes from the slip having no exam to hand
  // over.
  EXPECT_EQ(d.resultCalls[1].mode, QString());
  EXPECT_TRUE(d.resultCalls[1].requests.isEmpty());
}

// Enter on the list takes the row the keys typed in the search box stepped
// to, as a double click on it does; before, Enter did nothing there. Down
// from the box enters the list on its first row.
TEST(RequestMasterList, EnterTakesTheRowTheSearchBoxKeysSteppedTo) {
  ListDesk d;
  // Maps each slip to its one exam, so the expected code is looked up from whatever slip stands on
  // the row and the test does not depend on how the list orders the three.
  std::map<QString, QString> examOfSlip{{d.slip, QStringLiteral("EY001")}};
  for (const char* exam : {"EY002", "EY003"})
    examOfSlip[d.post(true, {{"EY", exam, "UPPER GI", "6500", "1", "6500"}})] = QString::fromLatin1(exam);
  d.list.setFormMode(QStringLiteral("R"));
  d.list.show();
  d.list.activateWindow();
  // The keys go to the application's focus widget, which is there only while a window is active,
  // so the test stops here if the list never becomes active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d.list));

  struct Case {
    const char* what;
    std::vector<Qt::Key> keys;
    int row;
  };
  // Rows count from 0. The first Down only enters the list, on row 0, so three Downs reach row 2
  // and an Up after them goes back to row 1. With three slips, Page Down lands on the last, row 2.
  const Case cases[] = {
      {"enter on the row the search left current", {}, 0},
      {"down: the first row", {Qt::Key_Down}, 0},
      {"down down", {Qt::Key_Down, Qt::Key_Down}, 1},
      {"down down down", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 2},
      {"up after down down down", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 1},
      {"page down", {Qt::Key_PageDown}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Searching again for each case puts the list back to its starting state, so the row the
    // previous case stopped on cannot carry over.
    d.search("2600007");
    ASSERT_EQ(d.listed().size(), 3);
    d.list.txtSearch->setFocus();
    // The focus widget is asked for again at each key, because the first Down moves the focus from
    // the box into the list and the later keys have to go there.
    for (Qt::Key key : c.keys) QTest::keyClick(QApplication::focusWidget(), key);
    if (c.keys.empty()) d.list.grdTable->setFocus();  // Enter in the box searches again
    const size_t calls = d.resultCalls.size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Compared with the count taken just before Enter, so a case passes only if its own Enter
    // handed over exactly one slip.
    ASSERT_EQ(d.resultCalls.size(), calls + 1);
    EXPECT_EQ(d.resultCalls.back().requests, QStringList{examOfSlip[cellText(d.list.grdTable, c.row, 6)]});
  }
}

TEST(RequestMasterList, AnOpeningWithoutAModeRunsInCancellationMode) {
  CancellationDesk d;
  billing::forms::BillingScreens screens(d.ws.app);
  // Set before addTo, and it does nothing when called: its presence alone is what makes the menu
  // report result entry as available.
  screens.setResultEntryOpener([](QWidget*, const QString&, const QString&, const QString&, const sql::Rows&) {});
  core::MainMenuScreens menu;
  screens.addTo(menu);
  EXPECT_TRUE(menu.RequestMasterResultEntry);
  QStringList modes;
  // An opening with "R" must carry that mode to the list, while one with no mode must leave it
  // empty, which the list takes as cancellation mode.
  for (const std::optional<QString>& mode : {std::optional<QString>(QStringLiteral("R")), std::optional<QString>()}) {
    // Armed before the opening, since a modal screen holds the calling line until it is closed;
    // the mode has to be read while the list is up.
    screendriver::onModal(QStringLiteral("frmRequestMaster"), [&](QWidget* w) { modes << static_cast<frmRequestMaster*>(w)->FormMode(); });
    menu.frmRequestMaster(d.ws.app, nullptr, mode);
  }
  EXPECT_EQ(modes, (QStringList{QStringLiteral("R"), QString()}));

  // Without result entry, the list offers only cancellation.
  billing::forms::BillingScreens alone(d.ws.app);
  core::MainMenuScreens bare;
  alone.addTo(bare);
  EXPECT_TRUE(bool(bare.frmRequestMaster));
  EXPECT_FALSE(bare.RequestMasterResultEntry);
}

// No form mode is set here, so Select leads to the cancellation screen instead of result entry.
// The two items are revoked in two rounds, and the list is read after each to see that it
// followed.
TEST(RequestMasterList, CancellationModeRevokesAnItemAndTheListFollows) {
  ListDesk d;
  d.search("DELA");
  d.onCancellation = [&](frmCancellation& form) {
    EXPECT_EQ(form.txtSname->text(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(form.txtHospNo->text(), QStringLiteral("H100"));
    EXPECT_EQ(form.txtAdmNo->text(), QStringLiteral("2600007"));
    EXPECT_EQ(form.txtCSlip->text(), d.slip);
    EXPECT_TRUE(form.cmdSave->isEnabled());
    // Rows count from 0 and the items stand as posted, EY001 then DR01, so row 1 is the fee.
    form.grdExams->setCurrentCell(1, 1);  // the doctor's fee
    // Answered No, the question takes nothing back and the screen stays.
    d.ws.messages.answer(vb::vbNo);
    form.cmdSave_Click();
    EXPECT_EQ(d.ws.messages.last().prompt, billing::revokeQuestion(cellText(form.grdExams, 1, 2), d.slip));
    EXPECT_EQ(d.netCharges(d.slip), (QStringList{QStringLiteral("DR01|2000"), QStringLiteral("EY001|6500")}));
    EXPECT_NE(form.result(), int(QDialog::Accepted));
    // The answer is queued before the click because the question is asked and answered inside
    // cmdSave_Click.
    d.ws.messages.answer(vb::vbYes);
    form.cmdSave_Click();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
  };
  d.list.cmdSelect_Click();
  ASSERT_EQ(d.cancellationsShown.size(), 1u);
  EXPECT_EQ(d.cancellationsShown[0], (QStringList{QStringLiteral("EY001"), QStringLiteral("DR01")}));
  EXPECT_EQ(d.ws.messages.last().prompt, billing::kRevokedText);
  EXPECT_EQ(d.ws.messages.last().title, QStringLiteral("Message"));
  // The fee's 2000 is taken back in full and nets to 0, yet its code stays in the result; the
  // exam's 6500 is untouched.
  EXPECT_EQ(d.netCharges(d.slip), (QStringList{QStringLiteral("DR01|0"), QStringLiteral("EY001|6500")}));
  // Refreshed: the slip keeps one item.
  EXPECT_EQ(d.listed(), QStringList{QStringLiteral("2600007|DELA CRUZ|%1|1").arg(d.slip)});

  // The last item revoked, the slip leaves the list.
  d.onCancellation = [&d](frmCancellation& form) {
    d.ws.messages.answer(vb::vbYes);
    form.cmdSave_Click();
  };
  d.list.cmdSelect_Click();
  EXPECT_TRUE(d.listed().isEmpty());

  // A double click on the empty list asks for a patient.
  d.list.grdTable_DblClick();
  EXPECT_EQ(d.ws.messages.last().prompt, billing::selectPatientToCancelText());
  EXPECT_EQ(d.ws.messages.last().style, vb::vbInformation);
}

TEST(RequestMasterList, APaidSlipIsRefusedWithoutOpeningTheItems) {
  ListDesk d;
  for (const char* paid : {"OR-55001", "CC-1002"}) {
    SCOPED_TRACE(paid);
    // Without a WHERE the reference goes onto every row of the table, the desk's slip included,
    // and the second pass overwrites the first one's value.
    d.c().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMaster SET RefNum = ?"), {QString::fromLatin1(paid)});
    d.search("DELA");
    d.list.cmdSelect_Click();
    EXPECT_EQ(d.ws.messages.last().prompt, billing::paidSlipText());
    EXPECT_EQ(d.ws.messages.last().style, vb::vbInformation);
    // The refusal has to come from the list itself: had the cancellation screen been reached, its
    // recorder would hold an entry, even one left by the first pass.
    EXPECT_TRUE(d.cancellationsShown.empty());
  }
}

// The right matters only for a stay that is billed but not discharged. An open account enables the
// button without asking for it, and a discharged one disables the button without asking, even
// though that case would have granted it. The billed notice appears in each billed case, whether
// or not the button ends up enabled.
TEST(CancellationScreen, TheGatesDecideTheCancelButton) {
  struct {
    const char* name;
    const char* billing;    // the stay's billing date, or nullptr
    const char* discharge;  // its discharge date, or nullptr
    bool right;
    bool notice, enabled, rightAsked;
  } cases[] = {
      {"open account", nullptr, nullptr, false, false, true, false},
      {"billed, still admitted, with the right", "2026-01-02T09:00:00", nullptr, true, true, true, true},
      {"billed, still admitted, without the right", "2026-01-02T09:00:00", nullptr, false, true, false, true},
      {"billed and discharged", "2026-01-02T09:00:00", "2026-01-02T10:00:00", true, true, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // A new desk for each case, so the dates written and the messages counted belong to that case
    // alone.
    CancellationDesk d;
    // A nullptr in the table becomes an empty QVariant, which stores NULL, the state of a stay not
    // yet billed or not yet discharged.
    d.c().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ?, DcrDate = ? WHERE IdNum = '2600007'"),
                  {k.billing ? QVariant(QDateTime::fromString(QString::fromLatin1(k.billing), Qt::ISODate)) : QVariant(),
                   k.discharge ? QVariant(QDateTime::fromString(QString::fromLatin1(k.discharge), Qt::ISODate)) : QVariant()});
    QStringList asked;
    frmCancellation form(d.ws.app, [&](const QString& right) {
      asked << right;
      return k.right;
    });
    // The blanks are deliberate: the stay must still be found, or the billed cases would show no
    // notice.
    form.setIDNum(QStringLiteral(" 2600007 "));
    form.Form_Load();
    EXPECT_EQ(form.cmdSave->isEnabled(), k.enabled);
    // Compares the whole list, so the right must be asked for exactly once where it applies and
    // not at all elsewhere.
    EXPECT_EQ(asked, k.rightAsked ? QStringList{QStringLiteral("19")} : QStringList());
    if (k.notice) {
      ASSERT_EQ(d.ws.messages.shown().size(), 1u);
      EXPECT_EQ(d.ws.messages.last().prompt, billing::billedPatientText());
      EXPECT_EQ(d.ws.messages.last().title, QStringLiteral("NOTIFICATION"));
      EXPECT_EQ(d.ws.messages.last().style, vb::vbExclamation);
    } else {
      EXPECT_TRUE(d.ws.messages.shown().empty());
    }
  }
}

TEST(CancellationScreen, TheAnswersAreReadAsThePartnersGiveThem) {
  // "Y" exactly lets post; the billed answer counts with blanks around it.
  struct {
    const char *canPost, *cancelBilled;
    // "y" is not the exact "Y", so that case is enabled only by " Y ", which counts once its
    // blanks are dropped. "Y " fails the exact match and its "N" does not help. In the last case
    // neither answer allows it, the second being NULL.
    bool enabled;
  } cases[] = {{"Y", nullptr, true}, {"y", " Y ", true}, {"Y ", "N", false}, {"N", nullptr, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.canPost);
    CancellationDesk d;
    sql::ProcedureRegistry answers;
    answers.add(QStringLiteral("LABORATORY..fn_LabCanPost"), [&](sql::Connection&, const sql::Params&) {
      return sql::Rows{sql::makeRecord({QStringLiteral("CanPost")}, {QString::fromLatin1(k.canPost)})};
    });
    answers.add(QStringLiteral("LABORATORY..fn_LabCanCancelBilled"), [&](sql::Connection&, const sql::Params&) {
      return sql::Rows{
          sql::makeRecord({QStringLiteral("CancelBilled")}, {k.cancelBilled ? QVariant(QString::fromLatin1(k.cancelBilled)) : QVariant()})};
    });
    // The scripted answers must be in place before Form_Load, which settles whether the button is
    // enabled.
    d.c().setProcedures(&answers);
    // With the right granted throughout, the two scripted answers alone decide the outcome.
    frmCancellation form(d.ws.app, [](const QString&) { return true; });
    form.setIDNum(QStringLiteral("2600007"));
    form.Form_Load();
    EXPECT_EQ(form.cmdSave->isEnabled(), k.enabled);
  }
}

TEST(CancellationScreen, TheReprintRefillsThisWorkstationsBufferAndPrintsTheCostCenterSlip) {
  CancellationDesk d;
  // The same exam is posted twice, with a pharmacy item between, to show that equal lines stay
  // separate and that the buffer groups the exams ahead of the syringe.
  const QString slip = d.post(true, {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"},
                                     {"PH", "SYR5", "SYRINGE", "12.5", "2", "25", "PH01"},
                                     {"EY", "EY001", "UPPER GI", "6500", "1", "6500"}});
  // A line another print of this workstation left behind, and another
  // workstation's line.
  sql::runSave(d.c(), [&](sql::Save& s) {
    // Stored under this workstation's own key, so the reprint has to remove it before filling in
    // its own lines; the WS2 line after it has to survive.
    s.call(QStringLiteral("CLINICAL_AREA..sp_Endo_DumpChargeSlip"),
           {QStringLiteral("OLD"), QStringLiteral("OLD"), 1, 1, 1, QStringLiteral("1001"), QStringLiteral("EY"), d.ws.app.WorkstationKey});
    s.call(QStringLiteral("CLINICAL_AREA..sp_Endo_DumpChargeSlip"),
           {QStringLiteral("OTHER"), QStringLiteral("OTHER"), 1, 1, 1, QStringLiteral("1001"), QStringLiteral("EY"), QStringLiteral("WS2")});
  });
  frmCancellation form(d.ws.app, [](const QString&) { return true; });
  form.setIDNum(QStringLiteral("2600007"));
  form.Form_Load();
  form.setPatient(
      {QStringLiteral("H100"), QStringLiteral("2600007"), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"), QString(), slip});
  // The grid is filled from the stored slip, read by admission and slip number, which gives the
  // print its three items.
  form.bindItems(billing::RequestMaster(d.ws.app).slipItems(QStringLiteral("2600007"), slip));
  QString report;
  // Armed before the print, which opens the viewer modally. The text is taken while the viewer is
  // up; with no report it stays empty and the checks on its contents fail.
  screendriver::onModal(QStringLiteral("frmReportViewer"),
                        [&](QWidget*) { report = d.ws.app.Report ? d.ws.app.Report->toPlainText() : QString(); });
  form.cmdPrint_Click();
  EXPECT_TRUE(d.ws.messages.shown().empty()) << d.ws.messages.prompts().join(QLatin1Char('|')).toStdString();
  // Ordered by LineID, the WS2 line comes first because it was there before the refill, and OLD is
  // gone. The syringe row keeps quantity 2 at 12.5, making 25, and its code is starred where the
  // exams show theirs plain.
  EXPECT_EQ(
      rowsOf(d.c(), QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoChargeSlip ORDER BY LineID"),
             {"SlipKey", "ItemID", "Description", "#Quantity", "#Price", "#Amount", "RevenueID"}),
      (QStringList{QStringLiteral("WS2|OTHER|OTHER|1|1|1|EY"), d.ws.app.WorkstationKey + QStringLiteral("|EY001|EY001|1|6500|6500|EY"),
                   d.ws.app.WorkstationKey + QStringLiteral("|EY001|EY001|1|6500|6500|EY"),
                   d.ws.app.WorkstationKey + QStringLiteral("|SYR5|** SYR5 **|2|12.5|25|PH")}));
  EXPECT_TRUE(report.contains(QStringLiteral("ENDOSCOPY COST CENTER SLIP ") + slip)) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("REPRINT COPY"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("DELA CRUZ, JUAN"))) << report.toStdString();
  // Only this workstation's refilled rows print.
  EXPECT_TRUE(report.contains(QStringLiteral("** SYR5 **")) && report.contains(QStringLiteral("TOTAL (3 items)"))) << report.toStdString();
  EXPECT_FALSE(report.contains(QStringLiteral("OTHER")) || report.contains(QStringLiteral("OLD"))) << report.toStdString();

  // Builds the parameters directly, with a fixed date and time so that nothing depends on the
  // clock. They are passed by position, so the indexes checked below are part of what the report
  // relies on.
  const QVariantList params = billing::cancellationSlipParameters(
      d.ws.app, {QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"), QStringLiteral("M"), QStringLiteral("2600007"), slip, {}},
      QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9)));
  // Stops the test on a wrong count, since the lines below index up to 12.
  ASSERT_EQ(params.size(), 13);
  EXPECT_EQ(params[0].toString(), QStringLiteral("ENDOSCOPY COST CENTER SLIP ") + slip);
  EXPECT_EQ(params[1].toString(), QStringLiteral("DELA CRUZ, JUAN M"));
  EXPECT_EQ(params[8].toString(), slip);
  EXPECT_EQ(params[9].toString(), QStringLiteral("TEST GENERAL HOSPITAL"));
  EXPECT_EQ(params[12].toString(), QStringLiteral("REPRINT COPY"));
  // This title carries no slip number although one is passed in, unlike the endoscopy title above.
  EXPECT_EQ(billing::cancellationSlipTitle(QStringLiteral("RL"), slip), QStringLiteral("LINAC AND SIMULATION COST CENTER SLIP"));
}
