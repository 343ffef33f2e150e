// Every save that charges a stay, for each way its opening refuses a stay,
// with the stay closed at another desk after the screen opened: before the
// save, and while the save waits for that desk's closing to commit. The
// save refuses in its opening's words, icon and title, stores nothing and
// takes no number; and it reads the stay only once it holds it, so a
// closing it waited for is never missed.
#include "orderingfixture.h"
#include "billing/cancellationfixture.h"
#include "platform/sql/transaction.h"
#include "receivables/wardfixture.h"
#include "support/lockwaitwatch.h"
#include "support/stayclosings.h"

#include "billing/cancellationgates.h"
#include "clinical/chart/accountchecks.h"
#include "clinical/chart/dischargeorder.h"
#include "clinical/ordering/ordersave.h"
#include "core/refusal.h"
#include "receivables/wardsave.h"

#include <gtest/gtest.h>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace closedstaytest {

using Shown = std::optional<core::Refusal>;

// One fixed moment for the document's closings: setting() binds it to each date it writes. The
// receivable road dates its earlier billing a day before it.
const QDateTime kWhen(QDate(2026, 3, 9), QTime(16, 0));

// A road's workstation, its screen open on an open stay with a line typed.
class Desk {
public:
  // The roads hand their desks out as unique_ptr<Desk>, so a desk is deleted through this base and
  // the destructor has to be virtual.
  virtual ~Desk() = default;
  // The fixture's database. The closing is written through it, on its own connection before the
  // save, or on another one opened from it while the save waits.
  virtual testsupport::TestDb& db() = 0;
  // The connection the save runs on. The test watches it for a lock wait and reads its transaction
  // depth afterwards, so it must be the save's own.
  virtual sql::Connection& conn() = 0;
  // The save as the screen makes it: its refusal as the user is shown it,
  // nothing when it saved.
  virtual Shown save() = 0;
  // What the save writes, and the numbers it takes.
  virtual QStringList written() = 0;
};

QString counters(sql::Connection& c) { return postingtest::counters(c); }

// The table name goes into the SQL as text, so pass literals only. The row is used unchecked
// because COUNT(*) without GROUP BY returns one even for an empty table.
int count(sql::Connection& c, const char* table) {
  return int(c.first(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QLatin1String(table)))->integer(QStringLiteral("N")));
}

// Charge Entry, the in-patient list's request, receivable entry.
class PostingDesk : public Desk {
public:
  // The id picks the kind of stay: "2600007B" is the visit, another id is taken as an admission.
  // It must equal the road's idNum, or the closing would fall on a stay the save does not charge.
  PostingDesk(core::RequestOpening opening, const char* idNum) {
    const bool admission = QLatin1String(idNum) != QLatin1String("2600007B");
    m_input = opening == core::RequestOpening::BilledList ? postingtest::receivablePostingInput() : postingtest::postingInput(admission);
    m_input.opening = opening;
    // Receivable entry works on a stay that is already billed, so its open state has a discharge
    // and a billing date. Its closing goes the other way and sets BillingDate back to NULL.
    if (opening == core::RequestOpening::BilledList)
      m_fixture.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, BillingDate = ? WHERE IdNum = ?"),
                        {kWhen.addDays(-1), kWhen.addDays(-1), QString::fromLatin1(idNum)});
    // Two lines of different departments, so that a save that went through would show in several
    // of the tables written() counts.
    postingtest::fillGrid(m_grid,
                          opening == core::RequestOpening::BilledList ? requests::Screen::Receivable
                          : admission                                 ? requests::Screen::InPatient
                                                                      : requests::Screen::OutPatient,
                          {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}, {"PH", "SYR5", "SYRINGE", "12.5", "1", "12.5", "PH01"}});
  }
  testsupport::TestDb& db() override { return m_fixture.db; }
  sql::Connection& conn() override { return m_ws.conn(); }
  // A refusal arrives as PostingRefused and is turned into the value the test compares. Another
  // exception is not caught here, so it fails the test instead of passing for a refusal.
  Shown save() override {
    try {
      requests::RequestPosting(m_ws.app, m_input).post(m_grid);
      return std::nullopt;
    } catch (const requests::PostingRefused& e) {
      return e.refusal();
    }
  }
  // The counters stand beside the row counts because a number taken by a save that then stored
  // nothing would leave the counts as they were.
  QStringList written() override {
    sql::Connection& c = m_fixture.db.conn();
    QStringList out{counters(c)};
    for (const char* table : {"CLINICAL_AREA..tbEndoMaster", "BILLING..tbBillDetail", "STATION..tbNurseLogBook",
                              "INVENTORY..tbInvStockCard", "CLINICAL_AREA..tbUserLogs"})
      out << QString::number(count(c, table));
    return out;
  }

