#pragma once
// The suite's nurse-activity confinement components ("Caspen.clsConfinement",
// "Caspen.clsConfinementResults"): a patient's stays and visits, and what one
// stay gave (its pharmacy lines) and found (its x-ray, ultrasound and CT
// results). Both read the shared connection the caller names.

#include "platform/sql/connection.h"

#include <QDateTime>

namespace Caspen {

class clsConfinement {
public:
  explicit clsConfinement(sql::Connection* shared) : m_shared(shared) {}

  // The patient's admissions and visits admitted no later than AdmissionDate
  // (every one when it is not valid), newest first, each with "Admision No.",
  // "Admision Date/Time", "Discharged Date/Time" and "Room" ("OPD" for a
  // visit).
  sql::Rows GetConfinementPeriod(const QString& ConnectionString, const QString& HospitalNumber, const QDateTime& AdmissionDate);

private:
  sql::Connection* m_shared;
};

class clsConfinementResults {
public:
  static inline const QString kMedicines = QStringLiteral("1");
  static inline const QString kXray = QStringLiteral("2");
  static inline const QString kUltrasound = QStringLiteral("3");
  static inline const QString kCTScan = QStringLiteral("4");

  explicit clsConfinementResults(sql::Connection* shared) : m_shared(shared) {}

  // Mode "1": the stay's pharmacy lines in the order they were asked, revoked
  // ones left out ("TransDate", "Drug Name", "Dosage", "Quantity"). Modes "2"
  // x-ray, "3" ultrasound, "4" CT: the stay's results in the order the exams
  // were taken ("Examination", "Exam. Date", "Interpretation").
  sql::Rows GetConfinementResults(const QString& ConnectionString, const QString& Key, const QString& Mode);
  // The stay's pharmacy lines: the list the summary of medicines shows.
  static sql::Rows medicines(sql::Connection& c, const QString& idNum);

private:
  sql::Connection* m_shared;
};

}  // namespace Caspen
