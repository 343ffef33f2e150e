/*
 * Reads, searches and saves the mark-up settings, and judges typed input before it is saved. The
 * list and the search share one conversion into captions and cell texts, while a single mark-up is
 * read field by field into a MarkupRow. Saving does not check the values itself, so the screen has
 * to ask refusal first and save when its answer is empty.
 */
#include "requests/markupsettings.h"

#include "platform/sql/connection.h"
#include "platform/sql/samesave.h"
#include "platform/vb/money.h"
#include "platform/ui/resultcells.h"

namespace requests {

namespace {

const QString kAll =
    QStringLiteral("SELECT MarkupID, Markup, Description, Status, Operation FROM CLINICAL_AREA..tbEndoMarkupsettings ORDER BY MarkupID");
const QString kOne = QStringLiteral("CLINICAL_AREA..sp_EndoMarkup");
const QString kSearch = QStringLiteral("CLINICAL_AREA..spEndo_SearchMarkUp");
const QString kSave = QStringLiteral("CLINICAL_AREA..spEndo_SavemarkUpValues");

// The list is captioned with the table's own spelling of its columns.
MarkupListing listing(const sql::Rows& rows) {
  MarkupListing out;
  // The captions are taken from the first record, so an empty result has neither captions nor
  // rows.
  if (rows.empty()) return out;
  out.columnNames = ui::resultNames(rows.front(), {QStringLiteral("MarkupID"), QStringLiteral("Markup"), QStringLiteral("Description"),
                                               QStringLiteral("Status"), QStringLiteral("Operation")});
  for (const sql::Record& r : rows) out.rows.push_back(ui::resultTexts(r));
  return out;
}

// Matches the column name without regard to case and gives the text the list would show; a column
// the result lacks gives an empty string.
QString field(const sql::Record& r, const QString& column) {
  for (int c = 0; c < r.count(); ++c)
    if (r.name(c).compare(column, Qt::CaseInsensitive) == 0) return ui::resultText(r, c);
  return QString();
}

}  // namespace

MarkupSettings::MarkupSettings(core::AppState& app) : m_app(app) {}

MarkupListing MarkupSettings::loadAll() const { return listing(m_app.db().query(kAll)); }

MarkupListing MarkupSettings::search(const QString& text) const { return listing(m_app.db().call(kSearch, {text})); }

std::optional<MarkupRow> MarkupSettings::loadOne(const QString& code) const {
  const sql::Rows rows = m_app.db().call(kOne, {code});
  if (rows.empty()) return std::nullopt;
  const sql::Record& r = rows.front();
  // The values are assigned by position, so their order must stay that of MarkupRow's members.
  return MarkupRow{field(r, QStringLiteral("MarkupID")), field(r, QStringLiteral("Markup")), field(r, QStringLiteral("Description")),
                   field(r, QStringLiteral("Status")), field(r, QStringLiteral("Operation"))};
}

void MarkupSettings::save(const QString& code, const QString& markup, const QString& description, const QString& status,
                          const QString& operation) {
  // A new markup takes a number: saved again after a save whose answer was
  // lost, it is told saved once that one is found stored.
  const sql::Params values{code, markup, description, status, operation};
  sql::SameSaveOf same;
  // The key is made of the same five values that are sent, so a changed text counts as a different
  // save.
  same << values;
  sql::runSave(m_app.db(), same.done(), [&](sql::Save& s) { s.call(kSave, values); });
}

QString MarkupSettings::refusal(const QString& markup, const QString& operation) {
  const QString text = markup.trimmed();
  if (text.isEmpty()) return QStringLiteral("Please enter the mark up value.");
  const auto value = vb::Money::parse(text);
  if (!value) return QStringLiteral("The mark up value %1 is not a number the system can keep. Please check it.").arg(text);
  if (operation != QLatin1String("*") && operation != QLatin1String("+"))
    return QStringLiteral("Please choose the operation of the mark up: * for a percentage of the price, + for an amount added to it.");
  // For "*", -100 turns a price of 200 into 0 and is refused, while -99 leaves 2 and passes. For
  // "+", 0 passes and -1 is refused.
  const bool lowers = operation == QLatin1String("*") ? *value <= vb::Money::fromInt(-100) : *value < vb::Money();
  if (lowers) return QStringLiteral("A mark up of %1 %2 would make a price zero or negative.").arg(operation, text);
  return QString();
}

// Codes below 32 cover keys such as Backspace (8), without which the field could not be corrected.
// One key is judged alone, so "1.2.3" can be typed and is left to refusal.
bool MarkupSettings::markupKeyAllowed(QChar key) { return key.unicode() < 32 || QStringLiteral("1234567890.+-").contains(key); }

}  // namespace requests
