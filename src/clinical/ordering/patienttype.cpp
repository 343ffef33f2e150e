/*
 * Chooses a stay's rate letter from two stored-procedure look-ups and one rule. GetPatientType
 * reads the patient-type mark first and passes the room look-up as a function, so a stay settled
 * by its mark costs one call instead of two. The room's answer is returned as it comes, empty text
 * included.
 */
#include "clinical/ordering/patienttype.h"

#include "platform/sql/connection.h"
#include "server/patientnumbers.h"

namespace ordering {

QString patientClassOf(const QString& idNum) { return server::isVisitNumber(idNum) ? QStringLiteral("O") : QStringLiteral("I"); }

QString patientRateLetter(const std::optional<QVariant>& isSpecial, const QString& patientClass,
                          const std::function<QString()>& roomClass) {
  // A stay without a row and a row whose mark is NULL are treated alike: both pay by the room.
  if (!isSpecial || isSpecial->isNull()) return roomClass();
  // The column is a number on one server and may come back as text on
  // another: compare what it says.
  const QString kind = isSpecial->toString().trimmed();
  if (kind == QLatin1String("1") || kind == QLatin1String("9")) return QStringLiteral("F");
  // An in-patient marked 0 falls through to the room's class, as does a mark such as 2.
  if (kind == QLatin1String("0") && patientClass == QLatin1String("O")) return QStringLiteral("A");
  return roomClass();
}

QString GetRoomClassification(sql::Connection& c, const QString& RoomNo) {
  const sql::Rows rows = c.call(QStringLiteral("STATION..sp_Nurse_Get_RoomClassification"), {RoomNo.trimmed()});
  if (rows.empty()) return QString();
  return rows.front().text(QStringLiteral("RoomClassID"));
}

std::optional<QVariant> patientTypeMark(sql::Connection& c, const QString& IdNum, const QString& PatientClass) {
  const sql::Rows rows = c.call(QStringLiteral("STATION..sp_Nurse_Get_PatientType"), {IdNum.trimmed(), PatientClass.trimmed()});
  if (rows.empty()) return std::nullopt;
  return rows.front().value(QStringLiteral("isSpecial"));
}

QString GetPatientType(sql::Connection& c, const QString& IdNum, const QString& PatientClass, const QString& RoomNo) {
  return patientRateLetter(patientTypeMark(c, IdNum, PatientClass), PatientClass, [&] { return GetRoomClassification(c, RoomNo); });
}

}  // namespace ordering
