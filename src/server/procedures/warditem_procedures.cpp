// Procedures of the ward item requests: the nursing station's log-book line a
// pharmacy or central-supply request sends, the department's pharmacy request
// list, and the prepaid requests with their request forms.
#include "server/counters.h"
#include "server/procedures/nurselogbook.h"
#include "server/nursestatus.h"
#include "server/procedures/list_walk.h"
#include "server/procedures/lookup_age.h"
#include "server/procedures/name_search.h"
#include "server/procedures/procedure_args.h"
#include "server/registry.h"
#include "platform/sql/save.h"

#include "platform/vb/runtime.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

const QString kAppend = QStringLiteral("STATION..Nurse_AppendNurseLogBook");

QString raw(const Params& a, int i) { return arg(a, i).isNull() ? QString() : arg(a, i).toString(); }

// One requested line; the station numbers it from its own counter, inside the
// caller's transaction, and answers the number. The department asked is the
// request type (10); the one asking (16) is kept apart, so the line never
// passes for a request made to the department that sent it.
Rows appendNurseLogBook(sql::Save& s, const Params& a) {
  requireArgCount(kAppend, a, {22});
  NurseLogLine l;
  l.hospNum = argText(a, 0);
  l.idNum = argText(a, 1);
  l.patientType = argText(a, 2);
  l.itemId = argText(a, 3);
  l.amount = decimalArg(kAppend, a, 4);
  l.quantity = decimalArg(kAppend, a, 5);
  l.dosageId = argText(a, 6);
  l.requested = dateTimeArg(kAppend, a, 8);
  l.revenueId = argText(a, 9);
  l.doctorId = raw(a, 10);
  l.requestBy = argText(a, 12);
  l.remarks = raw(a, 13);
  l.description = raw(a, 14);
  l.requestDeptId = argText(a, 15);
  l.byGeneric = argText(a, 17);
  static const auto names = sql::recordNames({QStringLiteral("RequestNum")});
  return {sql::makeRecord(names, {appendNurseLogLine(s, l)})};
}

const QString kPHStatus = QStringLiteral("spEndo_PHStatus");

// The pharmacy lines the department asked for, newest first: all, or those
// of one admission number (a text with a digit), or of the patients whose
// last name begins with the text; capped like the other lists (or at the
// rows asked for).
Rows phStatus(Connection& c, const Params& a) {
  const QString search = argText(a, 0).toUpper();
  const QString dept = argText(a, 1);
  const int wanted = rowsWanted(kPHStatus, a, 2);
  const QString select = QStringLiteral(
      "SELECT COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName,"
      " L.RequestDate, L.ItemID, L.Description AS ItemName, D.Dosage AS ItemDesc, L.Quantity, L.Amount, L.Remarks, L.RequestNum,"
      " L.referencenum, L.RecordStatus, L.IdNum AS IDNum, L.HospNum, L.LogID");
  // The patient's names and the dosage of each line kept, by key.
  const QString names =
      c.dialect().orderedLeftJoin(QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("M"), QStringLiteral("M.HospNum = L.HospNum")) +
      QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoDosage D ON D.DosageID = L.DosageID");
  const QString asked = QStringLiteral(" WHERE L.RequestDeptID = ? AND L.RevenueID = 'PH'");
  const QString columns = select + QStringLiteral(" FROM STATION..tbNurseLogBook L") + names + asked;
  const QString newest = QStringLiteral(" ORDER BY L.LogID DESC");
  const QString limit = QStringLiteral(" LIMIT %1").arg(wanted);
  bool number = false;
  for (const QChar ch : search) number = number || ch.isDigit();
  if (number) return c.query(columns + QStringLiteral(" AND L.IdNum = ?") + newest + limit, {dept, search});
  if (search.isEmpty()) return c.query(columns + newest + limit, {dept});
  // Each line keeps its patient's last name beside it (and on the
  // department's indexes), so neither way looks a patient up per line.
  Params p{dept};
  const QString name = anyName(beginsWith(c, QStringLiteral("L.PatientLastName"), search, p));
  const QString matching =
      QStringLiteral("SELECT L.LogID FROM STATION..tbNurseLogBook L WHERE L.RequestDeptID = ? AND L.RevenueID = 'PH' AND ") + name;
  if (!moreThan(c, matching, p, readWholeUpTo(wanted))) {
    // Few lines: the newest on the name index alone, then those lines read
    // whole with their names.
    return c.query(
        select + QStringLiteral(" FROM (") + matching + newest + limit + QStringLiteral(") K") +
            c.dialect().orderedJoin(QStringLiteral("STATION..tbNurseLogBook"), QStringLiteral("L"), QStringLiteral("L.LogID = K.LogID")) +
            names + newest,
        p);
  }
  // The department's lines newest first, kept while the patient's name
  // begins with the text; then those lines alone are read whole.
  NewestWalk w;
  w.table = QStringLiteral("STATION..tbNurseLogBook L");
  w.rows = QStringLiteral("L.RequestDeptID = ? AND L.RevenueID = 'PH'");
  w.rowParams = {dept};
  w.newest = QStringLiteral("L.LogID");
  w.filter = startsWith(c, QStringLiteral("L.PatientLastName"), search, w.filterParams);
  // Each line is its own group, where a slip or an assessment holds two or three.
  w.firstPagePerGroup = kNameWalkFirstPage / 2;
  w.columns = QStringLiteral("L.LogID");
  QVariantList lines;
  for (const sql::Record& r : walkNewest(c, w, wanted, [](const sql::Record& r) { return r.text(QStringLiteral("LogID")); }))
    lines << r.value(QStringLiteral("LogID"));
  if (lines.isEmpty()) return {};
  Params k;
  const KeyedRows kept =
      keyedRows(c, QStringLiteral("STATION..tbNurseLogBook"), QStringLiteral("L"), QStringLiteral("LogID"), QStringLiteral("INTEGER"),
                lines, wanted, QStringLiteral("L.RequestDeptID = ? AND L.RevenueID = 'PH'"), {dept}, k);
  return c.query(select + QStringLiteral(" FROM ") + kept.from + names + QStringLiteral(" WHERE ") + kept.where + newest, k);
}

