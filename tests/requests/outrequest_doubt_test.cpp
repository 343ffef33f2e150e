// Charge Entry when the answer to its posting's COMMIT is lost on the way
// and the server can then not be asked (a relay in front of the test's
// server drops the answer and refuses every connection after it): Save and
// Print says so in the doubt's own words, with a warning, and keeps the
// line, as often as it is pressed while the server cannot tell, printing
// nothing and storing nothing more. Once the server is back the same Save
// and Print is told saved, with the slip the stored posting took, printed
// once, and the posting is stored once.
#include "requests/forms/frmoutrequest.h"
#include "screenfixture.h"
#include "support/commitcut.h"
#include "support/privateserver.h"

#include "platform/reports/report.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace screentest;
namespace col = requests::col;

namespace {

// Every report viewer the screen opens, printed (to ENDO_PRINT_DIR) and
// closed as the clerk would, with what it showed; a viewer the test did
// not expect is counted, never waited on.
class SlipViewers {
public:
  explicit SlipViewers(core::AppState& app) : m_app(app) {
    m_watch.setInterval(10);
    QObject::connect(&m_watch, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || w->objectName() != QLatin1String("frmReportViewer")) return;
      shown << (m_app.Report ? m_app.Report->toPlainText() : QString());
      child<QPushButton>(w, "cmdPrint")->click();
      if (QApplication::activeModalWidget() == w) w->close();
    });
    m_watch.start();
  }
  QStringList shown;

private:
  core::AppState& m_app;
  QTimer m_watch;
};

}  // namespace

TEST(ChargeEntryInDoubt, APostingWhoseAnswerWasLostIsToldSavedWithItsSlipOnceTheServerIsBack) {
  if (testsupport::TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database's commits are never in doubt";
  QString why;
  testsupport::PrivateServer* server = testsupport::PrivateServer::get(&why);
  if (!server) GTEST_SKIP() << why.toStdString();
  const testsupport::OnServer onServer(*server);
  testsupport::CommitAnswerCut relay(server->port());
  Desk d([&](const sql::ConnectionInfo& info) { return relay.through(info); });
  // The server stays away on purpose: each Save asks it for a moment only.
  d.app.db().setSettleBound(std::chrono::milliseconds(300));
  if (qEnvironmentVariableIsEmpty("ENDO_REPORTS_DIR"))
    qputenv("ENDO_REPORTS_DIR",
            QDir(QFileInfo(QStringLiteral(__FILE__)).dir().absolutePath() + QStringLiteral("/../../reports")).absolutePath().toUtf8());
  QTemporaryDir printed;
  qputenv("ENDO_PRINT_DIR", printed.path().toUtf8());
  const auto posted = [&] {
    return d.rows(QStringLiteral("SELECT RequestNum, ItemID, Quantity, RefNum FROM CLINICAL_AREA..tbEndoMaster ORDER BY RequestNum"),
                  {"RequestNum", "ItemID", "#Quantity", "RefNum"});
  };
  const auto pdfs = [&] { return QDir(printed.path()).entryList({QStringLiteral("*.pdf")}); };
  const QString counters = d.counters();
  requests::forms::frmOutRequest screen{d.app, d.lists};
  SlipViewers viewers(d.app);
  QStringList stored;
  bool ran = false;
  onModal(QStringLiteral("frmOutRequest"), [&](QWidget* w) {
    ran = true;
    QApplication::processEvents();
    typeExamLine(w, d, QStringLiteral("E001"), "2");
    relay.cutAtCommit(true);
    const QStringList told{sql::kCommitInDoubtMessage, sql::kStillInDoubtMessage, sql::kStillInDoubtMessage, sql::kStillInDoubtMessage};
    for (const QString& words : told) {
      d.messages.clear();
      QTest::mouseClick(child<QPushButton>(w, "cmdSavePrint"), Qt::LeftButton);
      ASSERT_EQ(d.messages.prompts(), QStringList{words});
      EXPECT_EQ(d.messages.last().style, vb::vbExclamation) << "no error of the posting";
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(screen.lines().TextMatrix(1, col::Code), "E001") << "the line stays";
      EXPECT_EQ(screen.lines().TextMatrix(1, col::Quantity), "2");
      EXPECT_FALSE(screen.PostingCompleted());
    }
    ASSERT_TRUE(relay.cut());
    // The server had stored the posting whose answer was lost, and nothing
    // since.
    stored = posted();
    EXPECT_EQ(stored.size(), 1);
    EXPECT_TRUE(viewers.shown.isEmpty()) << "nothing printed";

    relay.letThrough();
    d.messages.clear();
    QTest::mouseClick(child<QPushButton>(w, "cmdSavePrint"), Qt::LeftButton);
    // Not told saved, the clerk leaves the lines.
    if (w->isVisible()) d.messages.answer(vb::vbYes);
  });
  core::OutRequestOpening opening;
  opening.IdNumber = QStringLiteral("2600007B");
  screen.openNormal(opening);
  qunsetenv("ENDO_PRINT_DIR");
  ASSERT_TRUE(ran);
  EXPECT_EQ(d.messages.prompts(), QStringList{"Data Successfully Saved!"});
  EXPECT_FALSE(screen.isVisible()) << "gone on as after any save";
  EXPECT_EQ(posted(), stored) << "stored once";
  ASSERT_EQ(stored.size(), 1);
  const QString slip = stored.front().section(QLatin1Char('|'), 3);
  EXPECT_EQ(stored.front(), "5001|E001|2|" + slip);
  ASSERT_EQ(viewers.shown.size(), 1) << "the slip shown once";
  EXPECT_TRUE(viewers.shown.front().contains(slip)) << viewers.shown.front().toStdString();
  EXPECT_EQ(pdfs().size(), 1) << "and printed once";
  EXPECT_NE(d.counters(), counters);
  EXPECT_EQ(d.counters(), "1235/5002") << "one slip and one request number taken";
}
