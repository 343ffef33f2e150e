// Start-up as the user meets it: log-in, the hospital's settings, the
// department's identity, and the program ending with its main window.
#include "core/configuredepartment.h"
#include "core/forms/frmmainmenu.h"
#include "core/forms/main.h"
#include "core/hospitalsettings.h"
#include "support/testdb.h"

#include <QApplication>
#include <QLabel>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::TestDb;

namespace {

// Hands out the answers in order and cancels once they are used up. The errors list, if given,
// must outlive the prompt, which keeps only the pointer.
Halvex_User::LoginPrompt scripted(std::vector<std::optional<Halvex_User::Credentials>> answers, QStringList* errors = nullptr) {
  // Held by a shared pointer so that copies of the callback draw on one queue; with a queue each,
  // a copy would start again at the first answer.
  auto queue = std::make_shared<std::vector<std::optional<Halvex_User::Credentials>>>(std::move(answers));
  return [queue, errors](const QString&, const QString& error, const QString&) -> std::optional<Halvex_User::Credentials> {
    // Noted before an answer is chosen, so the list has one entry per showing of the prompt, even
    // when the queue is already empty.
    if (errors) errors->append(error);
    if (queue->empty()) return std::nullopt;
    auto a = queue->front();
    queue->erase(queue->begin());
    return a;
  };
}

struct Started {
  vb::ScriptedMessages messages;
  core::AppState app;
  // ui points at the member next to it, so a Started has to stay where it was made: a moved one
  // would still point at the old object's messages.
  Started() { app.ui = &messages; }
};

}  // namespace

TEST(ConfigureDepartment, OnlyTheExactQmtrCodeGivesSuffixD) {
  // The comparison is exact: lower case or a trailing blank is enough to fall back to "Y", as does
  // an empty name.
  const struct {
    const char* client;
    const char* suffix;
  } cases[] = {{"QMTR", "D"}, {"qmtr", "Y"}, {"QMTR ", "Y"}, {"", "Y"}, {"JORAL", "Y"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.client);
    core::AppState app;
    app.ClientName = QString::fromLatin1(c.client);
    core::ConfigureDepartment(app, QStringLiteral("10"));
    EXPECT_EQ(app.ChargeSlipSuffix, QString::fromLatin1(c.suffix));
    EXPECT_EQ(app.SectionCode, QStringLiteral("EY"));
    EXPECT_EQ(app.DeptRevenueID, QStringLiteral("EY"));
  }
  core::AppState other;
  other.ClientName = QStringLiteral("QMTR");
  // For department "41" even the QMTR client gets no suffix, and the section code stays empty:
  // both depend on the department code first.
  core::ConfigureDepartment(other, QStringLiteral("41"));
  EXPECT_EQ(other.ChargeSlipSuffix, QString());
  EXPECT_EQ(other.SectionCode, QString());
}

TEST(HospitalSettings, AreReadWithTheOldConversions) {
  TestDb db;
  // Two tables of the same name in different databases feed the settings. The NULLs here cover a
  // text and a flag, and both must read as plain empty values instead of stopping the start.
  db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, Address1, ClientName, PhoneNum, ByGeneric, scdgetipdprice)"
                         " VALUES (?, NULL, ?, NULL, 1, NULL)"),
          {QStringLiteral("ST. LUKE'S"), QStringLiteral("QMTR")});
  // Every flag of this table gets a value, since a NULL among them can stop the start, as the next
  // test shows with ActivatePNF.
  db.exec(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbHospitalInfo (IsInterNationalRate, AllowZeroOnHand, isAllowHMORate,"
                     " IsAllowAssessmentRateG, IsAllowHMOPriceToAllPatients, ActivatePNF) VALUES (1, 0, 1, 0, 1, 1)"));
  core::AppState app;
  core::readHospitalSettings(app, db.conn());
  EXPECT_EQ(app.HospitalName, QStringLiteral("ST. LUKE'S"));
  EXPECT_EQ(app.Address1, QString());  // NULL text reads as ""
  EXPECT_EQ(app.PhoneNum, QString());
  EXPECT_EQ(app.ClientName, QStringLiteral("QMTR"));
  EXPECT_TRUE(app.ByGeneric);
  EXPECT_FALSE(app.scdgetipdprice);  // NULL reads as False
  EXPECT_TRUE(app.IsInterNationalRate);
  EXPECT_FALSE(app.AllowZeroOnHand);
  // The same flag is also kept as text, so a stored 0 has to come out as the word "False" and not
  // as "0".
  EXPECT_EQ(app.AllowZeroOnHandText, QStringLiteral("False"));
  EXPECT_TRUE(app.isAllowHMORate);
  EXPECT_FALSE(app.IsAllowAssessmentRateG);
  EXPECT_TRUE(app.IsAllowHMOPriceToAllPatients);
  EXPECT_TRUE(app.ActivatePNF);
}

