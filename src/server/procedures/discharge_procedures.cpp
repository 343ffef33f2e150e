// Discharge notices, kept once for both sides: the ward's discharge order
// (sent, checked, revoked by Billing) and the department's list, clearance
// and count read the same row of STATION..tbDischargeNotice. The department's
// answer is its row in STATION..tbNurseDeptClearance.
#include "server/procedures/department.h"
#include "server/procedures/procedure_args.h"
#include "server/procedures/ward_requests.h"
#include "server/registry.h"
#include "platform/sql/save.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

// A notice the department sees: sent, and neither only saved on the ward
// ("S") nor revoked by Billing ("R").
const QString kSentNotice = QStringLiteral("UPPER(COALESCE(N.RecordStatus, '')) NOT IN ('S', 'R')");
const QString kClearanceJoin =
    QStringLiteral(" LEFT JOIN STATION..tbNurseDeptClearance C ON C.IdNum = N.IDNum AND C.DepartmentID = ? AND C.ClearDate IS NOT NULL");

QString patientName(const QString& alias) {
  return QStringLiteral("TRIM(COALESCE(") + alias + QStringLiteral(".LastName, '') || ', ' || COALESCE(") + alias +
         QStringLiteral(".FirstName, '') || ' ' || COALESCE(") + alias + QStringLiteral(".MiddleName, ''))");
}

// The admission's sent notices the department has not cleared.
Rows dischargeNoticeCount(Connection& c, const Params&) {
  const auto r = c.first(QStringLiteral("SELECT COUNT(*) AS recCount FROM STATION..tbDischargeNotice N") + kClearanceJoin +
                             QStringLiteral(" WHERE ") + kSentNotice + QStringLiteral(" AND C.IdNum IS NULL"),
                         {kDepartment});
  return {sql::makeRecord({QStringLiteral("recCount")}, {r ? r->integer(QStringLiteral("recCount")) : 0})};
}

// The sent notices: those still to clear first, then the cleared ones of
// patients not yet discharged (a discharged patient's cleared notice is done
// with); each group by the notice's time, notices without one last. A
// visit's room reads "OPD", as its notice's own view shows it.
Rows loadDischargeNotice(Connection& c, const Params&) {
  return c.query(QStringLiteral("SELECT COALESCE(NULLIF(N.PatientName, ''), ") + patientName(QStringLiteral("M")) +
                     QStringLiteral(") AS PatientName,"
                                    " CASE WHEN P.IdNum IS NULL AND V.IdNum IS NOT NULL THEN 'OPD' ELSE P.RoomID END AS RoomID,"
                                    " N.IDNum, N.DischargeNurse, N.NoticeDate, C.ClearDate"
                                    " FROM STATION..tbDischargeNotice N"
                                    " LEFT JOIN PATIENT_DATA..tbPatient P ON P.IdNum = N.IDNum"
                                    " LEFT JOIN PATIENT_DATA..tbOutPatient V ON P.IdNum IS NULL AND V.IdNum = N.IDNum"
                                    " LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = COALESCE(P.HospNum, V.HospNum)") +
                     kClearanceJoin + QStringLiteral(" WHERE ") + kSentNotice +
                     QStringLiteral(" AND (C.IdNum IS NULL OR P.DcrDate IS NULL)"
                                    " ORDER BY CASE WHEN C.IdNum IS NULL THEN 0 ELSE 1 END, CASE WHEN N.NoticeDate IS NULL THEN 1 ELSE 0 "
                                    "END, N.NoticeDate, N.IDNum"),
                 {kDepartment});
}

QString clearingUser(Connection& c, const QString& code) {
  const auto u =
      c.first(QStringLiteral("SELECT EmployeeName FROM PASSWORD..tbUsers WHERE EmployeeCode = ? ORDER BY UserID LIMIT 1"), {code});
  return QStringLiteral("(") + code + QStringLiteral(") ") + (u ? u->text(QStringLiteral("EmployeeName")) : QString());
}

