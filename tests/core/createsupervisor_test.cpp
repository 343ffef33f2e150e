#include "components/useraccounts.h"
#include "core/createsupervisor.h"
#include "support/testdb.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

using testsupport::TestDb;

namespace {

// Gives the scripted answers in turn, then nothing (end of input).
core::HiddenPrompt answers(QStringList given, QStringList* asked = nullptr) {
  auto left = std::make_shared<QStringList>(std::move(given));
  return [left, asked](const QString& prompt) -> std::optional<QString> {
    if (asked) *asked << prompt;
    if (left->isEmpty()) return std::nullopt;
    return left->takeFirst();
  };
}

qint64 users(TestDb& db) {
  return db.conn().first(QStringLiteral("SELECT COUNT(*) AS n FROM PASSWORD..tbUsers"))->integer(QStringLiteral("n"));
}

}  // namespace

TEST(CreateSupervisorCommand, AsksTwiceAndCreatesOnlyWhenBothAgree) {
  TestDb db(TestDb::Start::Empty);
  qunsetenv(core::kSupervisorPasswordFileVariable);
  const struct {
    const char* name;
    QStringList typed;
    const char* message;
  } refused[] = {
      {"the two differ", {"first", "second"}, "The two passwords differ; no supervisor was created."},
      {"end of input", {}, "No password given; no supervisor was created."},
      {"empty", {"", ""}, "No password given; no supervisor was created."},
      {"no second", {"first"}, "The two passwords differ; no supervisor was created."},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    const auto out = core::createSupervisorCommand(db.info(), {}, QStringLiteral("CHIEF"), answers(r.typed));
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.message, QString::fromLatin1(r.message));
  }
  EXPECT_EQ(users(db), 0);

  QStringList asked;
  const auto made = core::createSupervisorCommand(db.info(), {}, QStringLiteral("chief"), answers({"s3cret", "s3cret"}, &asked));
  EXPECT_EQ(made.exitCode, 0);
  EXPECT_EQ(made.message, QStringLiteral("Supervisor CHIEF created in %1; log in as CHIEF.").arg(db.info().display()));
  EXPECT_EQ(asked, (QStringList{"Password for CHIEF: ", "The same password again: "}));
  EXPECT_FALSE(made.message.contains(QLatin1String("s3cret")));
  EXPECT_TRUE(components::authenticate(db.conn(), QStringLiteral("CHIEF"), QStringLiteral("s3cret")).has_value());

  const auto again = core::createSupervisorCommand(db.info(), {}, QStringLiteral("OTHER"), answers({"x", "x"}));
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_TRUE(again.message.startsWith(QLatin1String("This database already has users")));
  EXPECT_EQ(users(db), 1);
}

TEST(CreateSupervisorCommand, ReadsThePasswordFromTheFileTheVariableNames) {
  TestDb db(TestDb::Start::Empty);
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  file.write("from a file\r\nsecond line\n");
  file.close();
  qputenv(core::kSupervisorPasswordFileVariable, file.fileName().toLocal8Bit());
  QStringList asked;
  const auto out = core::createSupervisorCommand(db.info(), {}, QStringLiteral("CHIEF"), answers({}, &asked));
  qputenv(core::kSupervisorPasswordFileVariable, "/nonexistent/endo-password");
  const auto missing = core::createSupervisorCommand(db.info(), {}, QStringLiteral("OTHER"), answers({"x", "x"}));
  qunsetenv(core::kSupervisorPasswordFileVariable);

  EXPECT_EQ(out.exitCode, 0) << out.message.toStdString();
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_TRUE(components::authenticate(db.conn(), QStringLiteral("CHIEF"), QStringLiteral("from a file")).has_value());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.message.startsWith(QLatin1String("Cannot read the password file named by ENDO_SUPERVISOR_PASSWORD_FILE")));
  EXPECT_EQ(users(db), 1);
}