private:
  // Declared before the workstation, which connects with this fixture's db.info(). Members are
  // built in this order and destroyed in reverse, so the workstation goes first.
  postingtest::PostingDb m_fixture;
  postingtest::Workstation m_ws{m_fixture.db.info()};
  requests::PostingInput m_input;
  requests::RequestGrid m_grid;
};

// The cancellation of a posted item, by a user with or without right 19.
class CancellationDesk : public Desk {
public:
  // The item to cancel has to be posted first. That happens while the desk opens, so its rows are
  // already in the baseline the test takes. An id ending in B is a visit, as in 2600007B.
  CancellationDesk(const char* idNum, bool specialRight) : m_specialRight(specialRight) {
    const QString id = QString::fromLatin1(idNum);
    const bool admission = !id.endsWith(QLatin1Char('B'));
    const QString slip = m_desk.post(admission, {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}});
    m_item = m_desk.item(id, slip, QStringLiteral("EY001"));
  }
  testsupport::TestDb& db() override { return m_desk.db; }
  sql::Connection& conn() override { return m_desk.c(); }
  // Two ways to be refused: an outcome other than Revoked, or a CancellationRefused with its own
  // words. The cancellation roads expect the exclamation style, so a refusal by outcome, given
  // here as vbOKOnly, would fail the style comparison.
  Shown save() override {
    const bool right = m_specialRight;
    try {
      const auto outcome = billing::CancellationPosting(m_desk.ws.app, m_item, QString(), [right] { return right; }).revoke();
      if (outcome == billing::CancellationPosting::Revoked) return std::nullopt;
      return core::Refusal{billing::accountClosedText(), vb::vbOKOnly, vb::kMessage};
    } catch (const billing::CancellationRefused& e) {
      return e.refusal();
    }
  }
  QStringList written() override { return m_desk.everything() << counters(m_desk.c()); }

private:
  cancellationtest::CancellationDesk m_desk;
  bool m_specialRight;
  requests::ChargedItem m_item;
};

// The discharge order of visit 2600101B: sent, or (sent before) revoked.
class DischargeDesk : public Desk {
public:
  explicit DischargeDesk(bool revoke) : m_revoke(revoke) {
    charttest::prepareDischargeOrder(m_order, m_fixture.db, revoke, kWhen);
  }
  testsupport::TestDb& db() override { return m_fixture.db; }
  sql::Connection& conn() override { return m_nurse.conn(); }
  // The screen reports by message box, so old messages are cleared first and the last box after
  // the click is this save's. The Yes and the approval are queued beforehand, because the click
  // asks for them while it runs.
  Shown save() override {
    m_nurse.messages.clear();
    m_nurse.messages.answer(vb::vbYes);
    m_approval.answer(QStringLiteral("NURSE"), QStringLiteral("WRONG ORDER"));
    const chart::OrderOutcome outcome = m_revoke ? m_order.cmdRevoke_Click(m_approval) : m_order.Command1_Click(1, m_approval);
    // Closes is the one outcome taken as saved. After another outcome the last box is read as the
    // refusal, with its prompt, style and title.
    if (outcome == chart::OrderOutcome::Closes) return std::nullopt;
    const auto& box = m_nurse.messages.last();
    return core::Refusal{box.prompt, box.style, box.title};
  }
  // Rows and not a count: a changed RecordStatus on a notice already there would leave the number
  // of rows the same.
  QStringList written() override {
    return postingtest::rowsOf(m_fixture.db.conn(),
                               QStringLiteral("SELECT IDNum, RecordStatus, FinalDiagnosis FROM STATION..tbDischargeNotice ORDER BY IDNum"),
                               {"IDNum", "RecordStatus", "FinalDiagnosis"});
  }

private:
  bool m_revoke;
  charttest::ChartDb m_fixture;
  charttest::Nurse m_nurse{m_fixture.db.info()};
  charttest::ScriptedApproval m_approval;
  chart::DischargeOrder m_order{m_nurse.app};
};

