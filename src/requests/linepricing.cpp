/*
 * Answers the separate questions that pricing a request line rests on: stock, HMO membership,
 * international company, HMO rate, charges already made today and repeated exams. Each database
 * check runs its query anew, and just the last stock quantity is kept. The grid's screen kind
 * decides which rate columns may be read. The daily charge check uses the hospital number given
 * through setPatient, so that has to be set first; the HMO and international checks take their
 * number as an argument.
 */
#include "requests/linepricing.h"

#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

namespace requests {

LinePricing::LinePricing(core::AppState& app, RequestGrid& grid) : m_app(app), m_grid(grid) {}

double LinePricing::Get_StockOnHand(const QString& ItemID, const QString& LocationID) {
  // Each call overwrites the kept quantity, so OnHand() speaks of the item asked about last.
  m_onHand = core::StockOnHand(m_app, ItemID, LocationID);
  return m_onHand;
}

bool LinePricing::Check_IfPatientHMO(const QString& IdNum) {
  const auto rows = m_app.db().call(QStringLiteral("CLINICAL_AREA..fn_IsHMO"), {vb::Trim(IdNum)});
  // NULL, a lower-case "y" or anything else is not an HMO.
  return !rows.empty() && rows.front().text(QStringLiteral("IsHmo")) == QStringLiteral("Y");
}

bool LinePricing::Check_IfInterNationalRate(const QString& IdNum) {
  // The patient's stay is an admission or an out-patient visit; either one's
  // company decides.
  const auto r = m_app.db().first(QStringLiteral("SELECT COALESCE(y.InterNational, '') AS InterNational"
                                                 " FROM PATIENT_DATA..tbPatient z"
                                                 " LEFT JOIN BUILD_FILE..tbCoCompany y ON z.AccountNum = y.AccountNum"
                                                 " WHERE z.IdNum = ?"
                                                 " UNION ALL"
                                                 " SELECT COALESCE(y.InterNational, '') AS InterNational"
                                                 " FROM PATIENT_DATA..tbOutPatient z"
                                                 " LEFT JOIN BUILD_FILE..tbCoCompany y ON z.AccountNum = y.AccountNum"
                                                 " WHERE z.IdNum = ?"),
                                  {IdNum, IdNum});
  // The left joins keep a stay without a company as a row with an empty mark, which counts as not
  // international, just like no row.
  return r && r->text(QStringLiteral("InterNational")) == QStringLiteral("Y");
}

vb::Money LinePricing::GetInterNationalRate(const QString& Code, const QString& Letter) {
  static const QStringList outLetters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                         QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H"),
                                         QStringLiteral("I"), QStringLiteral("J")};
  // In-patient letters end at "E": "C" (index 2) reads HMORateC, while "F" (index 5) answers zero
  // without a query.
  const int letters = m_grid.screen() == Screen::InPatient ? 5 : 10;
  QString column;
  const int i = outLetters.indexOf(Letter);
  if (i >= 0 && i < letters)
    column = QStringLiteral("HMORate") + Letter;
  else if (Letter == QStringLiteral("HMOICURATE") && (m_grid.screen() == Screen::OutPatient || m_grid.screen() == Screen::Receivable))
    column = QStringLiteral("HMOICURATE");
  else
    return {};
  // The column name is built from a letter already checked against the list, and is used to read
  // the record, not put into the SQL.
  const auto r = m_app.db().first(QStringLiteral("SELECT * FROM BUILD_FILE..tbCoOtherRevenue"
                                                 " WHERE OtherSectionID = ? AND OtherRevenueID = ?"),
                                  {QStringLiteral("EY"), Code});
  return r ? r->money(column) : vb::Money();
}

// This informs and decides nothing: the caller goes on whether or not a message was shown.
void LinePricing::Check_DailyCharges(const QString& ExamCode) {
  const auto rows = m_app.db().call(QStringLiteral("CLINICAL_AREA..spEndo_SearchDailyCharges"), {vb::Trim(m_patient.hospNum), ExamCode});
  if (rows.empty()) return;
  m_app.ui->msgBox(rows.front().text(QStringLiteral("Remarks")), vb::vbOKOnly | vb::vbInformation, QStringLiteral("Message"));
}

bool LinePricing::Check_IfExamSelected(int Row, const QString& Department, const QString& Code) const {
  // The lines that are posted are grdPackage's: a second line of the same
  // exam of the same section would charge it twice.
  return m_grid.findLine(Department, Code, Row) != 0;
}

}  // namespace requests
