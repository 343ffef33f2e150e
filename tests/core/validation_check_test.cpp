// The approval check as the suite's procedures answer it: enciphered access
// codes verified against salted hashes, per department.
#include "server/crypt.h"
#include "core/transactionuservalidation.h"
#include "core/uservalidation.h"
#include "core/uservalidationcheck.h"
#include "validation_fixture.h"

#include <gtest/gtest.h>

using core::TransactionUserValidation;
using core::UserValidation;
using core::UserValidationCheck;
using validationtest::Department;

namespace {

// Both procedures take user code, enciphered access code and department code, in that order, and
// are held to the same answers.
const QString kHemo = QStringLiteral("HemoDialysis..sp_Check_User_Department_Access");
const QString kStation = QStringLiteral("STATION..sp_Check_User_Department_Access");

}  // namespace

// Runs twelve entries through both procedures, 24 checks in all. Each refused row departs from a
// good entry in user, code or department, so a failing row points at the rule that broke.
TEST(ValidationCheck, BothProceduresAcceptOnlyTheRightCodeForTheDepartment) {
  Department d;
  d.addUsual();
  const UserValidationCheck check(d.db.conn());
  const struct {
    const char* user;
    const char* code;
    const char* dept;
    const char* name;  // nullptr: refused
  } cases[] = {
      {"1002", "rose-123", "10", "BAUTISTA, ROSALIE DIAZ"},
      {"  1002 ", " rose-123  ", "10", "BAUTISTA, ROSALIE DIAZ"},  // entries are trimmed
      {"2002", "carlo", "41", "AQUINO, CARLO "},                   // a NULL middle name reads as ""
      {"1002", "ROSE-123", "10", nullptr},                         // the code is exact
      {"1002", "rose-12", "10", nullptr},
      {"1002", "", "10", nullptr},
      {"1002", "rose-123", "41", nullptr},  // not this user's department
      {"1002", "rose-123", "", nullptr},
      {"4101", "grace", "10", nullptr},
      {"2005", "mark", "10", nullptr},  // no longer active
      {"9999", "rose-123", "10", nullptr},
      {"", "", "10", nullptr},
  };
  for (const QString& procedure : {kHemo, kStation}) {
    for (const auto& c : cases) {
      // The trace names the procedure, user and department but leaves the access code out, so rows
      // that differ just in the code share a label.
      SCOPED_TRACE(procedure.toStdString() + " " + c.user + "/" + c.dept);
      const auto name = check.check(procedure, QString::fromLatin1(c.user), QString::fromLatin1(c.code), QString::fromLatin1(c.dept));
      // An accepted name is compared exactly, built as last name, comma, first name, blank, middle
      // name. With no middle name the blank after CARLO stays. A refusal must be an empty
      // optional, not an empty string.
      if (c.name)
        EXPECT_EQ(name, std::optional<QString>(QString::fromLatin1(c.name)));
      else
        EXPECT_FALSE(name.has_value());
    }
  }
}

// Calls the procedure directly, without UserValidationCheck in between, to fix what it expects
// from a caller: the code must already be enciphered. One row means accepted and no row means
// refused.
TEST(ValidationCheck, TheProcedureTakesOnlyTheEncipheredCodeAndKeepsNoCipherText) {
  Department d;
  d.addUsual();
  const QString enciphered = server::Crypt(QStringLiteral("E"), server::accessCodeKey(), QStringLiteral("rose-123"));
  EXPECT_EQ(d.db.conn().call(kStation, {QStringLiteral("1002"), enciphered, QStringLiteral("10")}).size(), 1u);
  // The right code in plain form must find nothing, so a caller that forgets to encipher is
  // refused even with a correct entry.
  EXPECT_TRUE(d.db.conn().call(kStation, {QStringLiteral("1002"), QStringLiteral("rose-123"), QStringLiteral("10")}).empty());
  const auto row = d.db.conn().first(QStringLiteral("SELECT AccessSalt, AccessHash FROM PASSWORD..tbUserAccessCode WHERE EmployeeCode = ?"),
                                     {QStringLiteral("1002")});
  ASSERT_TRUE(row.has_value());
  // Neither stored column may hold part of the plain code or equal the enciphered form that
  // callers send.
  for (const QString& column : {QStringLiteral("AccessSalt"), QStringLiteral("AccessHash")}) {
    EXPECT_FALSE(row->text(column).contains(QLatin1String("rose")));
    EXPECT_NE(row->text(column), enciphered);
  }
}

