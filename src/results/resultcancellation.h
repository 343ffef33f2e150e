#pragma once
// Cancelling a saved result: what the transaction number finds (the request,
// its patient and exam), and the cancellation itself: the cancelled-result
// row, the result row deleted with its photos, the request marked "X" and
// the audit line, in one transaction, for exactly what was retrieved.

#include "core/userapproval.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace core {
struct AppState;
}

namespace results {

struct CancelDetails {
  QString RequestNum;  // as the retrieval found it
  QString HospNum;
  QString RefNum;
  QString PatientName;
  QString Exam;
  QString IDNum;
  QString RevenueId;
  QString ItemID;

  // All four shown details are there: only then can a reason be typed.
  bool complete() const { return !HospNum.isEmpty() && !RefNum.isEmpty() && !PatientName.isEmpty() && !Exam.isEmpty(); }
};

// The approving user of a cancellation: the screen shows the approval
// dialog; tests answer from a script.
using CancelApproval = core::CancelApproval;

// A cancellation that found nothing left to cancel (another workstation
// cancelled it first); nothing was written.
class CancelRefused : public std::runtime_error {
public:
  explicit CancelRefused(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
  const QString& text() const { return m_text; }

private:
  QString m_text;
};

inline const QString kNoDataFound = QStringLiteral("No Data Found.");

class ResultCancellation {
public:
  explicit ResultCancellation(core::AppState& app) : m_app(app) {}

  // The request with a saved result, a master row and an exam on file;
  // nothing otherwise.
  std::optional<CancelDetails> retrieve(const QString& number);
  // Writes the cancellation in one transaction. Throws CancelRefused when
  // the result is gone by now, or the database's error; nothing is written then.
  void cancel(const CancelDetails& details, const QString& reason, const QString& approvedBy);

  // The audit line's text.
  static QString auditText(const CancelDetails& details);

private:
  core::AppState& m_app;
};

}  // namespace results
