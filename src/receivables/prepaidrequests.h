#pragma once
// The department's pending prepaid requests, the patient and items of one
// request form, and the print mark that takes a printed form off the list.

#include "platform/sql/record.h"

#include <QStringList>
#include <QVariantList>
#include <optional>

namespace core {
struct AppState;
}

namespace receivables {

// The request form's boxes, from sp_Endo_GetPrepaidPatientInfo.
struct PrepaidPatient {
  QString IdNumber, CSNumber;
  QString txtRefNum, txtHospnum, txtPatientName, txtAge, txtSex, txtRoomNum, txtRoomClass, txtAdmNum, txtHouse, txtBarangay, txtZipCode,
      txtTown, txtPhysician;
};

// Last name, then ", " and the first name, then " " and the middle name; a
// NULL name drops its separator with it, an empty one keeps it.
QString prepaidPatientName(const QVariant& lastName, const QVariant& firstName, const QVariant& middleName);

class PrepaidRequests {
public:
  explicit PrepaidRequests(core::AppState& app);

  // spGlobal_PrepaidSearchRequest for the department.
  sql::Rows pending();
  // The column names of the pending list and of a form's items, as the
  // statements spell them: the lists' captions.
  static const QStringList& pendingColumns();
  static const QStringList& itemColumns();
  // The request form's patient for a list key; nothing when not found.
  std::optional<PrepaidPatient> patient(const QString& key);
  // The form's items (NUCLEAR..sp_Nuclear_RequestFormInfo).
  sql::Rows items(const QString& idNumber, const QString& csNumber);
  // "RequestForm.rpt"'s parameters for a slip.
  QVariantList printParameters(const QString& csNumber) const;
  // Marks the slip's forms printed (only after a good print), in a save of
  // its own whose time is the print date.
  void markPrinted(const QString& csNumber);

private:
  core::AppState& m_app;
};

}  // namespace receivables
