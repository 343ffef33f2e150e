// The price of an exam or another section's item, and the look-up that puts
// it on the current line.
#include "requests/linepricing.h"

#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/sql/sqlerror.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

namespace requests {

namespace {

enum Rate { A = 0, B, C, D, E, F, G, H };

vb::Money hmoRate(const ExamRateInputs& in) {
  if (!in.hmo) return in.rate[A];
  const vb::Money h = in.rate[H];
  // The "VA" account's company markup is charged on top of the HMO price.
  if (in.markupAccountNum == QStringLiteral("VA")) return h + h.percent(in.markupPercent);
  return h;
}

}  // namespace

namespace {

// The cash assessment's rate: the client hospital first, then the setting,
// then the stay: a number that is not numeric (an out-patient visit) takes
// rate A, an admission the rate of its room class A to F (exactly, upper
// case); any other class has no rate.
vb::Money assessmentRate(const ExamRateInputs& in) {
  if (in.clientName == QStringLiteral("WQS")) return in.rate[G];
  if (in.clientName == QStringLiteral("XRV")) return vb::IsNumeric(in.patient.accountNum) ? in.rate[A] : in.rate[B];
  if (in.isAllowAssessmentRateG) return in.rate[G];
  if (!vb::IsNumeric(in.patient.idNum)) return in.rate[A];
  static const QString classes = QStringLiteral("ABCDEF");
  const QString room = vb::Trim(in.patient.roomClassCode);
  const int i = room.size() == 1 ? int(classes.indexOf(room)) : -1;
  return i >= 0 ? in.rate[i] : vb::Money();
}

}  // namespace

vb::Money chooseExamRate(const ExamRateInputs& in) {
  vb::Money rate;
  if (in.screen == Screen::Assessment) return assessmentRate(in);
  if (in.screen == Screen::InPatient) {
    // The room class picks the rate column; a room outside the rate classes
    // ("OPD": the room is not in the room file) has no rate.
    static const QString classes = QStringLiteral("ABCDEFG");
    const QString room = in.patient.roomClassCode;
    const int i = room.size() == 1 ? int(classes.indexOf(room)) : -1;
    if (i >= 0) rate = in.rate[i];
    if (in.isAllowHMOPriceToAllPatients) rate = hmoRate(in);
    return rate;
  }
  // A numeric account is a personal account (rate A); a company's or none, rate B.
  rate = vb::IsNumeric(in.patient.accountNum) ? in.rate[A] : in.rate[B];
  if (in.isInterNationalRate && in.international) rate = in.internationalRate.roundedHalfUp(2);
  if (in.isAllowHMORate) rate = in.hmo ? in.rate[H] : in.rate[A];
  if (in.isAllowHMOPriceToAllPatients) rate = hmoRate(in);
  return rate;
}

bool LinePricing::Get_ExamRate(QString& Code) {
  const int row = m_grid.Row();
  m_refusalShown = false;
  try {
    Tamsul::clsCodeSearch& search = *m_app.CodeSearch;
    search.SearchMode = true;
    search.OtherSectionID = m_grid.TextMatrix(row, col::Department);
    const bool found = search.SearchListing(Code, Tamsul::clsCodeSearch::kSectionItems);
    if (!found) {
      // Nothing picked: no rate, whatever the picker held from an earlier pick.
      m_grid.setMoney(row, col::RoutinePrice, vb::Money());
      return false;
    }
    const Tamsul::clsOtherRevenueRecord item = search.OtherRevenueRecord();
    if (Check_IfExamSelected(row, m_grid.TextMatrix(row, col::Department), item.ResultCode)) {
      // A refused code changes nothing: leaving the cell puts back the code
      // the line's description and price belong to, and the editor opens
      // over it again.
      m_app.ui->msgBox(QStringLiteral("Exam already selected."), vb::vbOKOnly | vb::vbExclamation, m_messageTitle);
      m_refusalShown = true;
      if (m_leaveCell) m_leaveCell();
      if (m_enterCell) m_enterCell();
      return false;
    }

    ExamRateInputs in;
    in.screen = m_grid.screen();
    in.patient = m_patient;
    const vb::Money* rates[] = {&item.RateA, &item.RateB, &item.RateC, &item.RateD, &item.RateE, &item.RateF, &item.RateG, &item.RateH};
    for (int i = 0; i < 8; ++i) in.rate[i] = *rates[i];
    in.isInterNationalRate = m_app.IsInterNationalRate;
    in.isAllowHMORate = m_app.isAllowHMORate;
    in.isAllowHMOPriceToAllPatients = m_app.IsAllowHMOPriceToAllPatients;
    in.clientName = m_app.ClientName;
    in.isAllowAssessmentRateG = m_app.IsAllowAssessmentRateG;
    const bool assessment = in.screen == Screen::Assessment;
    const QString idNum = vb::Trim(m_patient.idNum);
    // The receivable entry prices by the out-patient rules (its account is never numeric: rate B).
    const bool outRules = in.screen == Screen::OutPatient || in.screen == Screen::Receivable;
    if (outRules && in.isInterNationalRate) {
      in.international = Check_IfInterNationalRate(idNum);
      if (in.international) in.internationalRate = GetInterNationalRate(item.ResultCode, QStringLiteral("A"));
    }
    if (!assessment && ((outRules && in.isAllowHMORate) || in.isAllowHMOPriceToAllPatients)) in.hmo = Check_IfPatientHMO(idNum);
    if (!assessment && in.isAllowHMOPriceToAllPatients && in.hmo) {
      // A billed patient's markup is that of a stay still open, if any.
      const core::AccountMarkup markup = core::GetAccountMarkup(m_app, idNum, in.screen == Screen::Receivable);
      in.markupAccountNum = markup.accountNum;
      in.markupPercent = markup.percent;
    }
    const vb::Money rate = chooseExamRate(in);
    const vb::Money price = rate.roundedHalfUp(2);
    m_grid.setMoney(row, col::RoutinePrice, price);
    m_grid.setTextMatrix(row, col::Code, item.ResultCode);
    m_grid.setTextMatrix(row, col::Particular, item.OtherRevenue);
    m_grid.setMoney(row, col::Price, price);
    m_grid.setTextMatrix(row, col::Adjustable, item.Fixrate == QStringLiteral("N") ? QStringLiteral("Y") : QStringLiteral("N"));
    // Priced is charged: a line saved before its quantity step is one exam.
    m_grid.setQuantityAndAmount(row, m_grid.quantityAt(row, col::Quantity).value_or(vb::Quantity::fromInt(1)));
    return true;
  } catch (const sql::SqlError& e) {
    m_app.ui->msgBox(e.message(), vb::vbOKOnly | vb::vbCritical, m_messageTitle);
    m_refusalShown = true;  // said once, by its own message
    return false;
  }
}

}  // namespace requests
