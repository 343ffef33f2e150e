/*
 * Runs start-up as a chain in which each step feeds the next: the log-in yields the database
 * connection, the settings are read over it, and the components are then given that same
 * connection before the main window opens. The failures tested here return nullptr and leave in
 * app whatever was set until then.
 */
#include "core/forms/main.h"

#include "core/configuredepartment.h"
#include "core/drugcomponents.h"
#include "core/forms/frmmainmenu.h"
#include "core/hospitalsettings.h"

namespace core {

frmMainMenu* Main(AppState& app, StartupOptions options) {
  app.CurrentUser = std::make_unique<Halvex_User::clsCurrentUser>(options.database, std::move(options.prompt), options.open,
                                                                  std::move(options.serverPassword));
  app.DeptCode = QStringLiteral("10");
  app.DeptRevenueID = QStringLiteral("EY");
  app.CurrentUser->PasswordDeptCode = app.DeptCode;
  app.CurrentUser->ShowMain();
  // Must stay ahead of the dereference below, which needs the connection made by the log-in.
  if (!app.CurrentUser->Connected()) return nullptr;

  sql::Connection& session = *app.CurrentUser->SQLConnection();
  app.DefaultDatabase = QStringLiteral("CLINICAL_AREA");
  try {
    // A StartupError is shown in its own words, while a database error gets a lead-in saying what
    // was being read.
    readHospitalSettings(app, session);
  } catch (const StartupError& e) {
    app.ui->msgBox(e.message(), vb::vbCritical, QStringLiteral("ALERT!"));
    return nullptr;
  } catch (const sql::SqlError& e) {
    app.ui->msgBox(QStringLiteral("Cannot read the hospital settings: ") + e.message(), vb::vbCritical, QStringLiteral("ALERT!"));
    return nullptr;
  }
  ConfigureDepartment(app, app.DeptCode);

  app.PatientData = std::make_unique<Orvelle::clsPatient>(&session);
  app.PatientSearch = std::make_unique<Quindar::clsPatientSearch>(&session);
  app.CodeSearch = std::make_unique<Tamsul::clsCodeSearch>();
  app.RadiologySearch = std::make_unique<Velkor::clsVelkor>();
  app.LabResultViewer = std::make_unique<Drumlin::labresultviewer>();
  app.NurseRequests = std::make_unique<Caspen::clsRequest>(&session);
  app.NurseResults = std::make_unique<Caspen::clsResults>(&session);
  app.ConfinementResults = std::make_unique<Caspen::clsConfinementResults>(&session);
  app.Confinement = std::make_unique<Caspen::clsConfinement>(&session);
  app.HemoMain = std::make_unique<Ulmora::clshemomain>();

  app.CodeSearch->MTS_Server.clear();
  app.CodeSearch->Initialize_Classes();
  app.CodeSearch->CompanyName = app.HospitalName;
  app.CodeSearch->SearchMode = true;
  app.CodeSearch->setConnection(&session);

  app.RadiologySearch->Initialize_Classes();
  app.RadiologySearch->InitConnection(&session);
  app.RadiologySearch->Hospital = app.HospitalName;
  app.RadiologySearch->RevenueId = app.DeptRevenueID;

  QString unused;
  if (!app.PatientSearch->InitConnection(session.connectionString(), unused)) return nullptr;

  app.conEndo = &session;
  app.PatientData->OpenConnection(app.conEndo->connectionString());
  app.PatientAdmission = app.PatientData->clsAdmission();
  CreateDrugComponents(app, app.conEndo);

  // Has to come before the move below; screens added afterwards would not reach the main window.
  addCoreScreens(options.screens);
  auto* main = new frmMainMenu(app, std::move(options.screens));
  // The window deletes itself once closed, so the caller must not delete it or keep using the
  // pointer afterwards.
  main->setAttribute(Qt::WA_DeleteOnClose);
  main->show();
  return main;
}

}  // namespace core
