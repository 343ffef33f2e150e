// Saving a ward item request: the 22 arguments of each edition, one server
// time per save, the pharmacy's user log, the refusals that write nothing,
// a failing line that leaves nothing, two saves for one stay taking turns
// (the second refused an item the first sent), the stay held once a save,
// and four workstations saving at once.
#include "wardfixture.h"
#include "support/lockwaitwatch.h"

#include "core/dbhelpers.h"
#include "platform/sql/procedures.h"
#include "server/registry.h"
#include "requests/procedurecopies.h"

#include <QHash>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace receivables;
using wardtest::Line;

namespace {

// Turns the arguments into text so that a whole list can be compared at once. Dates get a fixed
// form down to the second; the other values use their own text, so a number and a string of the
// same digits look alike here and types need a check of their own.
QStringList texts(const QVariantList& args) {
  QStringList out;
  for (const QVariant& v : args)
    out << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : v.toString());
  return out;
}

// The admission number carries spaces on purpose: the tests expect it stored, logged and passed on
// as 2618001, so a save that stopped trimming would fail them. The last field is false for the
// admission and true for the visit.
WardSaveHeader confined() { return {QStringLiteral("H1"), QStringLiteral(" 2618001 "), QStringLiteral("DR9"), false}; }
WardSaveHeader outPatient() { return {QStringLiteral("H2"), QStringLiteral("1801B"), QStringLiteral("DR9"), true}; }

// One unit of a stocked item.
Line lineOf(const char* code) {
  static const QHash<QString, const char*> names{
      {QStringLiteral("10001"), "AMOXIL"}, {QStringLiteral("10002"), "BIOGESIC"}, {QStringLiteral("20001"), "GAUZE PAD"}, {QStringLiteral("20002"), "SYRINGE"}};
  // A code that is not in the table above gives a null description, so a new item needs its name
  // there before a test uses it here.
  return {code, names.value(QLatin1String(code)), "TID", "1", "1"};
}

// How many times a save rewrote a stay's row to hold it.
int holdsDuring(sql::Connection& c, const std::function<void()>& save) {
  int holds = 0;
  // The statement looked for sets the number to itself: it changes nothing in the row, but as an
  // update it takes the row's lock until the transaction ends. Counting these texts therefore
  // counts the holds.
  c.setStatementObserver([&](const QString& text, const sql::Params&) {
    if (text.contains(QLatin1String("SET IdNum = IdNum"), Qt::CaseInsensitive)) ++holds;
  });
  save();
  // The observer refers to the local count, so it is taken off before the function returns; a
  // later statement would otherwise write to a variable that is gone.
  c.setStatementObserver({});
  return holds;
}

}  // namespace