TEST(ValidationCheck, CodesFromAcrossTheCodePageAndAnotherKeySettingStillMatch) {
  Department d;
  // The euro sign U+20AC and U+0178 have code points above 255, though Windows-1252 holds each in
  // one byte, 0x80 and 0x9F. The blank stands inside the code, where trimming the ends does not
  // reach it.
  const QString code = QStringLiteral("\u00D1\u20AC\u00FF~ !\u0178");
  d.addStaff(QStringLiteral("3001"), QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("L"));
  d.addAccessCode(QStringLiteral("3001"), code);
  EXPECT_TRUE(UserValidationCheck(d.db.conn()).check(kStation, QStringLiteral("3001"), code, QStringLiteral("10")));

  // The access code was stored before this setting changed and must still match afterwards. What
  // is stored therefore has to work under either key, as long as the client and the procedure use
  // the same one.
  qputenv("ENDO_ACCESS_CODE_KEY", "HOSPITALKEY");
  EXPECT_TRUE(UserValidationCheck(d.db.conn()).check(kStation, QStringLiteral("3001"), code, QStringLiteral("10")));
  // A client with a different key is refused.
  EXPECT_FALSE(UserValidationCheck(d.db.conn(), QStringLiteral("QUINTAVELLOMS"))
                   .check(kStation, QStringLiteral("3001"), code, QStringLiteral("10")));
  // The variable belongs to the whole process, so it is removed before later tests run. The checks
  // above are EXPECTs, which carry on after a failure, so this line is still reached.
  qunsetenv("ENDO_ACCESS_CODE_KEY");
}

TEST(ValidationCheck, ApostrophesAndOverlongEntriesAreRefusedCleanly) {
  Department d;
  d.addUsual();
  // 200 characters is far longer than any code used here. In the table it stands alone as user and
  // as code, and once behind the right code: those 208 characters would match if something cut
  // them to the first eight.
  const QString longText(200, QLatin1Char('X'));
  const struct {
    QString user;
    QString code;
  } cases[] = {
      {QStringLiteral("1002'"), QStringLiteral("rose-123")},
      {QStringLiteral("' OR '1'='1"), QStringLiteral("' OR '1'='1")},
      {QStringLiteral("1002"), QStringLiteral("rose'123")},
      {longText, QStringLiteral("rose-123")},
      {QStringLiteral("1002"), longText},
      {QStringLiteral("1002"), QStringLiteral("rose-123") + longText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user.left(20).toStdString());
    // Cleared for each row, so the prompt list below proves that this one entry gave exactly one
    // message.
    d.messages.clear();
    UserValidation v(d.app);
    EXPECT_FALSE(v.submit(c.user, c.code));
    // Quotes and long text must end in the ordinary refusal. A database error text here would mean
    // that the entry had disturbed the query.
    EXPECT_EQ(d.messages.prompts(), QStringList{QStringLiteral("Unauthorized User for this department")});
    EXPECT_FALSE(v.approved().has_value());
  }
  // Over-long arguments straight to the procedures answer nothing as well.
  EXPECT_TRUE(d.db.conn().call(kHemo, {longText, longText, longText}).empty());
  // Here the long code is enciphered with the right key and the user and department are good, so
  // the code itself is the one thing left to refuse.
  EXPECT_TRUE(d.db.conn()
                  .call(kHemo, {QStringLiteral("1002"), server::Crypt(QStringLiteral("E"), server::accessCodeKey(), longText),
                                QStringLiteral("10")})
                  .empty());
}

// Follows one object through several tries. Each submit replaces the earlier result: a success
// sets the approval, a refusal clears it, and load() and abandon() clear it too.
TEST(ValidationCheck, UserValidationRefusesThenAcceptsInTheSameShowing) {
  Department d;
  d.addUsual();
  UserValidation v(d.app);
  // An approval from an earlier showing.
  ASSERT_TRUE(v.submit(QStringLiteral("2002"), QStringLiteral("carlo")));
  // load() begins a new showing. Without the clearing, the caller could read the approval of 2002
  // from the showing before.
  v.load();
  EXPECT_FALSE(v.approved().has_value());
  EXPECT_FALSE(v.submit(QStringLiteral("1002"), QStringLiteral("wrong")));
  // A count of one also shows that the accepted entry and load() before it gave no message.
  ASSERT_EQ(d.messages.shown().size(), 1u);
  EXPECT_EQ(d.messages.last().prompt, QStringLiteral("Unauthorized User for this department"));
  EXPECT_EQ(d.messages.last().style, vb::vbInformation);
  EXPECT_EQ(d.messages.last().title, QStringLiteral("Message"));
  EXPECT_FALSE(v.approved().has_value());

  EXPECT_TRUE(v.submit(QStringLiteral(" 1002 "), QStringLiteral("rose-123")));
  ASSERT_TRUE(v.approved().has_value());
  // The approval carries the trimmed user code, not the entry as typed with its blanks.
  EXPECT_EQ(v.approved()->userID, QStringLiteral("1002"));
  EXPECT_EQ(v.approved()->userName, QStringLiteral("BAUTISTA, ROSALIE DIAZ"));
  // Still the one message from the refusal, so accepting an entry is silent.
  EXPECT_EQ(d.messages.shown().size(), 1u);

  // The hemodialysis check is for this department only; a refusal after an
  // approval takes the approval back.
  EXPECT_FALSE(v.submit(QStringLiteral("4101"), QStringLiteral("grace")));
  EXPECT_FALSE(v.approved().has_value());
  ASSERT_TRUE(v.submit(QStringLiteral("1002"), QStringLiteral("rose-123")));
  // The approval is renewed just before this call, so abandon() has something to clear.
  v.abandon();
  EXPECT_FALSE(v.approved().has_value());
}

