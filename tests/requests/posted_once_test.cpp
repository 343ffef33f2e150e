// What is posted is what the screen showed, once: lines that cannot be
// posted as shown are refused before anything is written, a ward request is
// charged by one workstation only, and a receipt that paid an item twice
// charges both lines.
#include "posting_fixture.h"
#include "platform/sql/sqlerror.h"
#include "requests/requestentry.h"

#include <gtest/gtest.h>

using namespace postingtest;
using requests::PostingMode;
using requests::Screen;

namespace {

// A workstation on the fixture's database together with the grid it posts. Posting and the helpers
// that read the tables share one connection, and each test builds a new desk for each case, so the
// counters start at 1234/5001 and no rows carry over.
struct PostedOnceDesk : PostingDb {
  Workstation ws{db.info()};
  requests::RequestGrid grid;
  sql::Connection& c() { return ws.conn(); }
  // Each call makes a new RequestPosting over the same grid, so one desk can post several times. A
  // refusal comes out as an exception, which the tests catch.
  requests::PostingResult post(const requests::PostingInput& in) { return requests::RequestPosting(ws.app, in).post(grid); }
  // One string per bill with the columns joined by "|"; an amount typed as "6,500.00" reads
  // "EY001|6500".
  QStringList bills() { return rowsOf(c(), QStringLiteral("SELECT * FROM BILLING..tbBillDetail ORDER BY BillID"), {"ItemID", "#Amount"}); }
  QStringList requests() {
    return rowsOf(c(), QStringLiteral("SELECT * FROM CLINICAL_AREA..tbEndoMaster ORDER BY RequestNum"), {"ItemID", "RefNum"});
  }
  // A ward's request line in both of its records; department NULL when empty.
  void addWardLine(const QString& id, const QString& cls, const char* department, const char* revenue, const char* item,
                   const char* requestNum) {
    // An empty department becomes an invalid QVariant, which is bound as NULL and not as an empty
    // string.
    const QVariant dept = *department ? QVariant(QString::fromLatin1(department)) : QVariant();
    // A table name cannot be a bound parameter, so it is put into the text, while the values stay
    // bound.
    for (const char* table : {"STATION..tbNurseCommunicationFile", "STATION..tbNurseLogBook"})
      c().execute(QStringLiteral("INSERT INTO %1 (IdNum, HospNum, PatientType, DepartmentID, RevenueID, ItemID, Quantity, Amount,"
                                 " RequestNum, RecordStatus) VALUES (?, 'H100', ?, ?, ?, ?, 1, 10, ?, NULL)")
                      .arg(QLatin1String(table)),
                  {id, cls, dept, QString::fromLatin1(revenue), QString::fromLatin1(item), QString::fromLatin1(requestNum)});
  }
  // Lists the communication file first and the log book after it, each sorted by item. One ward
  // line thus gives two entries, and a line still pending reads "EY001||".
  QStringList wardStates() {
    QStringList out;
    for (const char* table : {"STATION..tbNurseCommunicationFile", "STATION..tbNurseLogBook"})
      out << rowsOf(c(), QStringLiteral("SELECT ItemID, RecordStatus, referencenum FROM %1 ORDER BY 1").arg(QLatin1String(table)),
                    {"ItemID", "RecordStatus", "referencenum"});
    return out;
  }
};

}  // namespace

