/*
 * Handles the keys typed in the ward entry's grid: Enter checks the box for the current column,
 * writes the line and moves on, while other keys only navigate. A code is typed or picked from the
 * drug list, then searched as a generic name or as an item, with the checks the edition sets for
 * that route. Dosage and quantity both end in setQuantity(), which keeps the line's amount in step
 * with its price. A Refused outcome leaves the cursor where it is, and the box may have been
 * cleared or replaced by then.
 */
#include "receivables/wardcellentry.h"

#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "requests/postingstatements.h"
#include "requests/requestentry.h"

#include <stdexcept>

namespace receivables {

namespace {

constexpr int kEnter = 13;
using vb::kMessage;

}  // namespace

// Reads the number at the start of a text, skipping spaces and stopping at the first other
// character or at a second point: "1 2.5.7" gives 12.5 and "5AB" gives 5. A text that starts with
// a letter or a minus sign, or holds only a point, gives 0.
double leadingNumber(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c == QLatin1Char(' ')) continue;
    if (c.isDigit() || (c == QLatin1Char('.') && !digits.contains(QLatin1Char('.')))) {
      digits += c;
      continue;
    }
    break;
  }
  bool ok = false;
  const double n = digits.toDouble(&ok);
  return ok ? n : 0.0;
}

WardCellEntry::WardCellEntry(core::AppState& app, WardItemGrid& lines) : m_app(app), m_lines(lines) {}

WardCellEntry::Outcome WardCellEntry::keyDown(int keyCode, QString& box) {
  requests::RequestGrid& g = m_lines.grid();
  if (keyCode != kEnter) return m_lines.navigate(keyCode) ? Outcome::Placed : Outcome::Ignored;
  // Taken afresh at each Enter, so switching between generic and item search acts on the next code
  // and stays fixed while one is being handled.
  m_useGeneric = m_app.ByGeneric;
  switch (g.Col()) {
    case wcol::Code: return enterCode(box);
    case wcol::Description:
    case wcol::Remarks: g.setCell(g.Col(), box); return accept();
    case wcol::Freq: return enterDosage(box);
    case wcol::Quantity: return enterQuantity(box);
    // In the other columns the typed text is dropped and the cursor just moves on.
    default: return accept();
  }
}

bool WardCellEntry::requestChecks(const QString& code) {
  // The second check runs only when the first answers false. True from either one makes the
  // callers refuse the code.
  return core::CheckExamAlreadyRequested(m_app, m_idNum, code, m_lines.edition().dept) ||
         core::CheckExamPostedToday(m_app, m_idNum, code, m_lines.edition().dept);
}

WardCellEntry::Outcome WardCellEntry::enterCode(QString& box) {
  const WardEdition& e = m_lines.edition();
  requests::RequestGrid& g = m_lines.grid();
  // "00" skips the code: no search is made, and the line's cells stay as they are.
  if (box.trimmed() == QLatin1String("00")) {
    box.clear();
    return accept();
  }
  // Done before the search, so these columns stay set even if the code is then refused.
  for (const auto& [entry, column] : e.exemptOnCode) m_lines.setExemptCol(entry, column);

  bool listPick = false;
  QString code;
  if (e.listTitleOnEveryRoute && m_app.ListDrugs) m_app.ListDrugs->ListTitle = e.listTitle;
  // A text that starts with a number above zero is taken as a code; anything else is search text
  // for the drug list. "5AB" is looked up as it stands, while "ASP", "0" and an empty box open the
  // list.
  if (leadingNumber(box) > 0) {
    code = box;
  } else {
    listPick = true;
    if (!m_app.ListDrugs) return Outcome::Refused;
    m_app.ListDrugs->ListTitle = e.listTitle;
    // The list's answer replaces the typed text, so leaving it without a choice also empties the
    // box.
    box = m_app.ListDrugs->ShowList(box, e.listActiveOnly, e.location);
    if (box.isEmpty()) return Outcome::Refused;
    code = box;
  }

  Pelgrin::clsDrugItem& drug = m_app.DrugInfo->Drug;
  // A generic name that is not found does not end the entry: the code falls through to the item
  // search below, on a fallback route.
  if (m_useGeneric) {
    const bool hit = listPick && e.genericSearchAtLocationAfterList ? drug.generic.Search(code, e.location) : drug.generic.Search(code);
    if (hit) {
      if (requestChecks(code)) {
        box.clear();
        g.setCell(wcol::Code, QString());
        return Outcome::Refused;
      }
      g.setCell(wcol::Code, box);
      g.setCell(wcol::Description, drug.generic.GenericName + QLatin1Char('(') + drug.generic.ClassificationName + QLatin1Char(')'));
      // A generic request names no single item to price, so its prices are zero. The "1" in the
      // Generic column makes enterQuantity() skip the stock check for the line.
      for (int c : {wcol::Amount, wcol::UnitPrice, wcol::InPrice}) g.setMoney(g.Row(), c, vb::Money());
      g.setCell(wcol::Generic, QStringLiteral("1"));
      return accept();
    }
  }
  // Two yes-or-no facts pick one of four routes, and the route picks the checks in itemSearch(). A
  // code chosen from the list after a generic miss, for instance, takes ListGenericFallback.
  const CodeRoute route = m_useGeneric ? (listPick ? CodeRoute::ListGenericFallback : CodeRoute::TypedGenericFallback)
                                       : (listPick ? CodeRoute::ListItemMode : CodeRoute::TypedItemMode);
  m_lastRoute = route;
  if (!itemSearch(route, box)) return Outcome::Refused;
  return accept();
}

