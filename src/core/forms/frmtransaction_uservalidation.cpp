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

}  // namespace

frmTransaction_UserValidation::frmTransaction_UserValidation(AppState& app, QWidget* parent)
    : SignInDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint), m_app(app), m_validation(app) {
  setObjectName(QStringLiteral("frmTransaction_UserValidation"));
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

  // Below the frame: only the tall (cancel) window shows it.
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  ui::placeTwips(cmdOK, 3630, 3570, 1140, 420);
  for (QPushButton* b : {cmdOK, Command1}) b->setAutoDefault(false);

  setTabOrder(txtUserID, txtAccessCode);
  setTabOrder(txtAccessCode, txtRemarks);
  setTabOrder(txtRemarks, cmdOK);
  setTabOrder(cmdOK, Command1);

  // The form sees every key before its controls.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  connect(cmdOK, &QPushButton::clicked, this, &frmTransaction_UserValidation::cmdOK_Click);
}

void frmTransaction_UserValidation::Form_Load() {
  m_validation.load();
  const bool cancelMode = m_postOrCancel != 0;
  fraRemarks->setVisible(cancelMode);
  setFixedHeight(ui::twipsToPixels(cancelMode ? kCancelHeightTwips : kPostHeightTwips));
  txtUserID->setFocus();
}

bool frmTransaction_UserValidation::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->text() == QLatin1String("'")) return true;
  if (key->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  if (ui::isEnterKey(key) && watched == txtAccessCode) {
    txtAccessCode_Enter();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmTransaction_UserValidation::cmdOK_Click() { txtAccessCode_Enter(); }

void frmTransaction_UserValidation::txtAccessCode_Enter() {
  using Outcome = TransactionUserValidation::Outcome;
  switch (m_validation.submit(txtUserID->text(), txtAccessCode->text(), txtRemarks->toPlainText(), m_postOrCancel)) {
    case Outcome::Accepted:
      unload(true);
      break;
    case Outcome::Refused:
      unload(false);
      break;
    case Outcome::ReasonNeeded:
      txtRemarks->setFocus();
      break;
  }
}

// Escape and any close of the window: nobody approved.
void frmTransaction_UserValidation::reject() {
  m_validation.abandon();
  unload(false);
}

void frmTransaction_UserValidation::clearEntries() {
  SignInDialog::clearEntries();
  txtRemarks->clear();
  m_postOrCancel = 0;
}

}  // namespace core