// The notice of one admission or visit with its patient and the department's
// clearance; UserID names who cleared it as "(code) name".
Rows loadDischargeNoticePatient(Connection& c, const Params& a) {
  const auto r =
      c.first(QStringLiteral("SELECT M.LastName, M.FirstName, M.MiddleName, COALESCE(P.HospNum, V.HospNum) AS HospNum, N.IDNum,"
                             " COALESCE(P.AdmDate, V.AdmDate) AS AdmDate,"
                             " CASE WHEN D.DoctorID IS NULL THEN NULL ELSE 'DR. ' || COALESCE(D.FirstName, '') || ' ' || "
                             "COALESCE(D.LastName, '') END AS Doctor,"
                             " CASE WHEN P.IdNum IS NULL AND V.IdNum IS NOT NULL THEN 'OPD' ELSE P.RoomID END AS RoomID,"
                             " N.NoticeDate, N.OrderedDate, N.DischargeNurse, N.Remarks, C.ClearedBy, C.ClearDate, C.ClearRemarks"
                             " FROM STATION..tbDischargeNotice N"
                             " LEFT JOIN PATIENT_DATA..tbPatient P ON P.IdNum = N.IDNum"
                             // The wards send visits' orders too.
                             " LEFT JOIN PATIENT_DATA..tbOutPatient V ON P.IdNum IS NULL AND V.IdNum = N.IDNum"
                             " LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = COALESCE(P.HospNum, V.HospNum)"
                             " LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = COALESCE(P.AttendingDr, V.DoctorID)") +
                  kClearanceJoin + QStringLiteral(" WHERE N.IDNum = ?"),
              {kDepartment, argText(a, 0)});
  if (!r) return {};
  static const QStringList names{QStringLiteral("LastName"),    QStringLiteral("FirstName"),      QStringLiteral("MiddleName"),
                                 QStringLiteral("HospNum"),     QStringLiteral("IDNum"),          QStringLiteral("AdmDate"),
                                 QStringLiteral("Doctor"),      QStringLiteral("RoomID"),         QStringLiteral("NoticeDate"),
                                 QStringLiteral("OrderedDate"), QStringLiteral("DischargeNurse"), QStringLiteral("Remarks"),
                                 QStringLiteral("UserID"),      QStringLiteral("ClearDate"),      QStringLiteral("ClearRemarks")};
  QVariantList values;
  for (const QString& n : names) {
    if (n == QLatin1String("UserID"))
      values << (r->isNull(QStringLiteral("ClearDate")) ? QVariant() : QVariant(clearingUser(c, r->text(QStringLiteral("ClearedBy")))));
    else
      values << r->value(n);
  }
  return {sql::makeRecord(names, values)};
}

// Admission, user, remarks, the clearing's time. Clears a sent notice for the
// department; a notice cleared already (by another workstation too) stays as
// it was. Answers Cleared 1 when this call cleared it, 0 when it was cleared
// before.
Rows clearPatientForDischarge(sql::Save& s, const Params& a) {
  const QString proc = QStringLiteral("sp_Endo_ClearPatientForDischarge");
  requireArgCount(proc, a, {4});
  const QString idNum = argText(a, 0);
  if (!s.first(QStringLiteral("SELECT N.IDNum FROM STATION..tbDischargeNotice N WHERE N.IDNum = ? AND ") + kSentNotice, {idNum}))
    throw sql::SqlError(QStringLiteral("Admission %1 has no discharge notice to clear.").arg(idNum));
  const QDateTime now = dateTimeArg(proc, a, 3);
  int changed = s.exec(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IdNum, DepartmentID, ClearDate, ClearRemarks, ClearedBy)"
                                      " VALUES (?, ?, ?, ?, ?) ON CONFLICT (IdNum, DepartmentID) DO NOTHING"),
                       {idNum, kDepartment, now, argText(a, 2), argText(a, 1)});
  if (changed == 0)
    changed = s.exec(QStringLiteral("UPDATE STATION..tbNurseDeptClearance SET ClearDate = ?, ClearRemarks = ?, ClearedBy = ?"
                                    " WHERE IdNum = ? AND DepartmentID = ? AND ClearDate IS NULL"),
                     {now, argText(a, 2), argText(a, 1), idNum, kDepartment});
  return {sql::makeRecord({QStringLiteral("Cleared")}, {changed > 0 ? 1 : 0})};
}

// Admission, department: the ward's requests still awaiting the department.
Rows pendingRequestPatient(Connection& c, const Params& a) {
  static const QStringList names{QStringLiteral("IdNum"), QStringLiteral("RequestNum"), QStringLiteral("ItemID"),
                                 QStringLiteral("Description"), QStringLiteral("RequestDate")};
  Rows out;
  const QString idNum = argText(a, 0);
  if (idNum.isEmpty()) return out;
  for (const WardRequestLine& l : pendingWardLines(c, argText(a, 1), idNum))
    out.push_back(sql::makeRecord(
        names, {l.IdNum, l.RequestNum, l.ItemID, l.Description, l.RequestDate.isValid() ? QVariant(l.RequestDate) : QVariant()}));
  return out;
}

// The admission's discharge order as the ward's screen loads it.
Rows checkDcrNotice(Connection& c, const Params& a) {
  return c.query(
      QStringLiteral("SELECT RecordStatus, BillUpTo, OperationDate, Procedures, OrderedDate, MedicalFees, Remarks, FinalDiagnosis,"
                     " NoticeDate FROM STATION..tbDischargeNotice WHERE IDNum = ?"),
      {argText(a, 0)});
}

QVariant optionalDate(const QString& proc, const Params& a, int i) {
  if (argText(a, i).isEmpty()) return QVariant();
  return dateTimeArg(proc, a, i);
}

