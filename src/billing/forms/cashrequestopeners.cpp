/*
 * Builds the two callbacks that carry a paid receipt's header into a cash request. Each call makes
 * a fresh opening, copies the patient fields both kinds share, adds the fields of its own kind and
 * passes it to the screens object at once.
 */
#include "billing/forms/cashrequestopeners.h"

#include "requests/forms/frmoutrequest.h"
#include "requests/forms/frmrequest.h"
#include "requests/forms/requestscreens.h"

namespace billing::forms {

namespace {

// What both request screens take of a paid receipt's patient.
template <typename Opening>
void takePatient(const CashRequestOpening& o, Opening& c) {
  c.CashOrNum = o.CashOrNum;
  c.HospNum = o.txtHospnum;
  c.LastName = o.txtLname;
  c.FirstName = o.txtFname;
  c.MiddleName = o.txtMname;
  c.Sex = o.txtSex;
  c.Age = o.txtAge;
  c.BirthDate = o.txtBdate;
}

}  // namespace

// The lambdas keep a reference to the screens object, so it must outlive the returned openers.
CashRequestOpeners cashRequestOpeners(requests::forms::RequestScreens& screens) {
  CashRequestOpeners openers;
  openers.outPatient = [&screens](const CashRequestOpening& o) {
    requests::forms::OutCashOpening c;
    takePatient(o, c);
    c.Company = o.txtCompany;
    c.DoctorID = o.txtDoctorID;
    c.Doctor = o.txtDoctor;
    screens.openOutCash(c);
  };
  openers.inPatient = [&screens](const CashRequestOpening& o) {
    requests::forms::InCashOpening c;
    takePatient(o, c);
    c.IdNum = o.txtIdnum;
    c.RoomID = o.txtRoom;
    c.DoctorID = o.txtDoctorID;
    c.Doctor = o.txtDoctor;
    screens.openInCash(c);
  };
  return openers;
}

}  // namespace billing::forms
