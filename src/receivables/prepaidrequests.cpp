/*
 * Lists a department's pending prepaid requests, reads one request form and marks it as printed.
 * patient() turns a list key into the form's boxes, and with them the IdNumber and CSNumber that
 * items() takes. The same slip number then goes to printParameters() and, once the print has
 * succeeded, to markPrinted(). Nothing is kept between calls, so the caller carries these numbers
 * from step to step.
 */
#include "receivables/prepaidrequests.h"

#include "core/appstate.h"
#include "platform/sql/save.h"
#include "platform/vb/runtime.h"

namespace receivables {

// Each separator belongs to the name after it. "A", "B" and NULL give "A, B"; NULL, "B" and "C"
// give ", B C", since a missing last name does not remove the comma.
QString prepaidPatientName(const QVariant& lastName, const QVariant& firstName, const QVariant& middleName) {
  QString name = lastName.isNull() ? QString() : lastName.toString();
  if (!firstName.isNull()) name += QStringLiteral(", ") + firstName.toString();
  if (!middleName.isNull()) name += QLatin1Char(' ') + middleName.toString();
  return name;
}

PrepaidRequests::PrepaidRequests(core::AppState& app) : m_app(app) {}

sql::Rows PrepaidRequests::pending() {
  return m_app.db().call(QStringLiteral("CLINICAL_AREA..spGlobal_PrepaidSearchRequest"), {m_app.DeptRevenueID});
}

const QStringList& PrepaidRequests::pendingColumns() {
  // Built once at the first call and kept for the run, so the returned reference stays valid. The
  // names must match the result's columns, since they are captions for them.
  static const QStringList names{QStringLiteral("RequestDate"), QStringLiteral("HospNum"),    QStringLiteral("LastName"),
                                 QStringLiteral("FirstName"),   QStringLiteral("IdNum"),      QStringLiteral("ItemID"),
                                 QStringLiteral("Exam"),        QStringLiteral("RequestKey"), QStringLiteral("RevenueID"),
                                 QStringLiteral("ORNumber"),    QStringLiteral("Quantity"),   QStringLiteral("Amount"),
                                 QStringLiteral("Physician")};
  return names;
}

const QStringList& PrepaidRequests::itemColumns() {
  static const QStringList names{QStringLiteral("RequestDate"), QStringLiteral("ItemID"),  QStringLiteral("Exam"),
                                 QStringLiteral("Quantity"),    QStringLiteral("Amount"),  QStringLiteral("RefNum"),
                                 QStringLiteral("Physician"),   QStringLiteral("Patient"), QStringLiteral("RevenueID")};
  return names;
}

// The key is trimmed before the call. If several rows come back, only the first is used.
std::optional<PrepaidPatient> PrepaidRequests::patient(const QString& key) {
  const sql::Rows rows = m_app.db().call(QStringLiteral("CLINICAL_AREA..sp_Endo_GetPrepaidPatientInfo"), {vb::Trim(key)});
  if (rows.empty()) return std::nullopt;
  const sql::Record& r = rows.front();
  const auto t = [&](const char* c) { return r.text(QString::fromLatin1(c)); };
  PrepaidPatient p;
  p.IdNumber = t("IDNum");
  // RefNum fills both CSNumber and the txtRefNum box, as IDNum fills both IdNumber and txtAdmNum:
  // one copy is for the further calls, the other for show.
  p.CSNumber = t("RefNum");
  p.txtRefNum = t("RefNum");
  p.txtHospnum = t("HospNum");
  p.txtPatientName =
      prepaidPatientName(r.value(QStringLiteral("LastName")), r.value(QStringLiteral("FirstName")), r.value(QStringLiteral("MiddleName")));
  p.txtAge = t("Age");
  p.txtSex = t("Sex");
  p.txtRoomNum = t("RoomID");
  p.txtRoomClass = t("RoomClassID");
  p.txtAdmNum = t("IDNum");
  p.txtHouse = t("HouseStreet");
  p.txtBarangay = t("Barangay");
  p.txtZipCode = t("ZipCode");
  p.txtTown = t("Province");
  p.txtPhysician = t("DoctorName");
  return p;
}

sql::Rows PrepaidRequests::items(const QString& idNumber, const QString& csNumber) {
  return m_app.db().call(QStringLiteral("NUCLEAR..sp_Nuclear_RequestFormInfo"), {idNumber, csNumber});
}

// The values are in the order the report expects, so do not rearrange them. The user's name is
// empty when nobody is signed on.
QVariantList PrepaidRequests::printParameters(const QString& csNumber) const {
  return {vb::Trim(csNumber), QStringLiteral("EY"), m_app.CurrentUser ? m_app.CurrentUser->employeename() : QString(), m_app.HospitalName,
          m_app.Address1};
}

void PrepaidRequests::markPrinted(const QString& csNumber) {
  // The print mark is a save of its own, stamped with its time.
  sql::runSave(m_app.db(), [&](sql::Save& s) {
    // The slip number is trimmed and the code "EY" passed just as in printParameters(), so that
    // the mark falls on the same slip that was printed.
    s.call(QStringLiteral("CLINICAL_AREA..spGlobal_PrepaidUpdatePrintStatus"), {vb::Trim(csNumber), QStringLiteral("EY"), s.now()});
  });
}

}  // namespace receivables
