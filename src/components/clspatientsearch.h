#pragma once
// The suite's patient master search ("Quindar.clsPatientSearch"): admissions,
// out-patient visits and patient master records, read from the shared
// connection. A failed look-up leaves the record of the last one in place.

#include "platform/sql/connection.h"

#include <QDateTime>

namespace Quindar {

struct clsCivilStatus {
  QString Code;
  QString Description;
};

struct clsAddress {
  QString HouseStreet, Barangay, Town, Province, ZipCode;
  // The parts the record has, in that order, joined by ", ".
  QString CompleteAddress() const {
    QStringList parts;
    for (const QString& p : {HouseStreet, Barangay, Town, Province, ZipCode})
      if (!p.trimmed().isEmpty()) parts << p.trimmed();
    return parts.join(QStringLiteral(", "));
  }
};

struct clsAccount {
  QString AccountNumber;
  QString Company;
};

struct clsDoctor {
  QString DoctorID;
  QString CompleteName;  // "DR. FIRST MIDDLE LAST", empty without a doctor
};

class clsPatientRecord {
public:
  explicit clsPatientRecord(sql::Connection* c = nullptr) : m_c(c) {}
  void setConnection(sql::Connection* c) { m_c = c; }
  // True when the patient master row was loaded.
  bool LoadPatient(const QString& hospNum);

  QString HospitalNumber, LastName, FirstName, MiddleName, Sex;
  QDateTime BirthDate;
  int Age = 0;
  clsCivilStatus CivilStatus;
  clsAddress Address;
  // Recorded with a stay: empty for a record loaded by its number alone.
  QString BloodType;
  clsAccount Account;

private:
  sql::Connection* m_c;
};

struct clsRoom {
  QString RoomID;
  QString RoomClassID;
};

struct clsHistory {
  QString AdmittingDiagnosis, ChiefComplaint, FinalDiagnosis, Procedures, AdmittingImpression;
};

struct clsHowAdmitted {
  QString Description;
};

class clsAdmission {
public:
  explicit clsAdmission(sql::Connection* c = nullptr) : m_c(c), Patient(c) {}
  void setConnection(sql::Connection* c) {
    m_c = c;
    Patient.setConnection(c);
  }
  bool Open(const QString& idNum);
  // Re-reads the admission last opened (a billing date may have come since).
  bool Refresh() { return !IdNumber.isEmpty() && Open(IdNumber); }

  QString IdNumber, HospitalNumber;
  QDateTime AdmissionDate, dischargeDate;
  // Invalid while the account is open.
  QDateTime BillingDate;
  int Age = 0;
  clsRoom Room;

private:
  sql::Connection* m_c;

public:
  clsPatientRecord Patient;
  clsAccount Account;
  clsDoctor AttendingDoctor1, AttendingDoctor2, AdmittingDoctor;
  clsHistory History;
  clsHowAdmitted HowAdmitted;
};

struct clsOPDHistory {
  QString ChiefComplaint;
  clsHowAdmitted HowAdmitted;
  QString Weight, Height, BloodType;
};

class clsOutPatient {
public:
  explicit clsOutPatient(sql::Connection* c = nullptr) : m_c(c), Patient(c) {}
  void setConnection(sql::Connection* c) {
    m_c = c;
    Patient.setConnection(c);
  }
  // True when the visit exists for that patient.
  bool OpenOutPatient(const QString& idNum, const QString& hospNum);

  QString IdNumber, HospitalNumber;
  QDateTime AdmissionDate, dischargeDate;
  // The visit keeps one doctor; doctor2 and doctor3 stay empty.
  clsDoctor doctor1, doctor2, doctor3;
  clsOPDHistory OPDHistory;

private:
  sql::Connection* m_c;

public:
  clsPatientRecord Patient;
};

struct clsPatientClass {
  Quindar::clsOutPatient clsOutPatient;
};

class clsPatientSearch {
public:
  explicit clsPatientSearch(sql::Connection* shared) : m_shared(shared) {}
  // True when the text names the shared connection and the patient master
  // answers on it; otherwise False with the reason in error.
  bool InitConnection(const QString& connectionString, QString& error);
  bool Connected() const { return m_connected; }

  // True when the admission exists; Admission() then describes it.
  bool ValidateAdmission(const QString& idNum);
  clsAdmission& Admission() { return m_admission; }
  clsPatientClass& PatientClass() { return m_patientClass; }
  // A patient master record, made current by its LoadPatient.
  clsPatientRecord& PatientMaster() { return m_patientMaster; }

private:
  sql::Connection* m_shared;
  bool m_connected = false;
  clsAdmission m_admission{m_shared};
  clsPatientClass m_patientClass{Quindar::clsOutPatient(m_shared)};
  clsPatientRecord m_patientMaster{m_shared};
};

}  // namespace Quindar
