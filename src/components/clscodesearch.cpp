/*
 * Turns a typed text into one fixed row of a master table. SearchListing first tries the text as
 * an exact code through fix; when that misses it opens the picker, whose search callback runs
 * candidates, and then sends the first cell of the chosen row through fix as well. The records are
 * therefore written in fix alone, and the pick list supplies nothing but a code. The connection,
 * SearchMode and OtherSectionID are read while the queries are built, so they must be set before
 * the search starts.
 */
#include "components/clscodesearch.h"

#include "components/likepattern.h"
#include "platform/vb/money.h"
#include "server/procedures/name_search.h"

#include <QSet>

namespace Tamsul {

namespace {

// Caps each query, and also the merged list of examCandidates, which runs two of them.
constexpr int kMaxCandidates = 500;

// The exam masters of kinds 18, 27 and 29.
struct ExamMaster {
  // The key column serves twice: fix matches it exactly, and it is the first cell of a pick row.
  int kind;
  const char* table;
  const char* key;
  const char* name;
  const char* title;
};
// These names are pasted into the SQL text, so they must stay constants; what the user types
// travels as bound parameters.
constexpr ExamMaster kExamMasters[] = {
    {clsCodeSearch::kLabExams, "BUILD_FILE..tbCoLabExam", "LabExamID", "LabExam", "Laboratory Exams"},
    {clsCodeSearch::kUltrasoundExams, "BUILD_FILE..tbCoUltraExam", "UltraExamID", "UltraExam", "Ultrasound Exams"},
    {clsCodeSearch::kXrayExams, "BUILD_FILE..tbCoXrayExam", "XrayExamID", "XrayExam", "Xray Exams"},
};

// A template because the exam and item records share no base, only the eight field names. The two
// arrays pair up by index, so they must keep the same order, and the row must hold all eight
// columns, which is why fix reads these tables with SELECT *.
template <typename Record>
void readRates(const sql::Record& r, Record& into) {
  vb::Money* rates[] = {&into.RateA, &into.RateB, &into.RateC, &into.RateD, &into.RateE, &into.RateF, &into.RateG, &into.RateH};
  const char* names[] = {"RateA", "RateB", "RateC", "RateD", "RateE", "RateF", "RateG", "RateH"};
  for (int i = 0; i < 8; ++i) *rates[i] = r.money(QString::fromLatin1(names[i]));
}

// Null for a kind that is not an exam, so callers use it both as the look-up and as the test for
// an exam kind.
const ExamMaster* examMaster(int kind) {
  for (const ExamMaster& m : kExamMasters)
    if (m.kind == kind) return &m;
  return nullptr;
}

// The exams whose code begins with the text, then those whose name does,
// each range read along its index.
sql::Rows examCandidates(sql::Connection& c, const ExamMaster& m, const QString& text, bool activeOnly) {
  // A row with no status counts as active, because COALESCE turns its null into 'A'.
  const QString active = activeOnly ? QStringLiteral(" AND COALESCE(Status, 'A') = 'A'") : QString();
  const QString key = QLatin1String(m.key), name = QLatin1String(m.name);
  sql::Rows out;
  QSet<QString> seen;
  // The code column goes first, so code matches take the places before name matches do. If 480
  // exams match by code, at most 20 further ones can join by name.
  for (const QString& column : {key, name}) {
    sql::Params params;
    const QString where = server::beginsWith(c, column, text, params);
    const sql::Rows rows =
        c.query(QStringLiteral("SELECT %1, %2, RateA, RateB FROM %3 WHERE ").arg(key, name, QLatin1String(m.table)) + where + active +
                    QStringLiteral(" ORDER BY ") + server::upperName(c, column) + QStringLiteral(" LIMIT %1").arg(kMaxCandidates),
                params);
    // An exam that matches by both code and name comes back from both queries; the set keeps its
    // first appearance only.
    for (const sql::Record& r : rows)
      if (int(out.size()) < kMaxCandidates && !seen.contains(r.text(key))) {
        seen.insert(r.text(key));
        out.push_back(r);
      }
  }
  return out;
}

// Keeps the order of the SELECT list. Every query behind candidates must name the code column
// first, since SearchListing takes cell 0 of the chosen row as the code.
QStringList cells(const sql::Record& r) {
  QStringList out;
  for (int i = 0; i < r.count(); ++i) out << r.text(r.name(i));
  return out;
}

}  // namespace

void clsCodeSearch::Initialize_Classes() { m_initialized = true; }

// False with Cancelled still false means an unknown kind, no connection, or a chosen code that fix
// did not find; having no picker or making no choice sets Cancelled. A false return leaves the
// records of an earlier search in place, so callers must test the result before reading one.
bool clsCodeSearch::SearchListing(const QString& text, int kind) {
  m_cancelled = false;
  if (!m_connection || (kind != kAddresses && kind != kDoctors && kind != kDosages && kind != kSectionItems && !examMaster(kind)))
    return false;
  const QString typed = text.trimmed().toUpper();
  // An empty text skips the exact look-up and goes straight to the list.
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
    case kLabExams:
    case kUltrasoundExams:
    case kXrayExams:
      request.title = QLatin1String(examMaster(kind)->title);
      request.headers = {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Rate A"), QStringLiteral("Rate B")};
      // Columns count from 0, so these are the two rates, the same cells that candidates rewrites
      // as amounts.
      request.rightColumns = {2, 3};
      break;
    default:
      request.title = QStringLiteral("Items");
      request.headers = {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Rate A"), QStringLiteral("Rate B")};
      request.rightColumns = {2, 3};
      break;
  }
  request.text = typed;
  // Trims and upper-cases again because the picker passes its own current text, and candidates
  // compares it with upper-cased columns. The callback captures this, so it must not be called
  // after this object is gone.
  request.search = [this, kind](const QString& t) { return candidates(kind, t.trimmed().toUpper()); };
  const auto chosen = m_picker->pick(request);
  if (!chosen || chosen->isEmpty()) {
    m_cancelled = true;
    return false;
  }
  // The pick row holds only a few columns, so the full record is read anew by its code. The status
  // filter applies again here.
  return fix(kind, chosen->front());
}

// Expects text already trimmed and upper-cased. Each returned line has its cells in the order of
// the headers SearchListing sets for that kind, so a changed SELECT list needs its headers changed
// too.
std::vector<QStringList> clsCodeSearch::candidates(int kind, const QString& text) {
  const QString pattern = components::likePrefix(text);
  std::vector<QStringList> out;
  sql::Rows rows;
  const QString active = SearchMode ? QStringLiteral(" AND COALESCE(Status, 'A') = 'A'") : QString();
  const QString limit = QStringLiteral(" LIMIT %1").arg(kMaxCandidates);
  // Exams leave the LIKE pattern aside and use the two range reads of examCandidates.
  if (const ExamMaster* m = examMaster(kind)) {
    rows = examCandidates(*m_connection, *m, text, SearchMode);
  } else if (kind == kAddresses) {
    // The status filter is not added for addresses, so SearchMode has no effect on them, here or
    // in fix.
    rows = m_connection->query(QStringLiteral("SELECT ZipCode, Town, Province FROM BUILD_FILE..tbCoAddress"
                                              " WHERE UPPER(ZipCode) LIKE ? ESCAPE '!' OR UPPER(Town) LIKE ? ESCAPE '!'"
                                              " ORDER BY Town, ZipCode") +
                                   limit,
                               {pattern, pattern});
  } else if (kind == kDoctors) {
    // The parentheses matter once the status filter follows: AND binds tighter than OR, so without
    // them an inactive doctor would still be listed when the code matched.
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
    // Items are sought only within the section in OtherSectionID, as in fix.
    rows = m_connection->query(QStringLiteral("SELECT OtherRevenueID, OtherRevenue, RateA, RateB FROM BUILD_FILE..tbCoOtherRevenue"
                                              " WHERE OtherSectionID = ?"
                                              " AND (UPPER(OtherRevenueID) LIKE ? ESCAPE '!' OR UPPER(OtherRevenue) LIKE ? ESCAPE '!')") +
                                   active + QStringLiteral(" ORDER BY OtherRevenue") + limit,
                               {OtherSectionID.trimmed().toUpper(), pattern, pattern});
  }
  out.reserve(rows.size());
  const bool items = kind != kAddresses && kind != kDoctors && kind != kDosages;  // the exams too
  for (const auto& r : rows) {
    // A null rate keeps its plain cell text instead of being formatted as an amount.
    QStringList line = cells(r);
    // An item's rates show as every amount shows.
    if (items)
      for (int c : {2, 3})
        if (!r.value(c).isNull()) line[c] = vb::amountText(vb::Money::fromVariant(r.value(c)));
    out.push_back(line);
  }
  return out;
}

// Matches the whole code, ignoring case. Each branch returns false before it touches its record,
// so a miss changes nothing.
bool clsCodeSearch::fix(int kind, const QString& code) {
  const QString active = SearchMode ? QStringLiteral(" AND COALESCE(Status, 'A') = 'A'") : QString();
  if (const ExamMaster* m = examMaster(kind)) {
    const QString key = QLatin1String(m->key);
    const auto r = m_connection->first(QStringLiteral("SELECT * FROM ") + QLatin1String(m->table) + QStringLiteral(" WHERE ") +
                                           server::upperName(*m_connection, key) + QStringLiteral(" = ?") + active,
                                       {code.toUpper()});
    if (!r) return false;
    // Starts from an empty record, so an ultrasound or x-ray exam does not inherit the
    // LabSectionID of an earlier laboratory one. The three exam kinds share m_exam, so each new
    // exam fixed replaces the last, whatever its kind.
    clsExamRecord exam;
    exam.ResultCode = r->text(key);
    exam.Exam = r->text(QLatin1String(m->name));
    if (kind == kLabExams) exam.LabSectionID = r->text(QStringLiteral("SectionCode"));
    readRates(*r, exam);
    m_exam = exam;
    return true;
  }
  if (kind == kAddresses) {
    const auto r = m_connection->first(
        QStringLiteral("SELECT ZipCode, Town, Province FROM BUILD_FILE..tbCoAddress WHERE UPPER(ZipCode) = ?"), {code.toUpper()});
    if (!r) return false;
    // Filled by position: the values must follow the field order of the struct, and as all are
    // strings the compiler would not notice a swap. The doctor and dosage records below work the
    // same way.
    m_address = {r->text(QStringLiteral("ZipCode")), r->text(QStringLiteral("Town")), r->text(QStringLiteral("Province"))};
    return true;
  }
  if (kind == kDoctors) {
    // With SearchMode on, the exact code of an inactive doctor finds nothing, and SearchListing
    // goes on to the list.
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
        QStringLiteral("SELECT DosageID, Dosage, Frequency FROM BUILD_FILE..tbCoDosage WHERE UPPER(DosageID) = ?") + active,
        {code.toUpper()});
    if (!r) return false;
    m_dosage = {r->text(QStringLiteral("DosageID")), r->text(QStringLiteral("Dosage")), r->text(QStringLiteral("Frequency"))};
    return true;
  }
  // No test of the kind is needed: SearchListing has refused unknown ones, so only kSectionItems
  // is left.
  const auto r = m_connection->first(QStringLiteral("SELECT * FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = ?"
                                                    " AND UPPER(OtherRevenueID) = ?") +
                                         active,
                                     {OtherSectionID.trimmed().toUpper(), code.toUpper()});
  if (!r) return false;
  clsOtherRevenueRecord item;
  item.ResultCode = r->text(QStringLiteral("OtherRevenueID"));
  item.OtherRevenue = r->text(QStringLiteral("OtherRevenue"));
  readRates(*r, item);
  item.Outpatient = r->text(QStringLiteral("Outpatient"));
  item.Fixrate = r->text(QStringLiteral("Fixrate"));
  m_item = item;
  return true;
}

}  // namespace Tamsul