// The item must be found, pass the optional checks of the route and then the duplicate and request
// checks; the line is written only after all of these. False means that the code was refused, and
// some refusals also clear the Code cell or the box.
bool WardCellEntry::itemSearch(CodeRoute route, QString& box) {
  const WardEdition& e = m_lines.edition();
  const RouteSteps& steps = e.routes[int(route)];
  requests::RequestGrid& g = m_lines.grid();
  Pelgrin::clsDrugItem& drug = m_app.DrugInfo->Drug;
  vb::Messages& ui = *m_app.ui;
  // An empty location is passed when the route does not search at the edition's own location.
  if (!drug.SearchDrug(box, steps.searchAtLocation ? e.location : QString())) {
    ui.msgBox(QStringLiteral("Code Not Exists!"), vb::vbOKOnly);
    return false;
  }
  if (steps.inactiveCheck && drug.inactive()) {
    ui.msgBox(QStringLiteral("Record is inactive...please reenter..."), vb::vbOKOnly | vb::vbExclamation, kMessage);
    return false;
  }
  // The question is put only for items that core::AsksPNFQuestion() picks out. Only a No stops the
  // entry.
  if (steps.pnfQuestion && core::AsksPNFQuestion(m_app, drug.DrugCode, m_idNum)) {
    m_pnfAnswer =
        ui.msgBox(drug.DrugName + QStringLiteral(" is not under PNF List. Do you want to Proceed?"), vb::vbYesNo | vb::vbQuestion);
    if (m_pnfAnswer == vb::vbNo) {
      g.setCell(wcol::Code, QString());
      return false;
    }
  }
  if (steps.stockCheck) {
    m_stockOnHand = core::StockOnHand(m_app, drug.DrugCode, e.location);
    if (m_stockOnHand <= 0) {
      ui.msgBox(drug.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                vb::vbOKOnly | vb::vbInformation);
      return false;
    }
  }
  // From here on the box holds the code of the item found, not the text typed, so the duplicate
  // and request checks compare the same code that the line will store.
  box = drug.DrugCode;
  if (m_lines.Check_Code(box)) {
    ui.msgBox(e.duplicateMessage, vb::vbOKOnly);
    box.clear();
    return false;
  }
  if (requestChecks(box)) {
    box.clear();
    g.setCell(wcol::Code, QString());
    return false;
  }
  const vb::Money unit = e.unitPriceOut ? drug.Invent.SellingPriceOut : drug.Invent.SellingPriceIn;
  g.setCell(wcol::Code, box);
  g.setCell(wcol::Description, drug.DrugName);
  const int row = g.Row();
  // The price cells must be filled before setQuantity() runs below, because it works out the
  // amount from them and overwrites this first one.
  g.setMoney(row, wcol::Amount, drug.Invent.SellingPriceIn);
  g.setMoney(row, wcol::UnitPrice, unit);
  g.setMoney(row, wcol::InPrice, drug.Invent.SellingPriceIn);
  const bool genericFallback = route == CodeRoute::TypedGenericFallback || route == CodeRoute::ListGenericFallback;
  // On a fallback route the line starts complete, with "PRN" and a quantity of 1.
  if (genericFallback) {
    g.setCell(wcol::Freq, QStringLiteral("PRN"));
    setQuantity(row, vb::Quantity::fromInt(1));
  } else {
    g.setCell(wcol::Generic, QStringLiteral("0"));
    // A code retyped over a line keeps the line's quantity: its amount is
    // that quantity of the new item, never one unit beside it (a quantity
    // too large for the new price is typed again).
    if (const auto kept = g.quantityAt(row, wcol::Quantity); kept && !setQuantity(row, *kept))
      g.setQuantity(row, wcol::Quantity, std::nullopt);
  }
  return true;
}

