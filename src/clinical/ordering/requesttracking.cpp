#include "clinical/ordering/requesttracking.h"

#include "clinical/chart/clinicalcontext.h"
#include "components/clsrequest.h"
#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "core/userapproval.h"
#include "platform/vb/runtime.h"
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
  g.Clear();
  g.setRows(2);
  g.setCols(11);
  g.setFormatString(kTrackingFormat);
  g.setCols(11);
  g.setColWidth(0, 1);
  g.setColWidth(1, g.ColWidth(0) + 3000);
  for (int c : {2, 3, 5}) g.setColWidth(c, qRound(double(W) / 13));
  for (int c : {4, 7, 9}) g.setColWidth(c, g.ColWidth(0) + 2000);
  for (int c : {6, 8, 10}) g.setColWidth(c, qRound(double(W) / 5));
}

void RequestTracking::Load_ProcessedRequests(const QString& idNum, int W, const std::function<void(int)>& progress) {
  for (int i = 0; i < 3; ++i) layout(i, W);
  const QString modes[] = {Caspen::clsRequest::kPending, Caspen::clsRequest::kProcessed, Caspen::clsRequest::kWithResults};
  const int grids[] = {track::Pending, track::Processed, track::Results};
  for (int k = 0; k < 3; ++k) {
    ui::FlexGridModel& g = m_grids[size_t(grids[k])];
    const sql::Rows rows = m_app.NurseRequests->GetRequests(m_app.db().connectionString(), idNum, modes[k]);
    // A list with rows is open to clicks, whichever it is and however the
    // last load found it.
    m_enabled[size_t(grids[k])] = !rows.empty();
    if (rows.empty()) {
      g.setFormatString(kTrackingFormat);
      g.setCols(11);
      g.setRows(2);
      continue;
    }
    g.setRedraw(false);
    int n = 0;
    for (const sql::Record& r : rows) {
      ++n;
      if (progress) progress(int(100.0 * n / int(rows.size())));
      const int row = g.rowToWrite(track::DESCRIPTION);
      const QStringList texts = ui::resultTexts(r);
      for (int c = 0; c < texts.size() && c + 1 < g.Cols(); ++c) g.setTextMatrix(row, c + 1, texts[c]);
      // An empty description would take the next record into its row.
      if (g.TextMatrix(row, track::DESCRIPTION).isEmpty()) g.setTextMatrix(row, track::DESCRIPTION, QStringLiteral(" "));
      const QVariant requested = r.value(QStringLiteral("REQUEST DATE/TIME"));
      m_requests[size_t(grids[k])].push_back({r.text(QStringLiteral("ITEM DESCRIPTION")), r.text(QStringLiteral("DEPT")),
                                              r.text(QStringLiteral("Code")),
                                              requested.isNull() ? QDateTime() : sql::toDateTime(requested)});
    }
    g.setRedraw(true);
  }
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
    sql::Transaction tx(c);
    const QDateTime now = core::GetServerDate(m_app);
    const sql::Rows answer = c.call(QStringLiteral("STATION..Nurse_UpdateNurseLogBook"),
                                    {ctx.stay.hospNum.trimmed(), ctx.stay.idNum.trimmed(), request->code.trimmed(), request->dept.trimmed(),
                                     QVariant(request->requested), QStringLiteral(" "),
                                     vb::FormatDate(now, kStampFormat), user});
    tx.commit();
    if (answer.empty() || answer.front().integer(QStringLiteral("Changed")) != 1) {
      m_app.ui->msgBox(kNoLongerPending, vb::vbExclamation, QStringLiteral("Message"));
      return CancelOutcome::NotPending;
    }
  } catch (const sql::SqlError& e) {
    m_app.ui->msgBox(kCancelErrorPrefix + e.message(), vb::vbOKOnly, QString());
    return CancelOutcome::Failed;
  }
  return CancelOutcome::Cancelled;
}

}  // namespace ordering
