#include "clinical/ordering/requesttracking.h"

#include "clinical/chart/clinicalcontext.h"
#include "components/clsrequest.h"
#include "core/appstate.h"
#include "core/userapproval.h"
#include "platform/sql/samesave.h"
#include "platform/vb/runtime.h"
#include "platform/ui/listrows.h"
#include "platform/ui/resultcells.h"

namespace ordering {

namespace {

using chart::kStampFormat;

}  // namespace

RequestTracking::RequestTracking(core::AppState& app) : m_app(app) {
  for (int i = 0; i < 3; ++i) layout(i, 1100 * 15);
}

void RequestTracking::layout(int which, int W) {
  ui::FlexGridModel& g = m_grids[size_t(which)];
  m_requests[size_t(which)].clear();
  g.setRedraw(false);
  // The rows go before the cells are emptied: only the one kept is emptied.
  g.setRows(2);
  g.Clear();
  // A list laid out anew starts on its first cell, as a new list does: a
  // column picked on the last stay's list is not this one's.
  g.setCurrentCell(1, 1);
  g.setCols(11);
  g.setFormatString(kTrackingFormat);
  g.setCols(11);
  g.setColWidth(0, 1);
  g.setColWidth(1, g.ColWidth(0) + 3000);
  for (int c : {2, 3, 5}) g.setColWidth(c, qRound(double(W) / 13));
  for (int c : {4, 7, 9}) g.setColWidth(c, g.ColWidth(0) + 2000);
  for (int c : {6, 8, 10}) g.setColWidth(c, qRound(double(W) / 5));
  // A quantity stands right; the other columns are texts and codes.
  g.setColAlignment(track::QTY, ui::FlexGridModel::flexAlignRightCenter);
  g.setRedraw(true);
}

void RequestTracking::clear(int W) {
  for (int i = 0; i < 3; ++i) layout(i, W);
  m_enabled = {false, false, false};
}

void RequestTracking::Load_ProcessedRequests(const QString& idNum, int W, const std::function<void(int)>& progress) {
  for (int i = 0; i < 3; ++i) layout(i, W);
  const QString modes[] = {Caspen::clsRequest::kPending, Caspen::clsRequest::kProcessed, Caspen::clsRequest::kWithResults};
  const int grids[] = {track::Pending, track::Processed, track::Results};
  for (int k = 0; k < 3; ++k) {
    const size_t which = size_t(grids[k]);
    const sql::Rows rows = m_app.NurseRequests->GetRequests(m_app.db().connectionString(), idNum, modes[k]);
    // A list with rows is open to clicks, whichever it is and however the
    // last load found it.
    m_enabled[which] = !rows.empty();
    std::vector<SentRequest>& requests = m_requests[which];
    requests.reserve(rows.size());
    QList<QStringList> lines;
    lines.reserve(qsizetype(rows.size()));
    for (const sql::Record& r : rows) {
      requests.push_back(sentRequest(r));
      lines << shownTexts(requests.back());
    }
    ui::loadDataRows(m_grids[which], std::move(lines), track::DESCRIPTION);
    // The meter moves a list at a time: a step per record would cost more
    // than the record.
    if (progress) progress(100 * (k + 1) / 3);
  }
}

SentRequest RequestTracking::sentRequest(const sql::Record& r) {
  // The component's columns, in its order: description, quantity, department,
  // request date, code, requested by, processed date and by, result date and by.
  const auto date = [&r](int column) { return sql::toDateTime(r.value(column)); };
  const auto text = [&r](int column) { return r.value(column).toString(); };
  return {.description = text(0),
          .quantity = ui::resultText(r, 1),
          .dept = text(2),
          .code = text(4),
          .requestedBy = text(5),
          .processedBy = text(7),
          .resultBy = text(9),
          .requested = date(3),
          .processed = date(6),
          .resulted = date(8)};
}

QStringList RequestTracking::shownTexts(const SentRequest& s) {
  // A date alone when its time is midnight; no date, no text.
  const auto date = [](const QDateTime& d) { return vb::CStr(QVariant(d)); };
  return {s.description, s.quantity, s.dept, date(s.requested), s.code, s.requestedBy, date(s.processed), s.processedBy,
          date(s.resulted), s.resultBy};
}

const SentRequest* RequestTracking::request(int which, int row) const {
  const std::vector<SentRequest>& list = m_requests[size_t(which)];
  return row >= 1 && row <= int(list.size()) ? &list[size_t(row - 1)] : nullptr;
}

bool RequestTracking::isLaboratory(int row) const {
  const SentRequest* r = request(track::Pending, row);
  return r && r->dept.trimmed() == QLatin1String("LB");
}

QDateTime RequestTracking::requestedAt(int row) const {
  const SentRequest* r = request(track::Pending, row);
  return r ? r->requested : QDateTime();
}

CancelOutcome RequestTracking::cancel(int row, const chart::ClinicalContext& ctx, core::CancelApproval& approval) {
  const SentRequest* request = this->request(track::Pending, row);
  if (!m_enabled[track::Pending] || !request || request->code.trimmed().isEmpty()) return CancelOutcome::NotAsked;
  if (m_app.ui->msgBox(kCancelQuestion, vb::vbYesNo | vb::vbQuestion, QString()) != vb::vbYes) return CancelOutcome::NotAsked;
  const QString user = approval.approve().trimmed();
  if (user.isEmpty()) return CancelOutcome::NotApproved;
  sql::Connection& c = m_app.db();
  try {
    // The same cancellation again after one whose answer was lost is told
    // how that one ended, if it was stored.
    sql::SameSaveOf same;
    same << ctx.stay.hospNum << ctx.stay.idNum << request->code << request->dept << request->requested << user;
    const sql::Rows answer = sql::runSave(c, same.done(), [&](sql::Save& s) {
      return s.call(QStringLiteral("STATION..Nurse_UpdateNurseLogBook"),
                    {ctx.stay.hospNum.trimmed(), ctx.stay.idNum.trimmed(), request->code.trimmed(), request->dept.trimmed(),
                     QVariant(request->requested), QStringLiteral(" "), vb::FormatDate(s.now(), kStampFormat), user});
    });
    if (answer.empty() || answer.front().integer(QStringLiteral("Changed")) != 1) {
      m_app.ui->msgBox(kNoLongerPending, vb::vbExclamation, QStringLiteral("Message"));
      return CancelOutcome::NotPending;
    }
  } catch (const sql::SqlError& e) {
    // The user's Cancel of a wait, or a cancellation whose answer was lost,
    // is no error: the screen's step tells it as itself.
    if (sql::toldAsItself(e.message())) throw;
    m_app.ui->msgBox(kCancelErrorPrefix + e.message(), vb::vbOKOnly, QString());
    return CancelOutcome::Failed;
  }
  return CancelOutcome::Cancelled;
}

}  // namespace ordering
