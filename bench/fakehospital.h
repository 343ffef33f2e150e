#pragma once
// A hospital at the scale the department works in, filled once per database:
// patients whose surnames spread as real ones do (a few very common, a long
// tail of rare ones), admissions and out-patient visits of which a few are
// still open, walk-ins, and a nurse log book of processed lines with a few
// awaiting the department. Numbers follow the hospital's conventions:
// admission numbers digits only, visit numbers ending in "B", walk-in
// hospital numbers "T" and digits.

#include "platform/sql/connection.h"

namespace fake {

constexpr int kPatients = 200000;
constexpr int kAdmissions = 300000;
constexpr int kVisits = 300000;
constexpr int kWalkIns = 20000;
constexpr int kProcessedLogBookLines = 400000;
constexpr int kOpenAdmissions = 2000;
constexpr int kOpenVisits = 3000;

QString hospitalNumber(int i);
QString admissionNumber(int i);
QString visitNumber(int i);
QString walkInNumber(int i);

// Fills the database unless it already holds the hospital; then refreshes the
// planner's statistics.
void fillHospital(sql::Connection& c);

}  // namespace fake
