// A result save whose COMMIT's answer is lost, the server then out of reach
// (a relay in front of the test's server drops the answer and refuses every
// connection after it), on the newer forms and the older ones. The form's
// next save of the same entries, once the server is back, is told saved and
// holds the version that save wrote: its later saves go on from it, never
// refused as another user's save since the form loaded the result.
#include "resultfixture.h"

#include "results/olderresult.h"
#include "results/resultrecord.h"
#include "support/commitcut.h"
#include "support/privateserver.h"

#include <functional>

using namespace resulttest;

TEST(ResultInDoubt, TheNextSaveIsToldSavedAndTheFormGoesOnFromTheVersionThatSaveWrote) {
  if (testsupport::TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database's commits are never in doubt";
  QString why;
  testsupport::PrivateServer* server = testsupport::PrivateServer::get(&why);
  if (!server) GTEST_SKIP() << why.toStdString();
  const testsupport::OnServer onServer(*server);
  // A form's save of its request: the first entries, or (later) others.
  using Form = std::function<void(core::AppState& doctor, bool later)>;
  const struct {
    const char* form;
    QString request;
    std::function<Form()> open;
  } forms[] = {
      {"a newer form (colonoscopy)", QStringLiteral("R-D"),
       [] {
         auto record = std::make_shared<std::optional<results::ResultRecord>>();
         return [record](core::AppState& doctor, bool later) {
           if (!*record) {
             record->emplace(doctor, results::colonoscopyDescription());
             (*record)->load(QStringLiteral("R-D"));
           }
           results::ResultEntries e;
           e.examDate = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
           e.texts.insert(QStringLiteral("txtFinding"), later ? QStringLiteral("polyp, removed") : QStringLiteral("polyp"));
           (*record)->save(QStringLiteral("R-D"), e);
         };
       }},
      {"an older form (gastroscopy)", QStringLiteral("R-C"),
       [] {
         auto result = std::make_shared<std::optional<results::OlderResult>>();
         return [result](core::AppState& doctor, bool later) {
           if (!*result) {
             result->emplace(doctor, results::gastroForm());
             (*result)->load(QStringLiteral("R-C"));
           }
           results::OlderEntries e;
           e.boxes.insert(QStringLiteral("txtResult_0"), later ? QStringLiteral("gastritis, healing") : QStringLiteral("gastritis"));
           (*result)->save(QStringLiteral("R-C"), e);
         };
       }},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.form);
    testsupport::CommitAnswerCut relay(server->port());
    ResultDesk d;
    // The doctor's workstation, through the relay.
    core::AppState doctor;
    vb::ScriptedMessages messages;
    doctor.ui = &messages;
    logIn(doctor, relay.through(d.db.info()), QStringLiteral("ENDO"), QStringLiteral("pw"));
    doctor.conEndo->setSettleBound(std::chrono::milliseconds(300));
    const auto version = [&] {
      const auto r = d.db.conn().first(QStringLiteral("SELECT RowVersion FROM CLINICAL_AREA..tbEndoResult WHERE RequestNum = ?"), {f.request});
      return r ? int(r->integer(QStringLiteral("RowVersion"))) : 0;
    };
    const Form save = f.open();
    relay.cutAtCommit(true);
    try {
      save(doctor, false);
      ADD_FAILURE() << "told saved";
    } catch (const sql::SqlError& error) {
      EXPECT_EQ(error.message(), sql::kCommitInDoubtMessage);
    }
    ASSERT_TRUE(relay.cut());
    EXPECT_EQ(version(), 1) << "the server stored it";

    relay.letThrough();
    EXPECT_NO_THROW(save(doctor, false)) << "the same save, told saved";
    EXPECT_EQ(version(), 1) << "stored once";
    EXPECT_NO_THROW(save(doctor, true)) << "over the version the form's own save wrote";
    EXPECT_EQ(version(), 2);
    EXPECT_TRUE(messages.shown().empty());
  }
}
