#pragma once
// Saving the orders of the clinical screen: refused when there is nothing to
// send; the room check; a user's approval; then, in one transaction, one
// hemodialysis log-book line and one audit line per row, the user's STAT
// rows cleared with them. The stay is held for the length of the save and
// the stay's account and each department's charges are judged again under
// that hold, by the rule the picks judge them by (orderstayopen.h), and
// every exam is tested again for a pending request (all in one statement),
// so two workstations ordering one exam for one patient write it once: the
// other save is refused, naming the exam, and writes nothing. An exam standing
// twice on one save's orders is refused the same way, before anything is
// written.

#include "clinical/ordering/ordersgrid.h"
#include "core/refusal.h"

#include <QDateTime>
#include <QStringList>
#include <stdexcept>

namespace core {
struct AppState;
class CancelApproval;
}  // namespace core
namespace chart {
struct ClinicalContext;
}

namespace ordering {

inline const QString kNoDataToSave = QStringLiteral("No data to be saved!");
inline const QString kSaveErrorPrefix = QStringLiteral("Error While Saving Request  ");
inline const QString kMovedNothingSent =
    QStringLiteral("Nothing was sent: the patient has been moved. The orders were cleared; please order again for the new room.");

// An exam another workstation has ordered for the stay meanwhile.
class AlreadyPending : public std::runtime_error {
public:
  AlreadyPending(QString exam, QString requested)
      : std::runtime_error("already pending"), exam(std::move(exam)), requested(std::move(requested)) {}
  QString message() const;
  QString exam, requested;
};

// An exam standing on the orders more than once: one save would send it twice.
class OrderedTwice : public std::runtime_error {
public:
  explicit OrderedTwice(QString exam) : std::runtime_error("ordered twice"), exam(std::move(exam)) {}
  QString message() const;
  QString exam;
};

// The stay no longer takes the orders: its account was closed, or a
// department's charges put under cash basis, since the exams were picked.
// The box (words, icon, title) is the one the pick shows for that state.
class StayClosed : public std::runtime_error, public core::Refusal {
public:
  explicit StayClosed(core::Refusal refusal) : std::runtime_error("stay closed"), core::Refusal(std::move(refusal)) {}
};

enum class SaveOutcome {
  Empty,        // nothing on the grid
  NotApproved,  // the orders stay
  Moved,        // the patient was moved: nothing sent, the orders dropped
  Refused,      // an exam was ordered meanwhile, or stands twice, or the stay closed: nothing sent, the orders stay
  Failed,       // nothing sent, the orders stay
  Saved,
};

class OrderSave {
public:
  OrderSave(core::AppState& app, core::CancelApproval& approval) : m_app(app), m_approval(approval) {}

  // The Save button's steps, with their messages; the caller refreshes the
  // screen by the outcome.
  SaveOutcome cmdSave_Click(const OrdersGrid& grid, const chart::ClinicalContext& ctx);

  // The room the patient was moved to ("Patient is transfered to room ..."); nothing when not moved.
  std::optional<QString> Check_PatientRoom(const chart::ClinicalContext& ctx);
  // The stay's patient type in the hemodialysis unit; "" without one.
  QString Get_HemoPatientType(const QString& idNum);
  // The writing, in one transaction; throws OrderedTwice before it begins,
  // StayClosed, AlreadyPending or the database's error. Answers the request numbers
  // given, in row order.
  QStringList Save_Requests(const std::vector<Order>& rows, const chart::ClinicalContext& ctx, const QString& validatedUser);
  // The request numbers of the last save that sent something.
  const QStringList& sentRequests() const { return m_sent; }
  // What the screen's status line says of them.
  static QString sentText(const QStringList& requestNumbers);

  // The log-book call's 18 arguments for a row; the request time as a date.
  static QVariantList kidneyArgs(const Order& row, const chart::ClinicalContext& ctx, const QString& hemoPatientType,
                                 const QDateTime& saved, const QString& validatedUser);
  static QString auditText(const QString& patientName, const Order& row);

private:
  core::AppState& m_app;
  core::CancelApproval& m_approval;
  QStringList m_sent;
};

}  // namespace ordering
