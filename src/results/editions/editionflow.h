#pragma once
// What the buttons of a client edition's result form do, without a window:
// the rights asked, the approval of another user, the save with the right
// user in the right place, the audit line, and the report to open. The
// approval comes through an interface, so tests answer it from a script.

#include "results/resultcancellation.h"
#include "results/resultrecord.h"

#include <QString>
#include <memory>
#include <optional>

namespace core {
struct AppState;
}

namespace results::editions {

// The approval dialog, approval only (no reason asked).
using UserApproval = CancelApproval;

// The staff picker's answer: an empty code when it was closed without a pick.
struct PickedStaff {
  QString code;
  QString name;
};
class StaffPicker {
public:
  virtual ~StaffPicker() = default;
  virtual PickedStaff pick() = 0;
};

// A report to open in the viewer: the file in the Reports folder and the title.
struct ReportRequest {
  QString file;
  QString title;
};

struct FlowOutcome {
  bool saved = false;
  bool focusEndoscopist = false;        // the endoscopist's code is missing
  std::optional<ReportRequest> report;  // to open (after the form has closed, when it closes)
};

// The patient's names as the form shows them, for the audit line.
struct AuditNames {
  QString lastName;
  QString firstName;
  QString requestShown;
};

inline const QString kAccessDenied = QStringLiteral("Access denied");
inline const QString kNotSaved = QStringLiteral("Result not successfully SAVED.");
inline const QString kNoEndoscopist = QStringLiteral("ENDOSCOPIST ID Is Empty. Result not successfully SAVED.");
inline const QString kVerifyAgain = QStringLiteral("Proceed to Verify the Result?\r\nEnter User Log-In! ");
inline const QString kVerifyRight = QStringLiteral("20");
inline const QString kNothingToReprint = QStringLiteral("There is no saved result of this request to print yet. Save it first.");
inline const QString kSaveRight = QStringLiteral("19");

// KOVA's refusal of an exam that ends before it starts, naming both times.
QString endBeforeStartText(const QDateTime& start, const QDateTime& end);

class EditionFlow {
public:
  // Saving through a result record of its own.
  EditionFlow(core::AppState& app, const ResultFormDescription& description, UserApproval& approval);
  // Saving through the form's record, which loaded what the form shows: a
  // save is refused when another workstation saved the result since.
  EditionFlow(core::AppState& app, ResultRecord& record, UserApproval& approval);

  // Save. Joral and VBNX: a draft, anyone may save it. KOVA: right "19", an
  // endoscopist, one approval, then the save and its audit line together.
  // Throws what the save throws; nothing is saved then. A request no result
  // may be entered for is refused (ResultRefused) before anything is asked,
  // here and in savePrint; so are entries the record refuses (an empty
  // result, a doctor's code no doctor has), before any approval is asked.
  FlowOutcome save(const QString& RequestNum, const ResultEntries& entries, const AuditNames& names = {});
  // Print/Verify (Joral): right "20", the approval asked again for as long as
  // the user wants, the save with the verifier. Save/Print (VBNX): right
  // "20", one approval, the save with the verifier. Both then print.
  FlowOutcome savePrint(const QString& RequestNum, const ResultEntries& entries);
  // Re-Print (VBNX, KOVA): right "20", the stored result's report.
  FlowOutcome rePrint();

  // The user who passed the last approval; empty after a refused one.
  const QString& approvedUser() const { return m_approved; }

  static QString auditText(const AuditNames& names);

private:
  bool allowed(const QString& right);
  void requireLiveRequest(const QString& RequestNum);
  void requireSavable(const QString& RequestNum, const ResultEntries& entries);
  FlowOutcome saved(const QString& RequestNum, const ResultEntries& entries, const QString& approver, const QString& reportTitle,
                    const AuditNames* audit);

  core::AppState& m_app;
  const ResultFormDescription& m_d;
  UserApproval& m_approval;
  std::unique_ptr<ResultRecord> m_ownRecord;
  ResultRecord& m_record;
  QString m_approved;
};

// The department's default endoscopist: the first active default one of
// tbEndoscopist, by code; nothing when none is marked.
std::optional<ResultEntries::Doctor> DefaultEndoscopist(sql::Connection& c);

}  // namespace results::editions
