#pragma once
// The ways another desk closes a stay while a screen that charges it is
// open: the pharmacy account closed, the account put under cash basis, the
// admission discharged and billed, the visit discharged, the visit billed.
// Each writes what that desk writes, on the stay's own row or its charge
// row; openChargeRow first gives the stay a charge row that lets every
// department charge it.

#include "platform/sql/connection.h"

#include <QDateTime>
#include <functional>
#include <vector>

namespace testsupport {

struct StayClosing {
  const char* name;
  bool admissions, visits;  // the stays it applies to
  std::function<void(sql::Connection&, const QString& idNum)> close;
};

inline void openChargeRow(sql::Connection& c, const QString& idNum) {
  static const char* const kSet = "Askcashbasis = 0, OkeyPH = 1, okeycs = 1, Okeylab = 1, Okeyxray = 1, Okeyultra = 1";
  if (c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET %1 WHERE IdNum = ?").arg(QLatin1String(kSet)), {idNum}) == 0)
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, Askcashbasis, OkeyPH, okeycs, Okeylab, Okeyxray, Okeyultra)"
                             " VALUES (?, 0, 1, 1, 1, 1, 1)"),
              {idNum});
}

inline const std::vector<StayClosing>& stayClosings() {
  static const QDateTime kWhen(QDate(2026, 3, 9), QTime(16, 0));
  static const std::vector<StayClosing> ways{
      {"pharmacy account closed", true, true,
       [](sql::Connection& c, const QString& id) {
         c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = 0 WHERE IdNum = ?"), {id});
       }},
      {"put under cash basis", true, true,
       [](sql::Connection& c, const QString& id) {
         c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET Askcashbasis = 1, Okeylab = 0, Okeyxray = 0, Okeyultra = 0"
                                  " WHERE IdNum = ?"),
                   {id});
       }},
      {"admission discharged and billed", true, false,
       [](sql::Connection& c, const QString& id) {
         c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, BillingDate = ? WHERE IdNum = ?"), {kWhen, kWhen, id});
       }},
      {"visit discharged", false, true,
       [](sql::Connection& c, const QString& id) {
         c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = ? WHERE IdNum = ?"), {kWhen, id});
       }},
      {"visit billed", false, true,
       [](sql::Connection& c, const QString& id) {
         c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET BillingDate = ? WHERE IdNum = ?"), {kWhen, id});
       }},
  };
  return ways;
}

}  // namespace testsupport
