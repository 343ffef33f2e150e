// A result save meeting a revocation of its request or a cancellation of its
// result on another workstation: after the form was opened, and at the same
// moment, each workstation on its own connection. One of the two lands whole
// and the other is told; the form never says "saved" for a result that is
// not stored, and a request never reads "W" beside a revocation or a
// cancellation.
#include "editionscript.h"

#include "billing/cancellationposting.h"
#include "results/editions/editiondescriptions.h"
#include "results/forms/frmgastro.h"
#include "results/forms/frmresultframe.h"
#include "results/olderresult.h"
#include "results/resultcancellation.h"
#include "server/database.h"
#include "support/lockwaitwatch.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QThread>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

using namespace resulttest;
using results::ResultEntries;
using results::ResultRecord;

namespace {

const QString kReason = QStringLiteral("wrong patient");

QString slipOf(const QString& request) { return QStringLiteral("C-") + request; }

// An exam request of the admitted patient on a charge slip of its own, with
// its bill line, as a posting leaves it.
void addChargedRequest(ResultDesk& d, const QString& request) {
  d.db.exec(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity,"
                     " DoctorID, PatientType, RefNum, RequestDate) VALUES (?, 'EY', 'H300', '3001', 'X-D', 100, 1, 'D01', 'I', ?, ?)"),
      {request, slipOf(request), QDateTime(QDate(2026, 3, 2), QTime(9, 0))});
  d.db.exec(QStringLiteral("INSERT INTO BILLING..tbBillDetail (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, Quantity)"
                           " VALUES ('I', '3001', ?, ?, 'X-D', 100, 'EY', 1)"),
            {QDateTime(QDate(2026, 3, 2), QTime(9, 0)), slipOf(request)});
}

// The procedures a revocation and a cancellation call, as the server has
// them, with a step run before one of them inside its transaction.
class HeldProcedures {
public:
  HeldProcedures(const QString& held, std::function<void()> before) {
    for (const char* name :
         {"CLINICAL_AREA..spEndo_VerifyCharges", "CLINICAL_AREA..spGlobal_AddBill", "CLINICAL_AREA..spGlobal_CheckNurseCommunicationFile",
          "CLINICAL_AREA..spGlobal_CheckNurseLogBook", "RADIOLOGY..spGlobal_CashUpdate", "PATIENT_DATA.dbo.fn_GetPatientName",
          "Clinical_Area..spSaveUserLogs", "LABORATORY..fn_LabCanPost", "LABORATORY..fn_LabCanCancelBilled"}) {
      const QString n = QString::fromLatin1(name);
      const bool hold = sql::ProcedureRegistry::key(n) == sql::ProcedureRegistry::key(held);
      if (const sql::WritingProcedure* writes = server::procedures().findWriting(n)) {
        m_registry.addWriting(n, [writes, hold, before](sql::Save& s, const sql::Params& a) {
          if (hold && s.connection().transactionDepth() > 0 && before) before();
          return (*writes)(s, a);
        });
        continue;
      }
      const sql::Procedure* real = server::procedures().find(n);
      m_registry.add(n, [real, hold, before](sql::Connection& c, const sql::Params& a) {
        if (hold && c.transactionDepth() > 0 && before) before();
        return (*real)(c, a);
      });
    }
  }
  const sql::ProcedureRegistry* registry() const { return &m_registry; }

private:
  sql::ProcedureRegistry m_registry;
};

// Another workstation on its own connection (opened in the thread that uses
// it), revoking a request's exam through the request master or cancelling a
// saved result.
struct OtherDesk {
  std::unique_ptr<sql::Connection> conn;
  vb::ScriptedMessages messages;
  core::AppState app;
  std::unique_ptr<HeldProcedures> held;

