// Every save that sends, numbers or takes back a charge, when the answer to
// its COMMIT is lost or its COMMIT never reaches the server, and the server
// can then not be asked (a relay in front of the test's server cuts the
// connection there and refuses every connection after it). The save is told
// in the doubt's words, as itself; once the server is back the same save
// again is told saved, and the server holds what one save stores, whichever
// way the doubt settled: the lost answer's save once, nothing more, or the
// save that never reached it, stored then. (The request screens' postings
// and the ward's request are tried on their screens.)
#include "orderingfixture.h"
#include "billing/assessmentfixture.h"
#include "billing/billingfixture.h"
#include "billing/cancellationfixture.h"
#include "requests/nursefixture.h"
#include "support/commitcut.h"
#include "support/privateserver.h"
#include "support/stayclosings.h"

#include "billing/assessmentsave.h"
#include "billing/cancellationposting.h"
#include "clinical/chart/dischargeorder.h"
#include "clinical/ordering/ordersave.h"
#include "clinical/ordering/requesttracking.h"
#include "lookup/walkinregistration.h"
#include "requests/markupsettings.h"
#include "requests/nursecommunications.h"
#include "server/database.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace doubttest {

using Route = std::function<sql::ConnectionInfo(const sql::ConnectionInfo&)>;

const QDateTime kWhen(QDate(2026, 3, 9), QTime(16, 0));

int count(sql::Connection& c, const char* table) {
  return int(c.first(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QLatin1String(table)))->integer(QStringLiteral("N")));
}

// A road's workstation, reaching the server by the route given, with its
// screen's entries typed.
class Desk {
public:
  virtual ~Desk() = default;
  virtual sql::Connection& conn() = 0;
  // The save as its screen makes it: nothing when it was told saved, else
  // the words the user was shown.
  std::optional<QString> save() {
    try {
      return run();
    } catch (const sql::SqlError& e) {
      return e.message();
    }
  }
  // What the server holds of the road's rows and counters.
  virtual QStringList written() = 0;

protected:
  virtual std::optional<QString> run() = 0;
};

// A laboratory exam sent from the clinical screen for admission 2600001.
class SendDesk : public Desk {
public:
  explicit SendDesk(const Route& route) : m_nurse(route(m_fixture.db.info())), m_ctx(orderingtest::admissionContext()) {
    testsupport::openChargeRow(m_fixture.db.conn(), m_ctx.stay.idNum);
    m_grid.layout(13000);
    m_grid.write(orderingtest::cbcOrder());
  }
  sql::Connection& conn() override { return m_nurse.conn(); }
  QStringList written() override {
    return postingtest::rowsOf(m_fixture.db.conn(),
                               QStringLiteral("SELECT IdNum, ItemID, RequestNum FROM STATION..tbNurseLogBook ORDER BY LogID"),
                               {"IdNum", "ItemID", "RequestNum"});
  }

protected:
  std::optional<QString> run() override {
    m_nurse.messages.clear();
    m_approval.answer(QStringLiteral("NURSE"));
    if (ordering::OrderSave(m_nurse.app, m_approval).cmdSave_Click(m_grid, m_ctx) == ordering::SaveOutcome::Saved) return std::nullopt;
    return m_nurse.messages.last().prompt;
  }

private:
  orderingtest::OrderingDb m_fixture;
  orderingtest::Station m_nurse;
  charttest::ScriptedApproval m_approval;
  chart::ClinicalContext m_ctx;
  ordering::OrdersGrid m_grid;
};

// The discharge order of visit 2600101B: sent, or (sent before) revoked.
class DischargeDesk : public Desk {
public:
  DischargeDesk(const Route& route, bool revoke) : m_revoke(revoke), m_nurse(route(m_fixture.db.info())), m_order(m_nurse.app) {
    charttest::prepareDischargeOrder(m_order, m_fixture.db, revoke, kWhen);
  }
  sql::Connection& conn() override { return m_nurse.conn(); }
  QStringList written() override {
    return postingtest::rowsOf(m_fixture.db.conn(),
                               QStringLiteral("SELECT IDNum, RecordStatus, FinalDiagnosis, RevokeReason FROM STATION..tbDischargeNotice"
                                              " ORDER BY IDNum"),
                               {"IDNum", "RecordStatus", "FinalDiagnosis", "RevokeReason"});
  }

protected:
  std::optional<QString> run() override {
    m_nurse.messages.clear();
    m_nurse.messages.answer(vb::vbYes);
    m_approval.answer(QStringLiteral("NURSE"), QStringLiteral("WRONG ORDER"));
    const chart::OrderOutcome outcome = m_revoke ? m_order.cmdRevoke_Click(m_approval) : m_order.Command1_Click(1, m_approval);
    if (outcome == chart::OrderOutcome::Closes) return std::nullopt;
    return m_nurse.messages.last().prompt;
  }

private:
  bool m_revoke;
  charttest::ChartDb m_fixture;
  charttest::Nurse m_nurse;
  charttest::ScriptedApproval m_approval;
  chart::DischargeOrder m_order;
};