// Admission or visit, validating user, notice date, ordered date and time,
// bill up to, operation date and time, final diagnosis, procedures, medical
// fees, remarks, status, patient name, patient type, (unused), (unused). The
// stay's one notice is written or updated, but never one already sent ("F")
// or taken by Billing ("P"): the write itself tests the status, so of two
// nurses sending one order at once the second changes nothing and is refused.
Rows sendDcrNotice(sql::Save& s, const Params& a) {
  const QString proc = QStringLiteral("Nurse_SendDcrNotice");
  requireArgCount(proc, a, {15});
  const QString idNum = argText(a, 0), sender = argText(a, 1);
  if (idNum.isEmpty()) throw sql::SqlError(QStringLiteral("A discharge order needs an admission number."));
  const auto nurse = s.first(QStringLiteral("SELECT EmployeeName FROM PASSWORD..tbUsers WHERE EmployeeCode = ? OR UserID = ?"
                                            " ORDER BY UserID LIMIT 1"),
                             {sender, sender});
  const QString nurseName = nurse ? nurse->text(QStringLiteral("EmployeeName")) : sender;
  const Params values{nurseName,
                      optionalDate(proc, a, 2),
                      argText(a, 10).toUpper(),
                      optionalDate(proc, a, 4),
                      optionalDate(proc, a, 5),
                      arg(a, 7).toString(),
                      optionalDate(proc, a, 3),
                      arg(a, 8).toString(),
                      arg(a, 9).toString(),
                      arg(a, 6).toString(),
                      sender,
                      argText(a, 11),
                      argText(a, 12),
                      idNum};
  int changed = s.exec(QStringLiteral("UPDATE STATION..tbDischargeNotice SET DischargeNurse = ?, NoticeDate = ?, RecordStatus = ?,"
                                      " BillUpTo = ?, OperationDate = ?, Procedures = ?, OrderedDate = ?, MedicalFees = ?, Remarks = ?,"
                                      " FinalDiagnosis = ?, SenderID = ?, PatientName = ?, PatientType = ?, RevokedBy = NULL,"
                                      " RevokeReason = NULL, RevokedDate = NULL"
                                      " WHERE IDNum = ? AND UPPER(TRIM(COALESCE(RecordStatus, ''))) NOT IN ('F', 'P')"),
                       values);
  if (changed == 0)
    changed =
        s.exec(QStringLiteral("INSERT INTO STATION..tbDischargeNotice (DischargeNurse, NoticeDate, RecordStatus, BillUpTo,"
                              " OperationDate, Procedures, OrderedDate, MedicalFees, Remarks, FinalDiagnosis, SenderID, PatientName,"
                              " PatientType, IDNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (IDNum) DO NOTHING"),
               values);
  if (changed == 0) throw sql::SqlError(QStringLiteral("The discharge order of %1 has already been sent to Billing.").arg(idNum));
  return {};
}

// Admission, user, reason, the revocation's time: Billing revokes a sent
// discharge order. One only saved on the ward, taken by Billing or revoked
// already is left as it is and the call fails.
Rows revokeHbps(sql::Save& s, const Params& a) {
  const QString proc = QStringLiteral("sp_Billing_RevokeHBPS");
  requireArgCount(proc, a, {4});
  const QString idNum = argText(a, 0);
  const int changed =
      s.exec(QStringLiteral("UPDATE STATION..tbDischargeNotice SET RecordStatus = 'R', RevokedBy = ?, RevokeReason = ?,"
                            " RevokedDate = ? WHERE IDNum = ? AND UPPER(COALESCE(RecordStatus, '')) NOT IN ('S', 'P', 'R')"),
             {argText(a, 1), arg(a, 2).toString(), dateTimeArg(proc, a, 3), idNum});
  // Said of the order, not of its stay: a visit's is revoked the same way.
  if (changed == 0) throw sql::SqlError(QStringLiteral("The discharge order of %1 is not at Billing to revoke.").arg(idNum));
  return {};
}

}  // namespace

void registerDischargeProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_LoadDischargeNoticeCount"), dischargeNoticeCount);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_LoadDischargeNotice"), loadDischargeNotice);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_LoadDischargeNoticePatient"), loadDischargeNoticePatient);
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_Endo_ClearPatientForDischarge"), clearPatientForDischarge);
  r.add(QStringLiteral("RADIOLOGY..spRadio_PendingRequestPatient"), pendingRequestPatient);
  r.add(QStringLiteral("STATION..Nurse_CheckDcrNotice"), checkDcrNotice);
  r.addWriting(QStringLiteral("STATION..Nurse_SendDcrNotice"), sendDcrNotice);
  r.addWriting(QStringLiteral("BILLING..sp_Billing_RevokeHBPS"), revokeHbps);
}

}  // namespace server
