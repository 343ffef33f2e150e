/*
 * Loads, sends and revokes the discharge order of one stay. Opening reads the server's clock, the
 * stay and the notice, and remembers the notice's status as it was then. A send or a revocation
 * first asks its questions outside a transaction, then takes the stay's hold, compares the notice
 * with the remembered status and only then calls the procedure that writes. What the transaction
 * found is carried out of it as a value, so that boxes are shown after it has ended. When a write
 * fails, the notice is read again to tell an order changed by someone else from a real error.
 */
#include "clinical/chart/dischargeorder.h"

#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "core/errornotice.h"
#include "platform/sql/columnlimits.h"
#include "platform/sql/connection.h"
#include "platform/sql/samesave.h"
#include "platform/vb/runtime.h"
#include "server/doctornames.h"
#include "clinical/chart/accountchecks.h"
#include "clinical/chart/clinicalcontext.h"
#include "clinical/chart/stayhold.h"
#include "core/staysaveguard.h"
#include "platform/vb/messages.h"

namespace chart {

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");
constexpr qint32 kLightGrey = 0x00E0E0E0;
constexpr qint32 kWhite = 0x00FFFFFF;
const qint32 kButtonFace = qint32(0x8000000Fu);
const qint32 kWindowWhite = qint32(0x80000005u);
constexpr int kAttendingDoctors = 15;

// A missing time counts as midnight, so a valid day never becomes an invalid stamp for want of its
// time.
QDateTime stamp(const QDate& day, const QTime& time) { return QDateTime(day, time.isValid() ? time : QTime(0, 0)); }

}  // namespace

// "None", " NONE " and an empty text all mean no operation. This is the counterpart of the "NONE"
// that sendArguments writes when the option without operation is chosen.
bool showsOperation(const QString& procedures) {
  const QString p = procedures.trimmed();
  return !p.isEmpty() && p.toUpper() != QLatin1String("NONE");
}

// An empty result means the order may go on; only a billed stay is refused.
std::optional<core::Refusal> dischargeOrderStayRefusal(const core::StayState& stay) {
  if (!stay.billed) return std::nullopt;
  return core::Refusal{kClosedAccountMessage, vb::vbOKOnly | vb::vbExclamation, vb::kMessage};
}

// To be called inside the transaction that writes. The hold is taken before the stay is read: read
// first, the account could be closed between the answer and the hold. The hospital number is left
// empty because only the admission or visit number is at hand here.
std::optional<core::Refusal> DischargeOrder::holdOpenStay(sql::Connection& c) {
  holdStay(c, Stay{m_idNum, QString(), m_inPatient});
  return dischargeOrderStayRefusal(core::readStay(c, m_idNum, {}));
}

// The day of the server's clock as last read, so it does not move on by itself while the screen is
// open, and the workstation's own date plays no part.
QDate DischargeOrder::today() const { return m_serverDate.date(); }

void DischargeOrder::showError(const QString& description) {
  QString user;
  core::ShowErrorNotice(m_app, description, QStringLiteral("frmHBPS"), user);
}

DischargeOrder::StayFacts DischargeOrder::readStay() {
  StayFacts f;
  // The history is joined from the left, so an admission without a history row still gives its
  // dates. A visit is read without diagnosis and procedures, which stay empty for it.
  const auto r =
      m_inPatient
          ? m_app.db().first(QStringLiteral("SELECT P.AdmDate, P.BillingDate, H.FinalDiagnosis, H.Procedures FROM PATIENT_DATA..tbPatient P"
                                            " LEFT JOIN PATIENT_DATA..tbPatientHistory H ON H.IdNum = P.IdNum WHERE P.IdNum = ?"),
                             {m_idNum.trimmed()})
          : m_app.db().first(QStringLiteral("SELECT AdmDate, BillingDate FROM PATIENT_DATA..tbOutPatient WHERE IdNum = ?"),
                             {m_idNum.trimmed()});
  // No row leaves the dates invalid, and an invalid admission date later means a range without a
  // lower bound.
  if (!r) return f;
  f.admitted = r->dateTime(QStringLiteral("AdmDate")).date();
  f.billingDate = r->dateTime(QStringLiteral("BillingDate"));
  if (m_inPatient) {
    f.finalDiagnosis = r->text(QStringLiteral("FinalDiagnosis"));
    f.procedures = r->text(QStringLiteral("Procedures"));
  }
  return f;
}

