// Charge Entry with a line typed while the database goes out of reach: Save
// says so in the program's words, once, and keeps the line; once the
// database is back, the same Save posts it, without the program restarted.
#include "requests/forms/frmoutrequest.h"
#include "screenfixture.h"
#include "support/outage.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace screentest;
namespace col = requests::col;

TEST(ChargeEntryServerAway, SaveWhileAwayKeepsTheLineAndSaveOnceBackPostsIt) {
  QString why;
  std::optional<testsupport::Outage> outage = testsupport::Outage::make(why);
  if (!outage) GTEST_SKIP() << why.toStdString();
  Desk d;
  requests::forms::frmOutRequest screen{d.app, d.lists};
  bool ran = false;
  onModal(QStringLiteral("frmOutRequest"), [&](QWidget* w) {
    ran = true;
    QApplication::processEvents();
    typeExamLine(w, d, QStringLiteral("E001"), "2");
    outage->away(d.db);
    for (int attempt = 0; attempt < 2; ++attempt) {
      SCOPED_TRACE(attempt);
      d.messages.clear();
      QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
      // The box closing makes the screen active again, which reads its
      // legend again: out of reach, that says nothing more (the main
      // window's status line does), or every OK would bring the next box.
      for (int again = 0; again < 2; ++again) {
        QEvent active(QEvent::WindowActivate);
        QApplication::sendEvent(w, &active);
      }
      EXPECT_EQ(d.messages.prompts(), QStringList{sql::unreachableMessage(d.db.backend(), true)});
      EXPECT_TRUE(w->isVisible()) << "the screen stays with its line";
      EXPECT_EQ(screen.lines().TextMatrix(1, col::Code), "E001");
      EXPECT_EQ(screen.lines().TextMatrix(1, col::Quantity), "2");
      EXPECT_FALSE(screen.PostingCompleted());
    }
    outage->back(d.db);
    d.messages.clear();
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
  });
  core::OutRequestOpening opening;
  opening.IdNumber = QStringLiteral("2600007B");
  screen.openNormal(opening);
  ASSERT_TRUE(ran);
  EXPECT_EQ(d.messages.prompts(), QStringList{"Data Successfully Saved!"});
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(d.rows(QStringLiteral("SELECT ItemID, Quantity FROM CLINICAL_AREA..tbEndoMaster"), {"ItemID", "#Quantity"}),
            QStringList{"E001|2"});
}
