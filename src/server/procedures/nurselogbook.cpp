#include "server/procedures/nurselogbook.h"

#include "server/counters.h"
#include "server/nursestatus.h"
#include "server/patientnumbers.h"

namespace server {

namespace {

QVariant orNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

const QString kHoldAdmission = QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET IdNum = IdNum WHERE IdNum = ?");
const QString kHoldVisit = QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET IdNum = IdNum WHERE IdNum = ?");

}  // namespace

void holdStay(sql::Connection& c, const QString& idNum) {
  const QString id = idNum.trimmed();
  const QString key = QStringLiteral("stay ") + id.toUpper();
  if (c.holds(key)) return;
  // The number says which table holds the stay, so no road tries the wrong
  // one first.
  const QString* hold = isAdmissionNumber(id) ? &kHoldAdmission : isVisitNumber(id) ? &kHoldVisit : nullptr;
  if (!hold || c.execute(*hold, {id}) != 1) throw sql::SqlError(QStringLiteral("No admission or visit %1 is on file.").arg(id));
  c.rememberHeld(key);
}

QString appendNurseLogLine(sql::Connection& c, const NurseLogLine& l) {
  if (l.itemId.isEmpty()) throw sql::SqlError(QStringLiteral("A requested line needs an item code."));
  holdStay(c, l.idNum);
  const QString number = QString::number(takeNext(c, QStringLiteral("STATION..tbNurseRequestCounter"), QStringLiteral("requestnum")));
  c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID,"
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

std::vector<std::optional<sql::Record>> pendingLines(sql::Connection& c, const QString& idNum, const std::vector<AskedItem>& items) {
  std::vector<std::optional<sql::Record>> found(items.size());
  if (items.empty()) return found;
  QStringList codes, depts;
  for (const AskedItem& item : items) {
    if (!codes.contains(item.itemId.trimmed())) codes << item.itemId.trimmed();
    if (!depts.contains(item.revenueId.trimmed())) depts << item.revenueId.trimmed();
  }
  const auto marks = [](const QStringList& values) { return QStringList(values.size(), QStringLiteral("?")).join(QStringLiteral(", ")); };
  sql::Params params{idNum.trimmed()};
  for (const QString& code : codes) params << code;
  for (const QString& dept : depts) params << dept;
  // The newest first, as the pending test shows the line it names.
  const sql::Rows rows = c.query(QStringLiteral("SELECT ItemID, RevenueID, RequestDate FROM STATION..tbNurseLogBook WHERE IdNum = ? AND ItemID IN (") +
                                     marks(codes) + QStringLiteral(") AND RevenueID IN (") + marks(depts) + QStringLiteral(") AND ") +
                                     nursestatus::pendingSql(QStringLiteral("RecordStatus")) + QStringLiteral(" ORDER BY RequestDate DESC"),
                                 params);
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
