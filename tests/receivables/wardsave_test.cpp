// Saving a ward item request: the 22 arguments of each edition, one server
// time per save, the pharmacy's user log, the refusals that write nothing,
// a failing line that leaves nothing, and four workstations saving at once.
#include "wardfixture.h"

#include "platform/sql/procedures.h"
#include "server/registry.h"

#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace receivables;
using wardtest::Line;

namespace {

QStringList texts(const QVariantList& args) {
  QStringList out;
  for (const QVariant& v : args) out << v.toString();
  return out;
}

WardSaveHeader confined() { return {QStringLiteral("H1"), QStringLiteral(" 2618001 "), QStringLiteral("DR9"), false}; }
WardSaveHeader outPatient() { return {QStringLiteral("H2"), QStringLiteral("1801B"), QStringLiteral("DR9"), true}; }

}  // namespace

TEST(WardSave, TheTwentyTwoArgumentsOfEachEdition) {
  wardtest::WardDesk d;
  const QDateTime when(QDate(2026, 3, 4), QTime(14, 5, 9));
  const struct {
    const WardEdition* edition;
    WardSaveHeader header;
    QStringList expected;
  } cases[] = {
      {&pharmacyEdition(), confined(), {"H1", "2618001", "I", "10001", "55.5",        "3",      "TID", " ", "03/04/2026 02:05:09 PM",
                                        "PH", "DR9",     " ", "1001",  "AFTER MEALS", "AMOXIL", "EY",  "Y", "0",
                                        "0",  "0",       "0", "0"}},
      {&pharmacyEdition(), outPatient(), {"H2", "1801B", "O", "10001", "55.5",        "3",      "TID", " ", "03/04/2026 02:05:09 PM",
                                          "PH", "DR9",   " ", "1001",  "AFTER MEALS", "AMOXIL", "EY",  "Y", "0",
                                          "0",  "0",     "0", "0"}},
      {&centralSupplyEdition(), confined(), {"H1", "2618001", "I", "10001", "55.5",        "3",      "TID", "CS", "03/04/2026 02:05:09 PM",
                                             "CS", "DR9",     "",  "1001",  "AFTER MEALS", "AMOXIL", "EY",  "N",  "0",
                                             "0",  "0",       "0", "0"}},
      {&centralSupplyEdition(), outPatient(), {"H2", "1801B", "O", "10001", "55.5",        "3",      "TID", "CS", "03/04/2026 02:05:09 PM",
                                               "CS", "DR9",   "",  "1001",  "AFTER MEALS", "AMOXIL", "EY",  "N",  "0",
                                               "0",  "0",     "0", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition->formName.toStdString() + " " + c.header.idNum.toStdString());
    WardItemGrid g(*c.edition);
    wardtest::fill(g, {{"10001", "AMOXIL", "TID", "3", "55.5", "AFTER MEALS", " 0 ", "18.5"}});
    const QVariantList args = WardSave(d.app, g).appendArgs(c.header, 1, when);
    ASSERT_EQ(args.size(), 22);
    EXPECT_EQ(texts(args), c.expected);
    EXPECT_EQ(args.back().typeId(), QMetaType::Int) << "the last argument is a number";
  }
}

TEST(WardSave, PharmacyPatientLetterFollowsTheAdmissionNumber) {
  wardtest::WardDesk d;
  WardItemGrid g(pharmacyEdition());
  WardSave s(d.app, g);
  for (const auto& [id, letter] : {std::pair{"2618001", "I"}, {" 2618001 ", "I"}, {"1801B", "O"}, {"", "O"}})
    EXPECT_EQ(s.patientType({QStringLiteral("H"), QString::fromLatin1(id), QStringLiteral("D"), true}), letter) << id;
}

TEST(WardSave, EveryCompleteLineOnceWithOneServerTimeAndTheLogLine) {
  for (const WardEdition* edition : {&pharmacyEdition(), &centralSupplyEdition()}) {
    SCOPED_TRACE(edition->formName.toStdString());
    wardtest::WardDesk d;
    WardItemGrid g(*edition);
    const char* freq = edition->pharmacy() ? "TID" : "";
    const char* item = edition->pharmacy() ? "10001" : "20001";
    wardtest::fill(g, {{item, "AMOXIL", freq, "3", "55.5"},
                       {"90001", "AMOXICILLIN(ANTIBIOTIC)", "BID", "999", "0", "", "1", "0"},
                       {"", "", "", "", "", "", ""}});
    const QStringList numbers = WardSave(d.app, g).save(confined());
    EXPECT_EQ(numbers, (QStringList{"1", "2"})) << "each line its own request number";
    EXPECT_EQ(
        d.logBook(),
        (QStringList{
            QStringLiteral("2618001|I|%3|%1|EY|%2|1|0||3|55.5").arg(edition->dept, QString::fromLatin1(freq), QString::fromLatin1(item)),
            QStringLiteral("2618001|I|90001|%1|EY|BID|2|1||999|0").arg(edition->dept)}))
        << "a generic-name line has no stock test";
    EXPECT_EQ(d.rows(QStringLiteral("SELECT COUNT(DISTINCT RequestDate) AS n FROM STATION..tbNurseLogBook"), {"n"}), QStringList{"1"});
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
      ADD_FAILURE() << "saved";
    } catch (const WardSaveRefused& r) {
      EXPECT_EQ(r.text, c.message);
    }
    EXPECT_TRUE(d.logBook().isEmpty());
    EXPECT_EQ(d.rows(QStringLiteral("SELECT requestnum FROM STATION..tbNurseRequestCounter"), {"requestnum"}), QStringList{"1"});
  }
}

