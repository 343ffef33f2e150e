// Procedures of result entry: finding a patient and the patient's requests,
// the form an exam's result is entered on, the patient block, reading and
// saving the result row of the newer and older forms, and the photos.
//
// Every save names its request: an empty number or one the department never
// requested is refused, so no result is stored under a number nobody can
// open again. A save writes only the columns of its own layout, so the photos
// and what other forms keep in the same row survive it.
//
// A save takes the request's row before anything else, and only while the
// request is live: a revocation or a result cancellation of another
// workstation either lands first, and the save is refused, or waits for the
// save and then meets the result as saved. Both of them take the request row
// first too, so no two of them wait on each other's rows.
#include "server/doctornames.h"
#include "platform/sql/save.h"
#include "server/procedures/lookup_age.h"
#include "server/procedures/name_search.h"
#include "server/procedures/procedure_args.h"
#include "server/procedures/result_layouts.h"
#include "server/procedures/staff_name.h"
#include "server/registry.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

// Every column of the result row but the photo bytes, which only
// sp_GetResultPhoto hands out; with the row's version, which a save checks.
const QString kResultColumns = QStringLiteral(
    "RequestNum, ResultDate, VerifyDate, Verifier, Examdate, Examdate_Ended, UserID, SaveDate,"
    " EndoscopistID, Endoscopist, AssistantID, Assistant, colonoscopistID, colonoscopist, AnesthesiologistID, Anesthesiologist,"
    " NurseID1, Nurse1, NurseID2, Nurse2, NurseID3, Nurse3, NurseID4, Nurse4,"
    " Medications, Indication, History, instrument, Anesthesia, TECH, RVUCode, Bowel, ORNumber,"
    " Biopsy, rectal, sedation, pylori, PreDiagnosis, PostDiagnosis, Findings, diagnosis, Interpretation, Remarks, UpTo,"
    " Result1, Result2, result3, result4, result5, result6, result7, result8, result9, result10,"
    " result11, result12, result13, result14, result15, result16, result17, rapidurease, PhotoStat1, PhotoStat2,"
    " RowVersion, ChangedBy");

QString doctorName(const QString& first, const QString& middle, const QString& last) {
  // No name on file is no name, not a bare "DR.".
  if (QString(first + middle + last).trimmed().isEmpty()) return QString();
  return server::doctorFullName(first, middle, last);
}

// Marks the request as having a result, holding its row to the end of the
// save's transaction; refuses an unknown, revoked or cancelled request. The
// condition is the check: a status read before the write would let a
// revocation land in between.
void holdRequest(sql::Save& s, const QString& procedure, const QString& requestNum) {
  if (s.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoMaster SET RequestStatus = 'W'"
                            " WHERE RequestNum = ? AND COALESCE(RequestStatus, '') NOT IN ('R', 'X')"),
             {requestNum}) == 1)
    return;
  const auto request = s.first(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = ?"), {requestNum});
  if (!request) throw sql::SqlError(QStringLiteral("Procedure %1: there is no request %2.").arg(procedure, requestNum));
  if (request->text(QStringLiteral("RequestStatus")).trimmed() == QLatin1String("R"))
    throw sql::SqlError(QStringLiteral("Procedure %1: request %2 has been revoked; its result cannot be saved. Nothing was saved.")
                            .arg(procedure, requestNum));
  throw sql::SqlError(
      QStringLiteral("Procedure %1: the result of request %2 has been cancelled; it cannot be saved again. Nothing was saved.")
          .arg(procedure, requestNum));
}

struct Doctor {
  QString code;  // as the doctors' file spells it
  QString name;
};

