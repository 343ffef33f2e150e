#pragma once
// The clinical summary tab's upper half without its window: the personal
// information of the screen's patient and the patient's stays and visits up
// to the screen's own.

#include "clinical/chart/clinicalopening.h"
#include "clinical/chart/clinicalsummary.h"
#include "platform/sql/record.h"

#include <QString>
#include <QStringList>
#include <array>

namespace core {
struct AppState;
}

namespace chart {

struct PersonalInfo {
  // Address (trimmed), birth place, nationality, religion, civil status,
  // spouse, father, mother: the value labels in their order.
  std::array<QString, 8> values;
};

class Confinements {
public:
  explicit Confinements(core::AppState& app) : m_app(app) {}

  // The screen's own patient, read by the stay's hospital number: never the
  // patient a look-up elsewhere made current.
  PersonalInfo personalInfo(const Stay& stay);
  // The patient's stays and visits admitted no later than the screen's own
  // stay, as the confinement component lists them.
  sql::Rows list(const Stay& stay);
  // A record of that list as a value, and the texts its row shows from the
  // key's column on.
  static ConfinementRow row(const sql::Record& r);
  static QStringList shownTexts(const ConfinementRow& row);

private:
  core::AppState& m_app;
};

}  // namespace chart