// ---- Prepaid requests --------------------------------------------------------------

const QString kPrepaidPatient = QStringLiteral(
    " FROM CLINICAL_AREA..tbPrepaidRequest R"
    " LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = R.HospNum"
    " LEFT JOIN PATIENT_DATA..tbPatient P ON P.IdNum = R.IdNum"
    " LEFT JOIN BUILD_FILE..tbCoRoom K ON K.RoomID = P.RoomID"
    " LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = R.DoctorID"
    " LEFT JOIN BUILD_FILE..tbCoOtherRevenue E ON E.OtherSectionID = R.RevenueID AND E.OtherRevenueID = R.ItemID");

const QString kDoctorName = QStringLiteral(
    "CASE WHEN D.DoctorID IS NULL THEN NULL ELSE 'DR. ' || COALESCE(D.FirstName, '') || ' ' || COALESCE(D.LastName, '') END");

// The section's pending prepaid lines; the key (column 7) opens the request form.
Rows prepaidSearchRequest(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT R.RequestDate, R.HospNum, M.LastName, M.FirstName, R.IdNum, R.ItemID,"
                                " E.OtherRevenue AS Exam, CAST(R.PrepaidID AS VARCHAR(20)) AS RequestKey, R.RevenueID,"
                                " R.RefNum AS ORNumber, R.Quantity, R.Amount, ") +
                     kDoctorName + QStringLiteral(" AS Physician") + kPrepaidPatient + QStringLiteral(" WHERE R.RevenueID = ? AND ") +
                     kPrepaidPending + QStringLiteral(" ORDER BY R.PrepaidID LIMIT %1").arg(kListLimit),
                 {argText(a, 0)});
}

// The patient of one prepaid request, as the request form shows it.
Rows prepaidPatientInfo(Connection& c, const Params& a) {
  bool ok = false;
  const qint64 key = argText(a, 0).toLongLong(&ok);
  if (!ok) return {};
  Rows rows = c.query(QStringLiteral("SELECT R.IdNum AS IDNum, R.HospNum, M.LastName, M.FirstName, M.MiddleName, M.BirthDate, M.Sex,"
                                     " CASE WHEN P.IdNum IS NULL THEN 'OPD' ELSE P.RoomID END AS RoomID, K.RoomClassID, R.RefNum, ") +
                          kDoctorName + QStringLiteral(" AS DoctorName, M.HouseStreet, M.Barangay, M.ZipCode, M.Province") +
                          kPrepaidPatient + QStringLiteral(" WHERE R.PrepaidID = ?"),
                      {key});
  if (rows.empty()) return rows;
  const sql::Record& r = rows.front();
  const QDateTime birth = r.dateTime(QStringLiteral("BirthDate"));
  const QVariant age = birth.isValid() ? QVariant(QString::number(ageInYears(birth.date(), c.serverNow().date()))) : QVariant();
  QStringList names;
  QVariantList values;
  for (int i = 0; i < r.count(); ++i) {
    if (r.name(i) == QLatin1String("BirthDate")) continue;
    names << r.name(i);
    values << r.value(r.name(i));
  }
  names << QStringLiteral("Age");
  values << age;
  return {sql::makeRecord(names, values)};
}

// The request's items still without a result (a processed line has one).
Rows requestFormInfo(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT R.RequestDate, R.ItemID, E.OtherRevenue AS Exam, R.Quantity, R.Amount, R.RefNum, ") + kDoctorName +
                     QStringLiteral(" AS Physician, M.LastName || ', ' || COALESCE(M.FirstName, '') AS Patient, R.RevenueID") +
                     kPrepaidPatient + QStringLiteral(" WHERE R.IdNum = ? AND R.RefNum = ? AND R.Processed = 0 ORDER BY R.PrepaidID"),
                 {argText(a, 0), argText(a, 1)});
}

// Slip, section, the printing's time: marks the slip's request forms printed:
// they leave the pending list and the main window's signal together.
Rows prepaidUpdatePrintStatus(sql::Save& s, const Params& a) {
  const QString proc = QStringLiteral("spGlobal_PrepaidUpdatePrintStatus");
  requireArgCount(proc, a, {3});
  s.exec(
      QStringLiteral("UPDATE CLINICAL_AREA..tbPrepaidRequest SET PrintDate = ? WHERE RefNum = ? AND RevenueID = ? AND PrintDate IS NULL"),
      {dateTimeArg(proc, a, 2), argText(a, 0), argText(a, 1)});
  return {};
}

}  // namespace

void registerWardItemProcedures(sql::ProcedureRegistry& r) {
  r.addWriting(kAppend, appendNurseLogBook);
  r.add(QStringLiteral("CLINICAL_AREA..spEndo_PHStatus"), phStatus);
  r.add(QStringLiteral("CLINICAL_AREA..spGlobal_PrepaidSearchRequest"), prepaidSearchRequest);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_GetPrepaidPatientInfo"), prepaidPatientInfo);
  r.add(QStringLiteral("NUCLEAR..sp_Nuclear_RequestFormInfo"), requestFormInfo);
  r.addWriting(QStringLiteral("CLINICAL_AREA..spGlobal_PrepaidUpdatePrintStatus"), prepaidUpdatePrintStatus);
}

}  // namespace server