  explicit OtherDesk(const sql::ConnectionInfo& info) : conn(server::connect(info)) {
    app.conEndo = conn.get();
    app.ui = &messages;
    app.SectionCode = QStringLiteral("10");
  }
  // Runs `before` inside the revocation or cancellation, once it holds the request.
  void holdAt(const QString& procedure, std::function<void()> before) {
    held = std::make_unique<HeldProcedures>(procedure, std::move(before));
    conn->setProcedures(held->registry());
  }
  void revoke(const QString& request) {
    requests::ChargedItem item;
    item.hospNum = QStringLiteral("H300");
    item.idNum = QStringLiteral("3001");
    item.chargeSlip = slipOf(request);
    item.code = QStringLiteral("X-D");
    item.description = QStringLiteral("EXAM D");
    item.amount = *vb::Money::parse(QStringLiteral("100"));
    item.revenueId = QStringLiteral("EY");
    item.requestNum = request;
    billing::CancellationPosting(app, item, QString()).revoke();
  }
  void cancelResult(const QString& request) {
    results::ResultCancellation cancellation(app);
    const std::optional<results::CancelDetails> found = cancellation.retrieve(request);
    if (!found) throw results::CancelRefused(results::kNoDataFound);
    cancellation.cancel(*found, kReason, QStringLiteral("2002"));
  }
};

enum class Other { Revokes, Cancels };

// What another workstation does to the request; throws its refusal.
void act(OtherDesk& other, Other what, const QString& request) {
  if (what == Other::Revokes)
    other.revoke(request);
  else
    other.cancelResult(request);
}

// Where each of them is held while the other comes: the revocation after it
// marked the request, the cancellation just before its commit.
QString holdingProcedure(Other what) {
  return what == Other::Revokes ? QStringLiteral("CLINICAL_AREA..spEndo_VerifyCharges") : QStringLiteral("Clinical_Area..spSaveUserLogs");
}

// What the saving workstation is told when the other one landed first.
QString refusalOf(Other what, const QString& request) {
  return what == Other::Revokes ? results::revokedRequestText(request) : results::cancelledResultText(request);
}

// Waits, on the connection holding a row, until the watched workstation
// waits for it.
void awaitWaiter(testsupport::LockWaitWatch& watch, sql::Connection& holder) {
  if (!watch.seenWaiting(holder)) ADD_FAILURE() << "the other workstation never waited for the held request";
}

// What a workstation is told: "" when its step landed, else the words of
// its refusal ("failed: " and the error for anything else).
QString workstationTold(const std::function<void()>& step) {
  try {
    step();
    return QString();
  } catch (const results::ResultRefused& e) {
    return e.text();
  } catch (const billing::CancellationRefused& e) {
    return e.message();
  } catch (const results::CancelRefused& e) {
    return e.text();
  } catch (const std::exception& e) {
    return QStringLiteral("failed: ") + QString::fromUtf8(e.what());
  }
}

ResultEntries colonoscopy(const QString& findings) {
  ResultEntries e;
  e.examDate = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
  e.texts.insert(QStringLiteral("txtFinding"), findings);
  e.doctors.insert(0, {QStringLiteral("D01"), QString()});
  return e;
}

QString status(ResultDesk& d, const QString& request) {
  return d.row(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = ?"), {request})
      ->text(QStringLiteral("RequestStatus"));
}

int count(ResultDesk& d, const QString& tableAndWhere, const QString& request) {
  return int(d.row(QStringLiteral("SELECT COUNT(*) AS N FROM ") + tableAndWhere, {request})->integer(QStringLiteral("N")));
}

// What the database holds of the request: its status, whether a result row
// is there with the findings, and the cancellation rows.
QString raceStateOf(ResultDesk& d, const QString& request) {
  const auto result = d.result(request);
  return status(d, request) + QLatin1Char('|') + (result ? result->text(QStringLiteral("Findings")) : QStringLiteral("-")) +
         QLatin1Char('|') +
         QString::number(count(d, QStringLiteral("CLINICAL_AREA..tbCLINICALCancelledResults WHERE RequestNum = ?"), request));
}

}  // namespace

