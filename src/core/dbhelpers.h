#pragma once
// Shared one-statement look-ups on the shared connection. Each answers one
// fact to the caller, which keeps it as long as it needs it.

#include "core/appstate.h"

#include "platform/sql/record.h"
#include "platform/vb/quantity.h"

#include <QDateTime>

#include <optional>

namespace core {

// The database server's clock, now.
QDateTime GetServerDate(AppState& app);
// The date of the stay's pending request for the exam, as text; nothing when
// none is pending.
std::optional<QString> PendingExamRequestDate(AppState& app, const QString& IdNum, const QString& ExamCode, const QString& Dept);
// A pending ward request for the exam: says so and answers True.
bool CheckExamAlreadyRequested(AppState& app, const QString& IdNum, const QString& ExamCode, const QString& Dept);
// Processed today: asks whether to repeat it; True when the user says No.
bool CheckExamPostedToday(AppState& app, const QString& IdNum, const QString& ExamCode, const QString& Dept);
bool IsHMO(AppState& app, const QString& IdNum);
QString GetInventoryType(AppState& app, const QString& LocationID);
// The stock location of a revenue code that keeps stock; nothing for one
// that keeps none or is unknown.
std::optional<QString> GetRevenueStockLocation(AppState& app, const QString& RevenueID);
// The account of a stay and its company's markup.
struct AccountMarkup {
  QString accountNum;
  vb::Quantity percent;
};
// The account and markup of the admission or visit the number names,
// discharged or not (openStayOnly: only one without a discharge date); "" and
// 0 when it names none.
AccountMarkup GetAccountMarkup(AppState& app, const QString& IdNum, bool openStayOnly = false);
bool IsPNF(AppState& app, const QString& DrugCode);
bool IsValidPHIC(AppState& app, const QString& IdNum);
bool CheckClassificationType(AppState& app, const QString& DrugCode);
// The one stock query: the item's row at the location (column "Onhand", 0 for
// a NULL stock), nothing when the item has no row there.
std::optional<sql::Record> StockOnHandRow(AppState& app, const QString& ItemID, const QString& LocationID);
// The stock on hand of the item at the location; 0 when it has no row there.
double StockOnHand(AppState& app, const QString& ItemID, const QString& LocationID);
// The PNF question is asked for the drug: PNF checks are on, the drug is of a
// classification under them, the patient is a valid PHIC member, and the drug
// is not on the PNF list (each asked only when the one before holds).
bool AsksPNFQuestion(AppState& app, const QString& DrugCode, const QString& IdNum);
bool IsSeniorCitizen(AppState& app, const QString& HospNum);
// The next charge-slip counter as plain text (no "C", no suffix) for the main
// window's label; nothing when the counter row is missing.
std::optional<QString> LoadNextChargeSlip(AppState& app);
bool GetClearDate(AppState& app, const QString& IdNum, const QString& Dept);

}  // namespace core
