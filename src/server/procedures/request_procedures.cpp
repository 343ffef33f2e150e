// Procedures of request entry: the patient headers, the ward requests, cash
// lines and packages a request screen loads, the daily-charges and HMO checks
// and the department's markups.
#include "server/procedures/department.h"
#include "platform/sql/save.h"
#include "server/procedures/lookup_age.h"
#include "server/procedures/procedure_args.h"
#include "server/nursestatus.h"
#include "server/procedures/ward_requests.h"
#include "server/registry.h"

#include "platform/vb/runtime.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

// ---- Patient headers -------------------------------------------------------------

const QString kVisit = QStringLiteral(
    "SELECT O.HospNum, O.AdmDate, O.DoctorID AS doctorid1, O.AccountNum, K.Company FROM PATIENT_DATA..tbOutPatient O"
    " LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = O.AccountNum WHERE O.IdNum = ?");

Rows searchOutPatient(Connection& c, const Params& a) { return c.query(kVisit, {argText(a, 0).toUpper()}); }

Rows nuclearSearchOutPatient(Connection& c, const Params& a) {
  return c.query(
      QStringLiteral("SELECT HospNum, AdmDate, DoctorID AS doctorid1, AccountNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = ?"),
      {argText(a, 0).toUpper()});
}

Rows pulmoSearchOutPatient(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT IdNum, HospNum, AdmDate, DoctorID FROM PATIENT_DATA..tbOutPatient WHERE IdNum = ?"),
                 {argText(a, 0).toUpper()});
}

// The walk-in's age from the birth date on the server's day; the age typed at
// registration when no birth date was recorded.
Rows nuclearSearchCashPatient(Connection& c, const Params& a) {
  const auto r = c.first(QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName, Age, Sex, BirthDate"
                                        " FROM PATIENT_DATA..tbCashPatient WHERE HospNum = ?"),
                         {argText(a, 0).toUpper()});
  if (!r) return {};
  const QDateTime birth = r->dateTime(QStringLiteral("BirthDate"));
  const QVariant age =
      birth.isValid() ? QVariant(QString::number(ageInYears(birth.date(), c.serverNow().date()))) : r->value(QStringLiteral("Age"));
  return {sql::makeRecord(
      {QStringLiteral("HospNum"), QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName"),
       QStringLiteral("Age"), QStringLiteral("Sex"), QStringLiteral("BirthDate")},
      {r->value(QStringLiteral("HospNum")), r->value(QStringLiteral("LastName")), r->value(QStringLiteral("FirstName")),
       r->value(QStringLiteral("MiddleName")), age, r->value(QStringLiteral("Sex")), r->value(QStringLiteral("BirthDate"))})};
}

// ---- Ward requests -------------------------------------------------------------------

// The patient's pending ward-request lines, in the columns of the request
// grid: department, code, description, type, price, quantity, amount, the
// nurse's request number, whether the price may change ("N"), the stock
// flag ("N"), the stock location of another section's line and its
// inventory code.
Rows commSearchExam(Connection& c, const QString& idNum, const QString& patientType) {
  static const QStringList names{QStringLiteral("RevenueID"), QStringLiteral("ItemID"),     QStringLiteral("Description"),
                                 QStringLiteral("Type"),      QStringLiteral("Price"),      QStringLiteral("Quantity"),
                                 QStringLiteral("Amount"),    QStringLiteral("RequestNum"), QStringLiteral("Adjustable"),
                                 QStringLiteral("StockFlag"), QStringLiteral("LocationID"), QStringLiteral("InventoryCode")};
  Rows out;
  QHash<QString, std::pair<QString, QString>> stock;  // revenue code -> location, inventory code
  for (const WardRequestLine& l : pendingWardLines(c, kDepartment, idNum, patientType)) {
    QString location, inventory;
    if (l.RevenueID != kDepartment) {
      auto it = stock.constFind(l.RevenueID);
      if (it == stock.cend()) {
        const auto r =
            c.first(QStringLiteral("SELECT LocationID, InvCode FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?"), {l.RevenueID});
        it = stock.insert(l.RevenueID, r ? std::pair{r->text(QStringLiteral("LocationID")), r->text(QStringLiteral("InvCode"))}
                                         : std::pair{QString(), QString()});
      }
      location = it->first;
      inventory = it->second;
    }
    const QString type = !l.ItemType.isEmpty()               ? l.ItemType
                         : l.Highlight == QLatin1String("Y") ? QStringLiteral("STAT")
                                                             : QStringLiteral("ROUTINE");
    const vb::Quantity quantity = l.Quantity.isNull() ? vb::Quantity::fromInt(1) : vb::Quantity::fromVariant(l.Quantity);
    const vb::Money amount = vb::Money::fromVariant(l.Amount);
    // A log-book line carries no price: the amount of one.
    const vb::Money price = !l.Price.isNull() ? vb::Money::fromVariant(l.Price) : vb::unitPrice(amount, quantity);
    out.push_back(
        sql::makeRecord(names, {l.RevenueID, l.ItemID, l.Description, type, QVariant::fromValue(price), quantity.toString(),
                                QVariant::fromValue(amount), l.RequestNum, QStringLiteral("N"), QStringLiteral("N"), location, inventory}));
  }
  return out;
}