// The doctor a sent code names; an empty code names nobody. A code no doctor
// has is refused: stored, it would print a result signed by nobody, under a
// name column left empty.
Doctor sentDoctor(Connection& c, const QString& procedure, const ResultSlot& slot, int position, const QString& code) {
  if (code.isEmpty()) return {};
  const auto d =
      c.first(QStringLiteral("SELECT DoctorID, FirstName, MiddleName, LastName FROM BUILD_FILE..tbCoDoctor WHERE UPPER(DoctorID) = ?"),
              {code.toUpper()});
  if (!d)
    throw sql::SqlError(QStringLiteral("Procedure %1: no doctor has the code %2 given as %3 (value %4). Nothing was saved.")
                            .arg(procedure, code, slot.column)
                            .arg(position + 1));
  return {d->text(QStringLiteral("DoctorID")),
          doctorName(d->text(QStringLiteral("FirstName")), d->text(QStringLiteral("MiddleName")), d->text(QStringLiteral("LastName")))};
}

QVariant resolvedStaff(Connection& c, const QString& code) {
  if (code.isEmpty()) return QVariant(QString());
  const auto s = c.first(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PASSWORD..tbStaffUsers WHERE UPPER(EmployeeCode) = ?"),
                         {code.toUpper()});
  if (!s) return QVariant(QString());
  return staffDisplayName(s->text(QStringLiteral("LastName")), s->text(QStringLiteral("FirstName")), s->text(QStringLiteral("MiddleName")));
}

[[noreturn]] void refuseVerified(const QString& procedure, const QString& requestNum) {
  throw sql::SqlError(
      QStringLiteral("Procedure %1: the result of request %2 has been verified; it cannot be saved again.").arg(procedure, requestNum));
}

}  // namespace

