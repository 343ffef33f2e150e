#pragma once
// Moments a test sets the server's clock to (sql::Connection::setClock), so
// that a rule of the hour answers the same at whatever hour and on whatever
// day the suite runs, on both backends: a PostgreSQL server keeps its own
// clock, which no setting of the test's process reaches. The laboratory's
// STAT default, taken after 17:00 and on Saturdays, is such a rule.

#include "platform/sql/connection.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <memory>

namespace testsupport {

// A Wednesday morning: the laboratory's STAT default is routine.
inline const QDateTime kWeekdayMorning(QDate(2026, 12, 16), QTime(10, 0));
// A Saturday evening: STAT, by the hour and by the day.
inline const QDateTime kSaturdayEvening(QDate(2026, 12, 19), QTime(18, 30));

// A clock that starts at the moment and runs on with the test, so two saves
// made one after the other still carry their times in order.
inline sql::Connection::Clock clockFrom(const QDateTime& start) {
  auto since = std::make_shared<QElapsedTimer>();
  since->start();
  return [start, since] { return start.addMSecs(since->elapsed()); };
}

}  // namespace testsupport