TEST(ResultSaveRace, ARequestRevokedOrCancelledAfterTheFormOpenedIsRefusedOnSave) {
  // Each form's save, the generic, the older and a client edition's, with the
  // other workstation acting between the opening and the Save.
  enum class Form { Colonoscopy, Gastro, Kova };
  struct Case {
    const char* name;
    Form form;
    Other other;
  };
  const Case cases[] = {
      {"colonoscopy, revoked", Form::Colonoscopy, Other::Revokes}, {"colonoscopy, result cancelled", Form::Colonoscopy, Other::Cancels},
      {"gastro, revoked", Form::Gastro, Other::Revokes},           {"gastro, result cancelled", Form::Gastro, Other::Cancels},
      {"KOVA sigmoidoscopy, revoked", Form::Kova, Other::Revokes}, {"KOVA sigmoidoscopy, result cancelled", Form::Kova, Other::Cancels}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResultDesk d(k.form == Form::Kova ? QStringLiteral("KOVA") : QStringLiteral("SIMC"));
    grantRights(d, QStringLiteral("1001"), QStringLiteral("|19|20"));
    const QString request = QStringLiteral("Q-1");
    addChargedRequest(d, request);
    // A result cancellation needs a result to cancel.
    if (k.other == Other::Cancels)
      ResultRecord(d.app, results::colonoscopyDescription()).save(request, colonoscopy(QStringLiteral("first")));
    const QString before = k.other == Other::Cancels ? QStringLiteral("W|first|0") : QStringLiteral("|-|0");
    ASSERT_EQ(raceStateOf(d, request), before);

    ScriptedApproval approval;
    ScriptedStaff staff;
    std::unique_ptr<QDialog> form;
    std::function<bool()> save;
    if (k.form == Form::Gastro) {
      auto* gastro = new results::forms::frmGastro(d.app);
      form.reset(gastro);
      gastro->setRequestNum(request);
      ASSERT_TRUE(gastro->Form_Load());
      save = [gastro] { return gastro->SaveResult(); };
    } else {
      auto* frame = new results::forms::frmResultFrame(
          d.app, k.form == Form::Kova ? results::editions::kovaSigmoidoscopy() : results::colonoscopyDescription());
      form.reset(frame);
      if (k.form == Form::Kova) frame->setEditionServices(approval, staff);
      frame->setRequestNum(request);
      ASSERT_TRUE(frame->Form_Load());
      if (k.form == Form::Kova) {
        frame->cmdEdit_Click();
        child<QLineEdit>(frame, "txtDoctorID_0")->setText(QStringLiteral("D01"));
        approval.answers = {QStringLiteral("U2")};
      }
      child<QPlainTextEdit>(frame, "txtFinding")->setPlainText(QStringLiteral("typed meanwhile"));
      save = [frame] { return frame->btnSave_Click(); };
    }

    OtherDesk other(d.db.info());
    act(other, k.other, request);
    const QString after = raceStateOf(d, request);
    EXPECT_EQ(after, k.other == Other::Revokes ? QStringLiteral("R|-|0") : QStringLiteral("X|-|1"));

    d.messages.clear();
    EXPECT_FALSE(save());
    EXPECT_EQ(d.messages.prompts(), QStringList{refusalOf(k.other, request)});
    EXPECT_EQ(approval.asked, 0);
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(raceStateOf(d, request), after);
    EXPECT_EQ(d.conn().transactionDepth(), 0);
  }
}

