#pragma once
// Revoking one charged item of a slip: after the two refusals (nothing left
// charged, a result saved), one transaction holds the stay and asks the
// screen's gates again (a stay billed since the screen opened is refused in
// the notice loading shows), then marks the request revoked, sets
// the ward's rows the posting processed for it to revoked, writes the line
// that takes the charge back (a negative stock card for an item issued from
// stock, else a negative bill line) and frees the charged mark of a paid
// line. The refusals run again inside the transaction, and the request row is
// taken by a conditional update, so two workstations revoking one item write
// one reversal. The screen says "Data Successfully Revoked." after the
// commit; a failure rolls everything back and comes back as an exception.

#include "core/refusal.h"
#include "requests/reversalstatements.h"

#include <functional>
#include <stdexcept>

namespace core {
struct AppState;
}

namespace sql {
class Save;
struct SameSave;
}

namespace billing {

// A cancellation that may not be made; nothing was written. refusal() is
// the box for the user: an item's refusal is critical, titled "Message"; a
// stay's is the gates' notice.
class CancellationRefused : public std::runtime_error {
public:
  explicit CancellationRefused(const QString& message);
  explicit CancellationRefused(core::Refusal refusal) : std::runtime_error(refusal.text.toStdString()), m_refusal(std::move(refusal)) {}
  const QString& message() const { return m_refusal.text; }
  const core::Refusal& refusal() const { return m_refusal; }

private:
  core::Refusal m_refusal;
};

QString amountAlreadyZeroText();
QString resultAlreadySavedText(const QString& description);
QString alreadyRevokedText(const QString& description);
QString accountClosedText();
inline const QString kRevokedText = QStringLiteral("Data Successfully Revoked.");
// Asked before an item's charge is taken back.
inline QString revokeQuestion(const QString& description, const QString& chargeSlip) {
  return QStringLiteral("Revoke %1 of charge slip %2?").arg(description.trimmed(), chargeSlip.trimmed());
}

class CancellationPosting {
public:
  enum Outcome {
    Revoked,        // committed
    AccountClosed,  // the admission is billed: nothing written
  };

  // hasSpecialRight answers for right "19" (CancellationGates::decide);
  // empty: the current user's rights.
  CancellationPosting(core::AppState& app, requests::ChargedItem item, QString room = QString(),
                      std::function<bool()> hasSpecialRight = {});

  // Why the item cannot be revoked, as the user reads it; empty when it can,
  // and while a revocation of this same item whose answer was lost is not
  // known to have stored nothing: what it judges (the amount still charged)
  // may be that revocation's doing, and revoke() settles it first.
  QString refusal();
  // Refuses (CancellationRefused) or revokes in one transaction; throws
  // sql::SqlError with the database's message, with nothing kept.
  Outcome revoke();

private:
  Outcome revokeInTransaction();
  // What makes a revocation the same (sql::SameSave): the item as the
  // screen lists it, the room, the department and the clerk.
  sql::SameSave sameSave() const;
  void revokeNurseRows(sql::Save& s, const requests::ReversalHeader& h);

  core::AppState& m_app;
  requests::ChargedItem m_item;
  QString m_room;
  std::function<bool()> m_hasSpecialRight;
};

}  // namespace billing
