/*
 * Answers single facts about patients, exams, accounts, drugs and stock, mostly with one stored
 * procedure or one parameterised SELECT through app.db(). Several yes/no questions are settled by
 * whether the procedure returns a row at all, whatever the row holds. Nothing is cached here, so a
 * repeated call asks the database again. The two exam checks also show a message box and turn the
 * outcome into a stop signal for the caller.
 */
#include "core/dbhelpers.h"

#include "platform/vb/runtime.h"

namespace core {

using vb::Trim;

QDateTime GetServerDate(AppState& app) { return app.db().serverNow(); }

// No row means nothing is pending. A row with a blank RequestDate still counts as pending and
// gives an optional that holds empty text, so callers must test the optional and not its text.
std::optional<QString> PendingExamRequestDate(AppState& app, const QString& IdNum, const QString& ExamCode, const QString& Dept) {
  const auto rows = app.db().call(QStringLiteral("STATION..Nurse_CheckExamStatus"), {Trim(IdNum), Trim(ExamCode), Trim(Dept)});
  if (rows.empty()) return std::nullopt;
  return Trim(rows.front().text(QStringLiteral("RequestDate")));
}

bool CheckExamAlreadyRequested(AppState& app, const QString& IdNum, const QString& ExamCode, const QString& Dept) {
  const auto date = PendingExamRequestDate(app, IdNum, ExamCode, Dept);
  if (!date) return false;
  app.ui->msgBox(QStringLiteral("Item is already requested. Time: ") + *date, vb::vbOKOnly, QStringLiteral("Message"));
  return true;
}

bool CheckExamPostedToday(AppState& app, const QString& IdNum, const QString& ExamCode, const QString& Dept) {
  const auto rows = app.db().call(QStringLiteral("STATION..Nurse_CheckExam_Posted"), {Trim(IdNum), Trim(ExamCode), Trim(Dept)});
  if (rows.empty()) return false;
  // Only a No answers True. A Yes gives the same False as finding no row, so the caller cannot
  // tell a first request from a repeat the user agreed to.
  const int answer =
      app.ui->msgBox(QStringLiteral("This Request has been PROCCESSED TODAY AT ") + Trim(rows.front().text(QStringLiteral("processdate"))) +
                         QStringLiteral("! Do you wish to REPEAT it ?"),
                     vb::vbYesNo + vb::vbCritical, QStringLiteral("Message "));
  // No: do not repeat, so the caller stops.
  return answer == vb::vbNo;
}

bool IsHMO(AppState& app, const QString& IdNum) {
  return !app.db().call(QStringLiteral("Clinical_Area..CheckIfHMO"), {Trim(IdNum)}).empty();
}

QString GetInventoryType(AppState& app, const QString& LocationID) {
  // COALESCE turns a NULL type into '', and a location not on file gives an empty string too, so
  // the two cases look alike to the caller.
  const auto r = app.db().first(QStringLiteral("Select COALESCE(InventoryType, '') As InventoryType From INVENTORY..tbInvLocation"
                                               " Where LocationID = ?"),
                                {Trim(LocationID)});
  return r ? r->text(QStringLiteral("InventoryType")) : QString();
}

std::optional<QString> GetRevenueStockLocation(AppState& app, const QString& RevenueID) {
  const auto r = app.db().first(
      QStringLiteral("Select LocationID, StockcardRevenueid from Build_file..tbCoRevenuecode where revenueid = ?"), {RevenueID});
  // An unknown revenue code keeps no stock.
  if (!r) return std::nullopt;
  // A code on file with an empty location is answered like an unknown one, so a caller that gets a
  // value can use it as a location without testing for empty text.
  const QString location = r->text(QStringLiteral("LocationID"));
  if (location.isEmpty()) return std::nullopt;
  return location;
}

AccountMarkup GetAccountMarkup(AppState& app, const QString& IdNum, bool openStayOnly) {
  // Pasted into both halves of the UNION, so each half must keep the alias A for its patient
  // table. It adds no placeholder: IdNum is bound twice, once for each half, with or without it.
  const QString open = openStayOnly ? QStringLiteral(" AND A.DcrDate IS NULL ") : QString();
  // Admissions take the company's MarkupIn and outpatient visits its MarkupOut, both under the
  // name Mark. The left joins keep a stay whose account has no company row, with a Mark of 0. Just
  // one row is read.
  const auto r = app.db().first(QStringLiteral("Select A.Idnum, A.AccountNum, COALESCE(B.MarkupIn, 0) As Mark "
                                               " From PATIENT_DATA..tbPatient A "
                                               " Left Join BUILD_FILE..tbCoCompany B ON A.AccountNum = B.AccountNum "
                                               " Where A.idnum = ? ") +
                                    open +
                                    QStringLiteral(" UNION ALL "
                                                   " Select A.Idnum, A.AccountNum, COALESCE(B.MarkupOut, 0) As Mark"
                                                   " From PATIENT_DATA..tbOutPatient A "
                                                   " Left Join BUILD_FILE..tbCoCompany B ON A.AccountNum = B.AccountNum "
                                                   " Where A.idnum = ? ") +
                                    open,
                                {IdNum, IdNum});
  // The stay the number names, discharged or not: a visit the look-ups offer
  // is charged at its account's markup whenever it is charged. A number on
  // file nowhere, or a stay without an account, has no markup.
  if (!r) return {};
  return {r->text(QStringLiteral("AccountNum")), vb::Quantity::fromVariant(r->value(QStringLiteral("Mark")))};
}

bool IsPNF(AppState& app, const QString& DrugCode) { return !app.db().call(QStringLiteral("Station..CheckIfPNF"), {DrugCode}).empty(); }

bool IsValidPHIC(AppState& app, const QString& IdNum) {
  return !app.db().call(QStringLiteral("Station..CheckIfValidPHICPatient"), {IdNum}).empty();
}

bool CheckClassificationType(AppState& app, const QString& DrugCode) {
  return !app.db().call(QStringLiteral("Hemodialysis..CheckClassificationType"), {Trim(DrugCode)}).empty();
}

std::optional<sql::Record> StockOnHandRow(AppState& app, const QString& ItemID, const QString& LocationID) {
  return app.db().first(QStringLiteral("SELECT COALESCE(OnHand, 0) AS Onhand FROM INVENTORY..tbinvent WHERE ItemID = ? AND LocationID = ?"),
                        {ItemID, LocationID});
}

double StockOnHand(AppState& app, const QString& ItemID, const QString& LocationID) {
  const auto r = StockOnHandRow(app, ItemID, LocationID);
  // A missing row and a stock of zero both come out as 0.0; StockOnHandRow keeps them apart.
  return r ? r->number(QStringLiteral("Onhand")) : 0.0;
}

bool AsksPNFQuestion(AppState& app, const QString& DrugCode, const QString& IdNum) {
  // The setting costs nothing to test and each of the three checks is a trip to the database, so
  // the setting stands first: with ActivatePNF off, no procedure is called.
  return app.ActivatePNF && CheckClassificationType(app, DrugCode) && IsValidPHIC(app, IdNum) && !IsPNF(app, DrugCode);
}

bool IsSeniorCitizen(AppState& app, const QString& HospNum) {
  const auto r = app.db().first(QStringLiteral("SELECT SeniorCitizen FROM PATIENT_DATA..tbMaster Where HospNum = ?"), {HospNum});
  if (!r) return false;
  // The flag may arrive as NULL, a boolean or a number, and each is read in its own way. As a
  // number, 1 and -1 answer True while 0 or 2 answer False; a value that does not convert leaves
  // ok false and answers False as well.
  const QVariant v = r->value(QStringLiteral("SeniorCitizen"));
  if (v.isNull()) return false;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  bool ok = false;
  const qint64 n = v.toLongLong(&ok);
  // A bit read as a number: True is -1 to the old runtime, 1 to the server.
  return ok && (n == 1 || n == -1);
}

std::optional<QString> LoadNextChargeSlip(AppState& app) {
  // This only reads the counter. Nothing here advances or reserves it, so two workstations can be
  // shown the same number.
  const auto r = app.db().first(QStringLiteral("Select chargeslip from CLINICAL_AREA..tbEndoSlip"));
  if (!r) return std::nullopt;
  return r->text(QStringLiteral("chargeslip"));
}

bool GetClearDate(AppState& app, const QString& IdNum, const QString& Dept) {
  const auto rows = app.db().call(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"), {Trim(IdNum), Trim(Dept)});
  // A row alone is not enough, it must also carry a ClearDate. The empty test comes first so that
  // front() is not reached without a row.
  return !rows.empty() && !rows.front().text(QStringLiteral("ClearDate")).isEmpty();
}

}  // namespace core
