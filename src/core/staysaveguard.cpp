/*
 * Reads the state of a stay and guards a save that charges it. readStay builds one statement for
 * an admission or a visit, joined to its charge row. StaySaveGuard keeps the lines to be charged
 * and the state found by hold; itemTwice needs only the lines, while pending insists that hold has
 * run first.
 */
#include "core/staysaveguard.h"

#include "platform/sql/save.h"
#include "server/patientnumbers.h"
#include "server/procedures/nurselogbook.h"

#include <QSet>

namespace core {

namespace {

// A column named by the program, never by input; checked all the same, as
// it is written into the statement.
const QString& columnName(const QString& column) {
  for (const QChar ch : column)
    if (!(ch.isLetterOrNumber() && ch.unicode() < 128) && ch != QLatin1Char('_'))
      throw sql::SqlError(QStringLiteral("Not a column name: %1").arg(column));
  return column;
}

// The line feed keeps the two parts apart: without it department "A" with code "BC" would equal
// department "AB" with code "C".
QString itemKey(const ChargedItem& item) { return item.dept.trimmed().toUpper() + QLatin1Char('\n') + item.code.trimmed().toUpper(); }

}  // namespace

QVariant StayState::charge(const QString& column) const { return charges ? charges->value(column) : QVariant(); }

StayState readStay(sql::Connection& c, const QString& idNum, const QStringList& chargeColumns, bool withCashBasis) {
  const QString id = idNum.trimmed();
  StayState s;
  s.admission = server::isAdmissionNumber(id);
  // A visit's cash basis is not read even when the caller asks for it, so it stays false.
  withCashBasis = withCashBasis && s.admission;
  // An admission gets NULL under the same column name, so the code below can read OPDStatus for
  // either kind of stay.
  QString select = QStringLiteral("SELECT S.DcrDate, S.BillingDate, ") +
                   (s.admission ? QStringLiteral("NULL") : QStringLiteral("S.OPDStatus")) + QStringLiteral(" AS OPDStatus, C.IdNum AS ChargeRow");
  // The alias keeps this value distinct from a charge column of the same name that the caller may
  // ask for.
  if (withCashBasis) select += QStringLiteral(", S.CashBasis AS StayCashBasis");
  for (const QString& column : chargeColumns) select += QStringLiteral(", C.") + columnName(column) + QStringLiteral(" AS ") + column;
  // The left join keeps a stay that has no charge row; ChargeRow is then NULL and charges stays
  // empty. An inner join would report such a stay as not on file.
  select += QStringLiteral(" FROM ") + (s.admission ? QStringLiteral("PATIENT_DATA..tbPatient") : QStringLiteral("PATIENT_DATA..tbOutPatient")) +
            QStringLiteral(" S LEFT JOIN PATIENT_DATA..tbPatient2 C ON C.IdNum = S.IdNum WHERE S.IdNum = ?");
  const auto r = c.first(select, {id});
  if (!r) throw sql::SqlError(QStringLiteral("No admission or visit %1 is on file.").arg(id));
  s.discharged = !r->isNull(QStringLiteral("DcrDate"));
  s.billed = !r->isNull(QStringLiteral("BillingDate"));
  s.opdStatus = r->text(QStringLiteral("OPDStatus")).trimmed();
  s.cashBasis = withCashBasis && r->integer(QStringLiteral("StayCashBasis")) == 1;
  if (!r->isNull(QStringLiteral("ChargeRow"))) s.charges = *r;
  return s;
}

StaySaveGuard::StaySaveGuard(sql::Connection& c, QString idNum, std::vector<ChargedItem> items)
    : m_c(c), m_idNum(idNum.trimmed()), m_items(std::move(items)) {}

std::optional<int> StaySaveGuard::itemTwice() const {
  QSet<QString> seen;
  for (int i = 0; i < int(m_items.size()); ++i) {
    const QString key = itemKey(m_items[size_t(i)]);
    // For items A, B, A this returns 2, the later line of the pair.
    if (seen.contains(key)) return i;
    seen.insert(key);
  }
  return std::nullopt;
}

const StayState& StaySaveGuard::hold(sql::Save& s, const QStringList& chargeColumns) {
  server::holdStay(s, m_idNum);
  // The state is kept in m_held as well as returned, which is what allows pending to run; a later
  // hold replaces it.
  m_held = readStay(s.connection(), m_idNum, chargeColumns);
  return *m_held;
}

std::optional<PendingItem> StaySaveGuard::pending() const {
  // A logic_error, not an SqlError: calling this too early is a mistake in the program, not a
  // database failure.
  if (!m_held) throw std::logic_error("the stay's pending items are tested once it is held");
  std::vector<server::AskedItem> asked;
  // Built in the order of m_items, since the position of an answer is handed back as the index of
  // the line.
  for (const ChargedItem& item : m_items) asked.push_back({item.code, item.dept});
  const auto lines = server::pendingLines(m_c, m_idNum, asked);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i]) return PendingItem{int(i), lines[i]->text(QStringLiteral("RequestDate")).trimmed()};
  return std::nullopt;
}

}  // namespace core
