#pragma once
// The department's next charge-slip number, set by hand
// (CLINICAL_AREA..tbEndoSlip.chargeslip). A number is taken only when it is
// a positive whole number, the slip "C" + number + the department's suffix
// is on no request (LABORATORY..Verifiy_Chargeslip) and it lies above the
// highest slip the department has used, so the next request can never be
// given a slip number that is already on file.

#include <QString>
#include <optional>

namespace core {
struct AppState;
}

namespace billing {

QString slipExistsText();       // "Charge Slip Number Already Exist, Try Another One."
QString notAWholeNumberText();  // the typed text is not a positive whole number
QString notAboveText(const QString& highestSlip);

class ChargeSlipCounter {
public:
  explicit ChargeSlipCounter(core::AppState& app) : m_app(app) {}

  // The stored counter as text; nothing without a counter row.
  std::optional<QString> load();
  // True when the slip "C" + number + suffix is on file.
  bool Get_Refnum(const QString& number);
  // Checks and stores the typed number in one transaction that holds the
  // counter row, so no request takes a slip between the check and the
  // store. Answers why it was refused, or empty when it was stored. Throws
  // sql::SqlError with the database's message.
  QString store(const QString& typed);

private:
  core::AppState& m_app;
};

}  // namespace billing
