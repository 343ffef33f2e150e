#pragma once
// Posting a request: the lines of a request screen's grid become, in one
// transaction, a charge slip, one request row per line, the nurse records,
// the bill lines, stock cards or cash updates, and one audit line per line.
// Both request screens post through this class; where the out-patient and the
// in-patient screens differ, the patient class of the input decides.
//
// The screen shows nothing here: post() answers after the commit and the
// screen says "Data Successfully Saved!"; a refusal or a failed statement
// comes back as an exception, with nothing written and the grid untouched, so
// the user can correct the lines or try again.

#include "core/refusal.h"
#include "core/requeststay.h"
#include "platform/vb/messages.h"
#include "platform/vb/money.h"
#include "platform/vb/quantity.h"
#include "requests/packagestate.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace core {
struct AppState;
}

namespace requests {

class RequestGrid;

enum class PostingMode {
  Normal,              // a department's own entry
  NurseCommunication,  // the lines of a ward nurse's request: her records are marked processed
  Cash,                // the paid lines of an official receipt: marked charged, no slip number taken
};

// What the screen hands to the posting: its header and the values it kept.
struct PostingInput {
  // Whose rules apply: "O" the out-patient screen's, "I" the in-patient
  // screen's. Any other value is refused.
  QString patientClass = QStringLiteral("O");
  // The kind of patient the in-patient screen holds (PatientType: "I", "O",
  // "W"); only "I" is posted there. Empty: the same as patientClass.
  QString patientKind;
  PostingMode mode = PostingMode::Normal;
  // Where the screen was opened from: the posting refuses, under the stay's
  // hold, the stays that opening refuses (core/requeststay.h).
  core::RequestOpening opening = core::RequestOpening::WardRequestOrReceipt;

  // The header boxes as shown.
  QString hospNum;     // txtHospnum
  QString idNum;       // txtIdnum
  QString room;        // txtRoom ("OPD" for an out-patient)
  QString doctorId;    // txtDoctorID
  QString doctorName;  // txtDoctor
  QString lastName;    // txtLname
  QString firstName;   // txtFname

  // The admission or visit number the screen was opened with (IdNumber,
  // PatIdNum); the nurse records are keyed by it.
  QString patIdNum;
  // The requesting doctor the screen keeps apart from the header
  // (RequestingDoctorID, DoctorCode); a cash posting's requests carry it.
  QString requestingDoctorId;
  // The official receipt of a cash posting (CashOrNum).
  QString cashOrNum;
  // The ward request the screen was opened for (NurseCommRequestNum); a line
  // that carries its own number in grid column 8 uses that instead.
  QString nurseRequestNum;
  // The markup value last picked on the in-patient screen (0: none); the
  // out-patient bills carry 0.
  vb::Quantity markupValue;
  // The package the screen's picker applied to these lines.
  PackageState package;
  // The screen's ChargeSlipNo before this posting: a cash posting takes no
  // slip number and leaves this one as the screen's.
  QString keptChargeSlipNo;
  // The receivable entry's posting (patient class "I"): its bills carry the
  // letter of the admission number ("I" when numeric, else "O"), its "E3"
  // bill no markup and another department's bill no doctor.
  bool receivable = false;
  // A request whose lines come to nothing is not saved (the charge entry's
  // and the in-patient request's rule; the receivable entry refuses each
  // line of nothing instead).
  bool refusesZeroTotal = false;
};

// One posted line, as the charge slip prints it.
struct PostedLine {
  int row = 0;                                       // grid row it came from
  QString department;                                // column 1 as shown
  QString code;                                      // column 2, trimmed
  QString description;                               // column 3, trimmed
  vb::Quantity quantity = vb::Quantity::fromInt(1);  // column 6; empty is 1
  vb::Money price;                                   // column 5; a doctor's fee ("MD") or an empty price: the amount
  vb::Money amount;                                  // column 7; empty is 0
  QString requestNum;                                // the request number taken for the line
  QString location;                                  // the stock location used ("" when none)
};

struct PostingResult {
  // The screen's ChargeSlipNo after the posting: the slip number taken, or in
  // cash mode the kept one (PostingInput::keptChargeSlipNo).
  QString chargeSlipNo;
  // What the posting's rows carry as their reference and what its slip
  // prints: the slip number taken, or in cash mode the official receipt.
  QString reference;
  QDateTime postingDate;          // the server's clock, read once in the transaction
  int stoppedRow = 0;             // the grid row the line loop ended on (the last row)
  QStringList requestNumbers;     // in grid order
  std::vector<PostedLine> lines;  // in grid order, every line with a code
};

// A request that may not be posted; nothing was written. refusal() is the
// box the user is shown: a line's refusal is an exclamation titled
// "Message"; a stay's is its opening's own.
class PostingRefused : public std::runtime_error {
public:
  explicit PostingRefused(const QString& message) : PostingRefused(core::Refusal{message, vb::vbExclamation, vb::kMessage}) {}
  explicit PostingRefused(core::Refusal refusal) : std::runtime_error(refusal.text.toStdString()), m_refusal(std::move(refusal)) {}
  const QString& message() const { return m_refusal.text; }
  const core::Refusal& refusal() const { return m_refusal; }

private:
  core::Refusal m_refusal;
};

// The refusals' texts, so screens and tests name them once.
QString noLineToPostText();
// A request whose lines come to nothing, where PostingInput::refusesZeroTotal.
QString zeroTotalText();
QString notAnInPatientText();  // also for a patient class neither "O" nor "I"
// A coded line of the receivable entry whose amount is zero (or empty).
QString amountZeroText();
// A coded line without the department its code was looked up for.
QString noDepartmentText();
// A line of a ward request whose rows another workstation charged or revoked.
QString wardRequestTakenText(int row, const QString& code, const QString& requestNum);

// Why a grid row cannot be posted as the screen shows it, naming the row: a
// department or an amount on a line without a code (it would be on the
// screen and not posted), a quantity not above zero, an amount that is not a
// number or negative. Empty when the row is fine (a wholly empty row too).
QString lineRefusal(const RequestGrid& grid, int row);

class RequestPosting {
public:
  RequestPosting(core::AppState& app, PostingInput input);

  const PostingInput& input() const { return m_input; }

  // Why this grid cannot be posted, decided before anything is written, in
  // this order: an in-patient screen whose patient is not "I"; the first line
  // that cannot be posted as shown (lineRefusal; on the receivable entry also
  // a coded line of zero amount), so a line the clerk sees is named even when
  // it is the only one; a total of nothing (refusesZeroTotal); no line with a
  // code. Empty text when it can be posted.
  QString refusal(const RequestGrid& grid) const;

  // Posts every line of the grid that has a code (rows without a code are
  // skipped) in one transaction, and answers after the commit. Throws
  // PostingRefused (see refusal(); a stay its opening refuses, as it is once
  // held; or a ward request another workstation charged or revoked
  // meanwhile) or sql::SqlError with the database's message; either way
  // nothing is committed and no counter moved. The grid is only read.
  PostingResult post(const RequestGrid& grid);

private:
  PostingResult postInTransaction(const RequestGrid& grid);

  core::AppState& m_app;
  PostingInput m_input;
};

}  // namespace requests
