/*
 * Turns an admission or an out-patient visit into one common set of ledger texts and opens the
 * patient ledger report with them. The two factory methods do the work that differs by kind of
 * stay; from there ledgerParameters and openPatientLedger treat both alike, with only the type
 * letter telling them apart. Nothing is kept between calls but the report left open in the
 * application state.
 */
#include "billing/patientledger.h"

#include "components/clspatientsearch.h"
#include "core/appstate.h"
#include "core/reporthelpers.h"
#include "lookup/clsoutpatientsearch.h"
#include "platform/reports/report.h"
#include "platform/vb/runtime.h"

namespace billing {

namespace {

// "mm/dd/yyyy hh:mm:ss AMPM"; empty for an empty or zero date.
QString ledgerDate(const QDateTime& d) {
  // The time of day plays no part in the test: any moment of 1 January 1900 gives an empty text,
  // and 2 January 1900 is the first day printed.
  if (!d.isValid() || d.date() <= QDate(1900, 1, 1)) return QString();
  return vb::FormatDate(d, QStringLiteral("mm/dd/yyyy hh:mm:ss AMPM"));
}

QString orPersonal(const QString& company) { return company.isEmpty() ? QStringLiteral("Personal") : company; }

// "Cruz", "Ana" and "B" give "Cruz, Ana B". The separators are put in whatever the parts hold, so
// an empty middle name leaves a blank at the end.
QString joinName(const QString& last, const QString& first, const QString& middle) {
  return last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle;
}

}  // namespace

LedgerValues LedgerValues::ofAdmission(const Quindar::clsAdmission& a) {
  LedgerValues v;
  v.stayNumber = a.IdNumber;
  v.patientName = joinName(a.Patient.LastName, a.Patient.FirstName, a.Patient.MiddleName);
  v.address1 = a.Patient.Address.HouseStreet + QLatin1Char(' ') + a.Patient.Address.Barangay;
  v.address2 = a.Patient.Address.Town + QLatin1Char(' ') + a.Patient.Address.Province;
  v.accountNumber = a.Account.AccountNumber;
  // A stay with no company is its own payer and prints as "Personal".
  v.company = orPersonal(a.Account.Company);
  v.hospitalNumber = a.HospitalNumber;
  v.room = a.Room.RoomID;
  v.admitted = ledgerDate(a.AdmissionDate);
  v.discharged = ledgerDate(a.dischargeDate);
  v.patientType = QStringLiteral("I");
  return v;
}

// The visit's dates and times come as ready texts and are joined as they are, without ledgerDate.
// A visit has no room, so the fixed "OPD" stands in its place.
LedgerValues LedgerValues::ofOutPatient(const lookup::clsOutPatientSearch& p) {
  LedgerValues v;
  v.stayNumber = p.IdNumber();
  v.patientName = joinName(p.LastName(), p.FirstName(), p.MiddleName());
  v.address1 = p.HouseStreet() + QLatin1Char(' ') + p.Barangay();
  v.address2 = p.Town() + QLatin1Char(' ') + p.Province();
  v.accountNumber = p.AccountNum();
  v.company = orPersonal(p.Company());
  v.hospitalNumber = p.HospitalNumber();
  v.room = QStringLiteral("OPD");
  v.admitted = p.AdmDate() + QLatin1Char(' ') + p.AdmTime();
  v.discharged = p.DcrDate() + QLatin1Char(' ') + p.DcrTime();
  v.patientType = QStringLiteral("O");
  return v;
}

// The keys must be written in upper case: openPatientLedger upper-cases only the report's side,
// and the map's lookup minds the case.
QVariantMap ledgerParameters(const core::AppState& app, const LedgerValues& v) {
  return {{QStringLiteral("@IDNUM"), v.stayNumber},
          {QStringLiteral("@PATIENTTYPE"), v.patientType},
          {QStringLiteral("@STRTYPE"), app.SectionCode},
          {QStringLiteral("COMPANYNAME"), app.HospitalName},
          {QStringLiteral("COMPANYADDRESS"), app.Address1},
          {QStringLiteral("TIN"), QString()},
          {QStringLiteral("PATIENT"), v.patientName},
          {QStringLiteral("HOUSEBRGY"), v.address1},
          {QStringLiteral("TOWNPROVINCE"), v.address2},
          {QStringLiteral("ACCOUNTNO"), v.accountNumber},
          {QStringLiteral("COMPANY"), v.company},
          {QStringLiteral("HOSPNUM"), v.hospitalNumber},
          {QStringLiteral("ROOM"), v.room},
          {QStringLiteral("ADMITTED"), v.admitted},
          {QStringLiteral("DISCHARGED"), v.discharged}};
}

// A report that fails to load answers false before any parameter is touched.
bool openPatientLedger(core::AppState& app, const LedgerValues& v) {
  if (!core::LoadReport(app, core::ReportPath(kPatientLedgerReport), QStringLiteral("CLINICAL_AREA"), {})) return false;
  const QVariantMap byName = ledgerParameters(app, v);
  // The loop walks its own copy of the list, so setting a value cannot disturb the walk. A report
  // parameter spelled "@IdNum" is found as "@IDNUM", then set under the report's own spelling.
  for (const reports::ParameterField& p : std::vector<reports::ParameterField>(app.Report->parameterFields())) {
    const auto it = byName.constFind(p.name.toUpper());
    if (it != byName.cend()) app.Report->setParameterValue(p.name, it.value());
  }
  return true;
}

}  // namespace billing
