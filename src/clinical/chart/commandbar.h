#pragma once
// What the clinical screen's command bar and function keys do, decided
// without a window: which screen opens, or which refusal is shown. Every
// check reads the screen's own stay, and every path to a screen asks the
// right that screen needs wherever it is opened from.

#include "clinical/chart/clinicalopening.h"

#include <QString>

namespace core {
struct AppState;
}

namespace chart {

inline const QString kInPatientOrderMessage = QStringLiteral("You are not allowed to Send Discharge Order to Billing For In-Patient.");
inline const QString kOrderRightMessage = QStringLiteral("You don't have access right to Send Discharge Order.");
inline const QString kAccessDenied = QStringLiteral("Access denied");
// The rights of the pharmacy entry and the discharge order.
inline const QString kPharmacyRight = QStringLiteral("5");
inline const QString kDischargeOrderRight = QStringLiteral("21");

// Buttons of cmdNextPatient.
namespace bar {
constexpr int ProcessingSheetOld = 0, Pharmacy = 1, CentralSupply = 2, ProcessingSheet = 3, Assessment = 4, PostCharges = 5,
              AssessmentStatus = 6;
}
// Function keys by their old codes.
namespace key {
constexpr int F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120, F10 = 121, F11 = 122;
}

enum class BarStep { Nothing, Refused, PharmacyEntry, CentralSupplyEntry, DischargeOrder, ReloadHeader, StatementOfAccount };

struct BarDecision {
  BarStep step = BarStep::Nothing;
  // A refusal's box.
  QString message;
  int style = 0;
  QString title;

  static BarDecision open(BarStep s) { return {s, {}, 0, {}}; }
};

class CommandBar {
public:
  explicit CommandBar(core::AppState& app) : m_app(app) {}

  // A button: pharmacy and central supply after the account checks (the
  // pharmacy after its right too), the discharge order for a visit after
  // its right and the closed test; the other buttons do nothing.
  BarDecision cmdNextPatient_Click(int index, const Stay& stay);
  // A function key: the same screens without the account checks, each
  // still after its right. F8 and F10 do nothing.
  BarDecision Form_KeyDown(int keyCode, const Stay& stay);

private:
  bool hasRight(const QString& right);
  BarDecision wardEntry(bool pharmacy, const Stay& stay);

  core::AppState& m_app;
};

}  // namespace chart
