#include "core/forms/signindialog.h"

#include "platform/ui/keyactions.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QLineEdit>

namespace core {

SignInDialog::SignInDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

QLabel* SignInDialog::placeLabel(const QString& name, const QString& text, int left, int top, int width, int height) {
  auto* label = new QLabel(text, this);
  label->setObjectName(name);
  ui::placeTwips(label, left, top, width, height);
  return label;
}

void SignInDialog::addSignInRows(int boxTop, int rowStep, int boxWidth) {
  const auto row = [&](const QString& labelName, const QString& caption, const QString& boxName, int top) {
    placeLabel(labelName, caption, 120, top + 30, 1500, 285);
    auto* box = new QLineEdit(this);
    box->setObjectName(boxName);
    ui::placeTwips(box, 1680, top, boxWidth, 315);
    return box;
  };
  txtUserID = row(QStringLiteral("lblUserID"), QStringLiteral("User Code / ID"), QStringLiteral("txtUserID"), boxTop);
  txtAccessCode = row(QStringLiteral("lblAccessCode"), QStringLiteral("User Password"), QStringLiteral("txtAccessCode"), boxTop + rowStep);
  txtAccessCode->setEchoMode(QLineEdit::Password);
  txtAccessCode->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  // The access code typed next goes into its hidden box, never the user box.
  ui::onEnter(txtUserID, [this] { txtAccessCode->setFocus(); });
}

void SignInDialog::showEvent(QShowEvent* event) {
  if (!m_loaded) {
    m_loaded = true;
    Form_Load();
  }
  QDialog::showEvent(event);
}

void SignInDialog::clearEntries() {
  txtUserID->clear();
  txtAccessCode->clear();
}

void SignInDialog::unload(bool accepted) {
  clearEntries();
  m_loaded = false;
  // Straight to the end of the showing: the dialogs' reject() abandons the
  // validation, which a closing after a check must not do.
  done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace core