// The check covers the whole request: one bad line stops the good ones too, and the message counts
// lines from 1.
TEST(PostedAsShown, ALineThatCannotBePostedAsShownRefusesTheRequestNamingItsRow) {
  const struct {
    const char* name;
    std::vector<GridLine> lines;
    QString message;
  } cases[] = {
      {"an amount typed after a doctor's fee on a line without a code",
       {{"MD", "DR01", "(PF) DR. RIZAL", "", "1", "2,000.00"}, {"XR", "", "RADIOLOGY", "", "", "500.00"}},
       "Line 2 (XR) has an amount but no item code. Please enter its code, or remove the line with F3, before saving."},
      {"a quantity of zero",
       {{"EY", "EY001", "UPPER GI", "6,500.00", "0", "0.00"}},
       "Line 1 (EY001): " + requests::quantityNotPositiveText()},
      {"a negative quantity",
       {{"EY", "EY001", "UPPER GI", "6,500.00", "-2", "-13,000.00"}},
       "Line 1 (EY001): " + requests::quantityNotPositiveText()},
      {"a negative amount",
       {{"EY", "EY001", "UPPER GI", "6,500.00", "1", "6,500.00"}, {"MD", "DR01", "FEE", "", "1", "-500.00"}},
       "Line 2 (DR01): " + requests::amountNegativeText()},
      {"a line left with a department and nothing else",
       {{"EY", "EY001", "UPPER GI", "6,500.00", "", "6,500.00"}, {"ZZ", "", "", "", "", ""}},
       "Line 2 (ZZ) has no item code. Please enter its code, or remove the line with F3, before saving."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PostedOnceDesk d;
    fillGrid(d.grid, Screen::OutPatient, c.lines);
    try {
      d.post(postingInput(false));
      ADD_FAILURE() << "posted";
    } catch (const requests::PostingRefused& e) {
      EXPECT_EQ(e.message(), c.message);
    }
    // These are the starting values, so the refusal came without using up a slip or request
    // number.
    EXPECT_EQ(counters(d.c()), "1234/5001");
    EXPECT_EQ(d.requests(), QStringList());
    EXPECT_EQ(d.bills(), QStringList());
  }
  // An amount that is not a number never gets into a line to be posted.
  {
    PostedOnceDesk d;
    // Here filling the grid already throws, before any posting is tried.
    EXPECT_THROW(fillGrid(d.grid, Screen::OutPatient, {{"MD", "DR01", "FEE", "", "1", "abc-1,500.505"}}), std::invalid_argument);
  }
  // A wholly empty line, or one of an amount of nothing, is no line.
  PostedOnceDesk d;
  // An empty quantity is accepted, unlike the "0" refused above, and the two lines without content
  // are passed over.
  fillGrid(d.grid, Screen::OutPatient,
           {{"EY", "EY001", "UPPER GI", "6,500.00", "", "6,500.00"}, {"", "", "", "", "", ""}, {"", "", "", "", "", "0.00"}});
  d.post(postingInput(false));
  EXPECT_EQ(d.bills(), QStringList{"EY001|6500"});
}

TEST(PostedAsShown, AReceiptThatPaidTheSameItemOnTwoRowsChargesEachRowOnce) {
  for (const bool in : {false, true}) {
    SCOPED_TRACE(in ? "in-patient" : "out-patient");
    PostedOnceDesk d;
    // The two receipt rows differ only in their minute, 8:00 and 8:01, so item and amount cannot
    // tell them apart.
    for (int i = 0; i < 2; ++i)
      d.c().execute(
          QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, AssessDate, Code, Amount, RevenueId, SectionID,"
                         " Quantity, RecordStatus, ORNumber) VALUES ('H100', 'OP7', ?, 'EY001', 6500, 'EY', 'EY', 1, '1', 'OR-55')"),
          {QDateTime(QDate(2026, 3, 2), QTime(8, i))});
    fillGrid(d.grid, in ? Screen::InPatient : Screen::OutPatient,
             {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}, {"EY", "EY001", "UPPER GI", "6500", "1", "6500"}});
    d.post(postingInput(in, PostingMode::Cash));
    // A cash posting carries the receipt's number as its reference instead of a slip number such
    // as C1234Y.
    EXPECT_EQ(d.requests(), QStringList({"EY001|OR-55", "EY001|OR-55"}));
    // Each line must take a row of its own. If both took the first, the second would still be
    // uncharged.
    EXPECT_EQ(rowsOf(d.c(), QStringLiteral("SELECT * FROM BILLING..tbCashAssessment ORDER BY AssessID"), {"Code", "Charged"}),
              QStringList({"EY001|1", "EY001|1"}));
    // A third line of the same item finds nothing left to charge.
    fillGrid(d.grid, in ? Screen::InPatient : Screen::OutPatient, {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}});
    // This is an SqlError and not a PostingRefused, and the two requests posted before remain the
    // only ones.
    EXPECT_THROW(d.post(postingInput(in, PostingMode::Cash)), sql::SqlError);
    EXPECT_EQ(d.requests().size(), 2);
  }
}

TEST(PostedAsShown, AWardRequestIsChargedByOneWorkstationOnly) {
  for (const bool in : {false, true}) {
    SCOPED_TRACE(in ? "in-patient" : "out-patient");
    PostedOnceDesk d;
    // A second connection to the same database, so the two postings meet only in the tables.
    Workstation other{d.db.info()};
    const QString id = in ? QStringLiteral("2600007") : QStringLiteral("2600007B");
    const QString cls = in ? QStringLiteral("I") : QStringLiteral("O");
    d.addWardLine(id, cls, "EY", "EY", "EY001", "NR1");
    // Both workstations loaded the request before either posted it.
    fillGrid(d.grid, in ? Screen::InPatient : Screen::OutPatient, {{"EY", "EY001", "UPPER GI", "6500", "1", "6500", "", "NR1"}});
    requests::RequestGrid otherGrid;
    fillGrid(otherGrid, in ? Screen::InPatient : Screen::OutPatient, {{"EY", "EY001", "UPPER GI", "6500", "1", "6500", "", "NR1"}});

    // The other workstation posts first and settles the ward's line under slip C1234Y.
    requests::RequestPosting(other.app, postingInput(in, PostingMode::NurseCommunication)).post(otherGrid);
    // Kept to show later that the refused posting left both ward records as the first one had
    // settled them.
    const QStringList settled = d.wardStates();
    EXPECT_EQ(settled, QStringList({"EY001|X|C1234Y", "EY001|X|C1234Y"}));
    try {
      d.post(postingInput(in, PostingMode::NurseCommunication));
      ADD_FAILURE() << "charged twice";
    } catch (const requests::PostingRefused& e) {
      EXPECT_EQ(e.message(), requests::wardRequestTakenText(1, QStringLiteral("EY001"), QStringLiteral("NR1")));
    }
    EXPECT_EQ(d.bills(), QStringList{"EY001|6500"});
    EXPECT_EQ(d.requests(), QStringList{"EY001|C1234Y"});
    // One posting of one line moves the slip from 1234 to 1235 and the request number from 5001 to
    // 5002; a second one would have moved them again.
    EXPECT_EQ(counters(d.c()), "1235/5002") << "the refused posting took no number";
    EXPECT_EQ(d.wardStates(), settled);
    // The refusal must not leave a transaction open on this connection.
    EXPECT_EQ(d.c().transactionDepth(), 0);
  }
}

