// The patient's address on the papers the clinical screen prints, for an
// admission and for a visit alike: the statement of account (F11) and a
// heart station report viewed from the results tab.
#include "clinical/results/reviewfixture.h"

#include "clinical/screen/clinicalscreens.h"
#include "clinical/screen/frmfinal.h"
#include "clinical/chart/statementofaccount.h"
#include "clinical/results/forms/resultreviewpages.h"
#include "clinical/results/resultpage.h"
#include "platform/reports/report.h"
#include "support/screendriving.h"

#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Takes two stays, one admission and one visit, through two ways of printing and looks for the
// stay's address line in the plain text left in n.app.Report. Both tests loop over kKinds, so a
// row added there runs through each. The statement test opens the stay through the fixture first,
// since the bill total is asked for by the number in the header; the heart test builds its own
// form and loads it with the same three values.
struct Kind {
  const char *what, *hosp, *id, *type, *address;
};
const Kind kKinds[] = {
    {"an admission", "H1", "2600001", "I", "Address: 12 Mabini St., Poblacion, Marikina, Metro Manila"},
    {"a visit", "H2", "2600101B", "O", "Address: 3 Sampaguita St., Valenzuela"},
};

struct VisitPapers : ::testing::Test, reviewtest::Review {};

}  // namespace

TEST_F(VisitPapers, TheStatementOfAccountPrintsThePatientsAddressForEveryKindOfStay) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.what);
    open(k.hosp, k.id, k.type);
    ASSERT_TRUE(chart::openStatementOfAccount(n.app, ctx, chart::HospitalBillTotal(conn(), ctx.header.txtId)))
        << n.messages.prompts().join('|').toStdString();
    const QString text = n.app.Report->toPlainText();
    EXPECT_TRUE(text.contains(QString::fromLatin1(k.address))) << text.toStdString();
  }
}

TEST_F(VisitPapers, AHeartStationReportViewedFromTheScreenPrintsThePatientsAddress) {
  // Each stay gets its own heart row before the loop, so that there is a line to pick when its
  // form loads.
  reviewtest::addHeart(conn(), QStringLiteral("2600001"), QStringLiteral("H-1"), QStringLiteral("D"), QStringLiteral("12-LEAD ECG"),
                       reviewtest::at(4, 12));
  reviewtest::addHeart(conn(), QStringLiteral("2600101B"), QStringLiteral("H-2"), QStringLiteral("D"), QStringLiteral("12-LEAD ECG"),
                       reviewtest::at(2, 8));
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.what);
    clinicalscreen::frmFinal form(n.app);
    form.frame().hooks().Load_ProcessedRequests = [] {};
    clinicalscreen::attachResultPages(n.app, form);
    auto* pages = form.findChild<resultreview::forms::ResultReviewPages*>();
    ASSERT_NE(pages, nullptr);
    form.Form_Load({QString::fromLatin1(k.hosp), QString::fromLatin1(k.id), QString::fromLatin1(k.type)});
    form.Timer1_Timer();
    pages->strip()->setCurrentIndex(resultreview::HeartTab);
    // Moving the current cell is not a click, so the grid's handler is called by hand afterwards.
    pages->list(resultreview::HeartTab).setCurrentCell(1, 1);
    pages->grid_Click(resultreview::HeartTab);
    QString printed;
    // Registered before the click that opens the viewer. If the viewer never appears, printed
    // stays empty and the address check fails.
    testsupport::onModal(QStringLiteral("frmReportViewer"), [&](QWidget*) { printed = n.app.Report->toPlainText(); });
    testsupport::child<QPushButton>(&form, "cmdExitResultE_2")->click();
    EXPECT_TRUE(printed.contains(QString::fromLatin1(k.address))) << printed.toStdString();
    EXPECT_TRUE(n.messages.shown().empty()) << n.messages.prompts().join('|').toStdString();
  }
}
