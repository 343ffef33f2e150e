#pragma once
// The suite's code picker ("Tamsul.clsCodeSearch"). SearchListing fixes one
// row of a master file for a typed text: an exact code is taken at once,
// anything else opens the pick list filtered by the text. Kinds: 0 addresses
// (by zip code or town), 1 doctors (by code or last name), 16 dosages (by
// code or name), 21 the items of the section in OtherSectionID (by code or
// name), 18 laboratory exams, 27 ultrasound exams and 29 x-ray exams (by code
// or the beginning of the name).

#include "components/picklist.h"
#include "platform/sql/connection.h"
#include "platform/vb/money.h"

namespace Tamsul {

struct clsAddressRecord {
  QString ResultCode;  // the zip code
  QString Town;
  QString Province;
};

struct clsDoctorRecord {
  QString ResultCode;  // the doctor's code
  QString LastName;
  QString FirstName;
  QString MiddleName;
};

struct clsDosageRecord {
  QString ResultCode;  // the dosage's code
  QString Dosage;
  QString Frequency;  // doses a day
};

struct clsOtherRevenueRecord {
  QString ResultCode;  // the item's code
  QString OtherRevenue;
  vb::Money RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH;
  QString Outpatient;
  QString Fixrate;
};

// An exam of the laboratory, ultrasound or x-ray master.
struct clsExamRecord {
  QString ResultCode;  // the exam's code
  QString Exam;
  QString LabSectionID;  // laboratory exams only
  vb::Money RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH;
};

class clsCodeSearch {
public:
  static constexpr int kAddresses = 0;
  static constexpr int kDoctors = 1;
  static constexpr int kDosages = 16;
  static constexpr int kSectionItems = 21;
  static constexpr int kLabExams = 18;
  static constexpr int kUltrasoundExams = 27;
  static constexpr int kXrayExams = 29;

  QString MTS_Server;
  QString CompanyName;
  // True: only active doctors and items are offered.
  bool SearchMode = false;
  QString OtherSectionID;

  void Initialize_Classes();
  void setConnection(sql::Connection* c) { m_connection = c; }
  sql::Connection* Connection() const { return m_connection; }
  bool Initialized() const { return m_initialized; }
  // The list shown when a text does not fix a row; without one nothing but an
  // exact code can be fixed.
  void setPicker(components::PickList* picker) { m_picker = picker; }
  components::PickList* picker() const { return m_picker; }

  // True when a row was fixed; its record then describes it. False when the
  // list was closed without a choice (Cancelled) or the kind is unknown.
  bool SearchListing(const QString& text, int kind);
  bool Cancelled() const { return m_cancelled; }

  const clsAddressRecord& AddressRecord() const { return m_address; }
  const clsDoctorRecord& DoctorRecord() const { return m_doctor; }
  const clsOtherRevenueRecord& OtherRevenueRecord() const { return m_item; }
  const clsDosageRecord& DosageRecord() const { return m_dosage; }
  // The exam of kinds 18 (LabExam as the name), 27 (UltraExam) and 29 (XrayExam).
  const clsExamRecord& LABExamRecord() const { return m_exam; }
  const clsExamRecord& UltraSoundRecord() const { return m_exam; }
  const clsExamRecord& XRayExamRecord() const { return m_exam; }

private:
  bool fix(int kind, const QString& code);
  std::vector<QStringList> candidates(int kind, const QString& text);

  sql::Connection* m_connection = nullptr;
  components::PickList* m_picker = nullptr;
  bool m_initialized = false;
  bool m_cancelled = false;
  clsAddressRecord m_address;
  clsDoctorRecord m_doctor;
  clsOtherRevenueRecord m_item;
  clsDosageRecord m_dosage;
  clsExamRecord m_exam;
};

}  // namespace Tamsul