TEST(PostedAsShown, AWardRequestRevokedOrSettledAfterTheCheckIsRefusedAndRolledBack) {
  // Another workstation changes the ward's row between this posting's check
  // and its mark: the mark finds it no longer pending.
  for (const char* status : {"R", "X"}) {
    SCOPED_TRACE(status);
    // Declared before the desk because the desk's connection keeps a pointer to it: locals are
    // destroyed in reverse order, so the registry outlives the connection.
    sql::ProcedureRegistry changing;
    PostedOnceDesk d;
    d.addWardLine(QStringLiteral("2600007B"), QStringLiteral("O"), "EY", "EY", "EY001", "NR1");
    // The ward's line comes second, so the doctor's fee before it must vanish too when the mark
    // fails.
    fillGrid(d.grid, Screen::OutPatient,
             {{"MD", "DR01", "FEE", "", "1", "500"}, {"EY", "EY001", "UPPER GI", "6500", "1", "6500", "", "NR1"}});
    const sql::Procedure* check = server::procedures().find(QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseCommunicationFile"));
    // The connection will use this registry in place of the server's, so the posting's procedures
    // are copied into it. Writing procedures are registered by addWriting, the others by add.
    for (const QString& name : kPostingProcedures) {
      if (const sql::WritingProcedure* writes = server::procedures().findWriting(name))
        changing.addWriting(name, *writes);
      else
        changing.add(name, *server::procedures().find(name));
    }
    const QString s = QString::fromLatin1(status);
    // Runs the real check first and changes the status only if it found rows, so the posting sees
    // a pending line and loses it right after. The update uses the posting's own connection and so
    // belongs to the same transaction.
    changing.add(QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseCommunicationFile"),
                 [check, s](sql::Connection& c, const sql::Params& a) {
                   sql::Rows rows = (*check)(c, a);
                   if (!rows.empty()) c.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = ?"), {s});
                   return rows;
                 });
    d.c().setProcedures(&changing);
    try {
      d.post(postingInput(false, PostingMode::NurseCommunication));
      ADD_FAILURE() << "posted";
    } catch (const requests::PostingRefused& e) {
      EXPECT_EQ(e.message(), requests::wardRequestTakenText(2, QStringLiteral("EY001"), QStringLiteral("NR1")));
    }
    EXPECT_EQ(d.bills(), QStringList());
    EXPECT_EQ(d.requests(), QStringList());
    EXPECT_EQ(counters(d.c()), "1234/5001");
    // The status set by the wrapped check is gone as well, because the rollback takes back
    // everything done in that transaction.
    EXPECT_EQ(d.wardStates(), QStringList({"EY001||", "EY001||"})) << "rolled back";
  }
}

TEST(PostedAsShown, EveryWardRowLoadedIsSettledAlsoThoseWithoutADepartment) {
  for (const bool in : {false, true}) {
    SCOPED_TRACE(in ? "in-patient" : "out-patient");
    PostedOnceDesk d;
    const QString id = in ? QStringLiteral("2600007") : QStringLiteral("2600007B");
    const QString cls = in ? QStringLiteral("I") : QStringLiteral("O");
    // An exam of the department and the syringe the ward asked with it,
    // written without a department.
    d.addWardLine(id, cls, "EY", "EY", "EY001", "NR1");
    d.addWardLine(id, cls, "", "PH", "SYR5", "NR1");
    const QString search =
        in ? QStringLiteral("CLINICAL_AREA..sp_Endo_commsearchexam") : QStringLiteral("CLINICAL_AREA..sp_Endo_commsearchexam_out");
    // Makes sure that the search returns the line without a department; otherwise the posting
    // below would settle a line no screen had offered.
    ASSERT_EQ((*server::procedures().find(search))(d.c(), {id}).size(), 2u) << "the screens load both";
    fillGrid(d.grid, in ? Screen::InPatient : Screen::OutPatient,
             {{"EY", "EY001", "UPPER GI", "6500", "1", "6500", "", "NR1"}, {"PH", "SYR5", "SYRINGE", "12.5", "1", "12.5", "PH01", "NR1"}});
    d.post(postingInput(in, PostingMode::NurseCommunication));
    // Two lines in each of the two records give four entries, all with the one slip C1234Y.
    EXPECT_EQ(d.wardStates(), QStringList({"EY001|X|C1234Y", "SYR5|X|C1234Y", "EY001|X|C1234Y", "SYR5|X|C1234Y"}));
    // Settled lines drop out of the search, so the screens do not offer them again.
    EXPECT_EQ((*server::procedures().find(search))(d.c(), {id}).size(), 0u);
  }
}