TEST(WardSave, AFailingLineLeavesNothingInEitherEdition) {
  for (const WardEdition* edition : {&pharmacyEdition(), &centralSupplyEdition()}) {
    SCOPED_TRACE(edition->formName.toStdString());
    wardtest::WardDesk d;
    // The third line fails in the station's procedure.
    const sql::Procedure* real = server::procedures().find(QStringLiteral("STATION..Nurse_AppendNurseLogBook"));
    sql::ProcedureRegistry failing;
    int calls = 0;
    failing.add(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), [&](sql::Connection& c, const sql::Params& a) {
      if (++calls == 3) throw sql::SqlError(QStringLiteral("disk full"));
      return (*real)(c, a);
    });
    failing.add(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
                *server::procedures().find(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate")));
    d.app.db().setProcedures(&failing);
    WardItemGrid g(*edition);
    if (edition->pharmacy())
      wardtest::fill(g, {{"10001", "A", "TID", "1", "1"}, {"10002", "B", "TID", "1", "1"}, {"10004", "C", "TID", "1", "1"}});
    else
      wardtest::fill(g, {{"20001", "A", "", "1", "1"}, {"20002", "B", "", "1", "1"}, {"20004", "C", "", "1", "1"}});
    EXPECT_THROW(WardSave(d.app, g).save(confined()), sql::SqlError);
    d.app.db().setProcedures(&server::procedures());
    EXPECT_TRUE(d.logBook().isEmpty());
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
    threads.emplace_back([&, s] {
      try {
        postingtest::Workstation ws(base.db.info());
        const WardEdition& edition = s % 2 ? centralSupplyEdition() : pharmacyEdition();
        WardItemGrid g(edition);
        if (edition.pharmacy())
          wardtest::fill(g, {{"10001", "A", "TID", "1", "1"}, {"10002", "B", "TID", "2", "2"}});
        else
          wardtest::fill(g, {{"20001", "A", "", "1", "1"}, {"20002", "B", "", "2", "2"}});
        for (int i = 0; i < kSaves; ++i) WardSave(ws.app, g).save(confined());
      } catch (const std::exception& e) {
        ++failures;
        ADD_FAILURE() << e.what();
      }
    });
  }
  for (auto& t : threads) t.join();
  ASSERT_EQ(failures.load(), 0);
  const auto r = base.db.conn().first(QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT RequestNum) AS d FROM STATION..tbNurseLogBook"));
  EXPECT_EQ(r->integer(QStringLiteral("n")), kStations * kSaves * 2);
  EXPECT_EQ(r->integer(QStringLiteral("d")), kStations * kSaves * 2);
}
