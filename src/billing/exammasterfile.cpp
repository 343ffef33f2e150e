#include "billing/exammasterfile.h"

#include "components/likepattern.h"
#include "core/appstate.h"
#include "platform/sql/columnlimits.h"
#include "platform/sql/connection.h"
#include "platform/sql/samesave.h"
#include "platform/vb/money.h"
#include "platform/vb/runtime.h"
#include "platform/ui/resultcells.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace billing {

namespace {

const QString kRateColumns[8] = {QStringLiteral("RateA"), QStringLiteral("RateB"), QStringLiteral("RateC"), QStringLiteral("RateD"),
                                 QStringLiteral("RateE"), QStringLiteral("RateF"), QStringLiteral("RateG"), QStringLiteral("RateH")};

// The captions beside the rate boxes, as the price list's readers know them.
const char* const kRateCaptions[8] = {"(A) OPD", "(B) Ward", "(C) Private", "(D) Suite", "(E) Suite", "(F)", "(G)", "(H)"};

QString yesNo(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

// The largest whole amount: beyond it the embedded database, which keeps a
// number to fifteen digits, would read a rate back larger than money holds.
vb::Money largestRate() { return vb::Money::fromInt(std::numeric_limits<std::int64_t>::max() / vb::Money::kScale); }

}  // namespace

const std::array<BuildFileSection, 5>& buildFileSections() {
  static const std::array<BuildFileSection, 5> sections{{
      {QStringLiteral("Linac"), QStringLiteral("RL"), QStringLiteral("Linac Exams"), QStringLiteral("Linac Exams"), true},
      {QStringLiteral("Brachytherapy"), QStringLiteral("BT"), QStringLiteral("Brachytherapy Exams"), QStringLiteral("Brachytherapy Exams"),
       true},
      {QStringLiteral("Brachy Supplies"), QStringLiteral("SB"), QStringLiteral("Brachy Supplies"), QString(), false},
      {QStringLiteral("Chemotherapy"), QStringLiteral("TC"), QStringLiteral("Chemotherapy Exams"), QStringLiteral("Chemotherapy Exams"),
       true},
      {QStringLiteral("Conformal Radiography"), QStringLiteral("3D"), QStringLiteral("Conformal Radiology Exams"),
       QStringLiteral("Conformal Radiography"), true},
  }};
  return sections;
}

std::optional<int> defaultSectionIndex(const QString& deptRevenueId) {
  const auto& s = buildFileSections();
  for (int i = 0; i < int(s.size()); ++i)
    if (s[size_t(i)].loadDefault && s[size_t(i)].code == deptRevenueId) return i;
  return std::nullopt;
}

ExamMasterFile::ExamMasterFile(core::AppState& app) : m_app(app) {}

std::vector<QStringList> ExamMasterFile::Load_Exams(const QString& section) {
  std::vector<QStringList> out;
  for (const sql::Record& r : m_app.db().call(QStringLiteral("BUILD_FILE..sp_Bui_Find_Revenue_Center_Items"), {section})) {
    QStringList cells = ui::resultTexts(r);
    // The rates as every list shows money ("5,200.00"), never the stored text.
    for (const QString& column : kRateColumns) {
      const int c = r.indexOf(column);
      if (c < 0 || c >= int(cells.size())) continue;
      const QVariant v = r.value(c);
      cells[c] = v.isNull() ? QString() : vb::amountText(vb::Money::fromVariant(v));
    }
    out.push_back(std::move(cells));
  }
  return out;
}

std::optional<ExamItem> ExamMasterFile::Show_ItemDetails(const QString& section, const QString& code) {
  std::optional<ExamItem> item = editDetails(section, code);
  if (!item) return item;
  // Plain numbers here: 1500.00 shows as 1500.
  for (QString& rate : item->rates) rate = rate.isEmpty() ? QStringLiteral("0") : vb::plainText(vb::Money::fromVariant(rate));
  return item;
}

std::optional<ExamItem> ExamMasterFile::editDetails(const QString& section, const QString& code) {
  const sql::Rows rows = m_app.db().call(QStringLiteral("BUILD_FILE..sp_Bui_Show_Item_Details"), {section, vb::Trim(code)});
  if (rows.empty()) return std::nullopt;
  const sql::Record& r = rows.front();
  ExamItem item;
  item.code = r.text(QStringLiteral("OtherRevenueID"));
  item.description = r.text(QStringLiteral("OtherRevenue"));
  // The stored amount's text, the same on every backend.
  for (int i = 0; i < 8; ++i) item.rates[size_t(i)] = r.isNull(kRateColumns[i]) ? QString() : r.money(kRateColumns[i]).toString();
  item.common = r.text(QStringLiteral("common")) != QLatin1String("N");
  item.active = r.text(QStringLiteral("Status")) == QLatin1String("A");
  item.fixedRate = r.text(QStringLiteral("Fixrate")) == QLatin1String("Y");
  return item;
}

QString ExamMasterFile::searchByDescription(const QString& section, const QString& text) {
  const auto r = m_app.db().first(QStringLiteral("SELECT OtherRevenueID FROM BUILD_FILE..tbCoOtherRevenue"
                                                 " WHERE OtherSectionID = ? AND UPPER(OtherRevenue) LIKE ? ESCAPE '!'"
                                                 " ORDER BY OtherRevenue, OtherRevenueID LIMIT 1"),
                                  {section, components::likePrefix(text.toUpper())});
  return r ? r->text(QStringLiteral("OtherRevenueID")) : QString();
}

qint64 ExamMasterFile::Get_NewItemNumber(const QString& section) {
  sql::Connection& db = m_app.db();
  const sql::Rows last = db.call(QStringLiteral("BUILD_FILE..sp_Bui_Find_Last_Item_Number"), {section});
  // No number on file yet: the first item is number 1.
  const double lastNumber = last.empty() ? 0.0 : last.front().number(QStringLiteral("lastnumber"));
  qint64 candidate = qint64(std::llround(lastNumber + 1));
  while (!db.call(QStringLiteral("BUILD_FILE..sp_Bui_Find_Item_Number"), {section, QString::number(candidate)}).empty()) ++candidate;
  return candidate;
}

ExamRateRefused::ExamRateRefused(const ExamRateRefusal& refusal) : ExamItemRefused(refusal.text), m_refusal(refusal) {}

QString ExamMasterFile::noSectionText() { return QStringLiteral("Select a department first: an item is saved under its department."); }

QString ExamMasterFile::rateCaption(int i) { return QString::fromLatin1(kRateCaptions[i]); }

std::optional<ExamRateRefusal> ExamMasterFile::rateRefusal(const ExamItemEntry& entry) {
  for (int i = 0; i < 8; ++i) {
    const QString box = QStringLiteral("Rate %1").arg(rateCaption(i));
    // The rate as Save would store it: the box's leading number, every digit of it.
    const std::optional<vb::Money> rate = vb::ValMoney(entry.rateTexts[size_t(i)]);
    if (!rate || *rate > largestRate() || -*rate > largestRate())
      return ExamRateRefusal{i, QStringLiteral("%1 is too large: a rate may be at most %2.").arg(box, vb::amountText(largestRate()))};
    if (*rate < vb::Money()) return ExamRateRefusal{i, QStringLiteral("%1 may not be below zero.").arg(box)};
  }
  return std::nullopt;
}

void ExamMasterFile::refuseUnsaveable(const ExamItemEntry& entry) {
  // Checked before the section's number is drawn: a refused item takes none.
  if (vb::Trim(entry.section).isEmpty()) throw ExamItemRefused(noSectionText());
  if (const auto refused = rateRefusal(entry)) throw ExamRateRefused(*refused);
}

namespace {

// A description too long is refused under the caption the clerk reads
// beside the box, not the column's name, before a number is drawn.
void refuseTooLongDescription(sql::Connection& db, const ExamItemEntry& entry) {
  sql::refuseTooLong(db, QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                     std::vector<sql::CaptionedValue>{{QStringLiteral("OtherRevenue"), entry.description, QStringLiteral("Description")}});
}

}  // namespace

qint64 ExamMasterFile::insertItem(const ExamItemEntry& entry) {
  refuseUnsaveable(entry);
  sql::Connection& db = m_app.db();
  refuseTooLongDescription(db, entry);
  // A new item takes the section's next number: saved again after a save
  // whose answer was lost, it is told the number that one took, if stored.
  sql::SameSaveOf same;
  same << insertArguments(entry, 0);
  return sql::runSave(db, same.done(), [&](sql::Save& s) {
    const qint64 number = Get_NewItemNumber(entry.section);
    s.call(QStringLiteral("BUILD_FILE..sp_Bui_Insert_Item"), insertArguments(entry, number));
    return number;
  });
}

void ExamMasterFile::updateItem(const ExamItemEntry& entry) {
  refuseUnsaveable(entry);
  sql::Connection& db = m_app.db();
  refuseTooLongDescription(db, entry);
  sql::runSave(db, [&](sql::Save& s) { s.call(QStringLiteral("BUILD_FILE..sp_Bui_Update_Item_Details"), updateArguments(entry)); });
}

namespace {

QVariantList savingArguments(const ExamItemEntry& e, const QString& number, const QString& code) {
  QVariantList a{e.section, number, code, e.description};
  for (const QString& rate : e.rateTexts) a << ExamMasterFile::rateArgument(rate);
  a << yesNo(e.fixedRate) << (e.active ? QStringLiteral("A") : QStringLiteral("I")) << QStringLiteral("N") << yesNo(e.common);
  return a;
}

}  // namespace

QVariantList ExamMasterFile::insertArguments(const ExamItemEntry& entry, qint64 number) {
  return savingArguments(entry, QString::number(number), QString());
}

QVariantList ExamMasterFile::updateArguments(const ExamItemEntry& entry) { return savingArguments(entry, QString(), vb::Trim(entry.code)); }

QString ExamMasterFile::rateArgument(const QString& boxText) {
  // Beyond money the box's text goes as typed, for the procedure to refuse;
  // the saves have refused it before.
  const std::optional<vb::Money> rate = vb::ValMoney(boxText);
  return rate ? vb::plainText(*rate) : boxText;
}

int ExamMasterFile::rateKey(int keyAscii) {
  if (keyAscii <= 57 && keyAscii != 44 && keyAscii != 47 && keyAscii != 39) return keyAscii;
  return 8;
}

}  // namespace billing
