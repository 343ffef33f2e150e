#pragma once
// The state the whole program shares: who is working, on which connection,
// the hospital's settings, the department's identity and the suite's
// components. One instance lives for the run; screens and helpers receive it,
// none reaches it through a global. What one screen hands the next goes in
// the opening or the answer of that screen, never here.

#include "components/clscodesearch.h"
#include "components/clscurrentuser.h"
#include "components/clsdrug.h"
#include "components/clspatient.h"
#include "components/clspatientsearch.h"
#include "components/clsvelkor.h"
#include "components/druglist.h"
#include "components/suitecomponents.h"
#include "core/clscheckaccess.h"
#include "core/clsglobal.h"
#include "platform/reports/report.h"
#include "platform/vb/messages.h"
#include "platform/vb/transactioncheck.h"

#include <memory>

namespace core {

struct AppState {
  AppState();
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  vb::Messages* ui = nullptr;

  // Department identity.
  QString DeptCode;
  QString DeptRevenueID;
  QString SectionCode;
  QString ChargeSlipSuffix;
  QString DefaultDatabase;

  // Session and the shared connection (the session owns it).
  std::unique_ptr<Halvex_User::clsCurrentUser> CurrentUser;
  sql::Connection* conEndo = nullptr;

  // Hospital settings, read once at start-up.
  QString HospitalName;
  QString Address1;
  QString ClientName;
  QString PhoneNum;
  bool ByGeneric = false;
  bool scdgetipdprice = false;
  bool IsInterNationalRate = false;
  bool AllowZeroOnHand = false;
  QString AllowZeroOnHandText;
  bool isAllowHMORate = false;
  bool IsAllowAssessmentRateG = false;
  bool IsAllowHMOPriceToAllPatients = false;
  bool ActivatePNF = false;

  // The suite's components.
  std::unique_ptr<Orvelle::clsPatient> PatientData;
  Orvelle::clsAdmission* PatientAdmission = nullptr;
  std::unique_ptr<Quindar::clsPatientSearch> PatientSearch;
  std::unique_ptr<Tamsul::clsCodeSearch> CodeSearch;
  std::unique_ptr<Velkor::clsVelkor> RadiologySearch;
  std::unique_ptr<Drumlin::labresultviewer> LabResultViewer;
  std::unique_ptr<Caspen::clsRequest> NurseRequests;
  std::unique_ptr<Caspen::clsResults> NurseResults;
  std::unique_ptr<Caspen::clsConfinementResults> ConfinementResults;
  std::unique_ptr<Caspen::clsConfinement> Confinement;
  std::unique_ptr<Ulmora::clshemomain> HemoMain;
  // By brand name, or by generic name when ByGeneric is set.
  std::unique_ptr<components::DrugList> ListDrugs;
  std::unique_ptr<Pelgrin::clsDrug> DrugInfo;

  // The department of the last result inquiry ("XR", "CT", "US" or "LB"),
  // set as the inquiry opens; empty until then. Its x-ray exam list asks
  // the radiology module for this department.
  QString ResultType;

  // The report being printed or viewed; empty otherwise.
  std::unique_ptr<reports::Report> Report;

  // Tells this running program apart from the other workstations, so rows it
  // keeps for itself in shared tables (the charge-slip print buffer) are its own.
  const QString WorkstationKey;

  // The shared connection; throws when start-up has not bound one yet.
  sql::Connection& db() const;
  // The one audit-line writer, made on first use.
  clsGlobal& Globals();
  // The one rights test, made on first use.
  clsCheckAccess& CheckAccess();

private:
  // Nothing asks the user while the shared connection has a transaction open.
  vb::OpenTransactionCheck m_openTransaction;
  std::unique_ptr<clsGlobal> m_globals;
  std::unique_ptr<clsCheckAccess> m_checkAccess;
};

}  // namespace core
