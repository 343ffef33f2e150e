#include "server/procedures/nurselogbook.h"
#include "platform/sql/save.h"

#include "server/counters.h"
#include "server/nursestatus.h"
#include "server/patientnumbers.h"

namespace server {

namespace {

QVariant orNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

const QString kHoldAdmission = QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET IdNum = IdNum WHERE IdNum = ?");
const QString kHoldVisit = QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET IdNum = IdNum WHERE IdNum = ?");

}  // namespace

void holdStay(sql::Save& s, const QString& idNum) {
  const QString id = idNum.trimmed();
  const QString key = QStringLiteral("stay ") + id.toUpper();
  if (s.holds(key)) return;
  // The number says which table holds the stay, so no road tries the wrong
  // one first.
  const QString* hold = isAdmissionNumber(id) ? &kHoldAdmission : isVisitNumber(id) ? &kHoldVisit : nullptr;
  if (!hold || s.exec(*hold, {id}) != 1) throw sql::SqlError(QStringLiteral("No admission or visit %1 is on file.").arg(id));
  s.rememberHeld(key);
}

QString appendNurseLogLine(sql::Save& s, const NurseLogLine& l) {
  if (l.itemId.isEmpty()) throw sql::SqlError(QStringLiteral("A requested line needs an item code."));
  holdStay(s, l.idNum);
  const QString number = QString::number(takeNext(s, QStringLiteral("STATION..tbNurseRequestCounter"), QStringLiteral("requestnum")));
  s.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID,"
                        " RequestDate, RevenueID, DepartmentID, DoctorID, RequestBy, Remarks, Description, RequestDeptID, ByGeneric,"
                        " RequestNum, RecordStatus, StatFlag, SectionID, TransplantID, DialysisID, HemoPatientType)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?)"),
         {l.hospNum,
          l.idNum,
          l.patientType,
          l.itemId,
          QVariant::fromValue(l.amount),
          QVariant::fromValue(l.quantity),
          l.dosageId,
          l.requested,
          l.revenueId,
          l.revenueId,
          l.doctorId,
          l.requestBy,
          l.remarks,
          l.description,
          l.requestDeptId,
          l.byGeneric,
          number,
          orNull(l.statFlag),
          orNull(l.sectionId),
          orNull(l.transplantId),
          orNull(l.dialysisId),
          orNull(l.hemoPatientType)});
  return number;
}

WardLinesQuery pendingLinesQuery(const sql::Dialect& dialect, const QString& idNum, const std::vector<AskedItem>& items) {
  QStringList codes;
  for (const AskedItem& item : items)
    if (!codes.contains(item.itemId.trimmed())) codes << item.itemId.trimmed();
  sql::Params params;
  for (const QString& code : codes) params << code;
  params << idNum.trimmed();
  // Each item asked probes the stay's waiting lines of that item (seldom
  // more than one, whatever the stay holds besides) through the index made
  // for this test (schema step 41), one item after another; the caller
  // tells their departments apart. A statement that named the departments
  // too would be read, on the server, through the department's waiting
  // lines of the stay as readily: its statistics, which average over every
  // stay, price both at a line or two. The newest first, as the pending
  // test shows the line it names.
  return {QStringLiteral("SELECT L.ItemID, L.RevenueID, L.RequestDate FROM (VALUES ") +
              QStringList(codes.size(), QStringLiteral("(?)")).join(QStringLiteral(", ")) + QStringLiteral(") A") +
              dialect.orderedJoin(
                  QStringLiteral("STATION..tbNurseLogBook"), QStringLiteral("L"),
                  QStringLiteral("L.IdNum = ? AND L.ItemID = A.column1 AND ") + nursestatus::pendingSql(QStringLiteral("L.RecordStatus")),
                  QStringLiteral("ix_tbNurseLogBook_PendingItems")) +
              QStringLiteral(" ORDER BY L.RequestDate DESC"),
          params};
}

std::vector<std::optional<sql::Record>> pendingLines(sql::Connection& c, const QString& idNum, const std::vector<AskedItem>& items) {
  std::vector<std::optional<sql::Record>> found(items.size());
  if (items.empty()) return found;
  const WardLinesQuery q = pendingLinesQuery(c.dialect(), idNum, items);
  const sql::Rows rows = c.query(q.statement, q.params);
  for (size_t i = 0; i < items.size(); ++i) {
    const QString code = items[i].itemId.trimmed(), dept = items[i].revenueId.trimmed();
    for (const sql::Record& r : rows)
      if (r.text(QStringLiteral("ItemID")) == code && r.text(QStringLiteral("RevenueID")) == dept) {
        found[i] = r;
        break;
      }
  }
  return found;
}

}  // namespace server