// The cancellation of an exam posted on visit 2600007B's slip.
class CancellationDesk : public Desk {
public:
  explicit CancellationDesk(const Route& route) {
    const QString slip = m_desk.post(false, {{"EY", "EY001", "UPPER GI", "6500", "1", "6500"}});
    m_item = m_desk.item(QStringLiteral("2600007B"), slip, QStringLiteral("EY001"));
    m_clerk = std::make_unique<postingtest::Workstation>(route(m_desk.db.info()));
  }
  sql::Connection& conn() override { return m_clerk->conn(); }
  QStringList written() override { return m_desk.everything() << postingtest::counters(m_desk.c()); }

protected:
  std::optional<QString> run() override {
    billing::CancellationPosting posting(m_clerk->app, m_item, QString(), [] { return false; });
    try {
      // As the screen asks: its refusals first, then the reversal.
      if (const QString why = posting.refusal(); !why.isEmpty()) return why;
      if (posting.revoke() == billing::CancellationPosting::Revoked) return std::nullopt;
      return billing::accountClosedText();
    } catch (const billing::CancellationRefused& e) {
      return e.message();
    }
  }

private:
  cancellationtest::CancellationDesk m_desk;
  std::unique_ptr<postingtest::Workstation> m_clerk;
  requests::ChargedItem m_item;
};

// A cash assessment of an exam and a supply for visit 2600007B.
class AssessmentDesk : public Desk {
public:
  explicit AssessmentDesk(const Route& route) : m_clerk(route(m_fixture.db.info())) {
    assessmenttest::fillLines(m_grid, {{"EY", "E001", "COLONOSCOPY", "4500.00", "2", "9000.00"}, {"PH", "SYR5", "SYRINGE 5CC", "12.50", "2", "25.00"}});
  }
  sql::Connection& conn() override { return m_clerk.conn(); }
  QStringList written() override {
    return postingtest::rowsOf(m_fixture.db.conn(),
                               QStringLiteral("SELECT RefNum, RequestNum, Code, Amount FROM BILLING..tbCashAssessment ORDER BY AssessID"),
                               {"RefNum", "RequestNum", "Code", "#Amount"})
           << QString::number(count(m_fixture.db.conn(), "CLINICAL_AREA..tbUserLogs"));
  }

protected:
  std::optional<QString> run() override {
    try {
      billing::AssessmentSave(m_clerk.app, assessmenttest::visitInput()).save(m_grid);
      return std::nullopt;
    } catch (const requests::PostingRefused& e) {
      return e.message();
    }
  }

private:
  postingtest::PostingDb m_fixture;
  postingtest::Workstation m_clerk;
  requests::RequestGrid m_grid;
};

// A walk-in patient registered at the laboratory's counter: a hospital
// number taken.
class WalkInDesk : public Desk {
public:
  explicit WalkInDesk(const Route& route) {
    m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbLastWalkInNum (lastopd, transnum) VALUES ('T0000123', '123')"));
    m_clerk = server::connect(route(m_db.info()));
  }
  sql::Connection& conn() override { return *m_clerk; }
  QStringList written() override {
    return postingtest::rowsOf(m_db.conn(), QStringLiteral("SELECT HospNum, LastName FROM PATIENT_DATA..tbCashPatient ORDER BY HospNum"),
                               {"HospNum", "LastName"})
           << m_db.conn().first(QStringLiteral("SELECT lastopd FROM PATIENT_DATA..tbLastWalkInNum"))->text(QStringLiteral("lastopd"));
  }

protected:
  std::optional<QString> run() override {
    lookup::WalkInEntry e;
    e.LastName = QStringLiteral("O'NEIL");
    e.FirstName = QStringLiteral("SARAH");
    e.MiddleName = QStringLiteral("T");
    e.Sex = QStringLiteral("F");
    e.CivilStatus = QStringLiteral("2");
    e.Age = QStringLiteral("37");
    lookup::registerWalkIn(*m_clerk, e);
    return std::nullopt;
  }

private:
  testsupport::TestDb m_db;
  std::unique_ptr<sql::Connection> m_clerk;
};

