#pragma once
#include <QDate>
#include <QString>

namespace lookup {

// A person's age in completed years on the given day, for a birth date given
// as text ("mm/dd/yyyy" and the other date texts the program writes). Not a
// date, or a date after the day: 0.
int CalcAge(const QString& birthDate, const QDate& today);

}  // namespace lookup
