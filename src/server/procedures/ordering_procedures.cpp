// Procedures of the clinical screen's ordering: the exam catalogues its pick
// lists read, an exam's price for a room class, a laboratory exam's
// specimens, the stay's transplant and dialysis state, the room check before
// a save, the hemodialysis unit's log-book line of an order, and the
// cancellation of a pending line.
#include "server/nursestatus.h"
#include "server/patientnumbers.h"
#include "server/procedures/nurselogbook.h"
#include "server/procedures/procedure_args.h"
#include "server/registry.h"
#include "platform/sql/save.h"

#include "platform/vb/runtime.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

// A department's exam master: its table, key and name columns.
struct ExamMaster {
  const char* dept;
  const char* catalogue;
  const char* table;
  const char* key;
  const char* name;
  bool listsCommon;  // the screen's own lists show the common exams only
};

constexpr ExamMaster kMasters[] = {
    {"LB", "STATION..LaboratoryExams", "BUILD_FILE..tbCoLabExam", "LabExamID", "LabExam", true},
    {"XR", "STATION..XrayExams", "BUILD_FILE..tbCoXrayExam", "XrayExamID", "XrayExam", true},
    {"US", "STATION..UltraExams", "BUILD_FILE..tbCoUltraExam", "UltraExamID", "UltraExam", true},
    {"PT", "STATION..PTExams", "BUILD_FILE..tbCoPTExam", "PTExamID", "PTExam", false},
    {"CT", "STATION..CTExams", "BUILD_FILE..tbCoCTExam", "CTExamID", "CTExam", false},
    {"PA", "STATION..RTSExams", "BUILD_FILE..tbCoRTSExam", "RTSExamID", "RTSExam", false},
    {"AU", "STATION..AudioExams", "BUILD_FILE..tbCoAudioExam", "AudioExamID", "AudioExam", false},
    {"HS", "STATION..HSExams", "BUILD_FILE..tbCoHSExam", "HSExamID", "HSExam", false},
    {"NU", "STATION..NuclearExams", "BUILD_FILE..tbCoNucExam", "NucExamID", "NucExam", false},
};

const ExamMaster* masterOf(const QString& dept) {
  for (const ExamMaster& m : kMasters)
    if (dept.compare(QLatin1String(m.dept), Qt::CaseInsensitive) == 0) return &m;
  return nullptr;
}

// Every exam of the master, by name, with its status and (the masters that
// keep one) its common mark. Given a status, only the exams of that status,
// and given a common mark besides, only those of that mark too: a list then
// reads just the exams it shows, and a mark asked for is not answered again
// on every row. A mark is told with the blanks around it ignored, as the
// lists always did.
sql::BoundStatement catalogue(const ExamMaster& m, const Params& a) {
  const QString name = QLatin1String(m.catalogue);
  if (m.listsCommon)
    requireArgCount(name, a, {0, 1, 2});
  else
    requireArgCount(name, a, {0, 1});
  QString columns = QStringLiteral("%1 AS Code, %2 AS Description").arg(QLatin1String(m.key), QLatin1String(m.name));
  if (a.isEmpty()) columns += QStringLiteral(", Status");
  if (m.listsCommon && a.size() < 2) columns += QStringLiteral(", Common AS common");
  if (QLatin1String(m.dept) == QLatin1String("LB")) columns += QStringLiteral(", SectionCode AS sectioncode");
  QString where;
  Params values;
  if (a.size() >= 1) {
    where = QStringLiteral(" WHERE TRIM(Status) = ?");
    values << argText(a, 0);
  }
  if (a.size() >= 2) {
    where += QStringLiteral(" AND TRIM(Common) = ?");
    values << argText(a, 1);
  }
  return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + QLatin1String(m.table) + where +
              QStringLiteral(" ORDER BY %1, %2").arg(QLatin1String(m.name), QLatin1String(m.key)),
          values};
}

sql::BoundStatement otherExams(const Params&) {
  return {QStringLiteral("SELECT ItemName, RevenueID AS RevenueId FROM STATION..tbNurseOtherExams ORDER BY ItemName, RevenueID"), {}};
}

