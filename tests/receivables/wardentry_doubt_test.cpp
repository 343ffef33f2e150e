// The pharmacy's ward request when the answer to its save's COMMIT is lost
// on the way and the server can then not be asked (a relay in front of the
// test's server drops the answer and refuses every connection after it):
// Save tells the doubt in its own words, with a warning, never under the
// screen's "Error While Saving" words, and keeps the lines; pressed again
// while the server cannot be asked, it says so. Once the server is back the same
// Save is told saved and closes the screen as after any save, the request
// stored once. Had the server lost the request with the connection, the
// same Save stores it then, once.
#include "wardfixture.h"
#include "lookup/lookupfixture.h"
#include "support/commitcut.h"
#include "support/privateserver.h"
#include "support/stayclosings.h"

#include "core/forms/mainmenuscreens.h"
#include "receivables/forms/frmwardentry.h"
#include "receivables/forms/receivablescreens.h"
#include "requests/screenfixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using screentest::child;
using screentest::onModal;

namespace {

void typeIntoWardBox(QWidget* w, const char* box, const QString& typed) {
  auto* b = child<QLineEdit>(w, box);
  b->clear();
  b->setFocus();
  QTest::keyClicks(b, typed);
  QTest::keyClick(b, Qt::Key_Return);
}

}  // namespace

TEST(WardRequestInDoubt, TheSameSaveIsToldSavedOnceTheServerIsBackAndTheRequestIsStoredOnce) {
  if (testsupport::TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database's commits are never in doubt";
  QString why;
  testsupport::PrivateServer* server = testsupport::PrivateServer::get(&why);
  if (!server) GTEST_SKIP() << why.toStdString();
  const testsupport::OnServer onServer(*server);
  const struct {
    const char* what;
    bool storedBeforeTheCut;
  } fates[] = {{"the server stored it and its answer was lost", true}, {"the server never had its COMMIT", false}};
  for (const auto& fate : fates) {
    SCOPED_TRACE(fate.what);
    testsupport::CommitAnswerCut relay(server->port());
    wardtest::WardDesk d([&](const sql::ConnectionInfo& info) { return relay.through(info); });
    // The server stays away on purpose: each Save asks it for a moment only.
    d.app.db().setSettleBound(std::chrono::milliseconds(300));
    lookuptest::ScriptedPickLists lists;
    receivables::forms::ReceivableScreens screens{d.app};
    core::MainMenuScreens menu;
    screens.addTo(menu);
    testsupport::openChargeRow(d.db.conn(), QStringLiteral("2618001"));
    QStringList afterTheCut;
    bool ran = false;
    onModal(QStringLiteral("frmPHEntry"), [&](QWidget* w) {
      ran = true;
      child<QRadioButton>(w, "optType_2")->setChecked(true);
      typeIntoWardBox(w, "txtPname", QStringLiteral("2618001"));
      d.picker.answers.push_back(QStringLiteral("DR9"));
      QTest::mouseClick(child<QPushButton>(w, "cmdDoctor"), Qt::LeftButton);
      for (const char* typed : {"10001", "TID", "3"}) testsupport::enterInBox(child<QLineEdit>(w, "txtEntry"), QString::fromLatin1(typed));
      if (fate.storedBeforeTheCut)
        relay.cutAtCommit(true);
      else
        relay.cutBeforeCommit(true);
      // Pressed again while the server cannot be asked, the stock the save
      // checks first cannot be read: said so, nothing more stored.
      const struct {
        QString words;
        int icon;
      } told[] = {{sql::kCommitInDoubtMessage, vb::vbExclamation}, {sql::unreachableMessage(sql::Backend::PostgreSQL, false), vb::vbCritical}};
      for (const auto& t : told) {
        d.messages.clear();
        QTest::mouseClick(child<QPushButton>(w, "cmdMedOption_0"), Qt::LeftButton);
        ASSERT_EQ(d.messages.prompts(), QStringList{t.words});
        EXPECT_EQ(vb::iconOf(d.messages.last().style), t.icon);
        EXPECT_TRUE(w->isVisible());
        auto* screen = qobject_cast<receivables::forms::frmWardEntry*>(w);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->lines().cell(1, receivables::wcol::Code), "10001") << "the line stays";
      }
      ASSERT_TRUE(relay.cut());
      afterTheCut = d.logBook();
      relay.letThrough();
      d.messages.clear();
      QTest::mouseClick(child<QPushButton>(w, "cmdMedOption_0"), Qt::LeftButton);
      // Not told saved, the nurse leaves the lines.
      if (w->isVisible()) d.messages.answer(vb::vbYes);
    });
    menu.frmPHEntry(d.app, nullptr);
    ASSERT_TRUE(ran);
    EXPECT_EQ(afterTheCut.size(), fate.storedBeforeTheCut ? 1 : 0);
    EXPECT_EQ(d.messages.prompts(), QStringList{"Data Successfully Saved!"});
    const QStringList logBook = d.logBook();
    ASSERT_EQ(logBook.size(), 1) << "stored once";
    EXPECT_TRUE(logBook.front().startsWith(QStringLiteral("2618001|I|10001|"))) << logBook.front().toStdString();
    if (fate.storedBeforeTheCut) {
      EXPECT_EQ(logBook, afterTheCut) << "the request as the lost answer's save stored it";
    }
  }
}
