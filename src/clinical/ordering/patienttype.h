#pragma once
// Which of an exam's eight prices (RateA to RateH) applies to the clinical
// screen's patient: the nursing station's patient-type rule marks special
// patients ("F") and plain out-patients ("A"); everyone else pays the class
// of the room. The decision is kept apart from its two look-ups so that it
// can be read and tested on its own.

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace sql {
class Connection;
}

namespace ordering {

// "O" for a visit number (it ends in "B" and is not numeric), "I" otherwise.
// Taken from the number each time, never from the patient shown before.
QString patientClassOf(const QString& idNum);

// The rate letter. isSpecial: the patient-type row's column, or nothing when
// no row came back; patientClass: as the caller holds it ("O" counts only as
// written, a blank or a lower-case o does not); roomClass is asked only
// when the answer is the room's class.
QString patientRateLetter(const std::optional<QVariant>& isSpecial, const QString& patientClass, const std::function<QString()>& roomClass);

// The room's class (RoomClassID), or "" for a room not on file or without one.
QString GetRoomClassification(sql::Connection& c, const QString& RoomNo);

// The nursing station's patient-type mark (isSpecial) of the stay IdNum
// under class PatientClass; nothing when the stay has no row.
std::optional<QVariant> patientTypeMark(sql::Connection& c, const QString& IdNum, const QString& PatientClass);

// The rate letter of the stay IdNum of class PatientClass in room RoomNo.
QString GetPatientType(sql::Connection& c, const QString& IdNum, const QString& PatientClass, const QString& RoomNo);

}  // namespace ordering