// Reads the number itself and uses the first row unchecked, so the fixture must have put a row in
// the counter table.
int requestCounter(sql::Connection& c) {
  return int(c.first(QStringLiteral("SELECT requestnum AS N FROM STATION..tbNurseRequestCounter"))->integer(QStringLiteral("N")));
}

// The pharmacy's ward request.
class WardDesk : public Desk {
public:
  // The ids here must match the idNum of the two ward roads, 2618001 and 1801B, since the closing
  // goes by the road's id and the save by this header's.
  explicit WardDesk(bool admission) : m_lines(receivables::pharmacyEdition()) {
    m_header = admission ? receivables::WardSaveHeader{QStringLiteral("H1"), QStringLiteral("2618001"), QStringLiteral("DR9"), false}
                         : receivables::WardSaveHeader{QStringLiteral("H2"), QStringLiteral("1801B"), QStringLiteral("DR9"), true};
    // Comes after the header is chosen, because the stay's id is taken from it.
    testsupport::openChargeRow(m_desk.db.conn(), m_header.idNum);
    wardtest::fill(m_lines, {{"10001", "AMOXIL", "TID", "1", "18.50"}});
  }
  testsupport::TestDb& db() override { return m_desk.db; }
  sql::Connection& conn() override { return m_desk.app.db(); }
  Shown save() override {
    try {
      receivables::WardSave(m_desk.app, m_lines).save(m_header);
      return std::nullopt;
    } catch (const receivables::WardSaveRefused& r) {
      // The cast copies just the Refusal part out of the exception, which is what the test
      // compares.
      return static_cast<const core::Refusal&>(r);
    }
  }
  QStringList written() override { return m_desk.logBook() << QString::number(requestCounter(m_desk.db.conn())); }

private:
  wardtest::WardDesk m_desk;
  receivables::WardItemGrid m_lines;
  receivables::WardSaveHeader m_header;
};

// A laboratory exam sent from the clinical screen.
class OrderDesk : public Desk {
public:
  // The context decides which stay is charged. Its id must be the one the road names, 2600001 or
  // 2600101B, for the closing to reach the same stay.
  explicit OrderDesk(bool admission) : m_ctx(admission ? orderingtest::admissionContext() : orderingtest::visitContext()) {
    testsupport::openChargeRow(m_fixture.db.conn(), m_ctx.stay.idNum);
    m_grid.layout(13000);
    m_grid.write(orderingtest::cbcOrder());
  }
  testsupport::TestDb& db() override { return m_fixture.db; }
  sql::Connection& conn() override { return m_nurse.conn(); }
  // As with the discharge order, the messages are cleared first so that last() belongs to this
  // click, and the approval is answered ahead of it.
  Shown save() override {
    m_nurse.messages.clear();
    m_approval.answer(QStringLiteral("NURSE"));
    if (ordering::OrderSave(m_nurse.app, m_approval).cmdSave_Click(m_grid, m_ctx) == ordering::SaveOutcome::Saved) return std::nullopt;
    const auto& box = m_nurse.messages.last();
    return core::Refusal{box.prompt, box.style, box.title};
  }
  // The log-book count shows a stored order, the counter a number taken without one.
  QStringList written() override {
    sql::Connection& c = m_fixture.db.conn();
    return {QString::number(count(c, "STATION..tbNurseLogBook")), QString::number(requestCounter(c))};
  }

private:
  orderingtest::OrderingDb m_fixture;
  orderingtest::Station m_nurse{m_fixture.db.info()};
  charttest::ScriptedApproval m_approval;
  chart::ClinicalContext m_ctx;
  ordering::OrdersGrid m_grid;
};

// Another desk's closing of the stay, written on the connection given.
using Closing = std::function<void(sql::Connection&, const QString& idNum)>;