void DischargeOrder::Form_Load() {
  fields = OrderFields();
  NoticeStatus.clear();
  HasNotice = false;
  // The clock and the stay have to be read before the notice: loading the notice sets the ranges
  // from today() and from the admission date.
  m_serverDate = core::GetServerDate(m_app);
  m_stay = readStay();
  HasNotice = LoadDischargeNotice();
  if (HasNotice) {
    m_stay = readStay();
    if (m_stay.billingDate.isValid()) fields.billingDatePanel = vb::FormatDate(m_stay.billingDate, kStampFormat);
  } else {
    fields.txtMedDiagnosis = m_stay.finalDiagnosis;
    const QString procedures = m_stay.procedures;
    fields.txtMedicalFees = GetHBPSMedicalFees(m_idNum);
    const bool withOperation = showsOperation(procedures);
    // The click empties the operation text and sets whether it can be typed, so the procedures are
    // put in after it. In the other order they would be lost.
    optWithOperation_Click(withOperation ? 0 : 1);
    fields.txtOperation = procedures;
    fields.operationEnabled = withOperation;
    m_stay = readStay();
    m_serverDate = core::GetServerDate(m_app);
    const QDate t = today();
    // The order and the bill get only a lower bound here, while the operation is pinned to today
    // at both ends.
    fields.orderRange.min = fields.billRange.min = t;
    fields.operationRange = {t, t};
    fields.dtpOrder = fields.dtpBill = fields.dtpOperation = t;
    fields.dtpOrderTime = fields.dtpOperTime = m_serverDate.time();
    const QString noted = GetHBPSOperationDate(m_idNum);
    if (showsOperation(fields.txtOperation) && !noted.isEmpty()) {
      // The range is widened back to the admission before the date is set, since an operation
      // noted for an earlier day would lie outside a range that holds only today.
      fields.operationRange = {m_stay.admitted, t};
      // The noted date comes back as text and is read into a date again; if that fails, the
      // operation keeps today's date and the server's time.
      if (const QDateTime d = vb::CDate(noted); d.isValid()) {
        fields.dtpOperation = d.date();
        fields.dtpOperTime = d.time();
      }
    }
  }
  // A new order goes with the server's time; a loaded one shows its own.
  fields.orderTimeShown = HasNotice;
  // What the later checks compare with. No value means there was no notice, which differs from an
  // empty text, a notice whose status was blank. Trimming and upper case match the comparison made
  // in the database.
  m_opened = HasNotice ? std::optional<QString>(NoticeStatus.trimmed().toUpper()) : std::nullopt;
}