WardCellEntry::Outcome WardCellEntry::enterDosage(QString& box) {
  requests::RequestGrid& g = m_lines.grid();
  if (!m_app.CodeSearch || !m_app.CodeSearch->SearchListing(box, Tamsul::clsCodeSearch::kDosages)) {
    m_app.ui->msgBox(QStringLiteral("Dosage Code Does not Exist !"), vb::vbOKOnly);
    return Outcome::Refused;
  }
  // The dosage's count a day ("TID": 3) is the line's quantity, charged as
  // any quantity typed.
  // A dosage without a count (as needed) leaves the quantity to be typed.
  const auto perDay = vb::Quantity::parse(m_app.CodeSearch->DosageRecord().Frequency.trimmed());
  // setQuantity() comes last in this test and does the writing itself when the count is good. With
  // a count of 3 and a price of 12.50, the line gets quantity 3 and amount 37.50. No count, a zero
  // or an amount that overflows empties the quantity instead.
  if (!perDay || !(*perDay > vb::Quantity()) || !setQuantity(g.Row(), *perDay)) g.setQuantity(g.Row(), wcol::Quantity, std::nullopt);
  g.setCell(wcol::Freq, m_app.CodeSearch->DosageRecord().ResultCode);
  return accept();
}

WardCellEntry::Outcome WardCellEntry::enterQuantity(QString& box) {
  const WardEdition& e = m_lines.edition();
  requests::RequestGrid& g = m_lines.grid();
  const int row = g.Row();
  // A quantity must be a number as a whole ("1.2.3" is not), above zero,
  // and no larger than a quantity box takes.
  const auto typed = vb::Quantity::parse(box.trimmed());
  if (!requests::typedQuantity(box.trimmed())) {
    m_app.ui->msgBox(requests::quantityTooLargeText(), vb::vbOKOnly);
    return Outcome::Refused;
  }
  // The comma is tested by itself, because leadingNumber() stops at it and would read "1,000" as
  // 1.
  if (leadingNumber(box) <= 0 || !typed || !(*typed > vb::Quantity()) || box.contains(QLatin1Char(','))) {
    m_app.ui->msgBox(QStringLiteral("Quantity should be greater than zero!"), vb::vbOKOnly);
    return Outcome::Refused;
  }
  // The row's own item is checked; a line asked by generic name has no stock
  // of its own.
  const QString code = g.TextMatrix(row, wcol::Code).trimmed();
  if (g.TextMatrix(row, wcol::Generic).trimmed() != QLatin1String("1") && !code.isEmpty()) {
    m_stockOnHand = core::StockOnHand(m_app, code, e.location);
    // Asking for the whole stock is allowed: with 10 on hand, 10 passes and 11 is refused.
    if (typed->toDouble() > m_stockOnHand) {
      QString name;
      if (e.quantityMessageNamesItem) name = g.TextMatrix(row, wcol::Description);
      const QString text = (e.quantityMessageNamesItem ? QStringLiteral("Available stockOnhand of ") + name + QStringLiteral(" is : (")
                                                       : QStringLiteral("Available stockOnhand for this item is : (")) +
                           requests::plainNumber(m_stockOnHand) +
                           QStringLiteral(") \r\n Please enter quantity not greater than the stock onhand");
      m_app.ui->msgBox(text, vb::vbOKOnly | vb::vbInformation);
      if (e.quantityRefusalClearsBox) box.clear();
      return Outcome::Refused;
    }
  }
  // Written last, after the stock check, so a refused quantity leaves the line's old quantity and
  // amount in place.
  if (!setQuantity(row, *typed)) {
    m_app.ui->msgBox(requests::amountTooLargeText(), vb::vbOKOnly);
    return Outcome::Refused;
  }
  return accept();
}

// Works out the amount before writing anything. If the product overflows, it answers false and the
// line is unchanged, so quantity and amount never part; each caller decides what to do then.
bool WardCellEntry::setQuantity(int row, vb::Quantity quantity) {
  requests::RequestGrid& g = m_lines.grid();
  // A confined patient's line is charged at the in-patient price where the
  // edition says so, every other line at its unit price.
  const bool inPrice = m_lines.edition().confinedPayInPrice && !m_outPatient;
  vb::Money amount;
  try {
    amount = g.money(row, inPrice ? wcol::InPrice : wcol::UnitPrice).times(quantity);
  } catch (const std::overflow_error&) {
    return false;
  }
  g.setQuantity(row, wcol::Quantity, quantity);
  g.setMoney(row, wcol::Amount, amount);
  return true;
}

WardCellEntry::Outcome WardCellEntry::accept() {
  m_lines.moveAfterEnter();
  return Outcome::Placed;
}

}  // namespace receivables