// "tbPatient SET BillingDate = ?": each value the closing's moment.
Closing setting(const char* tableAndSet) {
  // Keeps the pointer, not a copy of the text, so pass string literals: the closing runs long
  // after this call returns.
  return [tableAndSet](sql::Connection& c, const QString& id) {
    sql::Params params;
    // Binds one kWhen for each question mark, then the id for the WHERE. "tbOutPatient SET DcrDate
    // = ?, BillingDate = ?" gives kWhen, kWhen, id; "tbPatient SET BillingDate = NULL" has none
    // and gives the id alone.
    for (qsizetype n = QString::fromLatin1(tableAndSet).count(QLatin1Char('?')); n > 0; --n) params << kWhen;
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..%1 WHERE IdNum = ?").arg(QLatin1String(tableAndSet)), params << id);
  };
}

// The ward's and the clinical screen's closings, as the shared list has them.
Closing shared(const char* name) {
  for (const testsupport::StayClosing& way : testsupport::stayClosings())
    if (QLatin1String(way.name) == QLatin1String(name)) return way.close;
  // A name missing from the shared list stops the test while the roads are built, rather than
  // leaving a case whose stay is never closed.
  throw std::logic_error(std::string("no closing ") + name);
}

// One way to close the stay, with the refusal the save must then give.
struct Way {
  const char* name;
  Closing close;
  core::Refusal refusal;
};

// One kind of save. Its `open` makes a new desk for each case, so no case sees what another closed
// or stored, and idNum is the stay that desk charges.
struct Road {
  const char* name;
  const char* idNum;
  std::function<std::unique_ptr<Desk>()> open;
  std::vector<Way> ways;
};

core::Refusal refusal(const QString& text, int style, const char* title) { return {text, style, QString::fromLatin1(title)}; }

// These texts are compared character for character. The space before a line break, \n here against
// \r\n in others, and the backtick in "Patient`s" are part of what is expected, so do not tidy
// them.
const QString kChargeEntryClosed = QStringLiteral(
    "Cannot post charges because the patient's account has already been closed. \nPlease contact BILLING DEPARTMENT for further "
    "instructions.");
const QString kListClosed = QStringLiteral(
    "Patient`s account has already been closed.\nIf you have charges to make, pls. notify the billing for further instructions.");
const QString kListCashBasis = QStringLiteral(
    "Patient`s account has been placed under cash basis.\nPls. refer to Credit and Collection Dept. for further instructions.");
// The one refusal for a stay that is no longer billed: receivable entry needs the bill closed,
// where the other roads need it open.
const QString kBillOpened = QStringLiteral(
    "Nothing was saved: the Billing Department has opened this admission's bill again, so its charges are no longer receivables. Please "
    "enter them on In-Patient Request Entry.");
const QString kBilledPatient = QStringLiteral(
    "Cannot cancel charges of Billed patients.\r\nThe patients account must be opened by the Billing Dept.\r\nAnd only users with "
    "admistrator or special rights can cancel.");
const QString kWardClosed = QStringLiteral("Patient's account has already been closed.");
const QString kWardCashBasis = QStringLiteral("Patient's account has been placed under cash basis.");
const QString kWardVisitCashBasis = QStringLiteral("Cannot post charges because the patient's account has been made under cash basis. ");
const QString kWardVisitBilled = QStringLiteral(
    "Cannot post charges because the patient's account has already been closed. \r\nPlease contact BILLING DEPARTMENT for further "
    "instructions.");
const QString kWardVisitDischarged = QStringLiteral(
    "Cannot post charges because the patient's visit has already been discharged. \r\nPlease contact BILLING DEPARTMENT for further "
    "instructions.");

// vbOKOnly is 0 in Visual Basic, so adding it changes no bits: kWarn equals plain vbExclamation,
// and the two spellings in the table below mean the same style.
const int kInfo = vb::vbOKOnly | vb::vbInformation;
const int kWarn = vb::vbOKOnly | vb::vbExclamation;

