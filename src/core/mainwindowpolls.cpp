/*
 * Asks the database for the counts behind the main window's signals and turns failures into one
 * status line. The three polls share a wrapper that decides whether a query may run now and
 * converts exceptions into a PollResult. PollFailures keeps the polls that are failing, keyed by
 * name, and statusLine joins its text with the one about a save in doubt.
 */
#include "core/mainwindowpolls.h"

namespace core {

namespace {

// Runs count under the polling rules; count is called only after the transaction, readiness and
// doubt steps have passed, and whatever std::exception it throws becomes a Failed result.
template <typename Fn>
PollResult poll(sql::Connection& c, Fn&& count) {
  if (c.transactionDepth() > 0) return {PollResult::Skipped, 0, QString()};
  // Lives until the function returns, so the readiness test, the settling of doubts and the query
  // itself all run under it.
  const sql::Connection::Polling polling(c);
  if (!c.ready()) {
    // A round trip or a list on its way: the answer comes at the next tick.
    if (c.sessionStands()) return {PollResult::Skipped, 0, QString()};
    return {PollResult::Failed, 0, sql::unreachableMessage(c.backend(), false), true};
  }
  c.settleDoubts();
  try {
    return {PollResult::Counted, count(), QString()};
  } catch (const sql::SqlError& e) {
    return {PollResult::Failed, 0, e.message(), e.unreachable()};
  } catch (const std::exception& e) {
    // The unreachable flag stays false here, so the status line will name the poll and this
    // reason.
    return {PollResult::Failed, 0, QString::fromLocal8Bit(e.what())};
  }
}

// The first row's count; no row, or a NULL count, is 0.
qint64 firstCount(const sql::Rows& rows, const QString& column) { return rows.empty() ? 0 : rows.front().integer(column); }

}  // namespace

PollResult MainWindowPolls::pendingRequests(sql::Connection& c) {
  return poll(c, [&] { return firstCount(c.call(QStringLiteral("Clinical_area..sp_EndoCheckPending")), QStringLiteral("TotalPending")); });
}

PollResult MainWindowPolls::dischargeNotices(sql::Connection& c, const std::function<bool()>& mayOpen) {
  return poll(c, [&] {
    const qint64 count = firstCount(c.call(QStringLiteral("Clinical_Area..sp_Endo_LoadDischargeNoticeCount")), QStringLiteral("recCount"));
    // mayOpen is asked only when something waits: a count of 3 with a refusal gives 0, and a count
    // of 0 never asks.
    return count > 0 && mayOpen() ? count : 0;
  });
}

PollResult MainWindowPolls::prepaidRequests(sql::Connection& c, const QString& revenueId) {
  return poll(c, [&] { return qint64(c.call(QStringLiteral("CLINICAL_AREA..spGlobal_PrepaidCheckRequest"), {revenueId}).size()); });
}

bool PollFailures::failed(const QString& poll, const PollResult& r) {
  const bool before = m_failing.contains(poll);
  // Inserting again replaces the stored reason, so the status line follows the latest error
  // although only the first failure answers true.
  m_failing.insert(poll, {r.error, r.unreachable});
  return !before;
}

bool PollFailures::succeeded(const QString& poll) {
  bool ended = m_failing.remove(poll) > 0;
  for (auto it = m_failing.begin(); it != m_failing.end();) {
    // With polls A and B both unreachable, a success of A removes both; had B failed for another
    // reason, B would stay until its own success.
    if (it->unreachable) {
      it = m_failing.erase(it);
      ended = true;
    } else {
      ++it;
    }
  }
  return ended;
}

QString PollFailures::statusText(sql::Backend backend) const {
  // An unreachable database is looked for across all entries first and wins over other errors.
  // Otherwise the entry with the lowest key is told, as QMap keeps its keys sorted.
  for (const Failure& f : m_failing)
    if (f.unreachable)
      return backend == sql::Backend::SQLite
                 ? QStringLiteral("The database files could not be read or written; checking again until they can.")
                 : QStringLiteral("The database server cannot be reached; checking again until it can.");
  if (m_failing.isEmpty()) return QString();
  return QStringLiteral("Cannot check %1: %2").arg(m_failing.firstKey(), m_failing.first().error);
}

QString statusLine(const QString& doubt, const QString& pollFailures) {
  if (doubt.isEmpty()) return pollFailures;
  if (pollFailures.isEmpty()) return doubt;
  return doubt + QStringLiteral("  ") + pollFailures;
}

QColor MainWindowPolls::blinkColour(int step) {
  // The second half mirrors the first: steps 0 to 5 go from pale yellow down to dark, 6 to 11
  // climb back, so wrapping from 11 to 0 makes no jump.
  static constexpr int table[12][3] = {{255, 255, 192}, {255, 255, 128}, {255, 255, 0}, {192, 192, 0}, {128, 128, 0},   {64, 64, 0},
                                       {64, 64, 0},     {128, 128, 0},   {192, 192, 0}, {255, 255, 0}, {255, 255, 128}, {255, 255, 192}};
  // A step outside 0 to 11 takes the colour of step 0 instead of reading past the table.
  const auto& c = table[step >= 0 && step < 12 ? step : 0];
  return QColor(c[0], c[1], c[2]);
}

}  // namespace core