TEST(HospitalSettings, AMissingRowOrEmptyFlagStopsStartUpNamingWhatIsMissing) {
  {
    // Nothing is seeded, so the first table read has no row. The message must name that table, so
    // that whoever installs the program knows what to fill in.
    TestDb db;
    core::AppState app;
    try {
      core::readHospitalSettings(app, db.conn());
      FAIL();
    } catch (const core::StartupError& e) {
      EXPECT_TRUE(e.message().contains(QLatin1String("PATIENT_DATA..tbHospitalInfo"))) << e.message().toStdString();
    }
  }
  TestDb db;
  db.addSettings();
  // Only this one flag is emptied after a complete set-up, so the name in the message can come
  // from nothing else.
  db.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbHospitalInfo SET ActivatePNF = NULL"));
  core::AppState app;
  try {
    core::readHospitalSettings(app, db.conn());
    FAIL();
  } catch (const core::StartupError& e) {
    EXPECT_TRUE(e.message().contains(QLatin1String("ActivatePNF"))) << e.message().toStdString();
  }
}

TEST(Startup, ACancelledOrRefusedLogInEndsQuietlyWithoutAWindow) {
  TestDb db;
  db.addSettings();
  db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("right"));
  {
    Started s;
    // The user cancels at the first prompt. CurrentUser exists all the same, merely not connected,
    // which is why it can be asked on the next line.
    EXPECT_EQ(core::Main(s.app, {db.info(), scripted({std::nullopt})}), nullptr);
    EXPECT_FALSE(s.app.CurrentUser->Connected());
    EXPECT_TRUE(s.messages.shown().empty());
    EXPECT_EQ(s.app.conEndo, nullptr);
  }
  {
    Started s;
    QStringList errors;
    const Halvex_User::Credentials wrong{QStringLiteral("ENDO"), QStringLiteral("wrong")};
    // Four wrong answers are queued because an empty queue answers with a cancel, which would end
    // the log-in by the other route instead of by too many failures.
    EXPECT_EQ(core::Main(s.app, {db.info(), scripted({wrong, wrong, wrong, wrong}, &errors)}), nullptr);
    EXPECT_FALSE(s.app.CurrentUser->Connected());
    EXPECT_EQ(errors.size(), Halvex_User::clsCurrentUser::kMaxAttempts);
    // Entry 0 belongs to the first showing, before anything had failed; entry 1 is the second
    // showing, which explains the first refusal. value() gives an empty text instead of failing if
    // the prompt came only once.
    EXPECT_EQ(errors.value(1), QStringLiteral("Invalid user ID or password."));
    EXPECT_TRUE(s.messages.shown().empty());
  }
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
              std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                           [](QWidget* w) { return w->isVisible(); }));
}

TEST(Startup, LogsInReadsSettingsAndShowsTheMainWindowWithUserAndServer) {
  TestDb db;
  db.addSettings(QStringLiteral("qmtr"));
  db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("right"));
  Started s;
  QStringList errors;
  // The account is stored as ENDO and typed as "endo", so the log-in must ignore the case of the
  // user ID. The first answer fails on its password, the second succeeds.
  core::frmMainMenu* w = core::Main(s.app, {db.info(), scripted({Halvex_User::Credentials{QStringLiteral("endo"), QStringLiteral("wrong")},
                                                                 Halvex_User::Credentials{QStringLiteral("endo"), QStringLiteral("right")}},
                                                                &errors)});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(errors, (QStringList{QString(), QStringLiteral("Invalid user ID or password.")}));
  EXPECT_EQ(s.app.CurrentUser->EmployeeCode(), QStringLiteral("1001"));
  // The program works on the very connection the log-in opened and does not make a second one.
  EXPECT_EQ(s.app.conEndo, s.app.CurrentUser->SQLConnection());
  EXPECT_EQ(s.app.DeptCode, QStringLiteral("10"));
  EXPECT_EQ(s.app.DeptRevenueID, QStringLiteral("EY"));
  EXPECT_EQ(s.app.ChargeSlipSuffix, QStringLiteral("Y"));  // "qmtr" is not "QMTR"
  EXPECT_EQ(s.app.HospitalName, QStringLiteral("TEST GENERAL HOSPITAL"));
  EXPECT_NE(s.app.PatientAdmission, nullptr);
  EXPECT_TRUE(s.app.CodeSearch->SearchMode);
  EXPECT_EQ(s.app.RadiologySearch->RevenueId, QStringLiteral("EY"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblUser"))->text(), QStringLiteral("SANTOS, MARIA"));
  EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("lblServer"))->text().isEmpty());
  EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblChargeslip"))->text(), QStringLiteral("1"));

  // The program ends with its main window.
  QApplication::setQuitOnLastWindowClosed(true);
  // Queued so that the window closes once exec() is running; closed before that, it could not end
  // a loop that had not started.
  QTimer::singleShot(0, w, [w] { w->close(); });
  // A guard against hanging, stopped before the test ends so it cannot end
  // a later test's event loop.
  bool timedOut = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    timedOut = true;
    // The exit code 1 makes exec() return something other than 0, so a run ended by the guard
    // cannot pass for a normal end.
    QApplication::exit(1);
  });
  guard.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
  guard.stop();
  EXPECT_FALSE(timedOut);
  // Switched off again because it applies to the whole application: left on, closing the last
  // window in a later test could end that test's event loop.
  QApplication::setQuitOnLastWindowClosed(false);
}

