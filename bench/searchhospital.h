#pragma once
// The benchmark hospital (fakehospital.h) with what the department's list
// screens search: 100,000 requests on charge slips, 100,000 cash assessment
// lines and 60,000 pharmacy lines the department asked the ward for, of
// patients of the master file and walk-ins, their names spread as the
// hospital's are.

#include "platform/sql/connection.h"

namespace fake {

constexpr int kRequests = 100000;
constexpr int kAssessmentLines = 100000;
constexpr int kPharmacyLines = 60000;

// Request numbers, seven digits (assessment numbers too are above those of
// the demo hospital, which a benchmark's folder may hold beside them).
QString requestNumber(int i);

// Fills the hospital and the department's files once; later calls find them.
void fillSearchHospital(sql::Connection& c);

}  // namespace fake
