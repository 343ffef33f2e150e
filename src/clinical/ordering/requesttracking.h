#pragma once
// The sent requests of the clinical screen's stay, in three lists (processed
// or paid, pending, with results), and the cancellation of a pending one.
// A cancellation changes the line only while it is still pending: of two
// workstations cancelling it, or a cancellation racing the department's
// posting, one wins and the other is told.

#include "platform/sql/record.h"
#include "platform/ui/flexgridmodel.h"

#include <QDateTime>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace core {
struct AppState;
class CancelApproval;
}  // namespace core
namespace chart {
struct ClinicalContext;
}

namespace ordering {

inline const QString kTrackingFormat =
    QStringLiteral(" |<ITEM DESCRIPTION                                     |QTY|DEPT|<DATE/TIME                     |<Code");
inline const QString kCancelQuestion = QStringLiteral("Are you sure you want to Cancel this request?");
inline const QString kCancelErrorPrefix = QStringLiteral("Error While Canceling Request  ");
inline const QString kNoLongerPending =
    QStringLiteral("This request is no longer pending: it has been cancelled or taken by the department meanwhile. Nothing was changed.");

namespace track {
inline constexpr int Processed = 0, Pending = 1, Results = 2;
inline constexpr int DESCRIPTION = 1, QTY = 2, DEPT = 3, DATE = 4, CODE = 5, REQUESTEDBY = 6;
// The dates and times: requested (DATE), processed, resulted.
inline constexpr int STAMPS[] = {DATE, 7, 9};
}  // namespace track

// A sent request as a list keeps it; the grid shows its fields, each
// formatted once when the list is read.
struct SentRequest {
  QString description, quantity, dept, code, requestedBy, processedBy, resultBy;
  // Invalid when the record has none.
  QDateTime requested, processed, resulted;
};

enum class CancelOutcome { NotAsked, NotApproved, Cancelled, NotPending, Failed };

class RequestTracking {
public:
  explicit RequestTracking(core::AppState& app);

  ui::FlexGridModel& grid(int which) { return m_grids[size_t(which)]; }
  bool enabled(int which) const { return m_enabled[size_t(which)]; }

  // Refills the three lists of the stay; progress gets 0 to 100.
  void Load_ProcessedRequests(const QString& idNum, int widthTwips, const std::function<void(int)>& progress = {});
  // Empties the three lists, as for a stay with no request yet.
  void clear(int widthTwips);
  // Cancels the pending list's row after the question and a user's approval.
  CancelOutcome cancel(int row, const chart::ClinicalContext& ctx, core::CancelApproval& approval);
  // The request of a list's row; nullptr for the blank row.
  const SentRequest* request(int which, int row) const;
  // The pending list's row is a laboratory request.
  bool isLaboratory(int row) const;
  // When the pending row was requested.
  QDateTime requestedAt(int row) const;

  // A record of the request component's lists as a value, and the texts its
  // row shows from the description's column on.
  static SentRequest sentRequest(const sql::Record& r);
  static QStringList shownTexts(const SentRequest& s);

private:
  void layout(int which, int widthTwips);
  core::AppState& m_app;
  std::array<ui::FlexGridModel, 3> m_grids;
  // Row r of a grid shows request r - 1 of its list.
  std::array<std::vector<SentRequest>, 3> m_requests;
  std::array<bool, 3> m_enabled{true, false, true};
};

}  // namespace ordering
