#pragma once
// The discharge order of one stay (the patient's processing sheet) as the
// ward prepares it, without its window: what loading shows (the stay's
// notice, else defaults from its history and attending doctors), which
// buttons the notice's status leaves, the date pickers' allowed ranges, and
// the send to Billing and the revocation with their checks in order. It asks
// only through the messages service and the approval interface; the stay's
// dates and history are its own stay's, never the patient search's last.

#include "clinical/chart/clinicalopening.h"
#include "core/refusal.h"
#include "core/userapproval.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <optional>

namespace core {
struct AppState;
struct StayState;
}
namespace sql {
class Save;
}

namespace chart {

inline const QString kPendingRequestsMessage =
    QStringLiteral("You can't send discharge order at this time. There are still pending requests.") + QStringLiteral("\r\n") +
    QStringLiteral("Please cancel pending requests first or notify concerned cost centers to process requests for this patient.");
inline const QString kInstructionsMessage =
    QStringLiteral("Please complete discharge instructions for the patient before sending discharge order.");
inline const QString kFinalDiagnosisMessage = QStringLiteral("Please enter Final Diagnosis.");
inline const QString kSendQuestion = QStringLiteral("Are you sure you want to Send Final Discharge Order to the Billing department?");
inline const QString kInvalidUserQuestion =
    QStringLiteral("You have entered invalid user information. Selected transaction(s) will not be saved. ") + QStringLiteral("\r\n") +
    kSendQuestion;
// What a nurse is told who lost a race to another workstation: what
// happened, and what she can do now. The screen then offers neither button,
// since what it shows is no longer the stored order.
inline const QString kReopenToSee = QStringLiteral(" Close this screen and open the discharge order again to see it as it is now.");
// The send found the order sent (or taken by Billing) meanwhile.
inline const QString kSentElsewhereMessage =
    QStringLiteral("Nothing of this screen was sent: this discharge order has already been sent to Billing from another workstation.") +
    kReopenToSee;
// The send found the order revoked since the screen opened (sent and
// revoked, or revoked, from another workstation): the revocation stands.
inline const QString kRevokedWhileOpenMessage =
    QStringLiteral(
        "Nothing of this screen was sent: this discharge order was revoked from another workstation while this screen was open.") +
    kReopenToSee;
// The send found the order otherwise changed since the screen opened.
inline const QString kChangedMeanwhileMessage =
    QStringLiteral("Nothing of this screen was sent: another workstation changed this discharge order while it was being sent.") +
    kReopenToSee;
// The revocation found the order no longer at Billing to revoke.
inline const QString kRevokedElsewhereMessage =
    QStringLiteral("Nothing was revoked: this discharge order has already been revoked from another workstation.") + kReopenToSee;
inline const QString kTakenByBillingMessage =
    QStringLiteral("Nothing was revoked: Billing has already taken this discharge order. Please call the Billing department to revoke it.");
inline const QString kNotSentMessage =
    QStringLiteral("Nothing was revoked: this discharge order has not been sent to Billing.") + kReopenToSee;
// The revocation found the order otherwise changed since the screen opened
// (sent again, say): what it would revoke is not what the nurse saw.
inline const QString kRevokeChangedMeanwhileMessage =
    QStringLiteral("Nothing was revoked: another workstation changed this discharge order while this screen was open.") + kReopenToSee;
// The reason is typed in the approval dialog's box of that caption.
inline const QString kRevokeReasonBox = QStringLiteral("Reason for this transaction");
inline const QString kRevokeQuestion = QStringLiteral("Are you sure you want to revoke discharge order?");
inline const QString kRevokedMessage = QStringLiteral("Discharge order was successfully revoked.");
inline const QString kForwardedMessage = QStringLiteral("The patient`s processing sheet has been forwarded to the Billing department.");
inline const QString kSendProcedure = QStringLiteral("STATION..Nurse_SendDcrNotice");
inline const QString kRevokeProcedure = QStringLiteral("BILLING..sp_Billing_RevokeHBPS");

// A picker's allowed dates; an invalid bound is no bound.
struct DateRange {
  QDate min, max;
};

// The screen's controls as the order fills them; the form shows them and
// writes back what the user changes.
struct OrderFields {
  QDate dtpOrder, dtpBill, dtpOperation;
  QTime dtpOrderTime, dtpOperTime;
  DateRange orderRange, billRange, operationRange;
  bool withOperation = false;     // optWithOperation(0) "Yes"; else "No"
  bool operationEnabled = false;  // dtpOperation, dtpOperTime and txtOperation
  qint32 operationBackColor = 0x00E0E0E0;
  QString txtMedDiagnosis, txtOperation, txtMedicalFees, txtRemarks;
  bool sendEnabled = true;      // Command1(1)
  bool revokeEnabled = false;   // cmdRevoke
  bool orderTimeShown = false;  // dtpOrderTime; otherwise " Auto (Server Time)" in its place
  QString billingDatePanel;     // status bar panel 4
  QString noticeDatePanel;      // status bar panel 6
};

// What a button leaves the screen to do. Outdated: the screen stays with
// its buttons as the fields now say.
enum class OrderOutcome { Stays, Closes, FocusDiagnosis, Outdated };

class DischargeOrder {
public:
  explicit DischargeOrder(core::AppState& app) : m_app(app) {}

