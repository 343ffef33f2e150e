/*
 * Logs a user in against a test database and supplies the callbacks from which a main window opens
 * its screens. A test builds Session first, then Screens, and hands the session's app and the
 * result of make() to the window. Clicks in the window then end in callbacks that append to one
 * list, which the test reads back. The callbacks point into the Screens object, so it must outlive
 * the window and stay where it is.
 */
#pragma once
// A logged-in session on a fresh database and a main window whose screens of
// other subsystems are stand-ins that record how they were opened.

#include "core/forms/frmmainmenu.h"
#include "support/testdb.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <set>

namespace mainwindowtest {

// The app state holds a pointer to messages and a connection to the database, so it is declared
// last and destroyed first.
struct Session {
  testsupport::TestDb db;
  vb::ScriptedMessages messages;
  core::AppState app;

  // route: where the workstation reaches the database (a relay in front of
  // the server, say); the test's database itself by default.
  explicit Session(bool supervisor = false, const std::function<sql::ConnectionInfo(const sql::ConnectionInfo&)>& route = {}) {
    // Settings and user must be in the database before the login below, which uses the same name
    // and password.
    db.addSettings();
    db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("pw"), supervisor);
    app.ui = &messages;
    app.HospitalName = QStringLiteral("TEST GENERAL HOSPITAL");
    app.Address1 = QStringLiteral("1 Test Street");
    app.DeptCode = QStringLiteral("10");
    app.DeptRevenueID = QStringLiteral("EY");
    app.SectionCode = QStringLiteral("EY");
    // Shared, because the callback may be copied and all copies must see the same flag. The first
    // request gets the credentials and a second gets none, so a refused login is not tried again
    // with the same ones.
    auto once = std::make_shared<bool>(false);
    // Only the workstation's connection goes through the route; db keeps its own, so a test can
    // still read the tables while a relay is cut.
    app.CurrentUser = std::make_unique<Halvex_User::clsCurrentUser>(
        route ? route(db.info()) : db.info(), [once](const QString&, const QString&, const QString&) -> std::optional<Halvex_User::Credentials> {
          if (std::exchange(*once, true)) return std::nullopt;
          return Halvex_User::Credentials{QStringLiteral("ENDO"), QStringLiteral("pw")};
        });
    app.CurrentUser->PasswordDeptCode = app.DeptCode;
    app.CurrentUser->ShowMain();
    // Taken only after ShowMain; conn() dereferences it unchecked.
    app.conEndo = app.CurrentUser->SQLConnection();
  }
  sql::Connection& conn() { return *app.conEndo; }
};

// Every opener records "name" or "name:detail"; rights come from a set.
struct Screens {
  QStringList opened;
  // Looked up at each question, so a right added after make() counts too.
  std::set<QString> rights;
  bool canAccess = true;
  std::optional<core::OutPatientPick> pick;
  core::OutRequestOpening lastOpening;
  core::DischargeNoticePick notice;

  core::MainMenuScreens make(const QString& reportsFolder = QString()) {
    core::MainMenuScreens s;
    // Builds an opener that records a bare name; screens that take a mode or return a value get
    // their own callbacks below.
    auto rec = [this](const char* name) { return [this, name](core::AppState&, QWidget*) { opened.append(QString::fromLatin1(name)); }; };
    s.frmAssessment = rec("frmAssessment");
    s.frmListPatient = rec("frmListPatient");
    s.frmPatients = rec("frmPatients");
    s.frmPHEntry = rec("frmPHEntry");
    s.frmCSEntry = rec("frmCSEntry");
    s.frmOptions = rec("frmOptions");
    s.frmRePrint = rec("frmRePrint");
    s.frmAssessmentStatus = rec("frmAssessmentStatus");
    s.frmPHStatus = rec("frmPHStatus");
    s.frmPatientLedger = rec("frmPatientLedger");
    s.frmWalkInMaster = rec("frmWalkInMaster");
    s.frmBuildFile = rec("frmBuildFile");
    s.frmReceivableSearch = rec("frmReceivableSearch");
    s.frmCancelResult = rec("frmCancelResult");
    s.frmPrepaidRequest = rec("frmPrepaidRequest");
    s.frmUserRights = rec("frmUserRights");
    s.frmFormSettings = rec("frmFormSettings");
    // An unset mode is recorded as "(unset)", so a test can tell it from a mode passed as "R".
    s.frmRequestMaster = [this](core::AppState&, QWidget*, const std::optional<QString>& mode) {
      opened.append(QStringLiteral("frmRequestMaster:") + mode.value_or(QStringLiteral("(unset)")));
    };
    s.RequestMasterResultEntry = true;
    s.frmResultMaster = [this](core::AppState&, QWidget*, const QString& mode) {
      opened.append(QStringLiteral("frmResultMaster:") + mode);
    };
    s.OutPatientSearch = [this](core::AppState&, QWidget*) {
      opened.append(QStringLiteral("clsOutPatientSearch"));
      return pick;
    };
    // The list keeps just the number; the whole request is kept in lastOpening for closer checks.
    s.frmOutRequest = [this](core::AppState&, QWidget*, const core::OutRequestOpening& o) {
      opened.append(QStringLiteral("frmOutRequest:") + o.IdNumber);
      lastOpening = o;
    };
    s.frmDischargeNotice = [this](core::AppState&, core::frmMainMenu&) {
      opened.append(QStringLiteral("frmDischargeNotice"));
      return notice;
    };
    s.frmClearPatient = [this](core::AppState&, QWidget*, const QString& id) { opened.append(QStringLiteral("frmClearPatient:") + id); };
    s.frmCommunication = [this](core::AppState&, core::frmMainMenu&) { opened.append(QStringLiteral("frmCommunication")); };
    s.frmAccess = [this](core::AppState&, QWidget*) {
      opened.append(QStringLiteral("frmAccess"));
      return canAccess;
    };
    s.WithRights = [this](const QString& right) { return rights.count(right) > 0; };
    s.ReportsFolder = reportsFolder;
    return s;
  }
};

}  // namespace mainwindowtest