Rows commSearchExamIn(Connection& c, const Params& a) { return commSearchExam(c, argText(a, 0).toUpper(), QStringLiteral("I")); }
Rows commSearchExamOut(Connection& c, const Params& a) { return commSearchExam(c, argText(a, 0).toUpper(), QStringLiteral("O")); }

// Lines of the communication file that belong to the department's requests
// (as the ward list reads them): department, admission, department twice.
const QString kOwnRequest = QStringLiteral(
    " AND (DepartmentID IS NULL OR DepartmentID = ?) AND RequestNum IN (SELECT K.RequestNum FROM STATION..tbNurseCommunicationFile K"
    " WHERE K.IdNum = ? AND (K.DepartmentID = ? OR K.RevenueID = ?))");

// Every pending line of the patient's requests for the department (both
// sources), so a print mark or a revocation reaches what the list shows.
Rows markPrinted(sql::Save& s, const Params& a) {
  const QString idNum = argText(a, 0).toUpper();
  s.exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET Printed = 'P' WHERE IdNum = ? AND ") + pendingStatus() + kOwnRequest,
         {idNum, kDepartment, idNum, kDepartment, kDepartment});
  return {};
}

// Doctor id, admission number, request number: the request's pending lines
// in the communication file and the log book are revoked ("R"), so they
// leave the department's list for good and no posting takes them.
Rows revokeNurseRequest(sql::Save& s, const Params& a) {
  requireArgCount(QStringLiteral("spEndo_RevokeNurseRequest"), a, {3});
  const QString idNum = argText(a, 1).toUpper(), requestNum = argText(a, 2);
  for (const WardRequestLine& l : pendingWardLines(s.connection(), kDepartment, idNum)) {
    if (l.RequestNum != requestNum) continue;
    s.exec(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = ? WHERE IdNum = ? AND RequestNum = ? AND ItemID = ?"
                          " AND RevenueID = ? AND ") +
               pendingStatus(),
           {nursestatus::kRevoked, l.IdNum, l.RequestNum, l.ItemID, l.RevenueID});
  }
  s.exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = ? WHERE IdNum = ? AND RequestNum = ? AND ") +
             pendingStatus() + kOwnRequest,
         {nursestatus::kRevoked, idNum, requestNum, kDepartment, idNum, kDepartment, kDepartment});
  return {};
}

// ---- Cash lines, daily charges, HMO ------------------------------------------------

// Department, receipt number: the paid lines of the receipt not yet charged.
Rows getCashExam(Connection& c, const Params& a) {
  const QString section = argText(a, 0);
  return c.query(QStringLiteral("SELECT A.Code AS ItemID, COALESCE(X.OtherRevenue, M.ItemName, A.Code) AS Exam, A.Quantity, A.Amount,"
                                " A.RevenueId AS RevenueID FROM BILLING..tbCashAssessment A"
                                " LEFT JOIN BUILD_FILE..tbCoOtherRevenue X ON X.OtherRevenueID = A.Code AND X.OtherSectionID = A.RevenueId"
                                " LEFT JOIN INVENTORY..tbInvMaster M ON M.ItemID = A.Code"
                                " WHERE A.ORNumber = ? AND A.RecordStatus = '1' AND A.Charged = 0"
                                " AND (A.SectionID = ? OR A.RevenueId = ?) ORDER BY A.AssessID"),
                 {argText(a, 1), section, section});
}

