// A cancellation that fails part-way, once the request row is marked, keeps
// nothing: the request, the bills, the stock, the ward's rows and the paid
// lines' marks stay as they were. Workstations revoking at the same moment
// write each reversal once.
#include "cancellationfixture.h"

#include "core/drugcomponents.h"
#include "requests/procedurecopies.h"

#include <QSet>
#include <mutex>
#include <thread>

using namespace cancellationtest;
using billing::CancellationPosting;

namespace {

// One slip that reaches both kinds of record: EY001, DR01 and XR01 become bill lines, while SYR5,
// two at 12.5 making 25 from PH01, goes to a stock card. That is why SYR5 is missing from the net
// charges expected further down.
const std::vector<GridLine> kSlip{{"EY", "EY001", "UPPER GI", "6500", "1", "6500"},
                                  {"MD", "DR01", "DOCTOR'S FEE", "", "1", "2000"},
                                  {"PH", "SYR5", "SYRINGE", "12.5", "2", "25", "PH01"},
                                  {"XR", "XR01", "CHEST X-RAY", "350", "1", "350"}};

// A replacement takes effect only if its name is spelled exactly as in this list, since the names
// are compared as they stand.
const QStringList kRevocationProcedures{QStringLiteral("CLINICAL_AREA..spEndo_VerifyCharges"),
                                        QStringLiteral("CLINICAL_AREA..spGlobal_AddBill"),
                                        QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseCommunicationFile"),
                                        QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseLogBook"),
                                        QStringLiteral("RADIOLOGY..spGlobal_CashUpdate"),
                                        QStringLiteral("LABORATORY..fn_LabCanPost"),
                                        QStringLiteral("LABORATORY..fn_LabCanCancelBilled")};

// The server's procedures a revocation calls, one of them replaced.
class ReplacedProcedure {
public:
  // A name that matches nothing, such as the empty one of the stock card case, leaves the server's
  // own procedure under every entry.
  ReplacedProcedure(const QString& replaced, sql::Procedure by) {
    for (const QString& name : kRevocationProcedures) {
      if (name == replaced)
        m_registry.add(name, by);
      else
        proceduretest::addServerProcedure(m_registry, name);
    }
  }
  // The pointer leads into this object, so the object has to outlive the connection's use of it.
  const sql::ProcedureRegistry* registry() const { return &m_registry; }

private:
  sql::ProcedureRegistry m_registry;
};

// The name is captured by value because the returned procedure is called long after the argument
// is gone.
sql::Procedure failing(const QString& name) {
  return [name](sql::Connection&, const sql::Params&) -> sql::Rows { throw sql::SqlError(QStringLiteral("injected failure of ") + name); };
}

}  // namespace

TEST(CancellationFailure, EachStepFailingAfterTheRequestIsMarkedKeepsNothing) {
  struct {
    const char* name;
    const char* code;
    QString failing;  // a procedure, or empty: the stock card
  } cases[] = {
      {"the bill", "EY001", QStringLiteral("CLINICAL_AREA..spGlobal_AddBill")},
      {"the nurse's log book", "EY001", QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseLogBook")},
      {"the cash mark", "XR01", QStringLiteral("RADIOLOGY..spGlobal_CashUpdate")},
      {"the stock card", "SYR5", QString()},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    CancellationDesk d;
    const QString slip = d.post(true, kSlip);
    // Gives XR01 a paid line charged to this slip: the slip number goes into ORNumber and Charged
    // is 1. Without it the cash mark case would have no mark to free. It has to be written before
    // the snapshot below.
    d.c().execute(
        QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, AssessDate, RequestNum, Code, Amount, RefNum,"
                       " RevenueId, SectionID, Quantity, RecordStatus, ORNumber, Charged) VALUES ('H100', '2600007', ?, 'A1', 'XR01',"
                       " 350, 'EY9', 'XR', 'EY', 1, '1', ?, 1)"),
        {QDateTime(QDate(2026, 1, 2), QTime(9, 0)), slip});
    // Read while the slip is still fully charged and the server's own procedures are in place.
    const requests::ChargedItem item = d.item(QStringLiteral("2600007"), slip, QString::fromLatin1(k.code));
    const QStringList before = d.everything();
    ReplacedProcedure procedures(k.failing, failing(k.failing));
    if (!k.failing.isEmpty()) d.c().setProcedures(procedures.registry());
    // A drug component on another connection cannot write inside the
    // cancellation's transaction.
    std::unique_ptr<sql::Connection> other = d.db.openAnother();
    // Only the case without a procedure name moves the drug component away; the others fail
    // through the replaced procedure.
    if (k.failing.isEmpty()) d.ws.app.DrugInfo->setConnection(other.get());
    EXPECT_THROW(CancellationPosting(d.ws.app, item).revoke(), sql::SqlError);
    // A depth above 0 would mean the failed revocation left its transaction open, and the
    // comparison below would then read from inside it.
    EXPECT_EQ(d.c().transactionDepth(), 0);
    EXPECT_EQ(d.everything(), before);
  }
}