// The exam's price in the rate column of the room class; no row for an exam,
// department or class without one. A department without an exam master of
// its own prices the items of its section.
Rows getExamAmount(Connection& c, const Params& a) {
  const QString dept = argText(a, 0).toUpper();
  const QString rateClass = argText(a, 1).toUpper();
  static const QStringList classes{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                   QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H")};
  if (dept.isEmpty() || !classes.contains(rateClass)) return {};
  const QString code = argText(a, 2).toUpper();
  if (const ExamMaster* m = masterOf(dept))
    return c.query(QStringLiteral("SELECT Rate%1 AS Amount FROM %2 WHERE %3 = ? AND Rate%1 IS NOT NULL")
                       .arg(rateClass, QLatin1String(m->table), QLatin1String(m->key)),
                   {code});
  return c.query(QStringLiteral("SELECT Rate%1 AS Amount FROM BUILD_FILE..tbCoOtherRevenue"
                                " WHERE OtherSectionID = ? AND UPPER(OtherRevenueID) = ? AND Rate%1 IS NOT NULL")
                     .arg(rateClass),
                 {dept, code});
}

Rows labExamSpecimens(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT SpecimenCode AS Code, Description FROM STATION..tbNurseLabSpecimen WHERE LabExamID = ?"
                                " ORDER BY Description, SpecimenCode"),
                 {argText(a, 0).toUpper()});
}

const QString kOtherInfo = QStringLiteral("STATION..sp_Nurse_Update_OtherInfo");

// The stay's transplant and dialysis state; a stay without its row gets one.
// One statement: a row another workstation adds for the stay (a charge, a
// cash-basis mark) between a look for it and an insert would fail the
// insert and lose the nurse's marks.
Rows updateOtherInfo(sql::Save& s, const Params& a) {
  requireArgCount(kOtherInfo, a, {4});
  const QString id = argText(a, 0);
  const QString transplant = argText(a, 1), dialysis = argText(a, 2);
  if (id.isEmpty()) throw sql::SqlError(QStringLiteral("%1: a stay is needed.").arg(kOtherInfo));
  s.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, TransplantID, DialysisID) VALUES (?, ?, ?)"
                        " ON CONFLICT (IdNum) DO UPDATE SET TransplantID = excluded.TransplantID, DialysisID = excluded.DialysisID"),
         {id, transplant, dialysis});
  return {};
}

// A row when the admission's room, or the one the station has moved the
// patient to, is no longer the one the screen shows.
Rows checkPatientRoom(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT N.RoomID, COALESCE(R.StationID, '') AS StationID FROM"
                                " (SELECT COALESCE(T.RoomID, P.RoomID, '') AS RoomID FROM PATIENT_DATA..tbPatient P"
                                "  LEFT JOIN STATION..tbNurseRoomTransfer T ON T.IdNum = P.IdNum WHERE P.IdNum = ? AND P.HospNum = ?) N"
                                " LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = N.RoomID WHERE N.RoomID <> ?"),
                 {argText(a, 0), argText(a, 1), argText(a, 2)});
}

const QString kKidney = QStringLiteral("HEMODIALYSIS..spKidney_AppendKidneyLogBook");
// The lines the clinical screen sends are asked by the nursing service.
const QString kNursingService = QStringLiteral("NS");