// Hospital number, exam code: the charges of that exam to the patient today
// (by the server's clock), with a remark for the user.
Rows searchDailyCharges(Connection& c, const Params& a) {
  const QDate today = c.serverNow().date();
  Rows out;
  for (const sql::Record& r : c.query(
           QStringLiteral("SELECT E.RefNum, E.RequestDate, COALESCE(X.OtherRevenue, E.ItemID) AS Exam FROM CLINICAL_AREA..tbEndoMaster E"
                          " LEFT JOIN BUILD_FILE..tbCoOtherRevenue X ON X.OtherRevenueID = E.ItemID AND X.OtherSectionID = E.RevenueID"
                          " WHERE E.HospNum = ? AND E.ItemID = ? AND E.RequestDate >= ? AND E.RequestDate < ?"
                          " AND COALESCE(E.RequestStatus, '') NOT IN ('R', 'X') ORDER BY E.RequestDate"),
           {argText(a, 0).toUpper(), argText(a, 1).toUpper(), today.startOfDay(), today.addDays(1).startOfDay()})) {
    const QString remark = QStringLiteral("%1 was already charged to this patient today (%2, %3).")
                               .arg(r.text(QStringLiteral("Exam")), r.text(QStringLiteral("RefNum")),
                                    vb::FormatDate(r.dateTime(QStringLiteral("RequestDate")), QStringLiteral("hh:mm AM/PM")));
    out.push_back(sql::makeRecord({QStringLiteral("Remarks"), QStringLiteral("RefNum"), QStringLiteral("RequestDate")},
                                  {remark, r.value(QStringLiteral("RefNum")), r.value(QStringLiteral("RequestDate"))}));
  }
  return out;
}

// "Y" when the admission's or visit's paying company is an HMO, else NULL.
Rows isHmo(Connection& c, const Params& a) {
  const QString id = argText(a, 0).toUpper();
  const bool hmo = c.first(QStringLiteral("SELECT A.IdNum FROM PATIENT_DATA..tbPatient A JOIN BUILD_FILE..tbCoCompany B"
                                          " ON A.AccountNum = B.AccountNum WHERE A.IdNum = ? AND B.HMO = 'Y'"
                                          " UNION ALL SELECT A.IdNum FROM PATIENT_DATA..tbOutPatient A JOIN BUILD_FILE..tbCoCompany B"
                                          " ON A.AccountNum = B.AccountNum WHERE A.IdNum = ? AND B.HMO = 'Y'"),
                           {id, id})
                       .has_value();
  return {sql::makeRecord({QStringLiteral("IsHmo")}, {hmo ? QVariant(QStringLiteral("Y")) : QVariant()})};
}

// ---- Packages ------------------------------------------------------------------------

// The active packages offered to a module (16: the department's request screens).
Rows admPackages(Connection& c, const Params& a) {
  const QVariant module = argText(a, 0).toInt();
  return c.query(QStringLiteral("SELECT PackageCode, Description, Gross FROM STATION..tbPackage"
                                " WHERE COALESCE(ModuleID, ?) = ? AND COALESCE(Status, 'A') = 'A' ORDER BY PackageCode"),
                 {module, module});
}

// A package's items; an item without a location of its own is taken from its
// revenue code's stock location.
Rows admPackageItems(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT I.PackageCode, I.ItemID, I.RevenueID, I.Description, I.Quantity, I.Amount,"
                                " COALESCE(NULLIF(I.LocationID, ''), R.LocationID, '') AS LocationID, I.Status"
                                " FROM STATION..tbPackageItems I LEFT JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = I.RevenueID"
                                " WHERE I.PackageCode = ? ORDER BY I.PackageItemID"),
                 {argText(a, 0).toUpper()});
}

}  // namespace

void registerRequestProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_searchoutpatient"), searchOutPatient);
  r.add(QStringLiteral("CLINICAL_AREA..spNuclearsearchoutpatient"), nuclearSearchOutPatient);
  r.add(QStringLiteral("CLINICAL_AREA..spNuclearsearchcashpatient"), nuclearSearchCashPatient);
  r.add(QStringLiteral("CLINICAL_AREA..sp_pulmosearchoutpatient"), pulmoSearchOutPatient);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_commsearchexam"), commSearchExamIn);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_commsearchexam_out"), commSearchExamOut);
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_PulmoSavePrinted"), markPrinted);
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_PulmoSavePrinted_Recognize"), markPrinted);
  r.addWriting(QStringLiteral("CLINICAL_AREA..spEndo_RevokeNurseRequest"), revokeNurseRequest);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_getcashexam"), getCashExam);
  r.add(QStringLiteral("CLINICAL_AREA..spEndo_SearchDailyCharges"), searchDailyCharges);
  r.add(QStringLiteral("CLINICAL_AREA..fn_IsHMO"), isHmo);
  r.add(QStringLiteral("STATION..sp_Get_AdmPackages"), admPackages);
  r.add(QStringLiteral("STATION..sp_Get_ADMPackage_Items"), admPackageItems);
}

}  // namespace server