bool DischargeOrder::LoadDischargeNotice() {
  // Only the first row of the answer is used; no row means that no order was ever noted for the
  // stay.
  const sql::Rows rows = m_app.db().call(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {m_idNum.trimmed()});
  if (rows.empty()) {
    NoticeStatus.clear();
    return false;
  }
  const sql::Record& n = rows.front();
  const QString status = n.text(QStringLiteral("RecordStatus")).trimmed();
  const QString upper = status.toUpper();
  // This status starts from today's dates and leaves the stored order, bill and operation values
  // aside. The fees, remarks and diagnosis are still taken from the notice further down.
  if (status == QLatin1String("S")) {
    const QDate t = today();
    fields.orderRange.min = fields.billRange.min = t;
    fields.operationRange = {t, t};
    fields.dtpOrder = fields.dtpBill = fields.dtpOperation = t;
    fields.dtpOrderTime = fields.dtpOperTime = m_serverDate.time();
  } else {
    // "F" can be revoked but not sent again, "P" and "R" allow neither, and a blank status leaves
    // both buttons on.
    fields.sendEnabled = !(upper == QLatin1String("P") || upper == QLatin1String("F") || upper == QLatin1String("R"));
    fields.revokeEnabled = !(upper == QLatin1String("S") || upper == QLatin1String("P") || upper == QLatin1String("R"));
    fields.dtpBill = n.dateTime(QStringLiteral("BillUpTo")).date();
    const QString procedures = n.text(QStringLiteral("Procedures"));
    const QDateTime operation = n.dateTime(QStringLiteral("OperationDate"));
    // The test is on the column being NULL, which decides the option before the procedures are
    // looked at: without an operation date the stored procedures are not shown.
    if (n.isNull(QStringLiteral("OperationDate"))) {
      optWithOperation_Click(1);
      fields.operationEnabled = false;
    } else {
      if (!showsOperation(procedures)) {
        optWithOperation_Click(1);
        fields.operationEnabled = false;
        fields.operationBackColor = kButtonFace;
      } else {
        optWithOperation_Click(0);
        fields.operationEnabled = true;
        fields.operationBackColor = kWindowWhite;
      }
      fields.dtpOperation = operation.date();
      fields.dtpOperTime = operation.time();
      // Set after the option's click, which would empty it. With a date but no real procedure the
      // stored text, such as "NONE", is shown though the field is off.
      fields.txtOperation = procedures;
    }
    const QDateTime ordered = n.dateTime(QStringLiteral("OrderedDate"));
    fields.dtpOrder = ordered.date();
    fields.dtpOrderTime = ordered.time();
  }
  fields.txtMedicalFees = n.text(QStringLiteral("MedicalFees"));
  fields.txtRemarks = n.text(QStringLiteral("Remarks"));
  fields.txtMedDiagnosis = n.text(QStringLiteral("FinalDiagnosis"));
  const QDateTime noticeDate = n.dateTime(QStringLiteral("NoticeDate"));
  // The panel keeps a date only for an order that was sent or taken; any other status clears it,
  // so nothing remains from a notice shown before.
  fields.noticeDatePanel = (status == QLatin1String("P") || status == QLatin1String("F")) && noticeDate.isValid()
                               ? vb::FormatDate(noticeDate, kStampFormat)
                               : QString();
  // A NULL status reads as one blank.
  NoticeStatus = n.isNull(QStringLiteral("RecordStatus")) ? QStringLiteral(" ") : n.text(QStringLiteral("RecordStatus"));
  return true;
}

// A failed read and a blank value are treated alike: both fall back to the list of the attending
// doctors, so the nurse starts with something to fill in.
QString DischargeOrder::GetHBPSMedicalFees(const QString& IDNum) {
  QString fees;
  try {
    if (const auto r =
            m_app.db().first(QStringLiteral("SELECT HBPSMEdicalFees FROM PATIENT_DATA..TBPATIENTHISTORY WHERE IDNum = ? LIMIT 1"), {IDNum}))
      fees = r->text(QStringLiteral("HBPSMEdicalFees"));
  } catch (const sql::SqlError&) {
    // What it has: nothing.
  }
  return fees.trimmed().isEmpty() ? LoadAttendingDoctorFees() : fees;
}