// One ordered exam: a pending log-book line of the stay's kind, with the
// stay's transplant and dialysis state as it is when the order is written.
Rows appendKidneyLogBook(sql::Save& s, const Params& a) {
  requireArgCount(kKidney, a, {18});
  const QString id = argText(a, 1);
  NurseLogLine l;
  l.hospNum = argText(a, 0);
  l.idNum = id;
  l.patientType = isVisitNumber(id) ? QStringLiteral("O") : QStringLiteral("I");
  l.hemoPatientType = argText(a, 2);
  l.itemId = argText(a, 3);
  l.amount = decimalArg(kKidney, a, 4);
  l.quantity = decimalArg(kKidney, a, 5, vb::Money::fromInt(1));
  if (l.quantity <= vb::Money()) throw sql::SqlError(QStringLiteral("%1: the quantity must be more than 0.").arg(kKidney));
  l.sectionId = argText(a, 7);
  l.requested = dateTimeArg(kKidney, a, 8);
  l.revenueId = argText(a, 9).toUpper();
  l.doctorId = argText(a, 10);
  l.requestBy = argText(a, 12);
  l.remarks = argText(a, 13);
  l.description = argText(a, 14);
  l.statFlag = argText(a, 16) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
  l.requestDeptId = kNursingService;
  if (const auto marks = s.first(QStringLiteral("SELECT COALESCE(TransplantID, '0') AS T, COALESCE(DialysisID, '0') AS D"
                                                " FROM PATIENT_DATA..tbPatient2 WHERE IdNum = ?"),
                                 {id})) {
    l.transplantId = marks->text(QStringLiteral("T"));
    l.dialysisId = marks->text(QStringLiteral("D"));
  } else {
    l.transplantId = l.dialysisId = QStringLiteral("0");
  }
  static const auto names = sql::recordNames({QStringLiteral("RequestNum")});
  return {sql::makeRecord(names, {appendNurseLogLine(s, l)})};
}

const QString kUpdateLogBook = QStringLiteral("STATION..Nurse_UpdateNurseLogBook");

// Cancels the stay's pending line of the exam asked at that time, and its
// twin in the communication file with it. Changed: 1 when a line was
// cancelled, 0 when none was pending any more (cancelled or taken by the
// department meanwhile).
Rows updateNurseLogBook(sql::Save& s, const Params& a) {
  requireArgCount(kUpdateLogBook, a, {8});
  const QDateTime asked = dateTimeArg(kUpdateLogBook, a, 4);
  const QDateTime from = asked.addMSecs(-asked.time().msec());
  const QString pending = nursestatus::pendingSql(QStringLiteral("RecordStatus"));
  int changed = 0;
  if (const auto line = s.first(QStringLiteral("SELECT LogID, RequestNum FROM STATION..tbNurseLogBook WHERE IdNum = ? AND ItemID = ?"
                                               " AND RevenueID = ? AND RequestDate >= ? AND RequestDate < ? AND ") +
                                    pending + QStringLiteral(" ORDER BY LogID LIMIT 1"),
                                {argText(a, 1), argText(a, 2), argText(a, 3), from, from.addSecs(1)})) {
    // Tested again as it is written: another workstation may cancel or
    // process the line between the read and the write.
    changed =
        s.exec(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = ?, processby = ?, processdate = ? WHERE LogID = ? AND ") +
                   pending,
               {nursestatus::kRevoked, argText(a, 7), dateTimeArg(kUpdateLogBook, a, 6), line->value(QStringLiteral("LogID"))});
    if (changed == 1 && !line->text(QStringLiteral("RequestNum")).isEmpty())
      s.exec(QStringLiteral(
                 "UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = ? WHERE IdNum = ? AND RequestNum = ? AND ItemID = ? AND ") +
                 pending,
             {nursestatus::kRevoked, argText(a, 1), line->text(QStringLiteral("RequestNum")), argText(a, 2)});
  }
  return {sql::makeRecord({QStringLiteral("Changed")}, {changed})};
}

}  // namespace

void registerOrderingProcedures(sql::ProcedureRegistry& r) {
  for (const ExamMaster& m : kMasters) {
    const ExamMaster* master = &m;
    r.addStatement(QLatin1String(m.catalogue), [master](const Params& a) { return catalogue(*master, a); });
  }
  r.addStatement(QStringLiteral("STATION..OtherExams"), otherExams);
  r.add(QStringLiteral("STATION..Nurse_GetExamAmount"), getExamAmount);
  r.add(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), labExamSpecimens);
  r.addWriting(kOtherInfo, updateOtherInfo);
  r.add(QStringLiteral("STATION..Nurse_CheckPatientRoom"), checkPatientRoom);
  r.addWriting(kKidney, appendKidneyLogBook);
  r.addWriting(kUpdateLogBook, updateNurseLogBook);
}

}  // namespace server
