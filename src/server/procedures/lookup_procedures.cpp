// Procedures behind the patient and code look-ups: the searches of walk-in,
// regular, out-patient, in-patient and billed patients, revenue codes and
// exams, the patient browser, and walk-in registration.
//
// Name searches match the beginning of the upper-cased last name
// (name_search.h) and stop at kListLimit rows.
#include "server/civilstatus.h"
#include "server/procedures/lookup_age.h"
#include "server/procedures/name_search.h"
#include "server/procedures/procedure_args.h"
#include "server/registry.h"

#include "platform/sql/connection.h"
#include "platform/sql/save.h"
#include "platform/vb/runtime.h"

namespace server {

int ageInYears(const QDate& birth, const QDate& on) {
  if (!birth.isValid() || !on.isValid() || birth > on) return 0;
  int years = on.year() - birth.year();
  // Before this year's birthday; a 29 February birthday falls on 1 March.
  const bool leapDay = birth.month() == 2 && birth.day() == 29;
  const QDate birthday = leapDay && !QDate::isLeapYear(on.year()) ? QDate(on.year(), 3, 1) : QDate(on.year(), birth.month(), birth.day());
  if (on < birthday) --years;
  return years;
}

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

// The server's clock, selected beside a list's rows (the first column), so
// their ages need no second statement to read it.
QString serverNowColumn(Connection& c) { return c.dialect().serverNowText() + QStringLiteral(" AS ServerNow, "); }

// The rows of a statement that selects serverNowColumn first, without that
// column, and with their "Age" column worked out from "BirthDate" on the
// server's day.
Rows withAge(Rows rows) {
  if (rows.empty()) return rows;
  // The day is the text's own: no time zone needs consulting for it.
  const QDate today = QDate::fromString(rows.front().text(QStringLiteral("ServerNow")).left(10), Qt::ISODate);
  QStringList names;
  for (int i = 1; i < rows.front().count(); ++i) names << rows.front().name(i);
  const qsizetype ageAt = names.indexOf(QStringLiteral("age"));
  const auto shared = std::make_shared<const QStringList>(std::move(names));
  Rows out;
  out.reserve(rows.size());
  for (const sql::Record& r : rows) {
    QVariantList values;
    values.reserve(r.count() - 1);
    for (int i = 1; i < r.count(); ++i) values << r.value(i);
    const QDateTime birth = r.dateTime(QStringLiteral("BirthDate"));
    if (ageAt >= 0) values[ageAt] = birth.isValid() ? QVariant(ageInYears(birth.date(), today)) : QVariant();
    out.emplace_back(shared, std::move(values));
  }
  return out;
}

// ---- Walk-in, regular and out-patient look-ups -----------------------------

// Mode "0": walk-ins whose last name begins with the text; "1": the walk-in
// with that hospital number.
Rows cashPatient(Connection& c, const Params& a) {
  Params p;
  const QString mode = argText(a, 0), text = argText(a, 1);
  const QString where = mode == QLatin1String("1") ? (p << text.toUpper(), QStringLiteral("C.HospNum = ?"))
                                                   : beginsWith(c, QStringLiteral("C.LastName"), text, p);
  const QString order = mode == QLatin1String("1") ? QString() : nameOrder(c, QStringLiteral("C"));
  static const QString status = server::civilstatus::sqlName(QStringLiteral("C.Civilstatusid"));
  return c.query(QStringLiteral("SELECT C.HospNum, C.LastName, C.FirstName, C.MiddleName, C.Civilstatusid AS CivilStatus, ") + status +
                     QStringLiteral(" AS CivilStatusDesc, C.Sex, C.BirthDate, C.Age, C.HouseStreet, C.Barangay, A.Town, A.Province,"
                                    " C.ZipCode FROM PATIENT_DATA..tbCashPatient C"
                                    " LEFT JOIN BUILD_FILE..tbCoAddress A ON A.ZipCode = C.ZipCode WHERE ") +
                     where + order + listLimit(),
                 p);
}

// Patients of the master file. The flag (current registrations) does not
// narrow the master file: every patient in it is current. Mode "1": by
// hospital number; otherwise by last name.
Rows regularPatients(Connection& c, const Params& a) {
  Params p;
  const QString mode = argText(a, 1), text = argText(a, 2);
  const QString where = mode == QLatin1String("1") ? (p << text.toUpper(), QStringLiteral("M.HospNum = ?"))
                                                   : beginsWith(c, QStringLiteral("M.LastName"), text, p);
  const QString order = mode == QLatin1String("1") ? QString() : nameOrder(c, QStringLiteral("M"));
  static const QString status = server::civilstatus::sqlName(QStringLiteral("M.CivilStatus"));
  return withAge(c.query(QStringLiteral("SELECT ") + serverNowColumn(c) +
                             QStringLiteral("M.HospNum, M.LastName, M.FirstName, M.MiddleName, M.CivilStatus, ") + status +
                             QStringLiteral(" AS CivilStatusDesc, M.Sex, M.BirthDate, NULL AS Age, M.HouseStreet, M.Barangay,"
                                            " M.Town, M.Province, M.ZipCode FROM PATIENT_DATA..tbMaster M WHERE ") +
                             where + order + listLimit(),
                         p));
}

// Out-patient visits. Flag "0": visits not yet discharged only; "1": all.
// Mode "1": the visit with that number; otherwise by last name.
Rows registeredOpd(Connection& c, const Params& a) {
  Params p;
  const QString flag = argText(a, 0), mode = argText(a, 1), text = argText(a, 2);
  // The visits still open are few however long the history, and each keeps
  // its patient's names: the list reads them from their own index in name
  // order and looks each patient up by number.
  const bool current = flag != QLatin1String("1");
  const QString lastName = current ? QStringLiteral("O.PatientLastName") : QStringLiteral("M.LastName");
  const QString firstName = current ? QStringLiteral("O.PatientFirstName") : QStringLiteral("M.FirstName");
  QString where = mode == QLatin1String("1") ? (p << text.toUpper(), QStringLiteral("O.IdNum = ?")) : beginsWith(c, lastName, text, p);
  if (current) where += QStringLiteral(" AND O.DcrDate IS NULL");
  const QString master = current ? c.dialect().orderedJoin(QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("M"),
                                                           QStringLiteral("M.HospNum = O.HospNum"))
                                 : QStringLiteral(" JOIN PATIENT_DATA..tbMaster M ON M.HospNum = O.HospNum");
  const QString order = mode == QLatin1String("1") ? QString() : nameOrder(c, lastName, firstName, QStringLiteral("O.IdNum"));
  return withAge(c.query(QStringLiteral("SELECT ") + serverNowColumn(c) +
                             QStringLiteral("O.IdNum AS IDNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.HospNum,"
                                            " O.AccountNum, K.Company, O.DcrDate, O.BillingDate, M.CivilStatus, M.Sex, M.BirthDate,"
                                            " NULL AS Age, M.HouseStreet, M.Barangay, M.Town, M.Province"
                                            " FROM PATIENT_DATA..tbOutPatient O") +
                             master + QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = O.AccountNum WHERE ") + where +
                             order + listLimit(),
                         p));
}

// ---- Revenue codes and exams --------------------------------------------------

const QString kActiveRevenue = QStringLiteral("COALESCE(EndoActive, 'N') = 'Y' AND COALESCE(RecordStatus, 'A') = 'A'");

// Mode "1": the active code itself; "2": how many active codes or names begin
// with the text; "0": those codes, name first.
Rows searchRevenue(Connection& c, const Params& a) {
  const QString mode = argText(a, 0), text = argText(a, 1).toUpper();
  if (mode == QLatin1String("1"))
    return c.query(QStringLiteral("SELECT RevenueID AS RevenueId, ItemName AS Revenue, WithItems, SearchInventory, LocationID, InvCode"
                                  " FROM BUILD_FILE..tbCoRevenueCode WHERE UPPER(RevenueID) = ? AND ") +
                       kActiveRevenue,
                   {text});
  Params p;
  const QString byCode = beginsWith(c, QStringLiteral("RevenueID"), text, p);
  const QString byName = beginsWith(c, QStringLiteral("ItemName"), text, p);
  const QString where = QStringLiteral(" FROM BUILD_FILE..tbCoRevenueCode WHERE ") + kActiveRevenue + QStringLiteral(" AND ((") + byCode +
                        QStringLiteral(") OR (") + byName + QStringLiteral("))");
  if (mode == QLatin1String("2")) return c.query(QStringLiteral("SELECT COUNT(*) AS recCount") + where, p);
  return c.query(QStringLiteral("SELECT ItemName AS Revenue, RevenueID AS RevenueId") + where + QStringLiteral(" ORDER BY ItemName"), p);
}

Rows loadNuclearExam(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT NucExamID AS ExamID, NucExam AS Exam, RateA, RateB, RateC, RateD, RateE, Status, Classification"
                                " FROM BUILD_FILE..tbCoNucExam WHERE NucExamID = ?"),
                 {argText(a, 0).toUpper()});
}

