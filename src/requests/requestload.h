#pragma once
// What a request screen loads when it opens, shared by the out-patient and
// the in-patient screens: the header texts, the per-opening values, the ward
// nurse's lines and the paid lines of an official receipt.
//
// Everything that describes one request lives in RequestSession, which the
// screen makes new at every opening: nothing of one patient (account,
// requesting doctor, senior-citizen flag, nurse request, exit question)
// prices, posts or asks anything for the next one.

#include "requests/linepricing.h"
#include "requests/packagestate.h"
#include "requests/requestgrid.h"

#include "platform/vb/money.h"

#include <QString>

namespace core {
struct AppState;
}
namespace sql {
class Connection;
}

namespace requests {

// The header boxes as the screen shows them.
struct RequestHeader {
  QString HospNum, IdNum, AdmDate, Room, Company;
  QString DoctorID, Doctor;
  QString LastName, FirstName, MiddleName, BirthDate, Age, Sex, BloodType, Weight, Height;
};

struct RequestSession {
  RequestHeader header;
  bool headerFound = false;
  // The account the exam rates are chosen by (AccountNum; PatientAccount).
  QString accountNum;
  // The requesting doctor the screen keeps beside its boxes
  // (RequestingDoctorID; DoctorCode); always the code of the doctor named.
  QString requestingDoctorId;
  bool seniorCitizen = false;
  // In-patient: the class of the room shown ("OPD" when it is not on file)
  // and the class of the admission's own room record.
  QString roomClassCode;
  QString admissionRoomClass;
  // The ward request the lines came from (NurseCommRequestNum; CommRequestNum).
  QString nurseRequestNum;
  // Closing asks first (a ward nurse's lines are on the screen, not yet posted).
  bool askOnExit = false;
  // The package this screen's picker applied to this request.
  PackageState package;

  // What the line pricing needs of this patient.
  PatientFacts patientFacts() const;
};

// A date as a header box shows it: "mm/dd/yyyy", with the time when it has one.
QString dateBoxText(const QDateTime& value);

// The person fields of a visit's patient (the patient master) and the blood
// type kept with the visit's history; the room shown is "OPD".
void loadVisitPerson(sql::Connection& db, const QString& idNum, RequestHeader& header);

// The ward nurse's pending lines of the patient (the procedure named, with
// the admission or visit number) become the grid's lines, followed by one
// empty current line. Answers the number of lines; the request number of
// the first line goes into nurseRequestNum. With no line the grid keeps its
// normal layout and nothing is set.
int loadNurseLines(sql::Connection& db, const QString& procedure, const QString& idNum, RequestGrid& grid, QString& nurseRequestNum);

// The paid, not yet charged lines of an official receipt become lines of the
// grid (the grid the posting reads, so they are posted and marked charged),
// followed by one empty current line. Answers their total.
vb::Money loadCashLines(core::AppState& app, const QString& orNum, RequestGrid& grid);

}  // namespace requests
