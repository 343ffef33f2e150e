#include "server/procedures/nurselogbook.h"

#include "server/counters.h"

namespace server {

namespace {

QVariant orNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

}  // namespace

QString appendNurseLogLine(sql::Connection& c, const NurseLogLine& l) {
  if (l.itemId.isEmpty()) throw sql::SqlError(QStringLiteral("A requested line needs an item code."));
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

}  // namespace server