// The last two arguments of submit() are the remarks and the mode, 0 for posting and 1 for
// cancelling. Without a department from the caller the check runs against 10-ENDOSCOPY, which also
// appears in the refusal text.
TEST(ValidationCheck, TransactionValidationNamesThisDepartmentUnlessACallerSetOne) {
  Department d;
  d.addUsual();
  TransactionUserValidation v(d.app);
  using Outcome = TransactionUserValidation::Outcome;

  // An approval from an earlier showing.
  ASSERT_EQ(v.submit(QStringLiteral("1002"), QStringLiteral("rose-123"), QString(), 0), Outcome::Accepted);
  v.load();
  EXPECT_FALSE(v.approved().has_value());

  EXPECT_EQ(v.submit(QStringLiteral("4101"), QStringLiteral("grace"), QString(), 0), Outcome::Refused);
  EXPECT_EQ(d.messages.last().prompt, QStringLiteral("Unauthorized user for this department(10-ENDOSCOPY)"));
  EXPECT_EQ(d.messages.last().style, vb::vbInformation);
  EXPECT_EQ(d.messages.last().title, QStringLiteral("Notification"));
  EXPECT_FALSE(v.approved().has_value());

  // A department without a code is this one, whatever name it carries.
  TransactionUserValidation unnamed(d.app, {QStringLiteral("  "), QStringLiteral("LABORATORY"), false});
  // The blank code is trimmed to nothing, and then code and name are both replaced. Keeping the
  // name would give 10-LABORATORY, a department that does not exist here.
  EXPECT_EQ(unnamed.refusalMessage(), QStringLiteral("Unauthorized user for this department(10-ENDOSCOPY)"));

  // With code 41 the answers turn round: 1002, good in department 10, is refused, and 4101 is
  // accepted. The blanks around the name are trimmed before it goes into the message.
  TransactionUserValidation lab(d.app, {QStringLiteral("41"), QStringLiteral(" LABORATORY "), false});
  EXPECT_EQ(lab.submit(QStringLiteral("1002"), QStringLiteral("rose-123"), QString(), 0), Outcome::Refused);
  EXPECT_EQ(d.messages.last().prompt, QStringLiteral("Unauthorized user for this department(41-LABORATORY)"));
  EXPECT_EQ(lab.submit(QStringLiteral("4101 "), QStringLiteral("grace"), QString(), 0), Outcome::Accepted);
  ASSERT_TRUE(lab.approved().has_value());
  EXPECT_EQ(lab.approved()->userID, QStringLiteral("4101"));
  EXPECT_EQ(lab.approved()->userName, QStringLiteral("LIM, GRACE TAN"));
}

TEST(ValidationCheck, TheCancelReasonComesBackOnOneLineAndOnlyInCancelMode) {
  Department d;
  d.addUsual();
  TransactionUserValidation v(d.app);
  using Outcome = TransactionUserValidation::Outcome;
  // Posting hands back no reason, whatever was typed.
  EXPECT_EQ(v.submit(QStringLiteral("1002"), QStringLiteral("rose-123"), QStringLiteral("typed\r\nbut posting"), 0), Outcome::Accepted);
  ASSERT_TRUE(v.approved().has_value());
  EXPECT_EQ(v.approved()->reason, QString());

  // Each CR and each LF becomes one blank, so a CRLF leaves two between words. In the second row
  // the blanks and breaks at the ends are trimmed away and the single LF in the middle leaves one
  // blank.
  const struct {
    const char* remarks;
    const char* reason;
  } cases[] = {
      {"Wrong\r\npatient\r\nchosen", "Wrong  patient  chosen"},
      {"  \n double\nentry \r", "double entry"},
      {"", ""},  // an empty reason is accepted
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remarks);
    EXPECT_EQ(v.submit(QStringLiteral("1002"), QStringLiteral("rose-123"), QString::fromLatin1(c.remarks), 1), Outcome::Accepted);
    ASSERT_TRUE(v.approved().has_value());
    EXPECT_EQ(v.approved()->reason, QString::fromLatin1(c.reason));
  }
  // A refused user hands back nothing, the reason neither.
  EXPECT_EQ(v.submit(QStringLiteral("1002"), QStringLiteral("nope"), QStringLiteral("new reason"), 1), Outcome::Refused);
  // The rows above ended with an approval, so this shows that the refusal removes it together with
  // its reason.
  EXPECT_FALSE(v.approved().has_value());
}