TEST(WardSave, TheTwentyTwoArgumentsOfEachEdition) {
  wardtest::WardDesk d;
  const QDateTime when(QDate(2026, 3, 4), QTime(14, 5, 9));
  // The editions differ in four places: the 8th argument is a space or CS, the 10th the
  // department, the 12th a space or empty, and the 17th Y or N. The patient changes only the first
  // three. The procedure takes its arguments by position, so the blank ones have to stay in the
  // list.
  const struct {
    const WardEdition* edition;
    WardSaveHeader header;
    QStringList expected;
  } cases[] = {
      {&pharmacyEdition(), confined(), {"H1", "2618001", "I", "10001", "55.5",        "3",      "TID", " ", "2026-03-04 14:05:09",
                                        "PH", "DR9",     " ", "1001",  "AFTER MEALS", "AMOXIL", "EY",  "Y", "0",
                                        "0",  "0",       "0", "0"}},
      {&pharmacyEdition(), outPatient(), {"H2", "1801B", "O", "10001", "55.5",        "3",      "TID", " ", "2026-03-04 14:05:09",
                                          "PH", "DR9",   " ", "1001",  "AFTER MEALS", "AMOXIL", "EY",  "Y", "0",
                                          "0",  "0",     "0", "0"}},
      {&centralSupplyEdition(), confined(), {"H1", "2618001", "I", "10001", "55.5",        "3",      "TID", "CS", "2026-03-04 14:05:09",
                                             "CS", "DR9",     "",  "1001",  "AFTER MEALS", "AMOXIL", "EY",  "N",  "0",
                                             "0",  "0",       "0", "0"}},
      {&centralSupplyEdition(), outPatient(), {"H2", "1801B", "O", "10001", "55.5",        "3",      "TID", "CS", "2026-03-04 14:05:09",
                                               "CS", "DR9",   "",  "1001",  "AFTER MEALS", "AMOXIL", "EY",  "N",  "0",
                                               "0",  "0",     "0", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition->formName.toStdString() + " " + c.header.idNum.toStdString());
    WardItemGrid g(*c.edition);
    // The amount 55.5 is sent as it stands on the line. The unit price of 18.5, which times 3
    // gives that amount, appears in none of the expected arguments.
    wardtest::fill(g, {{"10001", "AMOXIL", "TID", "3", "55.5", "AFTER MEALS", " 0 ", "18.5"}});
    const QVariantList args = WardSave(d.app, g).appendArgs(c.header, 1, when);
    ASSERT_EQ(args.size(), 22);
    // This is checked on the variant itself, before texts() makes everything a string; afterwards
    // a date and a text of the same form could not be told apart.
    EXPECT_EQ(args[8], QVariant(when)) << "the request time is the date itself, never a text each line reads back";
    EXPECT_EQ(texts(args), c.expected);
    EXPECT_EQ(args.back().typeId(), QMetaType::Int) << "the last argument is a number";
  }
}

TEST(WardSave, PharmacyPatientLetterFollowsTheAdmissionNumber) {
  wardtest::WardDesk d;
  WardItemGrid g(pharmacyEdition());
  WardSave s(d.app, g);
  // The header's flag is true in all four cases, yet 2618001 gives I: the pharmacy goes by the
  // number and not by the flag. Spaces around the number don't matter, and an empty number counts
  // as an outpatient's.
  for (const auto& [id, letter] : {std::pair{"2618001", "I"}, {" 2618001 ", "I"}, {"1801B", "O"}, {"", "O"}})
    EXPECT_EQ(s.patientType({QStringLiteral("H"), QString::fromLatin1(id), QStringLiteral("D"), true}), letter) << id;
}

TEST(WardSave, EveryCompleteLineOnceWithOneServerTimeAndTheLogLine) {
  for (const WardEdition* edition : {&pharmacyEdition(), &centralSupplyEdition()}) {
    SCOPED_TRACE(edition->formName.toStdString());
    wardtest::WardDesk d;
    WardItemGrid g(*edition);
    // Central supply's line is complete without a frequency, so it is left empty there and the log
    // book is expected to hold an empty one too.
    const char* freq = edition->pharmacy() ? "TID" : "";
    const char* item = edition->pharmacy() ? "10001" : "20001";
    // The second line asks for 999 with its seventh field set to 1, which marks it as a generic
    // name. The third line is wholly empty and is passed over, where a line that was started but
    // not finished would stop the save; hence two numbers from three lines.
    wardtest::fill(g, {{item, "AMOXIL", freq, "3", "55.5"},
                       {"90001", "AMOXICILLIN(ANTIBIOTIC)", "BID", "999", "0", "", "1", "0"},
                       {"", "", "", "", "", "", ""}});
    // The clock is read through the same server call before and after the save, so the stored time
    // can be held between the two without relying on this machine's clock.
    const QDateTime before = core::GetServerDate(d.app);
    const QStringList numbers = WardSave(d.app, g).save(confined());
    const QDateTime after = core::GetServerDate(d.app);
    EXPECT_EQ(numbers, (QStringList{"1", "2"})) << "each line its own request number";
    EXPECT_EQ(
        d.logBook(),
        (QStringList{
            QStringLiteral("2618001|I|%3|%1|EY|%2|1|0||3|55.5").arg(edition->dept, QString::fromLatin1(freq), QString::fromLatin1(item)),
            QStringLiteral("2618001|I|90001|%1|EY|BID|2|1||999|0").arg(edition->dept)}))
        << "a generic-name line has no stock test";
    // Two lines were stored but only one distinct time: the time is taken once for the save and
    // not again for each line.
    EXPECT_EQ(d.rows(QStringLiteral("SELECT COUNT(DISTINCT RequestDate) AS n FROM STATION..tbNurseLogBook"), {"n"}), QStringList{"1"});
    const auto at = d.app.db().first(QStringLiteral("SELECT RequestDate FROM STATION..tbNurseLogBook"))->dateTime(QStringLiteral("RequestDate"));
    EXPECT_TRUE(at >= before && at <= after) << "the server's time of the save: " << at.toString(Qt::ISODate).toStdString();
    const QStringList logs =
        d.rows(QStringLiteral("SELECT EmployeeCode, Area, Action FROM BUILD_FILE..tbLogUserUpdate"), {"EmployeeCode", "Area", "Action"});
    EXPECT_EQ(logs, edition->pharmacy() ? QStringList{"1001|EY|SAVE PHARMACY REQUEST 2618001"} : QStringList{});
    // The department's own ward lists never show them; the PH / CS checks find them.
    EXPECT_EQ(d.app.db().call(QStringLiteral("CLINICAL_AREA..sp_EndoCheckPending"), {}).front().integer(QStringLiteral("TotalPending")), 0);
    EXPECT_TRUE(d.app.db().call(QStringLiteral("CLINICAL_AREA..sp_EndoCommunication"), {}).empty());
    EXPECT_FALSE(
        d.app.db()
            .call(QStringLiteral("STATION..Nurse_CheckExamStatus"), {QStringLiteral("2618001"), QString::fromLatin1(item), edition->dept})
            .empty());
  }
}

TEST(WardSave, RefusalsWriteNothing) {
  // Each case trips one rule. In the stock case the first line is in order and the second asks for
  // 11 of an item with 10 on hand; the message has to name that second item, so each line is
  // measured against its own stock, and the good first line must not be stored either.
  const struct {
    const char* what;
    std::vector<Line> lines;
    const char* doctor;
    QString message;
  } cases[] = {
      {"no doctor", {{"10001", "AMOXIL", "TID", "3", "55.5"}}, "", QStringLiteral("Requesting Doctor Is Empty!")},
      {"no complete line", {{"", "", "", "", ""}}, "DR9", QStringLiteral("There is no item to save.")},
      {"a started line",
       {{"10001", "AMOXIL", "TID", "3", "55.5"}, {"10002", "BIOGESIC", "", "", ""}},
       "DR9",
       QStringLiteral("Item No. 2 is incomplete. Please complete it or delete it before saving.")},
      {"stock of the line's own item",
       {{"10002", "BIOGESIC", "TID", "3", "14.25"}, {"10001", "AMOXIL", "TID", "11", "203.5"}},
       "DR9",
       QStringLiteral("Available stockOnhand of AMOXIL is : (10) \r\n Please enter quantity not greater than the stock onhand")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wardtest::WardDesk d;
    WardItemGrid g(pharmacyEdition());
    wardtest::fill(g, c.lines);
    WardSaveHeader h = confined();
    h.doctorId = QString::fromLatin1(c.doctor);
    try {
      WardSave(d.app, g).save(h);
      // Reached only when the save returns normally, which is a failure here. An exception of
      // another type is not caught below, so it fails the test too and cannot pass for a refusal.
      ADD_FAILURE() << "saved";
    } catch (const WardSaveRefused& r) {
      EXPECT_EQ(r.text, c.message);
    }
    EXPECT_TRUE(d.logBook().isEmpty());
    // The counter still stands at 1: a refused save uses up no request number.
    EXPECT_EQ(d.rows(QStringLiteral("SELECT requestnum FROM STATION..tbNurseRequestCounter"), {"requestnum"}), QStringList{"1"});
  }
}

TEST(WardSave, AFailingLineLeavesNothingInEitherEdition) {
  for (const WardEdition* edition : {&pharmacyEdition(), &centralSupplyEdition()}) {
    SCOPED_TRACE(edition->formName.toStdString());
    wardtest::WardDesk d;
    // The third line fails in the station's procedure.
    const sql::WritingProcedure* real = server::procedures().findWriting(QStringLiteral("STATION..Nurse_AppendNurseLogBook"));
    sql::ProcedureRegistry failing;
    int calls = 0;
    failing.addWriting(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), [&](sql::Save& s, const sql::Params& a) {
      // Thrown at the third call, when two lines and their request numbers are already written
      // inside the transaction.
      if (++calls == 3) throw sql::SqlError(QStringLiteral("disk full"));
      return (*real)(s, a);
    });
    proceduretest::addServerProcedure(failing, QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"));
    d.app.db().setProcedures(&failing);
    WardItemGrid g(*edition);
    if (edition->pharmacy())
      wardtest::fill(g, {{"10001", "A", "TID", "1", "1"}, {"10002", "B", "TID", "1", "1"}, {"10004", "C", "TID", "1", "1"}});
    else
      wardtest::fill(g, {{"20001", "A", "", "1", "1"}, {"20002", "B", "", "1", "1"}, {"20004", "C", "", "1", "1"}});
    EXPECT_THROW(WardSave(d.app, g).save(confined()), sql::SqlError);
    // The connection holds a pointer to a registry that lives only in this pass of the loop, so
    // the server's own is put back before that one goes out of scope.
    d.app.db().setProcedures(&server::procedures());
    EXPECT_TRUE(d.logBook().isEmpty());
    // The numbers handed out to the first two lines are taken back with them: the counter is part
    // of the same transaction as the log book.
    EXPECT_EQ(d.rows(QStringLiteral("SELECT requestnum FROM STATION..tbNurseRequestCounter"), {"requestnum"}), QStringList{"1"});
  }
}

TEST(WardSave, FourWorkstationsSavingAtOnceKeepEveryLineWithDistinctNumbers) {
  wardtest::WardDb base;
  base.db.exec(QStringLiteral("UPDATE INVENTORY..tbinvent SET OnHand = 100000"));
  constexpr int kStations = 4, kSaves = 50;
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int s = 0; s < kStations; ++s) {
    // The station number is captured by value because the loop goes on changing it while the
    // thread runs. Each thread opens its own workstation, since a connection is not shared between
    // threads.
    threads.emplace_back([&, s] {
      try {
        postingtest::Workstation ws(base.db.info());
        const WardEdition& edition = s % 2 ? centralSupplyEdition() : pharmacyEdition();
        WardItemGrid g(edition);
        for (int i = 0; i < kSaves; ++i) {
          // An item is pending once a stay: each save asks two of its own.
          const QByteArray a = QStringLiteral("8%1%2").arg(s).arg(i, 2, 10, QLatin1Char('0')).toLatin1();
          // The code is built from a leading digit, the station and the save in two digits:
          // station 2 in its save 7 asks for 8207 and 9207. No two saves share a code, so none is
          // refused as already pending, and every one of them counts in the totals below.
          const QByteArray b = QStringLiteral("9%1%2").arg(s).arg(i, 2, 10, QLatin1Char('0')).toLatin1();
          wardtest::fill(g, {{a.constData(), "A", "TID", "1", "1", "", "1", "0"}, {b.constData(), "B", "TID", "2", "2", "", "1", "0"}});
          // All four stations save for the same stay, so besides the request counter they also
          // compete for the hold on that stay, which is the hardest case for the locks.
          WardSave(ws.app, g).save(confined());
        }
      } catch (const std::exception& e) {
        // An exception that left the thread's function would end the whole program, so it is
        // caught here and counted. The count is atomic because several threads may add to it.
        ++failures;
        ADD_FAILURE() << e.what();
      }
    });
  }
  for (auto& t : threads) t.join();
  ASSERT_EQ(failures.load(), 0);
  const auto r = base.db.conn().first(QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT RequestNum) AS d FROM STATION..tbNurseLogBook"));
  // 4 stations with 50 saves of 2 lines make 400 rows. As many distinct numbers mean that no
  // number was given out twice, whichever edition asked for it.
  EXPECT_EQ(r->integer(QStringLiteral("n")), kStations * kSaves * 2);
  EXPECT_EQ(r->integer(QStringLiteral("d")), kStations * kSaves * 2);
}

// Two nurses save for one stay at the same moment, each having typed her
// lines while the other's were unsaved: the second save waits for the first
// (the stay is held before the log book is read), then sends its own item
// or, when the first sent the same one, sends nothing and names the item.
TEST(WardSave, TwoSavesForOneStayTakeTurnsAndTheSecondIsRefusedTheFirstsItem) {
  // The first four rows ask for the same item twice, for an admission and a visit in each edition,
  // and the second save must be refused. The last two ask for different items, where waiting is
  // all that may happen to it.
  const struct {
    const WardEdition* edition;
    bool confinedPatient;
    const char* first;
    const char* second;
    const char* refusedItem;  // as the refusal names it; nullptr: the second save sends its line
  } cases[] = {
      {&pharmacyEdition(), true, "10001", "10001", "AMOXIL (10001)"},
      {&pharmacyEdition(), false, "10001", "10001", "AMOXIL (10001)"},
      {&centralSupplyEdition(), true, "20001", "20001", "GAUZE PAD (20001)"},
      {&centralSupplyEdition(), false, "20001", "20001", "GAUZE PAD (20001)"},
      {&pharmacyEdition(), true, "10001", "10002", nullptr},
      {&centralSupplyEdition(), false, "20001", "20002", nullptr},
  };
  // The whole refusal the second save gives for the item the first sent on `date`.
  const auto refusal = [](const char* item, const QString& date) {
    return QStringLiteral(
               "Nothing was saved: %1 has just been requested for this patient (%2) and it is pending."
               " Please delete its line and save again.")
        .arg(QLatin1String(item), date);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition->formName.toStdString() + (c.confinedPatient ? " admission " : " visit ") + c.first + " then " + c.second);
    wardtest::WardDesk d;
    const WardSaveHeader header = c.confinedPatient ? confined() : outPatient();
    // Made here for the connection that is going to wait, before the other thread starts, so that
    // thread has only to ask it whether the wait has begun.
    testsupport::LockWaitWatch watch(d.app.db());
    // The promise lets the second save start only once the first has written its line. The two
    // plain variables after it are set in the first thread and read only after the join, so they
    // need no lock.
    std::promise<void> written;
    bool waited = false;
    QString firstFailed;
    std::thread first([&] {
      // Tells whether the promise has been kept. Keeping it twice throws, and never keeping it
      // would leave the main thread waiting for good, so both the observer and the catch below go
      // by this flag.
      bool told = false;
      try {
        postingtest::Workstation other(d.db.info());
        // The first workstation's own connection is stopped in front of its commit while the
        // observer runs, so the look at who is waiting goes through a connection of its own.
        const std::unique_ptr<sql::Connection> looker = d.db.openAnother();
        WardItemGrid lines(*c.edition);
        wardtest::fill(lines, {lineOf(c.first)});
        // Its line written, the first save stops before its commit until
        // the second is seen waiting.
        other.conn().setStatementObserver([&](const QString& text, const sql::Params&) {
          if (told || text.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) != 0) return;
          told = true;
          written.set_value();
          // Returning from the observer lets the commit go on, so the stay remains held for as
          // long as this call looks. Its result is what proves that the two saves really
          // overlapped and did not just run one after the other.
          waited = watch.seenWaiting(*looker);
        });
        WardSave(other.app, lines).save(header);
      } catch (const std::exception& e) {
        firstFailed = QString::fromUtf8(e.what());
        // If the first save failed before its commit, the main thread is still waiting; it is let
        // go here and the reason is reported after the join.
        if (!told) written.set_value();
      }
    });
    written.get_future().wait();
    WardItemGrid mine(*c.edition);
    wardtest::fill(mine, {lineOf(c.second)});
    QString refused;
    bool saved = false;
    try {
      // Blocks until the first save has committed. Only then does this save read the log book, so
      // it sees the first one's line; had it read before getting the hold, it would have found
      // nothing pending and sent the item a second time.
      WardSave(d.app, mine).save(header);
      saved = true;
    } catch (const WardSaveRefused& r) {
      refused = r.text;
    }
    first.join();
    ASSERT_TRUE(firstFailed.isEmpty()) << firstFailed.toStdString();
    EXPECT_TRUE(waited) << "the second save never waited for the first";
    const QString id = header.idNum.trimmed();
    const QStringList pending = d.rows(QStringLiteral("SELECT ItemID FROM STATION..tbNurseLogBook WHERE IdNum = ? ORDER BY LogID"),
                                       {"ItemID"}, {id});
    if (!c.refusedItem) {
      EXPECT_TRUE(saved) << refused.toStdString();
      EXPECT_EQ(pending, (QStringList{QLatin1String(c.first), QLatin1String(c.second)}));
    } else {
      EXPECT_FALSE(saved) << "the same item went pending twice";
      // The date in the message depends on when the first save ran, so it can't be written in the
      // table. It is asked from the pending check with the trimmed number, the item and the
      // edition's department.
      const auto date = core::PendingExamRequestDate(d.app, id, QLatin1String(c.first), c.edition->dept);
      ASSERT_TRUE(date.has_value());
      EXPECT_EQ(refused, refusal(c.refusedItem, *date));
      EXPECT_EQ(pending, QStringList{QLatin1String(c.first)});
    }
    // A refusal comes from inside the save's transaction, so this makes sure that the connection
    // is not left in it, with the stay still held against everyone else.
    EXPECT_EQ(d.app.db().transactionDepth(), 0);
  }
}

