/*
 * Fills the application's settings from the first row of two tables, one in PATIENT_DATA and one
 * in Clinical_area. Text columns are taken as they come, while yes/no columns go through a strict
 * reading that raises StartupError instead of guessing a value. Fields are stored as they are
 * read, so an error in the second table leaves those of the first already set.
 */
#include "core/hospitalsettings.h"

#include "platform/vb/runtime.h"

namespace core {

namespace {

// Starts with a space because it is appended to a finished sentence.
const QString kAdvice = QStringLiteral(" Please inform Technical Support.");

sql::Record firstRow(sql::Connection& c, const QString& table) {
  const auto r = c.first(QStringLiteral("Select * from ") + table);
  if (!r) throw StartupError(QStringLiteral("The hospital settings are missing: %1 has no row.").arg(table) + kAdvice);
  return *r;
}

bool flag(const sql::Record& r, const QString& table, const QString& column) {
  const QVariant v = r.value(column);
  try {
    // Throws the type that CBool is expected to throw for unreadable text, so a NULL and a bad
    // value end in the one handler below, which names column and table.
    if (v.isNull()) throw vb::TypeMismatch("null");
    return vb::CBool(v);
  } catch (const vb::TypeMismatch&) {
    throw StartupError(QStringLiteral("The hospital setting %1 of %2 is empty or not a yes/no value.").arg(column, table) + kAdvice);
  }
}

}  // namespace

void readHospitalSettings(AppState& app, sql::Connection& c) {
  const QString patientInfo = QStringLiteral("PATIENT_DATA..tbHospitalInfo");
  const sql::Record p = firstRow(c, patientInfo);
  app.HospitalName = p.text(QStringLiteral("Company"));
  app.Address1 = p.text(QStringLiteral("Address1"));
  app.ByGeneric = flag(p, patientInfo, QStringLiteral("ByGeneric"));
  app.ClientName = p.text(QStringLiteral("ClientName"));
  app.PhoneNum = p.text(QStringLiteral("PhoneNum"));
  // Empty (NULL included) means False; any other value is read as a flag.
  app.scdgetipdprice = p.text(QStringLiteral("scdgetipdprice")).isEmpty() ? false : flag(p, patientInfo, QStringLiteral("scdgetipdprice"));

  const QString clinicalInfo = QStringLiteral("Clinical_area..tbHospitalInfo");
  // From here the second table's row is used; each flag below is required, with no default for an
  // empty one.
  const sql::Record k = firstRow(c, clinicalInfo);
  app.IsInterNationalRate = flag(k, clinicalInfo, QStringLiteral("IsInterNationalRate"));
  app.AllowZeroOnHand = flag(k, clinicalInfo, QStringLiteral("AllowZeroOnHand"));
  app.isAllowHMORate = flag(k, clinicalInfo, QStringLiteral("isAllowHMORate"));
  app.IsAllowAssessmentRateG = flag(k, clinicalInfo, QStringLiteral("IsAllowAssessmentRateG"));
  // The package dialog turns this text back into a flag: keep the flag's own
  // text form ("True"/"False") so both readings agree.
  app.AllowZeroOnHandText = app.AllowZeroOnHand ? QStringLiteral("True") : QStringLiteral("False");
  app.IsAllowHMOPriceToAllPatients = flag(k, clinicalInfo, QStringLiteral("IsAllowHMOPriceToAllPatients"));
  app.ActivatePNF = flag(k, clinicalInfo, QStringLiteral("ActivatePNF"));
}

}  // namespace core
