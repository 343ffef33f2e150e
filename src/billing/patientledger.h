#pragma once
// The patient ledger of one stay: the values worked out from the admission
// (the patient master search) or the out-patient visit, and the print of
// "PatientLedger.RPT", whose parameters are matched by upper-cased name. The
// report's own statements list the department's charges to the stay, a
// reversal as a negative line, and the net total.

#include <QString>
#include <QVariantMap>

namespace Quindar {
class clsAdmission;
}
namespace lookup {
class clsOutPatientSearch;
}
namespace core {
struct AppState;
}

namespace billing {

struct LedgerValues {
  QString stayNumber, patientName, accountNumber, company, hospitalNumber, room, admitted, discharged, patientType;
  QString address1, address2;  // house/street + barangay; town + province

  static LedgerValues ofAdmission(const Quindar::clsAdmission& a);
  static LedgerValues ofOutPatient(const lookup::clsOutPatientSearch& p);
};

inline const QString kPatientLedgerReport = QStringLiteral("PatientLedger.RPT");

// The report's parameters by upper-cased name.
QVariantMap ledgerParameters(const core::AppState& app, const LedgerValues& v);

// Opens the report into app.Report with the parameters the report has of the
// fifteen (others are left as they are). Answers whether it is open.
bool openPatientLedger(core::AppState& app, const LedgerValues& v);

}  // namespace billing