TEST(CancellationConcurrency, TwoWorkstationsRevokingOneItemWriteOneReversal) {
  CancellationDesk d;
  const QString slip = d.post(true, kSlip);
  // Read once before the threads start, so both workstations hold the same picture of a charged
  // item.
  const requests::ChargedItem item = d.item(QStringLiteral("2600007"), slip, QStringLiteral("EY001"));
  std::mutex lock;
  QStringList outcomes;
  std::vector<std::thread> threads;
  for (int w = 0; w < 2; ++w)
    threads.emplace_back([&] {
      QString outcome;
      try {
        // Built inside the thread and the try block: each workstation works on its own, and a
        // failure to set it up becomes an outcome instead of ending the program.
        postingtest::Workstation ws(d.db.info());
        CancellationPosting(ws.app, item).revoke();
        outcome = QStringLiteral("revoked");
      } catch (const billing::CancellationRefused&) {
        outcome = QStringLiteral("refused");
      } catch (const std::exception& e) {
        // Any other error keeps its text, so the comparison below fails and shows what went wrong.
        outcome = QString::fromUtf8(e.what());
      }
      std::lock_guard<std::mutex> g(lock);
      outcomes << outcome;
    });
  // After the joins no thread writes any more, so the outcomes are read without the lock.
  for (std::thread& t : threads) t.join();
  // Either thread may win; sorting puts "refused" before "revoked" whichever came first.
  outcomes.sort();
  EXPECT_EQ(outcomes, (QStringList{QStringLiteral("refused"), QStringLiteral("revoked")}));
  // Two rows are the charge of 6500 and one reversal of it; a second reversal would make three.
  EXPECT_EQ(
      rowsOf(d.c(), QStringLiteral("SELECT COUNT(*) AS N FROM BILLING..tbBillDetail WHERE RefNum = ? AND ItemID = 'EY001'"), {"N"}, {slip}),
      QStringList{QStringLiteral("2")});
  EXPECT_TRUE(d.netCharges(slip).contains(QStringLiteral("EY001|0")));
}

TEST(CancellationConcurrency, FourWorkstationsRevokingASlipsItemsRevokeEachOnce) {
  CancellationDesk d;
  const QString slip = d.post(true, kSlip);
  std::vector<requests::ChargedItem> items;
  for (const char* code : {"EY001", "DR01", "SYR5", "XR01"})
    items.push_back(d.item(QStringLiteral("2600007"), slip, QString::fromLatin1(code)));
  std::mutex lock;
  int revoked = 0;
  QStringList failures;
  std::vector<std::thread> threads;
  // The number w is captured by value because the loop changes it while threads are starting; the
  // rest is shared by reference.
  for (int w = 0; w < 4; ++w)
    threads.emplace_back([&, w] {
      try {
        postingtest::Workstation ws(d.db.info());
        // Each workstation tries every item, starting with its own.
        for (int i = 0; i < 4; ++i) {
          try {
            // Workstation 1 takes items 1, 2, 3, 0. The four make 16 tries in all, of which 4 may
            // succeed and 12 must be refused.
            CancellationPosting(ws.app, items[size_t((w + i) % 4)]).revoke();
            // Locked only after the revocation returns, so the revocations themselves can overlap.
            std::lock_guard<std::mutex> g(lock);
            ++revoked;
          } catch (const billing::CancellationRefused&) {
          }
        }
      } catch (const std::exception& e) {
        // An error other than a refusal ends this workstation's round and is reported after the
        // joins.
        std::lock_guard<std::mutex> g(lock);
        failures << QString::fromUtf8(e.what());
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures, QStringList());
  EXPECT_EQ(revoked, 4);
  EXPECT_EQ(d.netCharges(slip), (QStringList{QStringLiteral("DR01|0"), QStringLiteral("EY001|0"), QStringLiteral("XR01|0")}));
  // One card for the issue of two syringes and one for their return.
  EXPECT_EQ(d.stockCards(slip).size(), 2);
  EXPECT_EQ(d.onHand(), (QStringList{QStringLiteral("GAUZE|100"), QStringLiteral("SYR5|100")}));
  EXPECT_EQ(d.requestStatus(slip),
            (QStringList{QStringLiteral("EY001|R"), QStringLiteral("DR01|R"), QStringLiteral("SYR5|R"), QStringLiteral("XR01|R")}));
}

TEST(CancellationConcurrency, ARevocationLandingAfterTheChecksIsRefusedInsideTheTransaction) {
  // Another workstation revokes the item just after this one's checks found
  // it charged: the request row is no longer there to take, and nothing is
  // written a second time.
  CancellationDesk d;
  const QString slip = d.post(true, kSlip);
  const requests::ChargedItem item = d.item(QStringLiteral("2600007"), slip, QStringLiteral("EY001"));
  postingtest::Workstation other(d.db.info());
  // The server's own procedure, kept so that the replacement can still give its real answer.
  const sql::Procedure* verify = server::procedures().find(QStringLiteral("CLINICAL_AREA..spEndo_VerifyCharges"));
  bool raced = false;
  ReplacedProcedure procedures(QStringLiteral("CLINICAL_AREA..spEndo_VerifyCharges"), [&](sql::Connection& c, const sql::Params& a) {
    // The answer is taken before the other workstation revokes, so this one goes on believing the
    // item is charged.
    sql::Rows answer = (*verify)(c, a);
    // The flag is set before the inner revocation starts, so the race is run once however often
    // the procedure is called.
    if (!std::exchange(raced, true)) CancellationPosting(other.app, item).revoke();
    return answer;
  });
  // Only this desk's connection gets the replacement; the other workstation keeps its own
  // procedures.
  d.c().setProcedures(procedures.registry());
  try {
    CancellationPosting(d.ws.app, item).revoke();
    ADD_FAILURE() << "revoked twice";
  } catch (const billing::CancellationRefused& e) {
    EXPECT_EQ(e.message(), billing::alreadyRevokedText(QStringLiteral("EY001")));
  }
  EXPECT_EQ(
      rowsOf(d.c(), QStringLiteral("SELECT COUNT(*) AS N FROM BILLING..tbBillDetail WHERE RefNum = ? AND ItemID = 'EY001'"), {"N"}, {slip}),
      QStringList{QStringLiteral("2")});
}
