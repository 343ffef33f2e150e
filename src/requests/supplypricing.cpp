// A drug or supply on the current line: found through the drug components,
// asked about when outside the PNF list, refused without stock, priced at the
// selling price of the patient's kind.
#include "requests/linepricing.h"

#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

namespace requests {

bool LinePricing::Get_SupplyItem(const QString& Code, const QString& LocationID) {
  const int row = m_grid.Row();
  QString itemCode = Code;
  if (!vb::IsNumeric(Code)) {
    itemCode = m_app.ListDrugs ? m_app.ListDrugs->ShowList(Code, true, LocationID) : QString();
    // The list closed without a choice: nothing to look up, nothing to say.
    if (itemCode.isEmpty()) return false;
  }
  Pelgrin::clsDrugItem& drug = m_app.DrugInfo->Drug;
  if (!drug.SearchDrug(itemCode, LocationID)) {
    m_app.ui->msgBox(QStringLiteral("Item not found on file."), vb::vbOKOnly | vb::vbInformation);
    return false;
  }

  // The cash assessment is paid in full at the cashier: no PNF question.
  if (m_grid.screen() != Screen::Assessment && core::AsksPNFQuestion(m_app, drug.DrugCode, m_patient.idNum)) {
    const int answer =
        m_app.ui->msgBox(drug.DrugName + QStringLiteral(" is not under PNF List. Do you want to Proceed?"), vb::vbYesNo | vb::vbQuestion);
    if (answer == vb::vbNo) {
      for (int c : {col::Particular, col::Type}) m_grid.setTextMatrix(row, c, QString());
      m_grid.setMoney(row, col::Price, std::nullopt);
      return false;
    }
  }

  if (m_app.AllowZeroOnHand && Get_StockOnHand(itemCode, LocationID) <= 0) {
    m_app.ui->msgBox(drug.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                     vb::vbOKOnly | vb::vbInformation);
    for (int c : {col::Code, col::Particular}) m_grid.setTextMatrix(row, c, QString());
    m_grid.setMoney(row, col::Price, std::nullopt);
    // The assessment forgets the looked-up price; the request screens the stock price they keep beside it.
    if (m_grid.screen() == Screen::Assessment)
      m_grid.setMoney(row, col::RoutinePrice, std::nullopt);
    else
      m_grid.setTextMatrix(row, col::StockPrice, QString());
    return false;
  }

  // In-patients (billed ones too) pay the in-patient price; out-patients the out-patient price,
  // except senior citizens where the hospital grants them the in-patient one.
  const bool priceIn =
      m_grid.screen() == Screen::InPatient || m_grid.screen() == Screen::Receivable || (m_patient.seniorCitizen && m_app.scdgetipdprice);
  const vb::Money price = (priceIn ? drug.Invent.SellingPriceIn : drug.Invent.SellingPriceOut).roundedHalfUp(2);
  m_grid.setTextMatrix(row, col::Code, itemCode);
  m_grid.setTextMatrix(row, col::Particular, drug.DrugName);
  m_grid.setMoney(row, col::Price, price);
  // The assessment keeps the looked-up price as its routine price; the
  // request screens keep it beside the stock flag.
  if (m_grid.screen() == Screen::Assessment)
    m_grid.setMoney(row, col::RoutinePrice, price);
  else
    m_grid.setTextMatrix(row, col::StockPrice, vb::amountText(price));
  m_grid.setTextMatrix(row, col::Location, LocationID);
  m_grid.setQuantityAndAmount(row, vb::Quantity::fromInt(1));
  return true;
}

}  // namespace requests