// Despite the name, the result holds names and no amounts: one doctor to a line, each line ended
// by a line break, the last one too. A database error is shown and gives an empty text.
QString DischargeOrder::LoadAttendingDoctorFees() {
  try {
    QStringList names;
    if (m_inPatient) {
      QString select = QStringLiteral("SELECT ");
      QString joins;
      // Builds one numbered set of name columns and one join for each of the fifteen attending
      // doctors. The stay's first column carries no number, so k = 1 joins on AttendingDr and k =
      // 2 on AttendingDr2. The left joins keep the stay's row when a place is empty, and the comma
      // is left off after the last set.
      for (int k = 1; k <= kAttendingDoctors; ++k) {
        const QString d = QStringLiteral("D%1").arg(k);
        select += QStringLiteral("%1.FirstName AS First%2, %1.MiddleName AS Middle%2, %1.LastName AS Last%2").arg(d).arg(k);
        select += k < kAttendingDoctors ? QStringLiteral(", ") : QStringLiteral(" ");
        joins += QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoDoctor %1 ON %1.DoctorID = P.AttendingDr%2")
                     .arg(d, k == 1 ? QString() : QString::number(k));
      }
      const auto r = m_app.db().first(
          select + QStringLiteral("FROM Patient_Data..tbpatient P") + joins + QStringLiteral(" WHERE P.IDNum = ?"), {m_idNum.trimmed()});
      if (r)
        for (int k = 1; k <= kAttendingDoctors; ++k) {
          const QString last = r->text(QStringLiteral("Last%1").arg(k)), first = r->text(QStringLiteral("First%1").arg(k));
          // An empty place gives neither a last nor a first name and is passed over; a middle name
          // alone does not count as a doctor.
          if (!last.trimmed().isEmpty() || !first.trimmed().isEmpty())
            names << server::doctorFullName(first, r->text(QStringLiteral("Middle%1").arg(k)), last);
        }
    } else if (const auto r =
                   m_app.db().first(QStringLiteral("SELECT D.FirstName, D.MiddleName, D.LastName FROM PATIENT_DATA..tbOutPatient V"
                                                   " JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = V.DoctorID WHERE V.IdNum = ?"),
                                    {m_idNum.trimmed()})) {
      // A visit keeps one doctor.
      names << server::doctorFullName(r->text(QStringLiteral("FirstName")), r->text(QStringLiteral("MiddleName")),
                                      r->text(QStringLiteral("LastName")));
    }
    QString text;
    for (const QString& n : names) text += n + QStringLiteral("\r\n");
    return text;
  } catch (const sql::SqlError& e) {
    showError(e.message());
    return QString();
  }
}

// No row, no date and a failed read all give an empty text, which the opening takes as no date
// noted.
QString DischargeOrder::GetHBPSOperationDate(const QString& IDNum) {
  try {
    const auto r =
        m_app.db().first(QStringLiteral("SELECT HBPSOperationDate FROM PATIENT_DATA..TBPATIENTHISTORY WHERE IDNum = ? LIMIT 1"), {IDNum});
    if (!r) return QString();
    const QDateTime d = r->dateTime(QStringLiteral("HBPSOperationDate"));
    return d.isValid() ? vb::FormatDate(d, kStampFormat) : QString();
  } catch (const sql::SqlError&) {
    return QString();
  }
}

// Index 0 is the option with an operation, any other the one without. The typed text is dropped on
// each call, also when the same option is chosen again, so callers that have a text to show set it
// afterwards. The range is opened to the whole stay up to today, replacing a narrower one.
void DischargeOrder::optWithOperation_Click(int index) {
  fields.withOperation = index == 0;
  fields.operationRange = {m_stay.admitted, today()};
  fields.txtOperation.clear();
  fields.operationEnabled = fields.withOperation;
  fields.operationBackColor = fields.withOperation ? kWhite : kLightGrey;
}

// A stay without an admission date sets no lower bound.
void DischargeOrder::dtpBill_Validate() { fields.billRange.min = m_stay.admitted; }
// Widens the range set at opening, so the operation may be dated back as far as the admission but
// not past the server's day.
void DischargeOrder::dtpOperation_Validate() { fields.operationRange = {m_stay.admitted, today()}; }
void DischargeOrder::dtpOrder_Validate() { fields.orderRange = {m_stay.admitted, today()}; }

// Compares the status as it was loaded, untrimmed and in its own case. True is returned only after
// the message has been answered.
bool DischargeOrder::Timer1_Timer() {
  if (NoticeStatus != QLatin1String("Y")) return false;
  m_app.ui->msgBox(kForwardedMessage, vb::vbInformation, kNotification);
  return true;
}

