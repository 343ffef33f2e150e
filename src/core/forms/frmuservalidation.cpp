/*
 * Builds a fixed-size sign-in window and gives the user code and access code to m_validation from
 * checkEntries. The event filter on the three boxes is what starts that check; both buttons lead
 * to reject instead. A successful check unloads the dialog as approved, and a failed one leaves it
 * open.
 */
#include "core/forms/frmuservalidation.h"

#include "platform/ui/keyactions.h"
#include "platform/ui/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace core {

frmUserValidation::frmUserValidation(AppState& app, QWidget* parent)
    : SignInDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_app(app), m_validation(app) {
  setObjectName(QStringLiteral("frmUserValidation"));
  setWindowTitle(QStringLiteral("User Validation"));
  setFixedSize(ui::twipsToPixels(4800), ui::twipsToPixels(2640));

  QLabel* heading = placeLabel(QStringLiteral("lblHeading"), QStringLiteral("Please sign in to validate user..."), 120, 120, 4500, 300);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);

  addSignInRows(600, 420, 2940);
  placeLabel(QStringLiteral("lblReason"), QStringLiteral("Reason :"), 120, 1470, 1500, 285);
  txtReason = new QLineEdit(this);
  txtReason->setObjectName(QStringLiteral("txtReason"));
  ui::placeTwips(txtReason, 1680, 1440, 2940, 315);

  cmdOK = new QPushButton(this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  cmdOK->setToolTip(QStringLiteral("OK"));
  ui::placeTwips(cmdOK, 3060, 1920, 735, 495);
  cmdClose = new QPushButton(this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  cmdClose->setToolTip(QStringLiteral("Close"));
  ui::placeTwips(cmdClose, 3885, 1920, 735, 495);
  for (QPushButton* b : {cmdOK, cmdClose}) {
    b->setAutoDefault(false);
    // Keeping focus out of the buttons means Tab moves among the boxes and key presses reach the
    // filter, which this constructor installs on the boxes alone.
    b->setFocusPolicy(Qt::NoFocus);
  }

  setTabOrder(txtUserID, txtAccessCode);
  setTabOrder(txtAccessCode, txtReason);
  for (QLineEdit* box : {txtUserID, txtAccessCode, txtReason}) box->installEventFilter(this);

  connect(cmdOK, &QPushButton::clicked, this, &frmUserValidation::cmdOK_Click);
  connect(cmdClose, &QPushButton::clicked, this, &frmUserValidation::cmdClose_Click);
}

void frmUserValidation::Form_Load() {
  m_validation.load();
  txtUserID->setFocus();
}

bool frmUserValidation::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Escape is tested before the box is looked at, so it works the same from all three.
  if (key->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  // Only the reason box drops the apostrophe here; in the user code and access code it is left to
  // the base class.
  if (watched == txtReason && key->text() == QLatin1String("'")) return true;
  // Enter after the user code only moves on (the sign-in rows see to it).
  if (ui::isEnterKey(key) && watched != txtUserID) {
    checkEntries();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmUserValidation::checkEntries() {
  // Nothing is cleared here when submit answers false, so the user can correct an entry and press
  // Enter again.
  if (m_validation.submit(txtUserID->text(), txtAccessCode->text())) unload(true);
}

void frmUserValidation::cmdOK_Click() { reject(); }
void frmUserValidation::cmdClose_Click() { reject(); }

// Escape, the picture buttons and any close of the window: no approval.
void frmUserValidation::reject() {
  m_validation.abandon();
  unload(false);
}

void frmUserValidation::clearEntries() {
  // The base class knows nothing of the reason box, which would keep its text if it were not
  // emptied here as well.
  SignInDialog::clearEntries();
  txtReason->clear();
}

}  // namespace core