// The table the test walks. To add a way, give the closing and the exact words, style and title;
// to add a road, also give a Desk whose save charges the idNum named.
std::vector<Road> roads() {
  using core::RequestOpening;
  // A visit's dates are in tbOutPatient and an admission's in tbPatient. A closing aimed at the
  // wrong table would leave the stay open, and the test would report a save for a closed stay.
  const Closing visitBilled = setting("tbOutPatient SET BillingDate = ?");
  const Closing admissionBilled = setting("tbPatient SET BillingDate = ?");
  // Shared by sending and revoking the discharge order, which must refuse a billed visit alike.
  const Way discharge{"visit billed", visitBilled, refusal(chart::kClosedAccountMessage, kWarn, "Message")};
  return {
      {"Charge Entry",
       "2600007B",
       [] { return std::make_unique<PostingDesk>(RequestOpening::ChargeEntry, "2600007B"); },
       {{"visit billed", visitBilled, refusal(kChargeEntryClosed, vb::vbExclamation, "Closed Bill")}}},
      {"in-patient request from the list",
       "2600007",
       [] { return std::make_unique<PostingDesk>(RequestOpening::InPatientList, "2600007"); },
       {{"admission billed", admissionBilled, refusal(kListClosed, vb::vbOKOnly, "Message")},
        {"admission put under cash basis", setting("tbPatient SET CashBasis = 1"), refusal(kListCashBasis, vb::vbOKOnly, "Message")}}},
      {"receivable entry",
       "2600007",
       [] { return std::make_unique<PostingDesk>(RequestOpening::BilledList, "2600007"); },
       {{"bill opened again", setting("tbPatient SET BillingDate = NULL"), refusal(kBillOpened, vb::vbExclamation, "Message")}}},
      {"cancellation of a visit's item",
       "2600007B",
       [] { return std::make_unique<CancellationDesk>("2600007B", false); },
       {{"visit billed", visitBilled, refusal(kBilledPatient, vb::vbExclamation, "NOTIFICATION")}}},
      {"cancellation of an admission's item",
       "2600007",
       [] { return std::make_unique<CancellationDesk>("2600007", false); },
       {{"admission billed", admissionBilled, refusal(kBilledPatient, vb::vbExclamation, "NOTIFICATION")}}},
      {"cancellation by a user with right 19",
       "2600007B",
       [] { return std::make_unique<CancellationDesk>("2600007B", true); },
       {{"visit discharged and billed", setting("tbOutPatient SET DcrDate = ?, BillingDate = ?"),
         refusal(kBilledPatient, vb::vbExclamation, "NOTIFICATION")}}},
      {"discharge order sent", "2600101B", [] { return std::make_unique<DischargeDesk>(false); }, {discharge}},
      {"discharge order revoked", "2600101B", [] { return std::make_unique<DischargeDesk>(true); }, {discharge}},
      {"pharmacy's ward request, admission",
       "2618001",
       [] { return std::make_unique<WardDesk>(true); },
       {{"pharmacy account closed", shared("pharmacy account closed"), refusal(kWardClosed, kInfo, "Message")},
        {"put under cash basis", shared("put under cash basis"), refusal(kWardCashBasis, kInfo, "Message")},
        {"admission discharged and billed", shared("admission discharged and billed"), refusal(kWardClosed, kInfo, "Message")}},
},
      {"pharmacy's ward request, visit",
       "1801B",
       [] { return std::make_unique<WardDesk>(false); },
       {{"put under cash basis", shared("put under cash basis"), refusal(kWardVisitCashBasis, kInfo, "Message")},
        {"visit discharged", shared("visit discharged"), refusal(kWardVisitDischarged, kWarn, "Closed Bill")},
        {"visit billed", shared("visit billed"), refusal(kWardVisitBilled, kWarn, "Closed Bill")}},
},
      {"clinical screen's order, admission",
       "2600001",
       [] { return std::make_unique<OrderDesk>(true); },
       {{"put under cash basis", shared("put under cash basis"), refusal(chart::kCashBasisMessage, vb::vbExclamation, "Message")},
        {"admission discharged and billed", shared("admission discharged and billed"),
         refusal(chart::kClosedAccountMessage, vb::vbExclamation, "Message")}},
},
      {"clinical screen's order, visit",
       "2600101B",
       [] { return std::make_unique<OrderDesk>(false); },
       {{"put under cash basis", shared("put under cash basis"), refusal(chart::kCashBasisMessage, vb::vbExclamation, "Message")},
        {"visit billed", shared("visit billed"), refusal(chart::kClosedAccountMessage, vb::vbExclamation, "Message")}},
},
  };
}