void DischargeOrder::GetRequireDcrInstructions() {
  // Reset before the read, so a failure or a missing settings row cannot leave the answer of an
  // earlier call standing.
  RequireDcrInstructions = false;
  try {
    if (const auto r =
            m_app.db().first(QStringLiteral("SELECT RequireDcrInstructionsBeforeClearance FROM STATION..tbnursing_settings LIMIT 1")))
      RequireDcrInstructions = r->flag(QStringLiteral("RequireDcrInstructionsBeforeClearance"));
  } catch (const sql::SqlError&) {
    // Not required, as when nothing is set.
  }
}

// Asked twice for each send: before the confirmation, to spare the nurse a useless approval, and
// again under the stay's hold, since a request may have been ordered while she answered.
bool DischargeOrder::HasPendingRequests() {
  if (!m_app.NurseRequests) m_app.NurseRequests = std::make_unique<Caspen::clsRequest>(&m_app.db());
  return !m_app.NurseRequests->GetRequests(m_app.db().connectionString(), m_idNum, Caspen::clsRequest::kPending).empty();
}

bool DischargeOrder::HasDischargeInstructions(const QString& IDNum) {
  try {
    return m_app.db()
        .first(QStringLiteral("SELECT 1 AS Found FROM STATION..tbNurseDischargeInstructions WHERE IDNum = ? LIMIT 1"), {IDNum})
        .has_value();
  } catch (const sql::SqlError& e) {
    showError(e.message());
    // After an error the answer is no, so where instructions are required an unreadable table
    // holds the order back.
    return false;
  }
}

bool DischargeOrder::HasCompleteDischargeInstructions(const QString& IDNum) {
  try {
    const auto r = m_app.db().first(
        QStringLiteral("SELECT Instructions, Medications FROM STATION..tbNurseDischargeInstructions WHERE IDNum = ?"), {IDNum});
    // Both texts have to be filled; a row with only one of them does not count as complete.
    return r && !r->text(QStringLiteral("Instructions")).isEmpty() && !r->text(QStringLiteral("Medications")).isEmpty();
  } catch (const sql::SqlError& e) {
    showError(e.message());
    return false;
  }
}

// The order of the values is the order of the procedure's parameters, so none may be moved or left
// out. The bill's date goes as midnight because it has no time field, and "NONE" stands for the
// option without operation, whatever the text field holds. The same list also serves to recognise
// a repeated send.
QVariantList DischargeOrder::sendArguments(const QString& validatedUserID, const QDateTime& serverDate) const {
  return {m_idNum,
          validatedUserID,
          serverDate,
          stamp(fields.dtpOrder, fields.dtpOrderTime),
          stamp(fields.dtpBill, QTime(0, 0)),
          stamp(fields.dtpOperation, fields.dtpOperTime),
          fields.txtMedDiagnosis,
          fields.withOperation ? fields.txtOperation : QStringLiteral("NONE"),
          fields.txtMedicalFees,
          fields.txtRemarks,
          QStringLiteral("F"),
          m_pxName.trimmed(),
          m_inPatient ? QStringLiteral("I") : QStringLiteral("O"),
          QVariant(),
          0};
}