// The stay is held once a save, whatever the number of lines: a visit's
// number goes straight to the visits, an admission's to the admissions.
TEST(WardSave, TheStayIsHeldOnceASave) {
  const struct {
    const WardEdition* edition;
    WardSaveHeader header;
    std::vector<Line> lines;
  } cases[] = {
      {&pharmacyEdition(), confined(),
       {{"10001", "AMOXIL", "TID", "1", "18.5"}, {"10002", "BIOGESIC", "TID", "1", "4.75"}, {"90001", "AMOXICILLIN", "BID", "2", "0", "", "1", "0"}}},
      {&pharmacyEdition(), outPatient(),
       {{"10001", "AMOXIL", "TID", "1", "18.5"}, {"10002", "BIOGESIC", "TID", "1", "4.75"}, {"90001", "AMOXICILLIN", "BID", "2", "0", "", "1", "0"}}},
      {&centralSupplyEdition(), confined(),
       {{"20001", "GAUZE PAD", "", "1", "6.25"}, {"20002", "SYRINGE", "", "1", "12"}, {"90003", "GAUZE", "", "2", "0", "", "1", "0"}}},
      {&centralSupplyEdition(), outPatient(),
       {{"20001", "GAUZE PAD", "", "1", "6.25"}, {"20002", "SYRINGE", "", "1", "12"}, {"90003", "GAUZE", "", "2", "0", "", "1", "0"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition->formName.toStdString() + " " + c.header.idNum.toStdString());
    wardtest::WardDesk d;
    WardItemGrid g(*c.edition);
    wardtest::fill(g, c.lines);
    // Three lines and still one hold: taking it for each line would count 3, and trying the other
    // table first for a visit or an admission would count 2.
    EXPECT_EQ(holdsDuring(d.app.db(), [&] { WardSave(d.app, g).save(c.header); }), 1);
    // All three lines were stored, so the single hold belongs to a save that went through and not
    // to one that stopped early.
    EXPECT_EQ(d.logBook().size(), 3);
  }
}

// Two of one item on a request would go pending twice: the save names it
// and sends nothing.
TEST(WardSave, AnItemOnTwoLinesIsRefusedByName) {
  wardtest::WardDesk d;
  WardItemGrid g(pharmacyEdition());
  // The first and third lines hold the same code, the third with a space in front and with another
  // frequency and quantity. They still count as one item, and the line between them shows that
  // doubles need not be neighbours.
  wardtest::fill(g, {{"90001", "AMOXICILLIN(ANTIBIOTIC)", "BID", "2", "0", "", "1", "0"},
                     {"10002", "BIOGESIC", "TID", "1", "4.75"},
                     {" 90001", "AMOXICILLIN(ANTIBIOTIC)", "TID", "3", "0", "", "1", "0"}});
  try {
    WardSave(d.app, g).save(confined());
    ADD_FAILURE() << "saved";
  } catch (const WardSaveRefused& r) {
    // The code in the message is the trimmed one, and the item is named once although it stands on
    // two lines.
    EXPECT_EQ(r.text, QStringLiteral("Nothing was saved: AMOXICILLIN(ANTIBIOTIC) (90001) is on the request more than once."
                                     " Please delete the extra line and save again."));
  }
  EXPECT_TRUE(d.logBook().isEmpty());
}