// ---- In-patient list, billed patients and the patient browser ------------------

// The stays of one kind: "I" admissions, "O" out-patient visits. Only
// admissions can be put on cash basis.
QString stayTable(const QString& kind) {
  return kind.compare(QLatin1String("O"), Qt::CaseInsensitive) == 0 ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                                                                    : QStringLiteral("PATIENT_DATA..tbPatient");
}

QString cashBasisColumn(const QString& kind) {
  return kind.compare(QLatin1String("O"), Qt::CaseInsensitive) == 0 ? QStringLiteral("0") : QStringLiteral("P.CashBasis");
}

const QString kPatientName =
    QStringLiteral("COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '')");

Rows stays(Connection& c, const QString& kind, const QString& where, const QString& order, const Params& p) {
  return c.query(QStringLiteral("SELECT P.HospNum, P.IdNum, ") + kPatientName +
                     QStringLiteral(" AS PatientName, P.BillingDate AS BilledDate, P.DcrDate, CASE WHEN ") + cashBasisColumn(kind) +
                     QStringLiteral(" = 1 THEN 'Not Okey' ELSE 'Okey' END AS CreditStatus, K.Company FROM ") + stayTable(kind) +
                     QStringLiteral(" P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum"
                                    " LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = P.AccountNum WHERE ") +
                     where + order + listLimit(),
                 p);
}

