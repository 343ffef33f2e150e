/*
 * Looks up a saved result by its transaction number and cancels it once a reason, a confirmation
 * and an approval are given. m_details is the state everything turns on: retrieval sets it, an
 * edited number or a finished cancellation empties it, and showDetails() brings the boxes in line
 * with it. Whoever changes m_details must call showDetails() afterwards, or the screen shows one
 * result while another is held.
 */
#include "results/forms/frmcancelresult.h"

#include "core/appstate.h"
#include "platform/ui/lockedtext.h"
#include "platform/ui/screenstep.h"
#include "results/forms/resultwidgets.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace results::forms {

// app and approval are kept as references, so both must outlive the dialog.
frmCancelResult::frmCancelResult(core::AppState& app, CancelApproval& approval, QWidget* parent)
    : QDialog(parent), m_app(app), m_approval(approval), m_cancellation(app) {
  setObjectName(QStringLiteral("frmCancelResult"));
  setWindowTitle(QStringLiteral("CANCEL RESULT"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* number = new QHBoxLayout;
  txtTransNum = makeLineBox(this, QStringLiteral("txtTransNum"));
  cmdRetrieve = new QPushButton(QStringLiteral("&Retrieve"), this);
  cmdRetrieve->setObjectName(QStringLiteral("cmdRetrieve"));
  // A push button in a QDialog is auto-default, so Enter in the number box would press a button as
  // well as emit returnPressed, which already starts the retrieval.
  cmdRetrieve->setAutoDefault(false);
  number->addWidget(new QLabel(QStringLiteral("TRANSACTION NUMBER:"), this));
  number->addWidget(txtTransNum, 1);
  number->addWidget(cmdRetrieve);
  layout->addLayout(number);

  auto* detail = new QGroupBox(QStringLiteral("Patient's Detail"), this);
  auto* form = new QFormLayout(detail);
  txtHospnum = makeLineBox(detail, QStringLiteral("txtHospnum"));
  txtRefNum = makeLineBox(detail, QStringLiteral("txtRefNum"));
  txtPatientName = makeLineBox(detail, QStringLiteral("txtPatientName"));
  txtExamName = makeLineBox(detail, QStringLiteral("txtExamName"));
  // What was retrieved is read before it is cancelled: locked, not pale.
  for (QLineEdit* box : {txtHospnum, txtRefNum, txtPatientName, txtExamName}) {
    box->setReadOnly(true);
    box->setEnabled(false);
    ui::keepLockedTextReadable(*box);
  }
  form->addRow(QStringLiteral("Hospital #"), txtHospnum);
  form->addRow(QStringLiteral("Reference # :"), txtRefNum);
  form->addRow(QStringLiteral("Patient Name"), txtPatientName);
  form->addRow(QStringLiteral("Exam Name"), txtExamName);
  layout->addWidget(detail);

  auto* reason = new QFormLayout;
  txtReason = makeLineBox(this, QStringLiteral("txtReason"));
  // The reason stays locked until showDetails() finds complete details to cancel.
  txtReason->setReadOnly(true);
  txtReason->setEnabled(false);
  reason->addRow(QStringLiteral("Reason Of Cancellation"), txtReason);
  layout->addLayout(reason);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // This button cancels the result, not the dialog; leaving without a change is btnClose, which is
  // wired to reject().
  btnSave = new QPushButton(QStringLiteral("C&ancel"), this);
  btnSave->setObjectName(QStringLiteral("btnSave"));
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  for (QPushButton* b : {btnSave, btnClose}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  resize(520, sizeHint().height());

  connect(txtTransNum, &QLineEdit::returnPressed, this, [this] { cmdRetrieve_Click(); });
  // The details belong to the number that found them: a changed number
  // leaves nothing to cancel until it is retrieved.
  connect(txtTransNum, &QLineEdit::textEdited, this, [this] {
    // textEdited reports the user's typing but not setText() or clear(). The test spares the boxes
    // a refresh at each further key once the details are gone.
    if (m_details) clearDetails();
  });
  connect(cmdRetrieve, &QPushButton::clicked, this, [this] { cmdRetrieve_Click(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCancelResult::clearDetails() {
  m_details.reset();
  showDetails();
}

void frmCancelResult::showDetails() {
  // With no details held, a default CancelDetails is written to the four boxes in place of the
  // last result.
  const CancelDetails shown = m_details.value_or(CancelDetails{});
  txtHospnum->setText(shown.HospNum);
  txtRefNum->setText(shown.RefNum);
  txtPatientName->setText(shown.PatientName);
  txtExamName->setText(shown.Exam);
  // Incomplete details are still displayed, but they leave the reason locked and erase what was in
  // it. Retrieving the same complete result again keeps a reason already typed.
  const bool ready = m_details && m_details->complete();
  if (!ready) txtReason->clear();
  txtReason->setReadOnly(!ready);
  txtReason->setEnabled(ready);
}

void frmCancelResult::cmdRetrieve_Click() {
  if (txtTransNum->text().isEmpty()) {
    m_app.ui->msgBox(QStringLiteral("Enter Transaction Number."), vb::vbInformation);
    txtTransNum->setFocus();
  }
  // The answer goes to a local first: if the step fails, the method returns with m_details and the
  // boxes as they were. A step that succeeds but finds nothing does replace the old details.
  std::optional<CancelDetails> found;
  if (!ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { found = m_cancellation.retrieve(txtTransNum->text()); })) return;
  m_details = found;
  showDetails();
  if (!m_details) {
    m_app.ui->msgBox(kNoDataFound, vb::vbInformation);
    txtTransNum->setFocus();
    return;
  }
  if (m_details->complete()) txtReason->setFocus();
}

void frmCancelResult::btnSave_Click() {
  if (!m_details) {
    m_app.ui->msgBox(QStringLiteral("Incomplete Data. Enter correct transaction number."), vb::vbInformation);
    txtTransNum->setFocus();
    return;
  }
  // This also stops incomplete details, since showDetails() cleared and locked the reason for
  // them. The focus then goes to the number, because a disabled box cannot take it.
  if (txtReason->text().isEmpty()) {
    m_app.ui->msgBox(QStringLiteral("Reason to Cancel is Empty!"), vb::vbInformation);
    (txtReason->isEnabled() ? txtReason : txtTransNum)->setFocus();
    return;
  }
  // No is the default button, and any answer but Yes closes the whole dialog as rejected.
  if (m_app.ui->msgBox(QStringLiteral("Proceed on Result Cancellation?"), vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) !=
      vb::vbYes) {
    reject();
    return;
  }
  // An empty name means no approval: nothing is cancelled, and the dialog stays open with its
  // details and reason.
  const QString approvedBy = m_approval.approve().trimmed();
  if (approvedBy.isEmpty()) return;
  bool done = false;
  bool gone = false;
  {
    // Lives until the inner block ends, so the wait is over before the message boxes further down.
    ui::WaitCursor wait;
    done = ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] {
      try {
        m_cancellation.cancel(*m_details, txtReason->text(), approvedBy);
      } catch (const CancelRefused&) {
        // Caught inside the step, so runStep() sees an ordinary return and does not handle the
        // refusal as an error. That is why gone is tested before done.
        gone = true;
      }
    });
  }
  if (gone) {
    // Cancelled elsewhere since the retrieval: nothing left to cancel.
    clearDetails();
    m_app.ui->msgBox(kNoDataFound, vb::vbInformation);
    txtTransNum->setFocus();
    return;
  }
  // After a failed step the number, details and reason remain, so the user can try again.
  if (!done) return;
  m_app.ui->msgBox(QStringLiteral("Result Successfully Deleted!"), vb::vbOKOnly, QStringLiteral("Message"));
  txtTransNum->clear();
  // Needed besides clear(), which does not emit textEdited and so leaves m_details untouched.
  clearDetails();
  accept();
}

}  // namespace results::forms