Rows saveResultRow(sql::Save& s, const QString& procedure, const ResultLayout& layout, const Params& a) {
  const QString requestNum = argText(a, 0);
  if (requestNum.isEmpty()) throw sql::SqlError(QStringLiteral("Procedure %1: no request number was given.").arg(procedure));
  // In the caller's save: its time, the doctors it names and the row, read
  // and written again whole when the save runs again.
  const QDateTime now = s.now();
  QStringList columns{QStringLiteral("SaveDate")};
  Params values{now};
  bool signs = false;
  for (int i = 1; i < int(layout.size()) && i < a.size(); ++i) {
    const ResultSlot& slot = layout[i];
    switch (slot.kind) {
      case SlotKind::Key:
      case SlotKind::Ignored: break;
      case SlotKind::Text:
        columns << slot.column;
        // Stored as sent: the forms decide what they trim (a technician's
        // text keeps its blanks).
        values << (arg(a, i).isNull() ? QString() : arg(a, i).toString());
        break;
      case SlotKind::DateTime: {
        columns << slot.column;
        const QVariant v = arg(a, i);
        values << (v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : QVariant(dateTimeArg(procedure, a, i)));
        break;
      }
      case SlotKind::YesNo:
        columns << slot.column;
        values << (argText(a, i).toUpper() == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
        break;
      case SlotKind::User:
        columns << slot.column;
        values << argText(a, i);
        break;
      case SlotKind::Doctor: {
        const Doctor d = sentDoctor(s.connection(), procedure, slot, i, argText(a, i));
        columns << slot.column << slot.nameColumn;
        values << d.code << d.name;
        break;
      }
      case SlotKind::DoctorCode:
        columns << slot.column;
        values << sentDoctor(s.connection(), procedure, slot, i, argText(a, i)).code;
        break;
      case SlotKind::Verifier:
        signs = true;
        columns << slot.column << QStringLiteral("VerifyDate");
        values << argText(a, i) << (argText(a, i).isEmpty() ? QVariant() : QVariant(now));
        break;
      case SlotKind::Nurse:
        columns << slot.column << slot.nameColumn;
        values << argText(a, i) << resolvedStaff(s.connection(), argText(a, i));
        break;
    }
  }
  holdRequest(s, procedure, requestNum);
  if (const auto saved = s.first(QStringLiteral("SELECT VerifyDate FROM CLINICAL_AREA..tbEndoResult WHERE RequestNum = ?"), {requestNum})) {
    // A form opened before another workstation verified the result still
    // offers Save: its draft must not undo the signature.
    if (signs && saved->dateTime(QStringLiteral("VerifyDate")).isValid()) refuseVerified(procedure, requestNum);
    // Every save is a new version of the row: a form that loaded the one
    // before learns that its load is out of date.
    QStringList sets{QStringLiteral("RowVersion = RowVersion + 1")};
    for (const QString& col : columns) sets << col + QStringLiteral(" = ?");
    // Column names come from the layouts, never from a caller. The condition
    // holds the refusal when the signature lands between the read and here.
    const int changed =
        s.exec(QStringLiteral("UPDATE CLINICAL_AREA..tbEndoResult SET ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE RequestNum = ?") + (signs ? QStringLiteral(" AND VerifyDate IS NULL") : QString()),
               values + Params{requestNum});
    if (changed == 0 && signs) refuseVerified(procedure, requestNum);
    // The row was there a moment ago: whoever removed it did so without the
    // request's row, and this save must not pretend it landed.
    if (changed == 0)
      throw sql::SqlError(QStringLiteral("Procedure %1: the result of request %2 was removed while it was being saved. Nothing was saved.")
                              .arg(procedure, requestNum));
  } else {
    QStringList marks(columns.size() + 1, QStringLiteral("?"));
    s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoResult (RowVersion, RequestNum, ") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(") VALUES (1, ") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
           Params{requestNum} + values);
  }
  return Rows{};
}

namespace {

const QString kResultMaster = QStringLiteral("sp_Endo_ResultMaster");

// A search text: a hospital, admission, visit or request number when it holds
// a digit, else the beginning of a last name ("LAST, FIRST" narrows by the
// first name too). Patients with at least one of the department's requests,
// in name order, at most a list's worth (or the rows asked for), each with
// its newest request.
Rows resultMaster(Connection& c, const Params& a) {
  const QString text = argText(a, 0).toUpper();
  if (text.isEmpty()) return {};
  const int wanted = rowsWanted(kResultMaster, a, 1);
  bool number = false;
  for (const QChar ch : text) number = number || ch.isDigit();
  Params p;
  QString where;
  if (number) {
    where = QStringLiteral(
        // One IN over the candidates, not an OR beside it: each candidate is
        // then looked up on the key instead of every patient being tested.
        "M.HospNum IN (SELECT CAST(? AS VARCHAR(20)) UNION ALL SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"
        " UNION ALL SELECT HospNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = ?"
        " UNION ALL SELECT HospNum FROM CLINICAL_AREA..tbEndoMaster WHERE RequestNum = ?)");
    p << text << text << text << text;
  } else {
    const QString last = text.section(QLatin1Char(','), 0, 0).trimmed();
    const QString first = text.section(QLatin1Char(','), 1).trimmed();
    where = beginsWith(c, QStringLiteral("M.LastName"), last, p);
    if (!first.isEmpty()) where += QStringLiteral(" AND ") + beginsWith(c, QStringLiteral("M.FirstName"), first, p);
  }
  const Params once = p;
  p += once;
  // Each file read in name order on its name index, stopping at the rows the
  // list shows; the two merged; the newest request looked up for those alone.
  // Whether a patient has one of the department's requests is a look-up on
  // the requests' index for each named patient, written as a value so the
  // server cannot make it a join: planned for a common name's values on a
  // table not yet vacuumed, the join read every request (a hash of the whole
  // table) to test a few hundred patients.
  const QString limit = QStringLiteral(" LIMIT %1").arg(wanted);
  const auto branch = [&](const QString& file) -> QString {
    return QStringLiteral("SELECT * FROM (SELECT M.HospNum, M.LastName, M.FirstName, M.MiddleName, ") +
           upperName(c, QStringLiteral("M.LastName")) + QStringLiteral(" AS SortLast, ") + upperName(c, QStringLiteral("M.FirstName")) +
           QStringLiteral(" AS SortFirst FROM ") + file + QStringLiteral(" M WHERE (") + where +
           QStringLiteral(
               ") AND (SELECT 1 FROM CLINICAL_AREA..tbEndoMaster E WHERE E.HospNum = M.HospNum AND E.RevenueID = 'EY' LIMIT 1) IS NOT NULL") +
           nameOrder(c, QStringLiteral("M")) + limit + QStringLiteral(") F");
  };
  return c.query(
      QStringLiteral("SELECT K.HospNum, K.LastName, K.FirstName, K.MiddleName, (SELECT MAX(E.RequestNum) FROM CLINICAL_AREA..tbEndoMaster E"
                     " WHERE E.HospNum = K.HospNum AND E.RevenueID = 'EY') AS RequestNum FROM (") +
          branch(QStringLiteral("PATIENT_DATA..tbMaster")) + QStringLiteral(" UNION ALL ") +
          branch(QStringLiteral("PATIENT_DATA..tbCashPatient")) + QStringLiteral(") K ORDER BY K.SortLast, K.SortFirst, K.HospNum") + limit,
      p);
}

// The patient's exam requests, newest first, with the date a result was saved.
Rows getResult(Connection& c, const Params& a) {
  return c.query(
      QStringLiteral(
          "SELECT E.RequestNum, E.RequestDate AS ExamDate, E.ItemID AS Code, COALESCE(X.OtherRevenue, E.ItemID) AS Exam,"
          " COALESCE(R.ResultDate, R.Examdate, R.SaveDate) AS ResultDate, E.IdNum AS FileNumber FROM CLINICAL_AREA..tbEndoMaster E"
          " LEFT JOIN BUILD_FILE..tbCoOtherRevenue X ON X.OtherSectionID = E.RevenueID AND X.OtherRevenueID = E.ItemID"
          " LEFT JOIN CLINICAL_AREA..tbEndoResult R ON R.RequestNum = E.RequestNum"
          " WHERE E.HospNum = ? AND E.RevenueID = 'EY' AND COALESCE(E.RequestStatus, '') NOT IN ('R', 'X')"
          " ORDER BY E.RequestDate DESC, E.RequestNum DESC"),
      {argText(a, 0).toUpper()});
}

Rows getFormType(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT X.FormType FROM CLINICAL_AREA..tbEndoMaster E JOIN BUILD_FILE..tbCoOtherRevenue X"
                                " ON X.OtherSectionID = E.RevenueID AND X.OtherRevenueID = E.ItemID WHERE E.RequestNum = ?"),
                 {argText(a, 0)});
}