  void SetIDNum(const QString& IDNum) { m_idNum = IDNum; }
  void SetPxName(const QString& PxName) { m_pxName = PxName; }
  // The stay's kind: a visit's dates are the visit's.
  void setInPatient(bool inPatient) { m_inPatient = inPatient; }
  QString caption() const { return QStringLiteral("Discharge Order - ") + m_pxName; }

  // Loading; throws the database's error (the screen then reports it and closes).
  void Form_Load();
  bool LoadDischargeNotice();
  // The defaults: the fees noted on the patient history, else the attending
  // doctors' names one a line; the noted operation date as text.
  QString GetHBPSMedicalFees(const QString& IDNum);
  QString LoadAttendingDoctorFees();
  QString GetHBPSOperationDate(const QString& IDNum);

  // "Yes" (0) or "No" (1) selected, by a click or by loading.
  void optWithOperation_Click(int index);
  // The ranges a picker's change or leaving sets.
  void dtpBill_Validate();
  void dtpOperation_Validate();
  void dtpOrder_Validate();
  // Timer1's tick: true when the screen closes (a notice already forwarded).
  bool Timer1_Timer();

  // Command1(1): the checks in order, the confirmation, the approval, the
  // send in one transaction, holding the stay as every pending line does
  // and testing again there what another workstation may have changed
  // while the nurse answered (the account closed, the order no longer as
  // the screen opened it, a request ordered). Command1(2) closes.
  OrderOutcome Command1_Click(int index, core::CancelApproval& approval);
  // The revocation, in one transaction under the stay's hold, of the order
  // only as the screen opened it, for a stay still open; one that finds it
  // otherwise says what became of it.
  OrderOutcome cmdRevoke_Click(core::CancelApproval& approval);

  // The checks' own look-ups.
  void GetRequireDcrInstructions();
  bool HasPendingRequests();
  bool HasDischargeInstructions(const QString& IDNum);
  bool HasCompleteDischargeInstructions(const QString& IDNum);
  // The send's fifteen arguments, as the pickers and boxes stand.
  QVariantList sendArguments(const QString& validatedUserID, const QDateTime& serverDate) const;

  OrderFields fields;
  QString NoticeStatus;
  bool HasNotice = false;
  bool RequireDcrInstructions = false;
  const QString& IDNum() const { return m_idNum; }

private:
  // The server's clock as last read by the screen.
  QDateTime m_serverDate;
  struct StayFacts {
    QDate admitted;
    QDateTime billingDate;
    QString finalDiagnosis, procedures;
  };
  StayFacts readStay();
  // The stay's notice status now, trimmed and in capitals; nothing without
  // a notice.
  std::optional<QString> noticeStatusNow();
  // The same after a failure; nothing when it cannot be read either.
  std::optional<std::optional<QString>> noticeStatusIfRead();
  // Inside the caller's save: holds the stay's notice while its
  // status is still the one the screen opened with (or finds none, when it
  // opened with none); false when another workstation changed it.
  bool holdNoticeAsOpened(sql::Save& s);
  QDate today() const;
  void showError(const QString& description);
  OrderOutcome sendChecked(core::CancelApproval& approval);
  // A race lost to another workstation: told, and both buttons off.
  OrderOutcome lost(const QString& message);
  // Inside the caller's save: holds the stay and answers its refusal
  // of the order as it is now.
  std::optional<core::Refusal> holdOpenStay(sql::Save& s);

  core::AppState& m_app;
  QString m_idNum, m_pxName;
  bool m_inPatient = true;
  StayFacts m_stay;
  // The notice's status as the screen opened it, trimmed and in capitals;
  // nothing without a notice. A send or a revocation goes only from it.
  std::optional<QString> m_opened;
};

// With an operation: the procedure text is neither blank nor "NONE" (any case).
bool showsOperation(const QString& procedures);

// Whether the stay takes a discharge order: not once its account is closed.
// The command bar's button decides with it, and the send and the revocation
// again under the stay's hold, so an account closed at another desk while
// the nurse wrote the order is refused in the button's words. F9 opens the
// order without the button's check: the send's is the one that counts there.
std::optional<core::Refusal> dischargeOrderStayRefusal(const core::StayState& stay);

}  // namespace chart