OrderOutcome DischargeOrder::Command1_Click(int index, core::CancelApproval& approval) {
  // Only index 1 sends; 2 closes the screen, and any other index does nothing.
  if (index == 2) return OrderOutcome::Closes;
  if (index != 1) return OrderOutcome::Stays;
  try {
    GetRequireDcrInstructions();
    // The checks that need no approval come first, and the first that fails ends the send with its
    // own message. Nothing has been written up to this point.
    if (HasPendingRequests()) {
      m_app.ui->msgBox(kPendingRequestsMessage, vb::vbInformation, kNotification);
      return OrderOutcome::Stays;
    }
    if (RequireDcrInstructions && !(HasDischargeInstructions(m_idNum) && HasCompleteDischargeInstructions(m_idNum))) {
      m_app.ui->msgBox(kInstructionsMessage, vb::vbInformation, kNotification);
      return OrderOutcome::Stays;
    }
    if (fields.txtMedDiagnosis.trimmed().isEmpty()) {
      m_app.ui->msgBox(kFinalDiagnosisMessage, vb::vbCritical, kNotification);
      return OrderOutcome::FocusDiagnosis;
    }
    try {
      // Texts are measured against the table's columns before the nurse is asked to confirm, so
      // one that is too long is told by its field's name and can be shortened on the screen. The
      // inner catch shows this as a plain message; the outer one would show it as an error notice.
      sql::refuseTooLong(
          m_app.db(), QStringLiteral("STATION..tbDischargeNotice"),
          {{QStringLiteral("FinalDiagnosis"), fields.txtMedDiagnosis, QStringLiteral("Final Diagnosis")},
           {QStringLiteral("Procedures"), fields.withOperation ? fields.txtOperation : QString(), QStringLiteral("Operation Procedure")},
           {QStringLiteral("MedicalFees"), fields.txtMedicalFees, QStringLiteral("Medical Fees")},
           {QStringLiteral("Remarks"), fields.txtRemarks, QStringLiteral("Remarks")},
           {QStringLiteral("PatientName"), m_pxName.trimmed(), QStringLiteral("Patient Name")}});
    } catch (const sql::SqlError& e) {
      m_app.ui->msgBox(e.message(), vb::vbExclamation, kNotification);
      return OrderOutcome::Stays;
    }
    return sendChecked(approval);
  } catch (const sql::SqlError& e) {
    showError(e.message());
    return OrderOutcome::Stays;
  }
}

// No value means there is no notice, an empty text means a notice with a blank status. Trimmed and
// in upper case, so that it can be compared with m_opened directly.
std::optional<QString> DischargeOrder::noticeStatusNow() {
  const sql::Rows rows = m_app.db().call(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {m_idNum.trimmed()});
  if (rows.empty()) return std::nullopt;
  return rows.front().text(QStringLiteral("RecordStatus")).trimmed().toUpper();
}

// Two levels of answer: the outer one is empty when the status could not be read, the inner one
// when it was read and there is no notice. Callers must test the outer one first, or a failed read
// would pass for a missing order.
std::optional<std::optional<QString>> DischargeOrder::noticeStatusIfRead() {
  try {
    return noticeStatusNow();
  } catch (const sql::SqlError&) {
    return std::nullopt;
  }
}

bool DischargeOrder::holdNoticeAsOpened(sql::Connection& c) {
  // None at opening: none now. The stay's hold keeps the other sends out
  // until the commit.
  if (!m_opened) return !noticeStatusNow();
  // Sets the number to itself, so nothing changes, but the row is tested and locked by one
  // statement until the transaction ends. Opened as "F" and revoked since, the row no longer
  // matches, the count is 0 and the answer is false. A NULL status is compared as empty, just as
  // m_opened holds it.
  return c.execute(QStringLiteral("UPDATE STATION..tbDischargeNotice SET IDNum = IDNum"
                                  " WHERE IDNum = ? AND UPPER(TRIM(COALESCE(RecordStatus, ''))) = ?"),
                   {m_idNum.trimmed(), *m_opened}) == 1;
}

namespace {

// What a nurse whose send lost a race is told, by the order as it is now.
QString sendLostMessage(const std::optional<QString>& now) {
  // A missing notice and a blank status are alike here and end in the general message.
  const QString status = now.value_or(QString());
  if (status == QLatin1String("F") || status == QLatin1String("P")) return kSentElsewhereMessage;
  if (status == QLatin1String("R")) return kRevokedWhileOpenMessage;
  return kChangedMeanwhileMessage;
}

// The same for a revocation.
QString revokeLostMessage(const std::optional<QString>& now) {
  const QString status = now.value_or(QString());
  // A missing order is tested on its own, because a blank status on an existing one has to reach
  // the last message instead.
  if (!now || status == QLatin1String("S")) return kNotSentMessage;
  if (status == QLatin1String("R")) return kRevokedElsewhereMessage;
  if (status == QLatin1String("P")) return kTakenByBillingMessage;
  return kRevokeChangedMeanwhileMessage;
}

}  // namespace