TEST(Startup, TheStatusBarNamesEveryServerOfTheStringAndNeverItsPassword) {
  TestDb db;
  if (db.backend() != sql::Backend::PostgreSQL) GTEST_SKIP() << "the embedded database has no server to name";
  db.addSettings();
  db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("right"));
  // Host and port of the database the test itself uses; they become the second server in the list,
  // the one that answers.
  const QString host = db.info().value(QStringLiteral("host"));
  const QString port = db.info().value(QStringLiteral("port"));
  QTcpServer probe;
  // Port 0 lets the system choose a free port. Once the listener is closed again, its number is
  // one where no connection is expected to be answered.
  probe.listen(QHostAddress::LocalHost, 0);
  const QString nobody = QString::number(probe.serverPort());
  probe.close();
  // Nothing answers at the first server; the test's trusts every session and
  // passes over the password.
  const auto info = sql::ConnectionInfo::parse(QStringLiteral("postgresql://%1@%2:%3,%2:%4/%5?password=Zq%3Bpw")
                                                   .arg(db.info().value(QStringLiteral("user")), host, nobody, port, db.info().database()));
  QStringList servers;
  Started s;
  core::frmMainMenu* w =
      core::Main(s.app, {info, [&](const QString& server, const QString&, const QString&) -> std::optional<Halvex_User::Credentials> {
                           // Keeps the server text shown with each log-in prompt, so the count of
                           // prompts and their wording can be checked afterwards.
                           servers << server;
                           return Halvex_User::Credentials{QStringLiteral("ENDO"), QStringLiteral("right")};
                         }});
  ASSERT_NE(w, nullptr);
  // The status bar names both servers in the order of the connection string, including the first
  // one that did not answer.
  EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblServer"))->text(), QStringLiteral("SERVER: %1:%2, %1:%3").arg(host, nobody, port));
  // One prompt only: moving on from the first server to the second must not ask the user again.
  ASSERT_EQ(servers.size(), 1);
  EXPECT_TRUE(servers[0].contains(host + QLatin1Char(':') + port)) << servers[0].toStdString();
  // "Zq" is how the password in the connection string begins, so finding it would mean that the
  // string had been shown as it stands.
  EXPECT_FALSE(servers[0].contains(QLatin1String("Zq"))) << servers[0].toStdString();
  w->close();
  // Deletions queued with deleteLater() wait for an event loop, and none runs here. They are
  // carried out by hand while s, whose state the window was built on, still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Startup, NoPatientSearchEndsQuietlyAfterTheSettingsWereRead) {
  TestDb db;
  db.addSettings();
  db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("right"));
  // Without this table the patient search cannot be set up, although the log-in and the settings
  // are in order.
  db.exec(QStringLiteral("DROP TABLE PATIENT_DATA..tbMaster"));
  Started s;
  EXPECT_EQ(core::Main(s.app, {db.info(), scripted({Halvex_User::Credentials{QStringLiteral("ENDO"), QStringLiteral("right")}})}), nullptr);
  // The hospital name is filled in but conEndo is still null, which fixes the order inside Main():
  // settings first, then the patient search, and the shared connection only after that has worked.
  EXPECT_EQ(s.app.HospitalName, QStringLiteral("TEST GENERAL HOSPITAL"));
  EXPECT_EQ(s.app.conEndo, nullptr);
  EXPECT_TRUE(s.messages.shown().empty());
}

TEST(Startup, IncompleteSettingsAreExplainedInsteadOfCrashing) {
  TestDb db;
  // The account is there but addSettings() is left out, so the log-in succeeds and the start fails
  // one step later, on reading the settings.
  db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("right"));
  Started s;
  EXPECT_EQ(core::Main(s.app, {db.info(), scripted({Halvex_User::Credentials{QStringLiteral("ENDO"), QStringLiteral("right")}})}), nullptr);
  // The missing row reaches the user as one critical message and Main() returns null; the
  // StartupError seen above does not leave it.
  ASSERT_EQ(s.messages.shown().size(), 1u);
  EXPECT_TRUE(s.messages.last().prompt.contains(QLatin1String("tbHospitalInfo")));
  EXPECT_EQ(s.messages.last().style, vb::vbCritical);
}
