// Walk-in registration: the number series, the age, the field checks and the
// one-transaction save.
#include "lookup/calcage.h"
#include "lookup/walkinmaster.h"
#include "lookup/walkinregistration.h"
#include "lookupfixture.h"
#include "server/database.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace lookuptest;
using testsupport::TestDb;

TEST(WalkInNumber, FollowsTheLetterWithTheNextNumberWithoutLeadingZeros) {
  // The letter stays and the digits after it count up by one: T0000123 becomes T124. No digits, or
  // only zeros, count as zero and give T1. Reading stops at the first character that is not a
  // digit, so T12AB gives T13. The last row is too large for a 64-bit integer, so the sum cannot
  // go through one.
  const struct {
    const char* last;
    const char* next;
    const char* digits;
  } cases[] = {
      {"T0000123", "T124", "124"},
      {"T99", "T100", "100"},
      {"T", "T1", "1"},
      {"T9", "T10", "10"},
      {"T12AB", "T13", "13"},
      {" 7", "8", "8"},
      {"T000", "T1", "1"},
      {"T99999999999999999999", "T100000000000000000000", "100000000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    // The second result is the new number without its letter, the form that the counter row keeps
    // in transnum.
    QString digits;
    EXPECT_EQ(lookup::nextWalkInNumber(QString::fromLatin1(c.last), &digits), QString::fromLatin1(c.next));
    EXPECT_EQ(digits, QString::fromLatin1(c.digits));
  }
}

TEST(CalcAge, IsTheAgeOnTheDayNotTheDifferenceOfTheYears) {
  // The day is passed in, so the results do not depend on the clock. Someone born 12/31/1990 is 34
  // on 1 January 2025, although the years differ by 35, because the birthday has not come yet. A
  // birthday on 29 February counts from 1 March in a common year. A birth date in the future, or
  // one that cannot be read, gives 0.
  const struct {
    const char* birth;
    QDate today;
    int age;
  } cases[] = {
      {"12/31/2024", QDate(2025, 1, 1), 0},
      {"12/31/1990", QDate(2025, 1, 1), 34},
      {"01/01/1990", QDate(2025, 1, 1), 35},
      {"06/15/1990", QDate(2025, 6, 14), 34},
      {"06/15/1990", QDate(2025, 6, 15), 35},
      {"02/29/2000", QDate(2025, 2, 28), 24},
      {"02/29/2000", QDate(2025, 3, 1), 25},
      {"02/29/2000", QDate(2024, 2, 29), 24},
      {"05/05/2030", QDate(2025, 1, 1), 0},
      {"not a date", QDate(2025, 1, 1), 0},
      {"", QDate(2025, 1, 1), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.birth);
    EXPECT_EQ(lookup::CalcAge(QString::fromLatin1(c.birth), c.today), c.age);
  }
}

namespace {

// A complete entry that passes the checks. The apostrophe, the blank after SARAH and the backquote
// are there on purpose: the tests below expect them back unchanged, so trimming or altering them
// here would weaken those tests.
lookup::WalkInEntry entry() {
  lookup::WalkInEntry e;
  e.LastName = QStringLiteral("O'NEIL");
  e.FirstName = QStringLiteral("SARAH ");
  e.MiddleName = QStringLiteral("`T");
  e.HouseStreet = QStringLiteral("8 ILANG-ILANG ST.");
  e.Barangay = QStringLiteral("TUMANA");
  e.ZipCode = QStringLiteral("1800");
  e.Sex = QStringLiteral("F");
  e.BirthDate = QStringLiteral("10/03/1988");
  e.CivilStatus = QStringLiteral("2");
  e.Age = QStringLiteral("37");
  return e;
}

}  // namespace

TEST(WalkInRegistration, ChecksTheNamesAndTheAgeInTheirOrder) {
  // Each row fills in one more field than the row before, so the refusal moves on to the next
  // check: first name, last name, middle name, age. A first name of a single blank counts as
  // filled in, which is why the second row is refused for its last name.
  const struct {
    const char* first;
    const char* last;
    const char* middle;
    const char* age;
    const char* message;
    const char* field;
  } cases[] = {
      {"", "", "", "", "Please enter firstname.", "txtFirstName"},
      {" ", "", "", "", "Please enter lastname.", "txtLastName"},
      {"A", "B", "", "", "Please enter middlename.", "txtMiddleName"},
      {"A", "B", "C", "", "Please enter age.", "txtAge"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    lookup::WalkInEntry e;
    e.FirstName = QString::fromLatin1(c.first);
    e.LastName = QString::fromLatin1(c.last);
    e.MiddleName = QString::fromLatin1(c.middle);
    e.Age = QString::fromLatin1(c.age);
    const auto refusal = lookup::checkWalkIn(e);
    // The lines below read through the optional, so the test must stop here if there is no
    // refusal.
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, QString::fromLatin1(c.message));
    EXPECT_EQ(refusal->field, QString::fromLatin1(c.field));
  }
  // With every field filled in there is nothing to refuse, and the result is empty.
  EXPECT_FALSE(lookup::checkWalkIn(entry()).has_value());
}

TEST(WalkInRegistration, PassesTheArgumentsInTheProcedureOrder) {
  const QDateTime at(QDate(2026, 3, 9), QTime(10, 15, 30));
  // The procedure receives these values by position, not by name, so two swapped fields would go
  // into each other's columns unnoticed. The time is fixed here so that the last argument can be
  // compared as text, down to its milliseconds.
  const sql::Params args = lookup::registrationArgs(QStringLiteral("0"), QStringLiteral("T124"), entry(), at);
  const QStringList expected{"0",  "T124", "O'NEIL", "SARAH ",     "`T", "8 ILANG-ILANG ST.", "TUMANA",
                             "1800", "F",  "10/03/1988", "2", "37", "2026-03-09T10:15:30.000"};
  // The sizes must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(args.size(), expected.size());
  for (int i = 0; i < args.size(); ++i) EXPECT_EQ(args[i].toString(), expected[i]) << "position " << i + 1;
}

TEST(WalkInRegistration, TakesConsecutiveNumbersAndStoresTheRowAsTyped) {
  TestDb db;
  // The counter is a single row. Its old form with leading zeros is used here, and the next number
  // is written without them: T124.
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbLastWalkInNum (lastopd, transnum) VALUES ('T0000123', '123')"));
  // This walk-in already holds T125, the number the counter reaches on the second registration
  // below.
  addWalkIn(db, QStringLiteral("T125"), QStringLiteral("TAKEN"), QStringLiteral("ALREADY"));
  EXPECT_EQ(lookup::registerWalkIn(db.conn(), entry()), QStringLiteral("T124"));
  // W125 is already someone's: it is skipped, never handed out twice.
  lookup::WalkInEntry blank = entry();
  // An empty birth date must be stored as NULL, not as some default date. The check on T126
  // further down looks for this.
  blank.BirthDate.clear();
  EXPECT_EQ(lookup::registerWalkIn(db.conn(), blank), QStringLiteral("T126"));
  const auto counter = db.conn().first(QStringLiteral("SELECT lastopd, transnum FROM PATIENT_DATA..tbLastWalkInNum"));
  // The counter follows the number really given out, T126, and not the T125 that was passed over.
  EXPECT_EQ(counter->text(QStringLiteral("lastopd")), QStringLiteral("T126"));
  EXPECT_EQ(counter->text(QStringLiteral("transnum")), QStringLiteral("126"));
  const auto row = db.conn().first(QStringLiteral("SELECT * FROM PATIENT_DATA..tbCashPatient WHERE HospNum = 'T124'"));
  // The row is dereferenced below, so a missing one has to end the test here.
  ASSERT_TRUE(row);
  EXPECT_EQ(row->text(QStringLiteral("LastName")), QStringLiteral("O'NEIL"));
  EXPECT_EQ(row->text(QStringLiteral("FirstName")), QStringLiteral("SARAH "));
  EXPECT_EQ(row->text(QStringLiteral("MiddleName")), QStringLiteral("`T"));
  EXPECT_EQ(row->text(QStringLiteral("ZipCode")), QStringLiteral("1800"));
  // The entry holds the civil status as the text "2", and the column gives it back as a number.
  EXPECT_EQ(row->integer(QStringLiteral("Civilstatusid")), 2);
  // The typed 10/03/1988 is month first: 3 October, not 10 March.
  EXPECT_EQ(row->dateTime(QStringLiteral("BirthDate")).date(), QDate(1988, 10, 3));
  EXPECT_EQ(row->text(QStringLiteral("Age")), QStringLiteral("37"));
  EXPECT_TRUE(db.conn()
                  .first(QStringLiteral("SELECT BirthDate FROM PATIENT_DATA..tbCashPatient WHERE HospNum = 'T126'"))
                  ->isNull(QStringLiteral("BirthDate")));
  // The apostrophe name is found again by its own search.
  const auto found = db.conn().call(QStringLiteral("spGlobal_CashPatient"), {QStringLiteral("0"), QStringLiteral("O'NE")});
  // Both registrations used the same last name, so two rows match. The row named TAKEN does not.
  EXPECT_EQ(found.size(), 2u);
}

TEST(WalkInRegistration, AFailedSaveKeepsNothingAndGivesTheNumberBack) {
  TestDb db;
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbLastWalkInNum (lastopd, transnum) VALUES ('T0000123', '123')"));
  // A trigger makes the insert of the patient row fail inside the database, which leaves
  // registerWalkIn to undo whatever it had done by then. The two backends need different
  // statements for it, and PostgreSQL wants the trigger's function created first.
  if (db.backend() == sql::Backend::SQLite) {
    db.conn().executeDdl(
        QStringLiteral("CREATE TRIGGER PATIENT_DATA.refuse BEFORE INSERT ON tbCashPatient"
                       " BEGIN SELECT RAISE(ABORT, 'refused by the server'); END"));
  } else {
    db.conn().executeDdl(
        QStringLiteral("CREATE FUNCTION patient_data.refuse() RETURNS trigger AS $$"
                       " BEGIN RAISE EXCEPTION 'refused by the server'; END $$ LANGUAGE plpgsql"));
    db.conn().executeDdl(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON patient_data.tbCashPatient"
                       " FOR EACH ROW EXECUTE FUNCTION patient_data.refuse()"));
  }
  try {
    lookup::registerWalkIn(db.conn(), entry());
    // FAIL leaves the test at once, so the checks on the counter below run only after the save has
    // really thrown.
    FAIL() << "the save should fail";
  } catch (const sql::SqlError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("refused by the server")));
  }
  // A depth of 0 shows that the failed save did not leave its transaction open on the connection,
  // where later statements would have joined it.
  EXPECT_EQ(db.conn().transactionDepth(), 0);
  // The counter still has its leading zeros. Any rewrite would have dropped them, so this exact
  // text shows that the number was given back.
  EXPECT_EQ(db.conn().first(QStringLiteral("SELECT lastopd FROM PATIENT_DATA..tbLastWalkInNum"))->text(QStringLiteral("lastopd")),
            QStringLiteral("T0000123"));
  // Without a counter row there is no number to give.
  db.exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbLastWalkInNum"));
  EXPECT_THROW(lookup::registerWalkIn(db.conn(), entry()), sql::SqlError);
}