QString joined(const QStringList& parts, const QString& separator) {
  QStringList kept;
  for (const QString& p : parts)
    if (!p.trimmed().isEmpty()) kept << p.trimmed();
  return kept.join(separator);
}

// The patient and request of a result: the person from the patient master
// or the walk-in file, the stay from the admission or the visit.
Rows patientInfo(Connection& c, const Params& a) {
  const auto r = c.first(
      QStringLiteral(
          "SELECT E.RequestNum, E.HospNum, E.IdNum, E.RefNum, E.ItemID, E.DoctorID, COALESCE(X.OtherRevenue, E.ItemID) AS Exam,"
          " COALESCE(M.LastName, W.LastName) AS LastName, COALESCE(M.FirstName, W.FirstName) AS FirstName,"
          " COALESCE(M.MiddleName, W.MiddleName) AS MiddleName, COALESCE(M.Sex, W.Sex) AS Sex,"
          " COALESCE(M.BirthDate, W.BirthDate) AS BirthDate, W.Age AS WalkInAge,"
          " COALESCE(M.HouseStreet, W.HouseStreet) AS HouseStreet, COALESCE(M.Barangay, W.Barangay) AS Barangay, M.Town, M.Province,"
          " M.Nationality,"
          " COALESCE(P.AdmDate, O.AdmDate) AS AdmDate, P.RoomID, COALESCE(P.AccountNum, O.AccountNum) AS AccountNum,"
          " D.FirstName AS DrFirst, D.MiddleName AS DrMiddle, D.LastName AS DrLast"
          " FROM CLINICAL_AREA..tbEndoMaster E"
          " LEFT JOIN BUILD_FILE..tbCoOtherRevenue X ON X.OtherSectionID = E.RevenueID AND X.OtherRevenueID = E.ItemID"
          " LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = E.HospNum"
          " LEFT JOIN PATIENT_DATA..tbCashPatient W ON W.HospNum = E.HospNum"
          " LEFT JOIN PATIENT_DATA..tbPatient P ON P.IdNum = E.IdNum"
          " LEFT JOIN PATIENT_DATA..tbOutPatient O ON O.IdNum = E.IdNum"
          " LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = E.DoctorID"
          " WHERE E.RequestNum = ?"),
      {argText(a, 0)});
  if (!r) return {};
  const auto company =
      c.first(QStringLiteral("SELECT Company FROM BUILD_FILE..tbCoCompany WHERE AccountNum = ?"), {r->text(QStringLiteral("AccountNum"))});
  const QDateTime birth = r->dateTime(QStringLiteral("BirthDate"));
  const QVariant age =
      birth.isValid() ? QVariant(QString::number(ageInYears(birth.date(), c.serverNow().date()))) : r->value(QStringLiteral("WalkInAge"));
  const QDateTime admitted = r->dateTime(QStringLiteral("AdmDate"));
  const QString address = joined({r->text(QStringLiteral("HouseStreet")), r->text(QStringLiteral("Barangay")),
                                  r->text(QStringLiteral("Town")), r->text(QStringLiteral("Province"))},
                                 QStringLiteral(", "));
  const QString doctor =
      doctorName(r->text(QStringLiteral("DrFirst")), r->text(QStringLiteral("DrMiddle")), r->text(QStringLiteral("DrLast")));
  auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
  return {sql::makeRecord(
      {QStringLiteral("HospNum"), QStringLiteral("AdmDate"), QStringLiteral("Age"), QStringLiteral("BirthDate"), QStringLiteral("Company"),
       QStringLiteral("DoctorName"), QStringLiteral("DoctorID"), QStringLiteral("FirstName"), QStringLiteral("LastName"),
       QStringLiteral("MiddleName"), QStringLiteral("Sex"), QStringLiteral("IDNum"), QStringLiteral("RefNum"), QStringLiteral("RoomID"),
       QStringLiteral("Exam"), QStringLiteral("RequestNum"), QStringLiteral("Nationality"), QStringLiteral("Address"),
       QStringLiteral("ItemID")},
      {r->value(QStringLiteral("HospNum")), admitted.isValid() ? QVariant(admitted.toString(QStringLiteral("MM/dd/yyyy"))) : QVariant(),
       age, birth.isValid() ? QVariant(birth.toString(QStringLiteral("MM/dd/yyyy"))) : QVariant(),
       company ? company->value(QStringLiteral("Company")) : QVariant(), orNull(doctor), r->value(QStringLiteral("DoctorID")),
       r->value(QStringLiteral("FirstName")), r->value(QStringLiteral("LastName")), r->value(QStringLiteral("MiddleName")),
       r->value(QStringLiteral("Sex")), r->value(QStringLiteral("IdNum")), r->value(QStringLiteral("RefNum")),
       r->value(QStringLiteral("RoomID")), r->value(QStringLiteral("Exam")), r->value(QStringLiteral("RequestNum")),
       r->value(QStringLiteral("Nationality")), orNull(address), r->value(QStringLiteral("ItemID"))})};
}