Rows byLastName(Connection& c, const Params& a) {
  Params p;
  const QString where = beginsWith(c, QStringLiteral("M.LastName"), argText(a, 1), p);
  return stays(c, argText(a, 0), where, nameOrder(c, QStringLiteral("M")) + QStringLiteral(", P.IdNum"), p);
}

Rows byFirstName(Connection& c, const Params& a) {
  Params p;
  QString where = beginsWith(c, QStringLiteral("M.LastName"), argText(a, 1), p);
  where += QStringLiteral(" AND ") + beginsWith(c, QStringLiteral("M.FirstName"), argText(a, 2), p);
  return stays(c, argText(a, 0), where, nameOrder(c, QStringLiteral("M")) + QStringLiteral(", P.IdNum"), p);
}

Rows byIdNum(Connection& c, const Params& a) {
  return stays(c, argText(a, 0), QStringLiteral("P.IdNum = ?"), QString(), {argText(a, 1).toUpper()});
}

Rows byHospNum(Connection& c, const Params& a) {
  return stays(c, argText(a, 0), QStringLiteral("P.HospNum = ?"), QStringLiteral(" ORDER BY P.AdmDate DESC"), {argText(a, 1).toUpper()});
}

// Billed admissions: the one with the text as its number, then those whose
// patient's last name begins with the text; all billed ones, latest bill
// first, for an empty text.
Rows billedPatients(Connection& c, const Params& a) {
  const QString text = argText(a, 0).toUpper();
  const QString select = QStringLiteral(
      "SELECT P.HospNum, P.IdNum, M.LastName, M.FirstName, M.MiddleName, P.RoomID, P.AdmDate, P.DcrDate, M.Sex, M.CivilStatus,"
      " P.AccountNum, M.BirthDate, COALESCE(P.Age, 0) AS Age, M.HouseStreet, M.Barangay, M.Town, M.Province, K.Company,"
      " P.BillingDate FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum"
      " LEFT JOIN BUILD_FILE..tbCoCompany K ON K.AccountNum = P.AccountNum WHERE P.BillingDate IS NOT NULL AND ");
  if (text.isEmpty()) return c.query(select + QStringLiteral("1 = 1 ORDER BY P.BillingDate DESC") + listLimit());
  Rows rows = c.query(select + QStringLiteral("P.IdNum = ?"), {text});
  Params p;
  const QString where = beginsWith(c, QStringLiteral("M.LastName"), text, p);
  Rows named = c.query(select + where + nameOrder(c, QStringLiteral("M")) + QStringLiteral(", P.IdNum") + listLimit(), p);
  for (auto& r : named)
    if (rows.empty() || r.text(QStringLiteral("IdNum")) != rows.front().text(QStringLiteral("IdNum"))) rows.push_back(std::move(r));
  return rows;
}

// A row with the age for a birth date given as text; none when the text is
// not a date.
Rows labGetAge(Connection& c, const Params& a) {
  const QDateTime birth = vb::CDate(argText(a, 0));
  if (!birth.isValid()) return {};
  return {sql::makeRecord({QStringLiteral("Age")}, {ageInYears(birth.date(), c.serverNow().date())})};
}