// Both buttons go off because the screen no longer matches the stored order; without that the
// nurse could repeat an action that rests on the old status.
OrderOutcome DischargeOrder::lost(const QString& message) {
  fields.sendEnabled = false;
  fields.revokeEnabled = false;
  m_app.ui->msgBox(message, vb::vbInformation, kNotification);
  return OrderOutcome::Outdated;
}

// The confirmation and the approval, asked again while the user wants to;
// then the send in one transaction, under the stay's hold, after the checks
// another workstation could have made untrue while the user answered: the
// order no longer as the screen opened it (sent, revoked), a request
// ordered meanwhile.
OrderOutcome DischargeOrder::sendChecked(core::CancelApproval& approval) {
  QString user;
  for (;;) {
    // No is the default button, so pressing Enter by habit does not send the order.
    if (m_app.ui->msgBox(kSendQuestion, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, kConfirmation) != vb::vbYes)
      return OrderOutcome::Stays;
    user = approval.approve().trimmed();
    // An empty user means that nobody approved. Agreeing to try again leads back to the send
    // question and not straight to the approval.
    if (!user.isEmpty()) break;
    if (m_app.ui->msgBox(kInvalidUserQuestion, vb::vbYesNo | vb::vbQuestion, kConfirmation) != vb::vbYes) return OrderOutcome::Stays;
  }
  enum class Found { Sent, Closed, Changed, Pending };
  // What the save found, decided afresh by each of its runs.
  struct Send {
    Found found = Found::Sent;
    std::optional<core::Refusal> closed;
    std::optional<QString> changedTo;
    QDateTime at;
  };
  Send send;
  try {
    sql::Connection& c = m_app.db();
    // The same order sent again after a send whose answer was lost is told
    // how that one ended, if it was stored.
    sql::SameSaveOf same;
    // The send's time is left out by passing an empty date, since it differs at each attempt and
    // the same order would never be recognised. The opened status is part of the mark, so the same
    // texts sent from another starting point count as a new send.
    same << m_opened << sendArguments(user, QDateTime());
    send = sql::runSave(c, same.done(), [&](sql::Save& save) {
      // A fresh value for each run, so a run that is repeated carries over nothing from the one
      // rolled back.
      Send s;
      s.at = save.now();
      // The assignment is meant: a refusal both fills the field and selects the branch. The stay's
      // hold has to come first, because the two checks after it are only lasting while other sends
      // are kept out.
      if ((s.closed = holdOpenStay(c))) {
        s.found = Found::Closed;
      } else if (!holdNoticeAsOpened(c)) {
        s.found = Found::Changed;
        // Read in the same transaction, so the message tells of the status that made the check
        // fail.
        s.changedTo = noticeStatusNow();
      } else if (HasPendingRequests()) {
        s.found = Found::Pending;
      } else {
        save.call(kSendProcedure, sendArguments(user, s.at));
      }
      return s;
    });
    // Takes over the clock read by the save, also when the order was refused, so later ranges go
    // by the newer day.
    m_serverDate = send.at;
  } catch (const sql::SqlError& e) {
    // A send whose answer was lost may be what the order shows now: it is
    // told as itself, and the next Send finds out.
    if (sql::doubtMessage(e.message())) {
      showError(e.message());
      return OrderOutcome::Stays;
    }
    // Rolled back. The order as it stands now tells a lost race from a fault.
    const std::optional<std::optional<QString>> now = noticeStatusIfRead();
    // Opened without a notice and now "F": somebody else's send came first, and that is what is
    // told. If the status could not be read, or is still the one from the opening, the database's
    // own error is shown.
    if (now && *now != m_opened) return lost(sendLostMessage(*now));
    showError(e.message());
    return OrderOutcome::Stays;
  }
  switch (send.found) {
    case Found::Closed:
      // Told once the transaction has ended; what the nurse wrote stays.
      m_app.ui->msgBox(send.closed->text, send.closed->style, send.closed->title);
      return OrderOutcome::Stays;
    // Unlike a pending request, a changed order cannot be mended on this screen, so it is marked
    // as outdated.
    case Found::Changed: return lost(sendLostMessage(send.changedTo));
    case Found::Pending:
      // The nurse can mend this one: the screen stays as it is.
      m_app.ui->msgBox(kPendingRequestsMessage, vb::vbInformation, kNotification);
      return OrderOutcome::Stays;
    case Found::Sent: break;
  }
  return OrderOutcome::Closes;
}