Rows endoResult(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT ") + kResultColumns + QStringLiteral(" FROM CLINICAL_AREA..tbEndoResult WHERE RequestNum = ?"),
                 {argText(a, 0)});
}

Rows resultPhoto(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT Photo, Photo1, Photo2 FROM CLINICAL_AREA..tbEndoResult WHERE RequestNum = ?"), {argText(a, 0)});
}

// The older forms' row: the gastro form reads its fourteen boxes from the
// columns at positions 4 to 17, the bronchoscopy form by name; the version
// comes last.
Rows printResult(Connection& c, const Params& a) {
  return c.query(
      QStringLiteral("SELECT RequestNum, Casenum, ResultDate, ProcedureName AS procname, Result1, Result2, result3, result4, result5,"
                     " result6, result7, result8, result9, result10, result11, result12, result13, result14,"
                     " Operativefindings, diagnosis, Remarks, Histopath, Refby, reftelnum, EndoscopistID, Endoscopist,"
                     " AnesthesiologistID, Anesthesiologist, nurse, ProcedureName AS Procedurename, Findings, RowVersion"
                     " FROM CLINICAL_AREA..tbEndoResult WHERE RequestNum = ?"),
      {argText(a, 0)});
}

Rows retrieveResult(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT RequestNum, Casenum, Indication, PreImpression, Findings, Impression, Suggestion,"
                                " BiopsyText AS Biopsy, Others, EndoscopistID, Endoscopist, RowVersion"
                                " FROM CLINICAL_AREA..tbEndoResult WHERE RequestNum = ?"),
                 {argText(a, 0)});
}