// A new markup: the next markup code taken.
class MarkupDesk : public Desk {
public:
  explicit MarkupDesk(const Route& route) : m_clerk(server::connect(route(m_db.info()))) {
    m_app.ui = &m_messages;
    m_app.conEndo = m_clerk.get();
  }
  sql::Connection& conn() override { return *m_clerk; }
  QStringList written() override {
    return postingtest::rowsOf(m_db.conn(), QStringLiteral("SELECT MarkupID, Description FROM CLINICAL_AREA..tbEndoMarkupsettings ORDER BY MarkupID"),
                               {"MarkupID", "Description"});
  }

protected:
  std::optional<QString> run() override {
    requests::MarkupSettings(m_app).save(QStringLiteral("NEW"), QStringLiteral("5"), QStringLiteral("DOCTOR'S FEE"), QStringLiteral("A"),
                                         QStringLiteral("+"));
    return std::nullopt;
  }

private:
  testsupport::TestDb m_db;
  std::unique_ptr<sql::Connection> m_clerk;
  vb::ScriptedMessages m_messages;
  core::AppState m_app;
};

// A new exam of a section's master file: the section's next item number.
class ExamItemDesk : public Desk {
public:
  explicit ExamItemDesk(const Route& route) : m_supervisor(route(m_fixture.db.info())) {}
  sql::Connection& conn() override { return m_supervisor.conn(); }
  QStringList written() override { return m_fixture.items(QStringLiteral("RL")); }

protected:
  std::optional<QString> run() override {
    billing::ExamMasterFile(m_supervisor.app).insertItem(billingtest::newEntry(QStringLiteral("RL"), QStringLiteral("NEW ITEM")));
    return std::nullopt;
  }

private:
  billingtest::SupervisorDb m_fixture;
  postingtest::Workstation m_supervisor;
};

// A ward's request revoked from the department's list of them, or its form
// marked printed.
class WardRequestDesk : public Desk {
public:
  WardRequestDesk(const Route& route, bool revoke) : m_revoke(revoke), m_clerk(route(m_ward.db.info())) {
    nursetest::addRequest(m_ward.db, {"2600001", "I", "NR-1", "E001", "COLONOSCOPY", "5000", "D01", "", "", "EY", 0});
    m_clerk.app.ClientName = QStringLiteral("SIMC");
    for (const QStringList& row : requests::NurseCommunications(m_clerk.app).Load_CommunicationList().rows) m_row = row;
  }
  sql::Connection& conn() override { return m_clerk.conn(); }
  QStringList written() override {
    return postingtest::rowsOf(m_ward.db.conn(),
                               QStringLiteral("SELECT RequestNum, COALESCE(RecordStatus, '') AS S, COALESCE(Printed, '') AS P"
                                              " FROM STATION..tbNurseCommunicationFile ORDER BY CommID"),
                               {"RequestNum", "S", "P"})
           << m_ward.logLines();
  }

protected:
  std::optional<QString> run() override {
    requests::NurseCommunications comms(m_clerk.app);
    if (m_revoke)
      comms.Revoke(m_row);
    else
      comms.MarkPrinted(m_row);
    return std::nullopt;
  }

private:
  bool m_revoke;
  nursetest::Ward m_ward;
  postingtest::Workstation m_clerk;
  QStringList m_row;
};

// A pending laboratory request of admission 2600001 cancelled from the
// clinical screen's list of sent requests.
class RequestCancelDesk : public Desk {
public:
  explicit RequestCancelDesk(const Route& route) : m_nurse(route(m_fixture.db.info())), m_ctx(orderingtest::admissionContext()) {
    m_fixture.db.exec(
        QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                       " RequestNum, RequestBy, RequestDate, StatFlag, TransplantID, DialysisID)"
                       " VALUES ('H1', '2600001', 'I', 'LB', 'L1', 'CBC', 1, 'R0', 'NURSE', ?, 'N', '0', '0')"),
        {kWhen});
    m_tracking.Load_ProcessedRequests(QStringLiteral("2600001"), 13000);
  }
  sql::Connection& conn() override { return m_nurse.conn(); }
  QStringList written() override {
    return postingtest::rowsOf(m_fixture.db.conn(),
                               QStringLiteral("SELECT ItemID, COALESCE(RecordStatus, '') AS S, processby FROM STATION..tbNurseLogBook"),
                               {"ItemID", "S", "processby"});
  }