TEST(ValidationCheck, AskCancelReasonWantsMoreThanFiveLetters) {
  Department d;
  d.addUsual();
  // Empty code and name mean this department; the true flag turns on the demand for a reason.
  TransactionUserValidation v(d.app, {QString(), QString(), true});
  using Outcome = TransactionUserValidation::Outcome;
  // Only letters count, and at least six are needed: "ab cd e" has five and fails, "ab cd ef" has
  // six and passes. User and code are good in every row, so the outcome rests on the remarks.
  const struct {
    const char* remarks;
    Outcome outcome;
  } cases[] = {
      {"", Outcome::ReasonNeeded},
      {"   \r\n  ", Outcome::ReasonNeeded},
      {"12345678 !!", Outcome::ReasonNeeded},  // digits and signs are no letters
      {"ab cd e", Outcome::ReasonNeeded},
      {"ab cd ef", Outcome::Accepted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remarks);
    d.messages.clear();
    // An approval from an earlier try.
    ASSERT_EQ(v.submit(QStringLiteral("1002"), QStringLiteral("rose-123"), QStringLiteral("earlier reason"), 1), Outcome::Accepted);
    // Cleared again after the approval, so the prompts compared below come from the second submit
    // alone.
    d.messages.clear();
    EXPECT_EQ(v.submit(QStringLiteral("1002"), QStringLiteral("rose-123"), QString::fromLatin1(c.remarks), 1), c.outcome);
    if (c.outcome == Outcome::ReasonNeeded) {
      EXPECT_EQ(d.messages.prompts(), QStringList{QStringLiteral("Please enter more than 5 letters.")});
      // The missing reason is shown as critical, while a refused user is shown as information.
      EXPECT_EQ(d.messages.last().style, vb::vbCritical);
      EXPECT_FALSE(v.approved().has_value());
    } else {
      ASSERT_TRUE(v.approved().has_value());
      EXPECT_EQ(v.approved()->userID, QStringLiteral("1002"));
      EXPECT_EQ(v.approved()->reason, QStringLiteral("ab cd ef"));
    }
  }
  // Posting asks no reason.
  EXPECT_EQ(v.submit(QStringLiteral("1002"), QStringLiteral("rose-123"), QString(), 0), Outcome::Accepted);
}

TEST(ValidationCheck, ADatabaseFailureIsShownAndApprovesNobody) {
  Department d;
  d.addUsual();
  // Each approved once before the failure: the failure takes it back.
  UserValidation v(d.app);
  TransactionUserValidation t(d.app);
  ASSERT_TRUE(v.submit(QStringLiteral("1002"), QStringLiteral("rose-123")));
  ASSERT_EQ(t.submit(QStringLiteral("1002"), QStringLiteral("rose-123"), QString(), 0), TransactionUserValidation::Outcome::Accepted);
  // Dropping the table makes the same entry that was just accepted fail inside the database, so
  // the change in outcome cannot come from the entry.
  d.db.exec(QStringLiteral("DROP TABLE PASSWORD..tbUserDepartmentAccess"));
  EXPECT_FALSE(v.submit(QStringLiteral("1002"), QStringLiteral("rose-123")));
  EXPECT_FALSE(v.approved().has_value());
  EXPECT_EQ(d.messages.last().style, vb::vbCritical);
  // The database error reaches the screen, so its text must not carry the access code along.
  EXPECT_FALSE(d.messages.last().prompt.contains(QLatin1String("rose")));

  // There is no outcome of its own for a database failure; callers see Refused and learn the cause
  // from the message.
  EXPECT_EQ(t.submit(QStringLiteral("1002"), QStringLiteral("rose-123"), QString(), 0), TransactionUserValidation::Outcome::Refused);
  EXPECT_FALSE(t.approved().has_value());
  // One message for each of the two failed submits. The approvals before them added none.
  EXPECT_EQ(d.messages.shown().size(), 2u);
}