OrderOutcome DischargeOrder::cmdRevoke_Click(core::CancelApproval& approval) {
  if (m_app.ui->msgBox(kRevokeQuestion, vb::vbYesNo | vb::vbQuestion, kConfirmation) != vb::vbYes) return OrderOutcome::Stays;
  const core::ApprovedWithReason approved = approval.approveWithReason();
  // Without an approving user nothing is revoked, and unlike a send there is no question to try
  // again.
  if (approved.userID.trimmed().isEmpty()) return OrderOutcome::Stays;
  // What the revocation found, decided afresh by each of its runs.
  struct Revoke {
    bool changed = false;
    std::optional<core::Refusal> closed;
    std::optional<QString> changedTo;
  };
  Revoke revoke;
  try {
    // A reason longer than the order keeps is the nurse's to shorten.
    const int most = sql::columnLength(m_app.db(), QStringLiteral("STATION..tbDischargeNotice"), QStringLiteral("RevokeReason"));
    // Counted in whole characters, not in the string's 16-bit units: a character outside the basic
    // plane takes two units but counts as one. A length that is not positive sets no limit.
    if (most > 0 && approved.reason.toUcs4().size() > most) {
      m_app.ui->msgBox(sql::tooLongMessage(kRevokeReasonBox, most), vb::vbExclamation, kNotification);
      return OrderOutcome::Stays;
    }
    sql::Connection& c = m_app.db();
    sql::SameSaveOf same;
    // The stay's number is added by hand here, while a send has it in its list of arguments. The
    // reason belongs to the mark too, so a changed reason makes another revocation.
    same << m_idNum << m_opened << approved.userID << approved.reason;
    revoke = sql::runSave(c, same.done(), [&](sql::Save& save) {
      Revoke r;
      // The closed account is looked at before the notice, and if both apply the nurse is told of
      // the account. The procedure is called only when neither stands in the way.
      r.closed = holdOpenStay(c);
      if (!r.closed && !holdNoticeAsOpened(c)) {
        r.changed = true;
        r.changedTo = noticeStatusNow();
      } else if (!r.closed) {
        save.call(kRevokeProcedure, {m_idNum.trimmed(), approved.userID.trimmed(), approved.reason, save.now()});
      }
      return r;
    });
  } catch (const sql::SqlError& e) {
    if (sql::doubtMessage(e.message())) {
      showError(e.message());
      return OrderOutcome::Stays;
    }
    // The revocation writes only an order at Billing: one no longer there
    // was revoked, taken or never sent meanwhile, from another workstation.
    if (const std::optional<std::optional<QString>> now = noticeStatusIfRead()) {
      const QString status = now->value_or(QString());
      // With "F" still in place the order could have been revoked, so the failure is a real error
      // and is shown below. No order, or one of these three statuses, explains the failure by
      // itself.
      if (!*now || status == QLatin1String("S") || status == QLatin1String("R") || status == QLatin1String("P"))
        return lost(revokeLostMessage(*now));
    }
    showError(e.message());
    return OrderOutcome::Stays;
  }
  // Told once the transaction has ended: nothing stays held while she reads.
  if (revoke.closed) {
    m_app.ui->msgBox(revoke.closed->text, revoke.closed->style, revoke.closed->title);
    return OrderOutcome::Stays;
  }
  // Comes after the closed test, and both come before the message of success, which is reached
  // only when the procedure was called and the save ended without an error.
  if (revoke.changed) return lost(revokeLostMessage(revoke.changedTo));
  m_app.ui->msgBox(kRevokedMessage, vb::vbExclamation, kNotification);
  return OrderOutcome::Closes;
}

}  // namespace chart