TEST(ResultSaveRace, TheWorkstationThatTakesTheRequestFirstLandsWholeAndTheOtherIsTold) {
  // Each workstation on its own connection, one holding the request inside
  // its transaction until the other waits for it (on PostgreSQL, two sessions
  // at READ COMMITTED; on SQLite the write lock).
  struct Case {
    const char* name;
    Other other;
    bool saveFirst;
    bool older;             // an older form's save: its procedure's own transaction only
    const char* state;      // what the database holds after both
    bool saved;             // the save came back without a refusal
    const char* otherTold;  // the other workstation's refusal, "" when it landed
  };
  const Case cases[] = {
      {"revocation holds, save comes", Other::Revokes, false, false, "R|-|0", false, ""},
      {"revocation holds, an older form's save comes", Other::Revokes, false, true, "R|-|0", false, ""},
      {"save holds, revocation comes", Other::Revokes, true, false, "W|second|0", true, "RESULT ALREADY"},
      {"cancellation holds, save comes", Other::Cancels, false, false, "X|-|1", false, ""},
      {"cancellation holds, an older form's save comes", Other::Cancels, false, true, "X|-|1", false, ""},
      // The cancellation waits for the save and cancels the result as saved.
      {"save holds, cancellation comes", Other::Cancels, true, false, "X|-|1", true, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResultDesk d;
    const QString request = QStringLiteral("Q-1");
    addChargedRequest(d, request);
    if (k.other == Other::Cancels)
      ResultRecord(d.app, results::colonoscopyDescription()).save(request, colonoscopy(QStringLiteral("first")));
    std::atomic<bool> holding{false};
    QString otherTold = QStringLiteral("(nothing)");
    testsupport::LockWaitWatch watch;
    auto otherThread = [&](bool holds) {
      return std::thread([&, holds] {
        otherTold = workstationTold([&] {
          OtherDesk other(d.db.info());
          std::optional<testsupport::LockWaitWatch::Watching> watching;
          if (holds)
            other.holdAt(holdingProcedure(k.other), [&] {
              holding = true;
              awaitWaiter(watch, *other.conn);
            });
          else
            watching.emplace(watch, *other.conn);
          act(other, k.other, request);
        });
      });
    };

    QString saveTold;
    auto save = [&](const std::function<void(sql::Save&)>& inside) {
      saveTold = workstationTold([&] {
        if (k.older) {
          results::OlderEntries e;
          e.boxes.insert(QStringLiteral("txtCaseNum"), QStringLiteral("GC-1"));
          results::OlderResult(d.app, results::gastroForm()).save(request, e);
        } else
          ResultRecord(d.app, results::colonoscopyDescription()).save(request, colonoscopy(QStringLiteral("second")), QString(), inside);
      });
    };
    if (k.saveFirst) {
      std::thread worker;
      save([&](sql::Save& s) {
        worker = otherThread(false);
        awaitWaiter(watch, s.connection());
      });
      worker.join();
    } else {
      const auto watching = watch.watching(d.conn());
      std::thread worker = otherThread(true);
      QElapsedTimer waited;
      waited.start();
      while (!holding && waited.elapsed() < 20000) QThread::msleep(1);
      ASSERT_TRUE(holding);
      save({});
      worker.join();
    }

    EXPECT_EQ(raceStateOf(d, request), QString::fromLatin1(k.state));
    EXPECT_EQ(saveTold, k.saved ? QString() : refusalOf(k.other, request));
    if (*k.otherTold) {
      EXPECT_TRUE(otherTold.contains(QString::fromLatin1(k.otherTold))) << otherTold.toStdString();
    } else {
      EXPECT_EQ(otherTold, QString());
    }
    EXPECT_EQ(d.conn().transactionDepth(), 0);
  }
}

TEST(ResultSaveRace, SavesAgainstRevocationsAndCancellationsAtOnceLeaveEachRequestWhole) {
  // Two workstations going through the same requests at the same time, one
  // saving results, the other revoking the requests or cancelling their
  // results, with nothing held on purpose.
  constexpr int kRequests = 30;
  for (const Other what : {Other::Revokes, Other::Cancels}) {
    SCOPED_TRACE(what == Other::Revokes ? "revocations" : "cancellations");
    ResultDesk d;
    QStringList requests;
    for (int i = 0; i < kRequests; ++i) {
      requests << QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0'));
      addChargedRequest(d, requests.back());
      if (what == Other::Cancels)
        ResultRecord(d.app, results::colonoscopyDescription()).save(requests.back(), colonoscopy(QStringLiteral("first")));
    }
    std::mutex lock;
    QMap<QString, QString> saves, others;  // request -> "" landed, else what the workstation was told
    std::thread saver([&] {
      OtherDesk desk(d.db.info());
      for (const QString& r : requests) {
        const QString told = workstationTold(
            [&] { ResultRecord(desk.app, results::colonoscopyDescription()).save(r, colonoscopy(QStringLiteral("second"))); });
        std::lock_guard<std::mutex> g(lock);
        saves.insert(r, told);
      }
    });
    std::thread remover([&] {
      OtherDesk desk(d.db.info());
      for (const QString& r : requests) {
        const QString told = workstationTold([&] { act(desk, what, r); });
        std::lock_guard<std::mutex> g(lock);
        others.insert(r, told);
      }
    });
    saver.join();
    remover.join();

    for (const QString& r : requests) {
      SCOPED_TRACE(r.toStdString());
      const QString state = raceStateOf(d, r);
      if (what == Other::Revokes) {
        // Exactly one of the two landed, and the database shows which.
        if (saves.value(r).isEmpty()) {
          EXPECT_EQ(state, QStringLiteral("W|second|0"));
          EXPECT_EQ(others.value(r), billing::resultAlreadySavedText(QStringLiteral("EXAM D")));
        } else {
          EXPECT_EQ(saves.value(r), results::revokedRequestText(r));
          EXPECT_EQ(state, QStringLiteral("R|-|0"));
          EXPECT_EQ(others.value(r), QString());
        }
      } else {
        // Every result is cancelled in the end: a save before the
        // cancellation is cancelled with it, one after it is refused.
        EXPECT_EQ(state, QStringLiteral("X|-|1"));
        EXPECT_EQ(others.value(r), QString());
        if (!saves.value(r).isEmpty()) {
          EXPECT_EQ(saves.value(r), results::cancelledResultText(r));
        }
      }
    }
  }
}

TEST(ResultSaveRace, OfTwoWorkstationsSavingOneLoadedResultAtOnceTheOneThatWaitedIsToldAndWritesNothing) {
  // Both loaded the result; one holds the request inside its save until the
  // other's save waits for it (on PostgreSQL two sessions at READ COMMITTED,
  // on SQLite the write lock). The one that waited would write over a result
  // it never saw.
  for (const bool savedBefore : {true, false}) {
    SCOPED_TRACE(savedBefore ? "saved before both loaded it" : "new when both loaded it");
    ResultDesk d;
    const QString request = QStringLiteral("Q-1");
    addChargedRequest(d, request);
    if (savedBefore) ResultRecord(d.app, results::colonoscopyDescription()).save(request, colonoscopy(QStringLiteral("first")));
    ResultRecord mine(d.app, results::colonoscopyDescription());
    mine.load(request);
    std::atomic<bool> loaded{false}, holding{false};
    QString theirsTold = QStringLiteral("(nothing)");
    testsupport::LockWaitWatch watch;
    std::thread other([&] {
      theirsTold = workstationTold([&] {
        OtherDesk desk(d.db.info());
        ResultRecord theirs(desk.app, results::colonoscopyDescription());
        theirs.load(request);
        loaded = true;
        QElapsedTimer waited;
        waited.start();
        while (!holding && waited.elapsed() < 20000) QThread::msleep(1);
        const auto watching = watch.watching(*desk.conn);
        theirs.save(request, colonoscopy(QStringLiteral("theirs")));
      });
    });
    QElapsedTimer waited;
    waited.start();
    while (!loaded && waited.elapsed() < 20000) QThread::msleep(1);
    const QString mineTold = workstationTold([&] {
      mine.save(request, colonoscopy(QStringLiteral("mine")), QString(), [&](sql::Save& s) {
        holding = true;
        awaitWaiter(watch, s.connection());
      });
    });
    other.join();

    EXPECT_EQ(mineTold, QString());
    EXPECT_EQ(raceStateOf(d, request), QStringLiteral("W|mine|0"));
    const auto saved = d.result(request);
    ASSERT_TRUE(saved);
    EXPECT_EQ(theirsTold,
              results::changedMeanwhileText(request, QStringLiteral("SANTOS, MARIA (1001)"), saved->dateTime(QStringLiteral("SaveDate"))));
    EXPECT_EQ(d.conn().transactionDepth(), 0);
  }
}