// hospital number -> "LAST, FIRST MIDDLE" of the patient master or the walk-in file.
Rows patientName(Connection& c, const Params& a) {
  const QString hosp = argText(a, 0).toUpper();
  auto r = c.first(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {hosp});
  if (!r) r = c.first(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PATIENT_DATA..tbCashPatient WHERE HospNum = ?"), {hosp});
  const QString name = r ? r->text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                               joined({r->text(QStringLiteral("FirstName")), r->text(QStringLiteral("MiddleName"))}, QStringLiteral(" "))
                         : QString();
  return {sql::makeRecord({QStringLiteral("PatientName")}, {r ? QVariant(name) : QVariant()})};
}

// The bronchoscopy's ticked boxes in words, one row per heading with a tick:
// the stored groups hold "0" or "1" per box, box 0 first.
Rows printBronchoFindings(Connection& c, const Params& a) {
  const auto r = c.first(QStringLiteral("SELECT result3, result4, result5, result6, result7, result12 FROM CLINICAL_AREA..tbEndoResult"
                                        " WHERE RequestNum = ?"),
                         {argText(a, 0)});
  if (!r) return {};
  struct Heading {
    const char* caption;
    const char* column;
    int first;
    QStringList boxes;
  };
  const QString others = QStringLiteral(
      "Impression: CA|Brushings: Not performed|Washing: Not performed|Biopsy: Not performed|"
      "Impression: TB|Brushings: Performed|Washing: Performed|Biopsy: Performed|"
      "Impression: Others|Brushings: (br.)|Washing: (br.)|Biopsy: (br.)");
  const Heading headings[] = {
      {"AFFECTED BRONCHUS", "result3", 0, QStringLiteral("RUL|RML|RLL|LUL|LLL").split(QLatin1Char('|'))},
      {"BRONCHIAL MUCOSA", "result3", 5,
       QStringLiteral("Redness|Swelling|Irregularity|Vascular engorgement|Indistinct bronchial cartilage|Longitudinal relief")
           .split(QLatin1Char('|'))},
      {"TUMOR", "result4", 0,
       QStringLiteral("Smooth Surface|Irregular Surface|Necrosis|Vascular engorgement|Infiltration engorgement|Bleeding")
           .split(QLatin1Char('|'))},
      {"CARINA", "result5", 0, QStringLiteral("Sharp|Blunt|Mobile|Fixed|Deviation").split(QLatin1Char('|'))},
      {"BRONCHUS", "result6", 0, QStringLiteral("Narrowing|Stenosis|Compression").split(QLatin1Char('|'))},
      {"SECRETIONS", "result7", 0, QStringLiteral("Purulent|Serous|Mucoid|Bloody").split(QLatin1Char('|'))},
      {"SPECIMENS", "result12", 0, others.split(QLatin1Char('|'))}};
  Rows out;
  for (const Heading& h : headings) {
    const QStringList values = r->text(QString::fromLatin1(h.column)).split(QLatin1Char('|'));
    QStringList ticked;
    for (int i = 0; i < h.boxes.size(); ++i)
      if (h.first + i < values.size() && values.at(h.first + i).trimmed().toInt() != 0) ticked << h.boxes.at(i);
    if (!ticked.isEmpty())
      out.push_back(sql::makeRecord({QStringLiteral("Heading"), QStringLiteral("Ticked")},
                                    {QString::fromLatin1(h.caption), ticked.join(QStringLiteral(", "))}));
  }
  return out;
}

sql::WritingProcedure layoutProcedure(const QString& name, std::vector<const ResultLayout*> layouts) {
  return [name, layouts](sql::Save& s, const Params& a) -> Rows {
    QStringList counts;
    for (const ResultLayout* l : layouts) {
      if (int(l->size()) == a.size()) return saveResultRow(s, name, *l, a);
      counts << QString::number(l->size());
    }
    throw sql::SqlError(QStringLiteral("Procedure %1 expects %2 arguments; %3 were supplied.")
                            .arg(name, counts.join(QStringLiteral(" or ")))
                            .arg(a.size()));
  };
}

}  // namespace

void registerResultProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_ResultMaster"), resultMaster);
  r.add(QStringLiteral("CLINICAL_AREA..sp_endo_GetResult"), getResult);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_GetFormType"), getFormType);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_GetPatientInfo"), patientInfo);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_Result"), endoResult);
  r.add(QStringLiteral("CLINICAL_AREA..sp_GetResultPhoto"), resultPhoto);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_PrintResult"), printResult);
  r.add(QStringLiteral("CLINICAL_AREA..spEndo_RetrieveResult"), retrieveResult);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_PrintBronchoFindings"), printBronchoFindings);
  r.add(QStringLiteral("PATIENT_DATA..fn_GetPatientName"), patientName);
  // The name the other modules call it by.
  r.add(QStringLiteral("PATIENT_DATA.dbo.fn_GetPatientName"), patientName);
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_Save_Endo_Result"),
               layoutProcedure(QStringLiteral("sp_Save_Endo_Result"), {&colonoscopyLayout(), &ercpLayout(), &joralLayout(), &vbnxLayout(),
                                                                       &kovaLayout(), &kovaColonoscopyLayout()}));
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_Save_Endo_Result_UpperGastro"),
               layoutProcedure(QStringLiteral("sp_Save_Endo_Result_UpperGastro"), {&upperGastroLayout()}));
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_Save_Endo_Result_Sigmoidoscopy"),
               layoutProcedure(QStringLiteral("sp_Save_Endo_Result_Sigmoidoscopy"), {&sigmoidoscopyLayout()}));
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_Endo_SaveColonResult"),
               layoutProcedure(QStringLiteral("sp_Endo_SaveColonResult"), {&gastroLayout()}));
  r.addWriting(QStringLiteral("CLINICAL_AREA..spEndo_SaveResult"),
               layoutProcedure(QStringLiteral("spEndo_SaveResult"), {&upperGiLayout()}));
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_Endo_SaveBroncho"),
               layoutProcedure(QStringLiteral("sp_Endo_SaveBroncho"), {&bronchoLayout()}));
}

}  // namespace server