// The patient browser: stays of one kind, narrowed by each filter given (last
// name prefix, hospital number, admission number).
Rows getPatient(Connection& c, const Params& a) {
  const QString kind = argText(a, 0).toUpper() == QLatin1String("O") ? QStringLiteral("O") : QStringLiteral("I");
  const QString last = argText(a, 1), hosp = argText(a, 2).toUpper(), id = argText(a, 3).toUpper();
  Params p;
  QString where = beginsWith(c, QStringLiteral("M.LastName"), last, p);
  if (!hosp.isEmpty()) {
    where += QStringLiteral(" AND P.HospNum = ?");
    p << hosp;
  }
  if (!id.isEmpty()) {
    where += QStringLiteral(" AND P.IdNum = ?");
    p << id;
  }
  const QString order =
      last.isEmpty() ? QStringLiteral(" ORDER BY P.AdmDate DESC") : nameOrder(c, QStringLiteral("M")) + QStringLiteral(", P.IdNum");
  p.prepend(kind);
  return c.query(QStringLiteral("SELECT P.HospNum AS \"Hospital #\", P.IdNum AS \"Admission #\", ") + kPatientName +
                     QStringLiteral(" AS \"Patient Name\", P.AdmDate AS \"admission date\", P.DcrDate AS \"Discharged Date\","
                                    " P.BillingDate AS \"Billing Date\", CAST(? AS VARCHAR(1)) AS PatientType FROM ") +
                     stayTable(kind) + QStringLiteral(" P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum WHERE ") + where + order +
                     listLimit(),
                 p);
}

// ---- Walk-in registration ------------------------------------------------------

// Flag "0" registers a new walk-in; "1" rewrites the walk-in already
// registered under that number. Values are kept as typed (the connection
// refuses one longer than its column); the birth date is a date text or
// empty. The last argument is the registration's time.
Rows addCashPatient(sql::Save& s, const Params& a) {
  const QString proc = QStringLiteral("sp_addcashpatient");
  requireArgCount(proc, a, {13});
  const auto raw = [&](int i) { return arg(a, i).isNull() ? QString() : arg(a, i).toString(); };
  const QString hospNum = argText(a, 1).toUpper();
  if (hospNum.isEmpty()) throw sql::SqlError(QStringLiteral("A walk-in needs a hospital number."));
  const QDateTime birth = vb::CDate(argText(a, 9));
  const QVariant birthDate = birth.isValid() ? QVariant(birth) : QVariant();
  const QString civil = argText(a, 10);
  const QVariant civilId = civil.isEmpty() ? QVariant() : QVariant(civil.toInt());
  const Params values{raw(2), raw(3), raw(4), raw(5), raw(6), raw(7), argText(a, 8), birthDate, civilId, raw(11), hospNum};
  if (argText(a, 0) == QLatin1String("1")) {
    s.exec(QStringLiteral("UPDATE PATIENT_DATA..tbCashPatient SET LastName = ?, FirstName = ?, MiddleName = ?, HouseStreet = ?,"
                          " Barangay = ?, ZipCode = ?, Sex = ?, BirthDate = ?, Civilstatusid = ?, Age = ? WHERE HospNum = ?"),
           values);
    return {};
  }
  s.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (LastName, FirstName, MiddleName, HouseStreet, Barangay, ZipCode,"
                        " Sex, BirthDate, Civilstatusid, Age, HospNum, RegisterDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         values + Params{dateTimeArg(proc, a, 12)});
  return {};
}

}  // namespace

void registerLookupProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("CLINICAL_AREA..spGlobal_CashPatient"), cashPatient);
  r.add(QStringLiteral("CLINICAL_AREA..spGlobal_RegularPatients"), regularPatients);
  r.add(QStringLiteral("CLINICAL_AREA..spGlobal_RegisteredOPD"), registeredOpd);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_SearchRevenue"), searchRevenue);
  r.add(QStringLiteral("CLINICAL_AREA..spNuclear_LoadExamEntry"), loadNuclearExam);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_getpatientbylastname"), byLastName);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_getpatientbyfirstname"), byFirstName);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_getpatientbyidnum"), byIdNum);
  r.add(QStringLiteral("CLINICAL_AREA..sp_Endo_getpatientbyhospnum"), byHospNum);
  r.add(QStringLiteral("RADIOLOGY..spGlobal_BilledPatients"), billedPatients);
  r.add(QStringLiteral("LABORATORY..Lab_GetAge"), labGetAge);
  r.add(QStringLiteral("CLINICAL_AREA..spEndo_GetPatient"), getPatient);
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_addcashpatient"), addCashPatient);
}

}  // namespace server
