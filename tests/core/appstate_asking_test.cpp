// The program's state watches its own connection: a question asked while that
// connection has a transaction open (inside a save) stops the program, named,
// whichever message service asks it; once the transaction is over the same
// question is asked as any other.
#include "core/appstate.h"
#include "platform/sql/transaction.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

TEST(AppStateAsking, AQuestionInsideASaveOnTheProgramsConnectionStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        testsupport::TestDb db(testsupport::TestDb::Start::Empty);
        vb::ScriptedMessages messages;
        core::AppState app;
        app.ui = &messages;
        app.conEndo = &db.conn();
        sql::Transaction save(db.conn());
        app.ui->msgBox(QStringLiteral("Charge slip C1234Y posted."), vb::vbInformation);
      },
      "A message box was asked with a transaction open.*Charge slip C1234Y posted.");

  testsupport::TestDb db(testsupport::TestDb::Start::Empty);
  vb::ScriptedMessages messages;
  core::AppState app;
  app.ui = &messages;
  app.conEndo = &db.conn();
  {
    sql::Transaction save(db.conn());
    save.commit();
  }
  messages.answer(vb::vbYes);
  EXPECT_EQ(app.ui->msgBox(QStringLiteral("Print the slip?"), vb::vbYesNo), vb::vbYes);
}
