#include "components/clscodesearch.h"

#include "components/likepattern.h"
#include "platform/vb/money.h"

namespace Tamsul {

namespace {

constexpr int kMaxCandidates = 500;

QStringList cells(const sql::Record& r) {
  QStringList out;
  for (int i = 0; i < r.count(); ++i) out << r.text(r.name(i));
  return out;
}

}  // namespace

void clsCodeSearch::Initialize_Classes() { m_initialized = true; }

bool clsCodeSearch::SearchListing(const QString& text, int kind) {
  m_cancelled = false;
  if (!m_connection || (kind != kAddresses && kind != kDoctors && kind != kDosages && kind != kSectionItems)) return false;
  const QString typed = text.trimmed().toUpper();
  if (!typed.isEmpty() && fix(kind, typed)) return true;
  if (!m_picker) {
    m_cancelled = true;
    return false;
  }
  components::PickRequest request;
  switch (kind) {
  case kAddresses:
    request.title = QStringLiteral("Addresses");
    request.headers = {QStringLiteral("Zip Code"), QStringLiteral("Town"), QStringLiteral("Province")};
    break;
  case kDoctors:
    request.title = QStringLiteral("Doctors");
    request.headers = {QStringLiteral("Code"), QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Middle Name")};
    break;
  case kDosages:
    request.title = QStringLiteral("Dosages");
    request.headers = {QStringLiteral("Code"), QStringLiteral("Dosage"), QStringLiteral("Frequency")};
    break;
  default:
    request.title = QStringLiteral("Items");
    request.headers = {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Rate A"), QStringLiteral("Rate B")};
    break;
  }
  request.text = typed;
  request.search = [this, kind](const QString& t) { return candidates(kind, t.trimmed().toUpper()); };
  const auto chosen = m_picker->pick(request);
  if (!chosen || chosen->isEmpty()) {
    m_cancelled = true;
    return false;
  }
  return fix(kind, chosen->front());
}

std::vector<QStringList> clsCodeSearch::candidates(int kind, const QString& text) {
  const QString pattern = components::likePrefix(text);
  std::vector<QStringList> out;
  sql::Rows rows;
  const QString active = SearchMode ? QStringLiteral(" AND COALESCE(Status, 'A') = 'A'") : QString();
  const QString limit = QStringLiteral(" LIMIT %1").arg(kMaxCandidates);
  if (kind == kAddresses) {
    rows = m_connection->query(QStringLiteral("SELECT ZipCode, Town, Province FROM BUILD_FILE..tbCoAddress"
                                              " WHERE UPPER(ZipCode) LIKE ? ESCAPE '!' OR UPPER(Town) LIKE ? ESCAPE '!'"
                                              " ORDER BY Town, ZipCode") +
                                   limit,
                               {pattern, pattern});
  } else if (kind == kDoctors) {
    rows = m_connection->query(QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName FROM BUILD_FILE..tbCoDoctor"
                                              " WHERE (UPPER(DoctorID) LIKE ? ESCAPE '!' OR UPPER(LastName) LIKE ? ESCAPE '!')") +
                                   active + QStringLiteral(" ORDER BY LastName, FirstName") + limit,
                               {pattern, pattern});
  } else if (kind == kDosages) {
    rows = m_connection->query(QStringLiteral("SELECT DosageID, Dosage, Frequency FROM BUILD_FILE..tbCoDosage"
                                              " WHERE (UPPER(DosageID) LIKE ? ESCAPE '!' OR UPPER(Dosage) LIKE ? ESCAPE '!')") +
                                   active + QStringLiteral(" ORDER BY Dosage") + limit,
                               {pattern, pattern});
  } else {
    rows = m_connection->query(QStringLiteral("SELECT OtherRevenueID, OtherRevenue, RateA, RateB FROM BUILD_FILE..tbCoOtherRevenue"
                                              " WHERE OtherSectionID = ?"
                                              " AND (UPPER(OtherRevenueID) LIKE ? ESCAPE '!' OR UPPER(OtherRevenue) LIKE ? ESCAPE '!')") +
                                   active + QStringLiteral(" ORDER BY OtherRevenue") + limit,
                               {OtherSectionID.trimmed().toUpper(), pattern, pattern});
  }
  out.reserve(rows.size());
  const bool items = kind != kAddresses && kind != kDoctors && kind != kDosages;
  for (const auto& r : rows) {
    QStringList line = cells(r);
    // An item's rates show as every amount shows.
    if (items)
      for (int c : {2, 3})
        if (!r.value(c).isNull()) line[c] = vb::amountText(vb::Money::fromVariant(r.value(c)));
    out.push_back(line);
  }
  return out;
}

bool clsCodeSearch::fix(int kind, const QString& code) {
  const QString active = SearchMode ? QStringLiteral(" AND COALESCE(Status, 'A') = 'A'") : QString();
  if (kind == kAddresses) {
    const auto r = m_connection->first(QStringLiteral("SELECT ZipCode, Town, Province FROM BUILD_FILE..tbCoAddress WHERE UPPER(ZipCode) = ?"),
                                       {code.toUpper()});
    if (!r) return false;
    m_address = {r->text(QStringLiteral("ZipCode")), r->text(QStringLiteral("Town")), r->text(QStringLiteral("Province"))};
    return true;
  }
  if (kind == kDoctors) {
    const auto r = m_connection->first(
        QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName FROM BUILD_FILE..tbCoDoctor WHERE UPPER(DoctorID) = ?") + active,
        {code.toUpper()});
    if (!r) return false;
    m_doctor = {r->text(QStringLiteral("DoctorID")), r->text(QStringLiteral("LastName")), r->text(QStringLiteral("FirstName")),
                r->text(QStringLiteral("MiddleName"))};
    return true;
  }
  if (kind == kDosages) {
    const auto r = m_connection->first(
        QStringLiteral("SELECT DosageID, Dosage, Frequency FROM BUILD_FILE..tbCoDosage WHERE UPPER(DosageID) = ?") + active, {code.toUpper()});
    if (!r) return false;
    m_dosage = {r->text(QStringLiteral("DosageID")), r->text(QStringLiteral("Dosage")), r->text(QStringLiteral("Frequency"))};
    return true;
  }
  const auto r = m_connection->first(QStringLiteral("SELECT * FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = ?"
                                                    " AND UPPER(OtherRevenueID) = ?") +
                                         active,
                                     {OtherSectionID.trimmed().toUpper(), code.toUpper()});
  if (!r) return false;
  clsOtherRevenueRecord item;
  item.ResultCode = r->text(QStringLiteral("OtherRevenueID"));
  item.OtherRevenue = r->text(QStringLiteral("OtherRevenue"));
  vb::Money* rates[] = {&item.RateA, &item.RateB, &item.RateC, &item.RateD, &item.RateE, &item.RateF, &item.RateG, &item.RateH};
  const char* names[] = {"RateA", "RateB", "RateC", "RateD", "RateE", "RateF", "RateG", "RateH"};
  for (int i = 0; i < 8; ++i) *rates[i] = r->money(QString::fromLatin1(names[i]));
  item.Outpatient = r->text(QStringLiteral("Outpatient"));
  item.Fixrate = r->text(QStringLiteral("Fixrate"));
  m_item = item;
  return true;
}

}  // namespace Tamsul
