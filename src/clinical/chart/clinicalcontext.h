#pragma once
// The patient of the nurse's clinical screen: what its header shows, and the
// values the rest of the screen prices, saves and prints with (the
// requesting doctor, the room class, the stay's dates, the paying company,
// the address and the account). The screen shows it; the ordering and result
// tabs read it. Plain values, no widget.

#include "clinical/chart/clinicalopening.h"

#include <QString>

namespace core {
struct AppState;
}

namespace chart {

// How the clinical screen shows a stay's and an order's date and time.
inline const QString kStampFormat = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

// The header boxes, and the admission-history boxes of the profile tab,
// named as the screen names them.
struct HeaderBoxes {
  QString txtId, txtPno, txtPatient, txtSex, txtStatus, txtDob, txtAge, txtBloodType, txtRoom, txtDateAdmitted, txtDateDischarged,
      txtDiagnosis, txtHt, txtWt, txtAdiet, txtDoctor1, txtDoctor2, txtDoctor3, txtPxAccount;
  QString txtADMDiagnosis, txtChiefComplaints, txtImpression, txtMannerOfAdmission;
};

struct ClinicalContext {
  Stay stay;
  HeaderBoxes header;
  QString DoctorID1;          // the requesting doctor of saved requests
  QString RoomClass;          // the room class prices are looked up by ("A" for a visit)
  QString RoomClassID;        // an admission's room class
  QString AdmissionDate;      // a visit's, as the statement prints it
  QString DischargeDate;      // a visit's; empty while not discharged
  QString AccountCompany;     // who pays
  QString CompleteAddress;    // the patient's address, of either kind of stay
  QString PatientAccountNum;  // the stay's account number

  // A new opening: every value empty, the stay's numbers in their boxes.
  void open(const Stay& s) {
    *this = ClinicalContext();
    stay = s;
    header.txtId = s.idNum;
    header.txtPno = s.hospNum;
  }
};

// Fills the context from the patient search component and the stay's rows.
class PatientHeader {
public:
  explicit PatientHeader(core::AppState& app) : m_app(app) {}

  // The company and account the stay is charged to; no row changes nothing.
  void Get_AccountName(ClinicalContext& ctx, const QString& IdNum);
  // The header of the context's stay, by the stay's kind. A stay the
  // component cannot find leaves the header as it was.
  void Load_PatientHeader(ClinicalContext& ctx);

  // "LAST ,FIRST MIDDLE": a blank before the comma, none after it.
  static QString patientName(const QString& last, const QString& first, const QString& middle);

private:
  void loadAdmission(ClinicalContext& ctx);
  void loadVisit(ClinicalContext& ctx);

  core::AppState& m_app;
};

}  // namespace chart
