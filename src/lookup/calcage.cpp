/*
 * Turns a birth date text into an age, giving 0 when the parsed date is invalid.
 */
#include "lookup/calcage.h"

#include "platform/vb/runtime.h"
#include "server/procedures/lookup_age.h"

namespace lookup {

int CalcAge(const QString& birthDate, const QDate& today) {
  const QDateTime birth = vb::CDate(birthDate);
  return birth.isValid() ? server::ageInYears(birth.date(), today) : 0;
}

}  // namespace lookup
