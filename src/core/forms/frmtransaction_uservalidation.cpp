/*
 * Lays out the approval window and passes what is typed to m_validation, whose outcome decides
 * whether the window closes. OK and Enter in the access code share txtAccessCode_Enter, while
 * Cancel, Escape and a window close end in reject. The mode in m_postOrCancel must be set before
 * the showing, because Form_Load reads it to arrange the window and submit receives it;
 * clearEntries puts it back to post.
 */
#include "core/forms/frmtransaction_uservalidation.h"

#include "platform/ui/keyactions.h"
#include "platform/ui/twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace core {

namespace {

constexpr int kWidthTwips = 4890;
// The OK and Cancel buttons stand at the bottom of the window in either
// mode: under the sign-in rows when no reason is asked, under the reason
// when one is.
constexpr int kPostButtonTopTwips = 1920;
// The reason frame starts at 1920 and is 1560 high, so it ends at 3480 and leaves 90 twips above
// the buttons. They end at 3570 + 420 = 3990, inside the cancel height of 4155.
constexpr int kCancelButtonTopTwips = 3570;
constexpr int kButtonWidthTwips = 1140;
constexpr int kButtonHeightTwips = 420;
constexpr int kOkLeftTwips = 2400;
constexpr int kCancelLeftTwips = 3630;

}  // namespace

frmTransaction_UserValidation::frmTransaction_UserValidation(AppState& app, QWidget* parent, TransactionValidationRequest request)
    : SignInDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_app(app),
      m_validation(app, std::move(request)) {
  setObjectName(QStringLiteral("frmTransaction_UserValidation"));
  // A window of its own, with a title bar, so the approver sees what asks.
  setWindowTitle(QStringLiteral("Access Code Entry"));
  setFixedSize(ui::twipsToPixels(kWidthTwips), ui::twipsToPixels(kPostHeightTwips));

  QLabel* title = placeLabel(QStringLiteral("lblTitle"), QStringLiteral("Access Code Entry"), 120, 90, 4600, 390);
  QFont big = title->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 3);
  title->setFont(big);
  placeLabel(QStringLiteral("lblHeading"), QStringLiteral("Please sign in to validate user..."), 120, 510, 4600, 285);

  addSignInRows(990, 450, 3030);

  fraRemarks = new QGroupBox(QStringLiteral("Reason for this transaction"), this);
  fraRemarks->setObjectName(QStringLiteral("fraRemarks"));
  // The frame's top equals the buttons' top in post mode, 1920, so the two would overlap if
  // Form_Load did not hide the frame or move the buttons down.
  ui::placeTwips(fraRemarks, 120, 1920, 4650, 1560);
  txtRemarks = new QPlainTextEdit(fraRemarks);
  txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
  txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtRemarks->setTabChangesFocus(true);
  ui::placeTwips(txtRemarks, 120, 300, 4005, 1140);
  Command1 = new QPushButton(QStringLiteral("..."), fraRemarks);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setToolTip(QStringLiteral("Search CM Remarks"));
  ui::placeTwips(Command1, 4170, 300, 375, 315);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  placeButtons(kPostButtonTopTwips);
  // Without this, Enter in one of the boxes could press a button through the dialog's
  // default-button handling.
  for (QPushButton* b : {cmdOK, cmdCancel, Command1}) b->setAutoDefault(false);

  setTabOrder(txtUserID, txtAccessCode);
  setTabOrder(txtAccessCode, txtRemarks);
  setTabOrder(txtRemarks, cmdOK);
  setTabOrder(cmdOK, cmdCancel);
  setTabOrder(cmdCancel, Command1);

  // The form sees every key before its controls.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  connect(cmdOK, &QPushButton::clicked, this, &frmTransaction_UserValidation::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmTransaction_UserValidation::reject);
}

void frmTransaction_UserValidation::placeButtons(int topTwips) {
  ui::placeTwips(cmdOK, kOkLeftTwips, topTwips, kButtonWidthTwips, kButtonHeightTwips);
  ui::placeTwips(cmdCancel, kCancelLeftTwips, topTwips, kButtonWidthTwips, kButtonHeightTwips);
}

void frmTransaction_UserValidation::Form_Load() {
  m_validation.load();
  // Any value but 0 arranges the window for a reason, while submit is given the number itself.
  const bool cancelMode = m_postOrCancel != 0;
  fraRemarks->setVisible(cancelMode);
  placeButtons(cancelMode ? kCancelButtonTopTwips : kPostButtonTopTwips);
  setFixedHeight(ui::twipsToPixels(cancelMode ? kCancelHeightTwips : kPostHeightTwips));
  txtUserID->setFocus();
}

bool frmTransaction_UserValidation::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Dropping the key here keeps a typed apostrophe out of the user code, the access code and the
  // reason alike.
  if (key->text() == QLatin1String("'")) return true;
  if (key->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  // Enter submits only from the access code; in the reason box it passes through and starts a new
  // line.
  if (ui::isEnterKey(key) && watched == txtAccessCode) {
    txtAccessCode_Enter();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmTransaction_UserValidation::cmdOK_Click() { txtAccessCode_Enter(); }

void frmTransaction_UserValidation::txtAccessCode_Enter() {
  using Outcome = TransactionUserValidation::Outcome;
  // ReasonNeeded leaves the window open with the entries as typed, so the approver can add the
  // reason and submit again. The other two outcomes end the showing.
  switch (m_validation.submit(txtUserID->text(), txtAccessCode->text(), txtRemarks->toPlainText(), m_postOrCancel)) {
    case Outcome::Accepted: unload(true); break;
    case Outcome::Refused: unload(false); break;
    case Outcome::ReasonNeeded: txtRemarks->setFocus(); break;
  }
}

// Escape and any close of the window: nobody approved.
void frmTransaction_UserValidation::reject() {
  // Only this path calls abandon; a refusal by submit closes the window without it.
  m_validation.abandon();
  unload(false);
}

void frmTransaction_UserValidation::clearEntries() {
  SignInDialog::clearEntries();
  txtRemarks->clear();
  m_postOrCancel = 0;
}

}  // namespace core
