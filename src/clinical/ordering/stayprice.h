#pragma once
// What an exam costs the clinical screen's stay, whichever road orders it:
// the laboratory, x-ray and ultrasound lists, the request grid, the other
// departments' windows. One rate letter for the stay and one price column of
// the department's catalogue, so a patient never pays two prices for one exam.

#include "platform/vb/money.h"

#include <QString>
#include <optional>

namespace sql {
class Connection;
}
namespace chart {
struct ClinicalContext;
}

namespace ordering {

// The stay's rate letter: "F" for a patient the nursing station marks
// special, "A" for a plain visit, else the class of the stay's room ("A" for
// a visit, which has no room of its own).
QString stayRateLetter(sql::Connection& c, const chart::ClinicalContext& ctx);

// The exam's price for the stay: the department's catalogue in the column of
// the stay's letter; nothing for an exam, department or letter without one.
std::optional<vb::Money> stayExamPrice(sql::Connection& c, const QString& dept, const QString& code, const chart::ClinicalContext& ctx);

}  // namespace ordering