TEST(WalkInRegistration, TwoWorkstationsSavingAtOnceNeverShareANumber) {
  TestDb db;
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbLastWalkInNum (lastopd, transnum) VALUES ('T0', '0')"));
  constexpr int kEach = 15;
  // Each thread appends to its own vector, so no lock is needed. The test reads them only after
  // both threads have been joined.
  std::vector<QString> numbers[2];
  std::vector<std::thread> stations;
  for (int s = 0; s < 2; ++s) {
    stations.emplace_back([&, s] {
      // Each station opens its own connection, as two workstations would. The saves then meet in
      // the database, which is where the numbers have to be kept apart.
      auto c = server::connect(db.info());
      for (int i = 0; i < kEach; ++i) numbers[s].push_back(lookup::registerWalkIn(*c, entry()));
    });
  }
  for (auto& t : stations) t.join();
  std::set<QString> all(numbers[0].begin(), numbers[0].end());
  all.insert(numbers[1].begin(), numbers[1].end());
  // A set drops duplicates, so it reaches 30 entries only if the two stations were never given the
  // same number.
  EXPECT_EQ(all.size(), size_t(2 * kEach));
  const auto count = db.conn().first(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA..tbCashPatient"));
  EXPECT_EQ(count->integer(QStringLiteral("n")), 2 * kEach);
  // Counting from T0, 30 saves must end at exactly T30. A lower number would mean a lost update of
  // the counter, a higher one that numbers were used up without a patient.
  EXPECT_EQ(db.conn().first(QStringLiteral("SELECT lastopd FROM PATIENT_DATA..tbLastWalkInNum"))->text(QStringLiteral("lastopd")),
            QStringLiteral("T%1").arg(2 * kEach));
}

TEST(WalkInRegistration, AValueTooLongForItsColumnIsRefusedWithTheMessage) {
  TestDb db;
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbLastWalkInNum (lastopd, transnum) VALUES ('T0000123', '123')"));
  struct Case {
    const char* field;
    lookup::WalkInEntry entry;
    const char* message;
  };
  lookup::WalkInEntry longName = entry(), longStreet = entry(), longest = entry();
  // The last name is far over its limit of 60, while the street with 101 characters is a single
  // one over its limit of 100.
  longName.LastName = QString(300, QLatin1Char('A'));
  longStreet.HouseStreet = QString(101, QLatin1Char('9'));
  // The limit counts characters, not bytes: each Ñ takes two bytes in UTF-8, so this name of 60
  // letters is 84 bytes long and must still be accepted.
  longest.LastName = QStringLiteral("ÑAÑEZ").repeated(12);  // 60 letters: fits exactly
  // The expected messages call the field by a readable label, such as "St./House No.", and not by
  // its column name.
  const Case cases[] = {
      {"LastName", longName, "Last Name is too long: it holds at most 60 characters."},
      {"HouseStreet", longStreet, "St./House No. is too long: it holds at most 100 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    try {
      lookup::registerWalkIn(db.conn(), c.entry);
      ADD_FAILURE() << "the save should be refused";
    } catch (const sql::SqlError& e) {
      EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(db.conn().transactionDepth(), 0);
    // A refusal must leave both the counter and the patient table as they were. The counter is
    // looked at after each case, so a number used up by the first would show at once.
    EXPECT_EQ(db.conn().first(QStringLiteral("SELECT lastopd FROM PATIENT_DATA..tbLastWalkInNum"))->text(QStringLiteral("lastopd")),
              QStringLiteral("T0000123"));
    EXPECT_TRUE(db.conn().query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbCashPatient")).empty());
  }
  // The refused saves used no number, so the first accepted one still gets T124.
  EXPECT_EQ(lookup::registerWalkIn(db.conn(), longest), QStringLiteral("T124"));
  EXPECT_EQ(db.conn().first(QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbCashPatient"))->text(QStringLiteral("LastName")),
            longest.LastName);
  // A statement of its own that overflows a column says so in the same words,
  // on SQLite as on the server, and not in the server's.
  try {
    // This update does not go through the walk-in code, so no label is at hand and the message
    // names the column itself: "LastName" in place of "Last Name".
    db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbCashPatient SET LastName = ?"), {QString(61, QLatin1Char('B'))});
    ADD_FAILURE() << "the update should be refused";
  } catch (const sql::SqlError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("LastName is too long: it holds at most 60 characters."));
  }
  // The refused update changed nothing, and the name of 60 letters is still there in full.
  EXPECT_EQ(db.conn().first(QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbCashPatient"))->text(QStringLiteral("LastName")),
            longest.LastName);
}

TEST(WalkInMaster, AnEditTooLongForItsColumnIsRefusedNamingTheBox) {
  TestDb db;
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbLastWalkInNum (lastopd, transnum) VALUES ('T0000123', '123')"));
  // This is the only walk-in in the table, so the query at the end of the loop can read its name
  // without a condition.
  const QString hospNum = lookup::registerWalkIn(db.conn(), entry());
  struct Case {
    const char* field;
    // Each case starts from a valid edit and spoils one field with this function, so the refusal
    // can only be about that field.
    std::function<void(lookup::WalkInEdit&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"LastName", [](lookup::WalkInEdit& e) { e.LastName = QString(61, QLatin1Char('A')); },
       "Last Name is too long: it holds at most 60 characters."},
      {"HouseStreet", [](lookup::WalkInEdit& e) { e.HouseStreet = QString(101, QLatin1Char('9')); },
       "House # / Street is too long: it holds at most 100 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    lookup::WalkInEdit e;
    e.HospNum = hospNum;
    // The names differ from the registered ones, so an edit that was wrongly saved would show as
    // REYES in the last check of the loop.
    e.LastName = QStringLiteral("REYES");
    e.FirstName = QStringLiteral("ANA");
    e.MiddleName = QStringLiteral("B");
    c.change(e);
    try {
      lookup::saveWalkIn(db.conn(), e);
      ADD_FAILURE() << "the save should be refused";
    } catch (const sql::SqlError& refused) {
      // The edit labels the street "House # / Street", while registration calls the same column
      // "St./House No.".
      EXPECT_EQ(refused.message(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(db.conn().first(QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbCashPatient"))->text(QStringLiteral("LastName")),
              entry().LastName);
  }
}

// The edit rewrites the walk-in's row, in a save of its own, so that a
// commit whose answer is lost is settled as every save's is; a number on no
// walk-in changes nothing.
TEST(WalkInMaster, AnEditRewritesTheRowInASaveOfItsOwn) {
  TestDb db;
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbLastWalkInNum (lastopd, transnum) VALUES ('T0000123', '123')"));
  const QString hospNum = lookup::registerWalkIn(db.conn(), entry());
  std::vector<bool> writesInASave;
  // The observer is set after the registration, so it sees the statements of the two edits only.
  // For each UPDATE of the walk-in table it notes whether a save was open when the statement ran.
  db.conn().setStatementObserver([&](const QString& text, const sql::Params&) {
    if (text.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive) && text.contains(QLatin1String("tbCashPatient"), Qt::CaseInsensitive))
      writesInASave.push_back(db.conn().openSave() != nullptr);
  });
  lookup::WalkInEdit e;
  // The blank in front must not keep the edit from finding its row. The stored number is compared
  // further down and must not have taken the blank over.
  e.HospNum = QLatin1Char(' ') + hospNum;
  e.LastName = QStringLiteral("REYES");
  e.FirstName = QStringLiteral("ANA");
  e.MiddleName = QStringLiteral("B");
  EXPECT_TRUE(lookup::saveWalkIn(db.conn(), e));
  // No walk-in has this number, so saveWalkIn answers false instead of throwing.
  e.HospNum = QStringLiteral("T9999999");
  EXPECT_FALSE(lookup::saveWalkIn(db.conn(), e));
  // The observer holds a reference to writesInASave, which is destroyed before db, so it is
  // removed while that vector still exists.
  db.conn().setStatementObserver({});
  // There are two entries because the edit of the unknown number also sends its UPDATE, which then
  // matches no row.
  EXPECT_EQ(writesInASave, (std::vector<bool>{true, true}));
  // The query has no condition and returns the single row, so the second edit must neither have
  // changed it nor left its own names there.
  const auto row = db.conn().first(QStringLiteral("SELECT HospNum, LastName, FirstName FROM PATIENT_DATA..tbCashPatient"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->text(QStringLiteral("HospNum")), hospNum);
  EXPECT_EQ(row->text(QStringLiteral("LastName")), QStringLiteral("REYES"));
  EXPECT_EQ(row->text(QStringLiteral("FirstName")), QStringLiteral("ANA"));
}
