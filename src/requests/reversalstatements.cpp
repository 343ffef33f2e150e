/*
 * Works out the argument lists and the stock card that undo one charged item, without running
 * anything. The item's location decides between a stock card and a bill line, and the admission
 * number or the posted kind decides which patient kind is sent. Arguments are bound by position,
 * so their order here must follow the statement or procedure that receives them.
 */
#include "requests/reversalstatements.h"

#include "requests/postingstatements.h"

#include "platform/vb/runtime.h"

namespace requests {

using vb::Trim;

// Surrounding blanks don't count: " 1024 " gives "I", "1024A" gives "O".
QString cancellationKind(const QString& idNum) { return vb::IsNumeric(Trim(idNum)) ? QStringLiteral("I") : QStringLiteral("O"); }

QString nurseKind(const ReversalHeader& h, const ChargedItem& item) {
  return Trim(h.postedKind).isEmpty() ? cancellationKind(item.idNum) : Trim(h.postedKind);
}

// A location of blanks only counts as none, so such an item is reversed as a bill line.
Reversal reversalFor(const ChargedItem& item) { return Trim(item.location).isEmpty() ? Reversal::Bill : Reversal::StockCard; }

sql::Params verifyChargesArgs(const ChargedItem& item) { return {item.idNum, item.code, item.chargeSlip, item.revenueId}; }

// Same order as the placeholders of stmt::RequestOfSlip: Idnum, ItemID, Refnum, requestnum. The
// charge slip is what Refnum is compared with.
sql::Params requestOfSlipArgs(const ChargedItem& item) { return {item.idNum, item.code, item.chargeSlip, item.requestNum}; }

sql::Params revokeNurseCommunicationArgs(const ReversalHeader& h, const ChargedItem& item) {
  return {QStringLiteral("1"), nurseKind(h, item), h.sectionCode, Trim(item.code), Trim(item.idNum), item.nurseRequestNum};
}

// Takes the same six values as revokeNurseCommunicationArgs but in another order: here the
// admission number comes before section and code. The two lists can't be exchanged.
sql::Params revokeNurseLogBookArgs(const ReversalHeader& h, const ChargedItem& item) {
  return {QStringLiteral("1"), nurseKind(h, item), Trim(item.idNum), h.sectionCode, Trim(item.code), item.nurseRequestNum};
}

sql::Params reversingBillArgs(const ReversalHeader& h, const ChargedItem& item) {
  // An item counts as own when its section is the cancelling one or "EY". This is tested before
  // the doctor's fee, so a fee item belonging to the cancelling section still goes out as "D".
  const bool own = item.revenueId == h.sectionCode || item.revenueId == QLatin1String("EY");
  const bool fee = !own && item.revenueId == kDoctorFee;
  const bool admission = h.road == CancellationRoad::Admission;
  // The kind comes from the admission number here, not from nurseKind. A line of 2 pieces for 250
  // is sent as amount -250 with quantity 2.
  return {cancellationKind(item.idNum),
          Trim(item.idNum),
          h.postingDate,
          Trim(item.chargeSlip),
          Trim(item.code),
          plainNumber(-item.amount),
          item.revenueId,
          h.employeeCode,
          plainNumber(item.quantity),
          own ? QString() : h.sectionCode,
          fee ? QStringLiteral("P") : QStringLiteral("D"),
          admission ? QStringLiteral("OPD") : h.room};
}

Pelgrin::StockCardLine reversingStockCard(const ReversalHeader& h, const ChargedItem& item, const QString& inventoryType) {
  Pelgrin::StockCardLine s;
  s.HospNum = item.hospNum;
  s.IdNum = item.idNum;
  s.ItemID = item.code;
  s.TransDate = h.postingDate;
  s.RefNum = item.chargeSlip;
  // Unlike the bill line, both signs turn: 2 pieces for 250 become -2 and -250.
  s.Quantity = -item.quantity;
  s.Amount = -item.amount;
  s.UserID = h.employeeCode;
  s.LocationID = item.location;
  s.Room = item.stockRoom;
  // Any inventory type other than "C", an empty one included, becomes "PH". StockRevenueID copies
  // the result, so it has to be set after this line.
  s.InventoryType = inventoryType == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH");
  s.StockRevenueID = s.InventoryType;
  s.TransType = QStringLiteral("D");
  s.ChargeType = cancellationKind(item.idNum);
  return s;
}

sql::Params cashUpdateArgs(const ChargedItem& item) { return {item.chargeSlip, item.revenueId, item.code, QString()}; }

}  // namespace requests