protected:
  std::optional<QString> run() override {
    m_nurse.messages.clear();
    m_nurse.messages.answer(vb::vbYes);
    m_approval.answer(QStringLiteral("NURSE"));
    if (m_tracking.cancel(1, m_ctx, m_approval) == ordering::CancelOutcome::Cancelled) return std::nullopt;
    return m_nurse.messages.last().prompt;
  }

private:
  orderingtest::OrderingDb m_fixture;
  orderingtest::Station m_nurse;
  charttest::ScriptedApproval m_approval;
  ordering::RequestTracking m_tracking{m_nurse.app};
  chart::ClinicalContext m_ctx;
};

struct Road {
  const char* name;
  std::function<std::unique_ptr<Desk>(const Route&)> open;
};

const std::vector<Road>& roads() {
  static const std::vector<Road> all{
      {"the clinical screen's send", [](const Route& r) { return std::make_unique<SendDesk>(r); }},
      {"the discharge order's send", [](const Route& r) { return std::make_unique<DischargeDesk>(r, false); }},
      {"the discharge order's revocation", [](const Route& r) { return std::make_unique<DischargeDesk>(r, true); }},
      {"the cancellation of a posted exam", [](const Route& r) { return std::make_unique<CancellationDesk>(r); }},
      {"the cash assessment", [](const Route& r) { return std::make_unique<AssessmentDesk>(r); }},
      {"a walk-in's registration", [](const Route& r) { return std::make_unique<WalkInDesk>(r); }},
      {"a new markup", [](const Route& r) { return std::make_unique<MarkupDesk>(r); }},
      {"a new exam of the master file", [](const Route& r) { return std::make_unique<ExamItemDesk>(r); }},
      {"a ward's request revoked", [](const Route& r) { return std::make_unique<WardRequestDesk>(r, true); }},
      {"a ward's request form printed", [](const Route& r) { return std::make_unique<WardRequestDesk>(r, false); }},
      {"a sent request cancelled", [](const Route& r) { return std::make_unique<RequestCancelDesk>(r); }},
  };
  return all;
}

}  // namespace doubttest

using doubttest::Desk;

TEST(SavesInDoubt, TheSameSaveAgainIsToldSavedAndTheServerHoldsWhatOneSaveStores) {
  if (testsupport::TestDb::selectedBackend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database's commits are never in doubt";
  QString why;
  testsupport::PrivateServer* server = testsupport::PrivateServer::get(&why);
  if (!server) GTEST_SKIP() << why.toStdString();
  const testsupport::OnServer onServer(*server);
  for (const doubttest::Road& road : doubttest::roads()) {
    SCOPED_TRACE(road.name);
    // What the server holds in the end, one way and the other.
    QStringList held[2];
    for (const bool answerLost : {true, false}) {
      SCOPED_TRACE(answerLost ? "the server stored it and its answer was lost" : "the server never had its COMMIT");
      testsupport::CommitAnswerCut relay(server->port());
      const std::unique_ptr<Desk> desk = road.open([&](const sql::ConnectionInfo& info) { return relay.through(info); });
      desk->conn().setSettleBound(std::chrono::milliseconds(300));
      const QStringList before = desk->written();
      if (answerLost)
        relay.cutAtCommit(true);
      else
        relay.cutBeforeCommit(true);
      EXPECT_EQ(desk->save(), std::optional<QString>(sql::kCommitInDoubtMessage));
      ASSERT_TRUE(relay.cut());
      const QStringList afterTheCut = desk->written();
      if (answerLost) {
        EXPECT_NE(afterTheCut, before) << "the server stored it";
      } else {
        EXPECT_EQ(afterTheCut, before) << "the server stored nothing";
      }
      relay.letThrough();
      EXPECT_EQ(desk->save(), std::nullopt) << "told saved";
      held[answerLost] = desk->written();
      if (answerLost) {
        EXPECT_EQ(held[answerLost], afterTheCut) << "nothing stored again";
      }
    }
    EXPECT_EQ(held[true], held[false]) << "what one save stores";
  }
}
