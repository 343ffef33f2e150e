#pragma once
// The suite's patient listing and exam-rate component ("Velkor.clsVelkor").
// PatientListing fixes one stay for a typed text: an exact admission or visit
// number is taken at once, anything else opens the listing of stays whose
// patient's last name begins with the text.

#include "components/clscodesearch.h"
#include "components/picklist.h"
#include "platform/sql/connection.h"

#include <QDateTime>

namespace Velkor {

struct clsInpatientRecord {
  QString HospitalNumber, IdNumber, LastName, FirstName, MiddleName, RoomClassID, AccountNum, Company, RoomID, AttendingDr;
  QString Age;
  QDateTime BirthDate;
  QString Sex;  // the patient master's letter, as the cash payments' screens show it
};

struct clsOutpatientRecord {
  QString IdNumber, HospitalNumber, LastName, FirstName, MiddleName, Company;
};

class clsVelkor {
public:
  static constexpr int kOutPatients = 204;
  static constexpr int kInPatients = 205;

  QString Hospital;
  QString RevenueId;

  void Initialize_Classes();
  void InitConnection(sql::Connection* c) { m_connection = c; }
  sql::Connection* Connection() const { return m_connection; }
  bool Initialized() const { return m_initialized; }
  void setPicker(components::PickList* picker) { m_picker = picker; }
  components::PickList* picker() const { return m_picker; }

  // Kind 205 in-patients, 204 out-patients. True when a stay was fixed, at
  // once or in the listing (shown only when showList is True).
  bool PatientListing(const QString& text, int kind, bool showList);

  // Kind 1 (doctor): True when the code names one doctor, whose names
  // DoctorRecord then gives. The code picker's own search, without its list.
  static constexpr int kDoctors = 1;
  bool SearchListing(const QString& code, int kind);
  const Tamsul::clsDoctorRecord& DoctorRecord() const { return m_codes.DoctorRecord(); }

  const clsInpatientRecord& Inpatient() const { return m_inpatient; }
  const clsOutpatientRecord& Outpatient() const { return m_outpatient; }

private:
  bool fix(int kind, const QString& idNum);
  std::vector<QStringList> candidates(int kind, const QString& text);

  sql::Connection* m_connection = nullptr;
  components::PickList* m_picker = nullptr;
  bool m_initialized = false;
  clsInpatientRecord m_inpatient;
  clsOutpatientRecord m_outpatient;
  Tamsul::clsCodeSearch m_codes;
};

}  // namespace Velkor
