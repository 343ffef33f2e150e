/*
 * Lists the department's paid receipts and turns a chosen row into the opening values of a request
 * screen. The receipt and doctor come from the row, while the patient's details come from a lookup
 * by the name before the comma. Walk-in and regular patients share one path through their search
 * classes; a confined patient goes through the application's shared in-patient listing. On either
 * path, a patient who is not fixed yields no opening.
 */
#include "billing/cashlink.h"

#include "core/appstate.h"
#include "lookup/clscashpatientsearch.h"
#include "lookup/clsregularpatientsearch.h"
#include "platform/vb/money.h"
#include "platform/vb/runtime.h"
#include "platform/ui/resultcells.h"

namespace billing {

namespace {

// A row shorter than expected reads as empty cells instead of going out of range.
QString cell(const QStringList& row, int column) { return column < row.size() ? row.at(column) : QString(); }

// The receipt and doctor of the row; the rest of the header is the patient's.
CashRequestOpening fromRow(const QStringList& row) {
  CashRequestOpening o;
  o.CashOrNum = cell(row, kColOrNumber);
  o.CashBasis = true;
  o.txtDoctorID = cell(row, kColDoctorID);
  o.txtDoctor = cell(row, kColDoctor);
  return o;
}

// A template, because the two search classes are used only through member names they have in
// common.
template <typename Search>
std::optional<CashRequestOpening> outPatientOpening(Search& search, const QStringList& row) {
  if (!search.ValidatePatient(patientKey(cell(row, kColPatientName)), true)) return std::nullopt;
  CashRequestOpening o = fromRow(row);
  // An out-patient has no stay, so the hospital number serves as the admission number too.
  o.txtHospnum = search.HospitalNumber();
  o.txtIdnum = search.HospitalNumber();
  o.txtAge = search.Age();
  o.txtBdate = search.BirthDate();
  o.txtFname = search.FirstName();
  o.txtLname = search.LastName();
  o.txtMname = search.MiddleName();
  o.txtRoom = QStringLiteral("OPD");
  o.txtSex = search.Sex();
  return o;
}

}  // namespace

QString patientKey(const QString& patientName) {
  // "DOE, JANE" has its comma at 3 and gives "DOE"; a name that starts with a comma gives an empty
  // key.
  const qsizetype comma = patientName.indexOf(QLatin1Char(','));
  return vb::Trim(comma < 0 ? patientName : patientName.left(comma));
}

QString rightFor(CashPatientKind kind) { return opensInPatientScreen(kind) ? QStringLiteral("3") : QStringLiteral("2"); }

bool opensInPatientScreen(CashPatientKind kind) { return kind == CashPatientKind::Confined; }

CashLinkList::CashLinkList(core::AppState& app, lookup::PickLists& lists) : m_app(app), m_lists(lists) {}

std::vector<QStringList> CashLinkList::Load_PatientList(const QString& search) {
  std::vector<QStringList> out;
  for (const sql::Record& r : m_app.db().call(QStringLiteral("CLINICAL_AREA..sp_Endo_CashLink"), {m_app.DeptRevenueID, search})) {
    // A null amount, or a row too short to have the column, keeps the text made here.
    QStringList cells = ui::resultTexts(r);
    // The receipt's amount shows as every amount does, not as the number's bare text.
    if (const QVariant amount = r.value(QStringLiteral("Amount")); !amount.isNull() && cells.size() > kColAmount)
      cells[kColAmount] = vb::amountText(vb::Money::fromVariant(amount));
    out.push_back(cells);
  }
  return out;
}

std::optional<CashRequestOpening> CashLinkList::opening(CashPatientKind kind, const QStringList& row) {
  // The first two kinds return from inside the switch; only Confined breaks out to the listing
  // below.
  sql::Connection& db = m_app.db();
  switch (kind) {
    case CashPatientKind::WalkIn: {
      lookup::clsCashPatientSearch search(db, m_lists);
      return outPatientOpening(search, row);
    }
    case CashPatientKind::Regular: {
      lookup::clsRegularPatientSearch search(db, m_lists);
      return outPatientOpening(search, row);
    }
    case CashPatientKind::Confined: break;
  }
  // Without the listing component the answer is the same as when no patient was fixed.
  Velkor::clsVelkor* listing = m_app.RadiologySearch.get();
  if (!listing || !listing->PatientListing(patientKey(cell(row, kColPatientName)), Velkor::clsVelkor::kInPatients, true))
    return std::nullopt;
  const Velkor::clsInpatientRecord& p = listing->Inpatient();
  CashRequestOpening o = fromRow(row);
  o.PatientType = QStringLiteral("I");
  o.txtHospnum = p.HospitalNumber;
  // The charge belongs on the bill of the stay the listing fixed, which is
  // kept by its admission number, not by the patient's hospital number.
  o.txtIdnum = p.IdNumber;
  o.txtAge = p.Age;
  // An invalid birth date is passed on as empty text, not formatted.
  o.txtBdate = p.BirthDate.isValid() ? vb::FormatDate(p.BirthDate, QStringLiteral("mm/dd/yyyy")) : QString();
  o.txtFname = p.FirstName;
  o.txtLname = p.LastName;
  o.txtMname = p.MiddleName;
  o.txtRoom = p.RoomID;
  o.txtSex = p.Sex;
  return o;
}

}  // namespace billing
