#include "core/forms/frmuservalidation.h"

#include "platform/ui/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace core {

namespace {

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

QLabel* label(QWidget* parent, const QString& name, const QString& text, int l, int t, int w, int h) {
  auto* lbl = new QLabel(text, parent);
  lbl->setObjectName(name);
  ui::placeTwips(lbl, l, t, w, h);
  return lbl;
}

QLineEdit* textBox(QWidget* parent, const QString& name, int l, int t, int w, int h) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  ui::placeTwips(box, l, t, w, h);
  return box;
}

}  // namespace

frmUserValidation::frmUserValidation(AppState& app, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_app(app), m_validation(app) {
  setObjectName(QStringLiteral("frmUserValidation"));
  setWindowTitle(QStringLiteral("User Validation"));
  setFixedSize(ui::twipsToPixels(4800), ui::twipsToPixels(2640));

  QLabel* heading = label(this, QStringLiteral("lblHeading"), QStringLiteral("Please sign in to validate user..."), 120, 120,
                          4500, 300);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);

  label(this, QStringLiteral("lblUserID"), QStringLiteral("User Code / ID"), 120, 630, 1500, 285);
  txtUserID = textBox(this, QStringLiteral("txtUserID"), 1680, 600, 2940, 315);
  label(this, QStringLiteral("lblAccessCode"), QStringLiteral("User Password"), 120, 1050, 1500, 285);
  txtAccessCode = textBox(this, QStringLiteral("txtAccessCode"), 1680, 1020, 2940, 315);
  txtAccessCode->setEchoMode(QLineEdit::Password);
  txtAccessCode->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  label(this, QStringLiteral("lblReason"), QStringLiteral("Reason :"), 120, 1470, 1500, 285);
  txtReason = textBox(this, QStringLiteral("txtReason"), 1680, 1440, 2940, 315);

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
    b->setFocusPolicy(Qt::NoFocus);
  }

  setTabOrder(txtUserID, txtAccessCode);
  setTabOrder(txtAccessCode, txtReason);
  for (QLineEdit* box : {txtUserID, txtAccessCode, txtReason}) box->installEventFilter(this);

  connect(cmdOK, &QPushButton::clicked, this, &frmUserValidation::cmdOK_Click);
  connect(cmdClose, &QPushButton::clicked, this, &frmUserValidation::cmdClose_Click);
}

void frmUserValidation::showEvent(QShowEvent* event) {
  if (!m_loaded) Form_Load();
  QDialog::showEvent(event);
}

void frmUserValidation::Form_Load() {
  m_loaded = true;
  m_validation.load();
  txtUserID->setFocus();
}

bool frmUserValidation::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  if (watched == txtReason && key->text() == QLatin1String("'")) return true;
  if (isEnter(key)) {
    // Enter after the user code moves to the access code, so the code typed
    // next is hidden there and never shown in the user box.
    if (watched == txtUserID)
      txtAccessCode->setFocus();
    else
      checkEntries();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmUserValidation::checkEntries() {
  if (m_validation.submit(txtUserID->text(), txtAccessCode->text())) unload(true);
}

void frmUserValidation::cmdOK_Click() { reject(); }
void frmUserValidation::cmdClose_Click() { reject(); }

// Escape, the picture buttons and any close of the window: no approval.
void frmUserValidation::reject() {
  m_validation.abandon();
  unload(false);
}

void frmUserValidation::unload(bool accepted) {
  // Unloading drops what was typed: the next showing starts empty.
  for (QLineEdit* box : {txtUserID, txtAccessCode, txtReason}) box->clear();
  m_loaded = false;
  if (accepted)
    QDialog::accept();
  else
    QDialog::reject();
}

}  // namespace core