// Another desk closes the stay in a transaction it keeps open until the
// save is seen waiting for it, then commits.
class ClosingDesk {
public:
  // Returns once the closing is written but not committed, so a save started next meets it still
  // held. The thread uses `db` and `watch` by reference, so both must outlive this object; the
  // closing and the id are copied.
  ClosingDesk(testsupport::TestDb& db, const Closing& close, const QString& idNum, testsupport::LockWaitWatch& watch) {
    m_thread = std::thread([this, &db, &watch, close, idNum] {
      // Records whether the constructor has been released. Setting the promise a second time would
      // throw inside the handler, escape the thread and end the program.
      bool told = false;
      try {
        const std::unique_ptr<sql::Connection> c = db.openAnother();
        // The watch looks through a connection of its own, apart from the one whose transaction
        // holds the stay.
        const std::unique_ptr<sql::Connection> looker = db.openAnother();
        // Opened before the closing, so that the update stays uncommitted while the save runs into
        // it.
        sql::Transaction tx(*c);
        close(*c, idNum);
        told = true;
        m_closed.set_value();
        // The commit follows whether or not the wait was seen, so a save that is held up is let go
        // either way; the answer is kept for finish().
        m_waited = watch.seenWaiting(*looker);
        tx.commit();
      } catch (const std::exception& e) {
        m_failed = QString::fromUtf8(e.what());
        // After a failure before the closing was written, the constructor must still be released,
        // or it would wait for ever. The error reaches the test through finish().
        if (!told) m_closed.set_value();
      }
    });
    m_closed.get_future().wait();
  }
  // For a save that throws before finish() is called: destroying a std::thread that is still
  // joinable ends the program.
  ~ClosingDesk() {
    if (m_thread.joinable()) m_thread.join();
  }
  // Joins the desk: whether it saw the save wait, and what failed there.
  std::pair<bool, QString> finish() {
    // The join comes first, so the thread has ended before its results are read and they need no
    // lock. Call this once; a second join would throw.
    m_thread.join();
    return {m_waited, m_failed};
  }

private:
  std::promise<void> m_closed;
  bool m_waited = false;
  QString m_failed;
  std::thread m_thread;
};

}  // namespace closedstaytest

// Runs each way of each road twice. Closed before the save, it shows that the save checks the stay
// again; closed while the save waits, that it checks after the wait and not on what it read
// earlier.
TEST(StayClosedAtSave, EachRoadRefusesAStayClosedSinceItsOpeningInItsOpeningsWords) {
  for (const closedstaytest::Road& road : closedstaytest::roads()) {
    for (const closedstaytest::Way& way : road.ways) {
      for (const bool whileWaiting : {false, true}) {
        SCOPED_TRACE(std::string(road.name) + ", " + way.name + (whileWaiting ? ", while the save waits" : ", before the save"));
        const std::unique_ptr<closedstaytest::Desk> desk = road.open();
        // Taken after the desk is set up but before the closing, and compared again at the end. So
        // written() must not include anything a closing itself changes.
        const QStringList before = desk->written();
        const QString id = QString::fromLatin1(road.idNum);
        closedstaytest::Shown shown;
        if (whileWaiting) {
          // Made on the save's connection before the other desk starts, and declared before it, so
          // that it is destroyed after the thread using it has been joined.
          testsupport::LockWaitWatch watch(desk->conn());
          closedstaytest::ClosingDesk other(desk->db(), way.close, id, watch);
          // Blocks on the stay until the other desk commits, then has to refuse on what that
          // commit left.
          shown = desk->save();
          // Joined before the checks, since a failing ASSERT leaves the test at once.
          const auto [waited, failed] = other.finish();
          ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
          // Without this check, a save that never met the other desk's hold could still refuse in
          // the right words, and the case would say nothing about waiting.
          EXPECT_TRUE(waited) << "the save never waited for the closing";
        } else {
          // No transaction is held open here, so the closing already stands when the save begins.
          way.close(desk->db().conn(), id);
          shown = desk->save();
        }
        if (!shown) {
          ADD_FAILURE() << "saved for a closed stay";
          // There is no refusal to look into, so the comparisons below are skipped and the next
          // case still runs.
          continue;
        }
        EXPECT_EQ(shown->text, way.refusal.text);
        EXPECT_EQ(shown->style, way.refusal.style);
        EXPECT_EQ(shown->title, way.refusal.title);
        EXPECT_EQ(desk->written(), before) << "a refused save stored something or took a number";
        // The refusal must also have ended the save's transaction; one left open would keep its
        // locks on the workstation's connection.
        EXPECT_EQ(desk->conn().transactionDepth(), 0);
      }
    }
  }
}
