#include "core/forms/frmaccess.h"

#include "core/supervisorpassword.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace core {

frmAccess::frmAccess(AppState& app, QWidget* parent) : QDialog(parent), m_app(app), m_txtPassword(new QLineEdit(this)) {
  setObjectName(QStringLiteral("frmAccess"));
  setWindowTitle(QStringLiteral("ENTER PASSWORD : "));
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
  m_txtPassword->setEchoMode(QLineEdit::Password);
  m_txtPassword->setMinimumWidth(220);
  (new QVBoxLayout(frame))->addWidget(m_txtPassword);
  (new QVBoxLayout(this))->addWidget(frame);

  // Any key takes back an earlier answer; only Enter asks again.
  connect(m_txtPassword, &QLineEdit::textEdited, this, [this] { m_canAccess = false; });
  connect(m_txtPassword, &QLineEdit::returnPressed, this, &frmAccess::txtPassword_Enter);
}

void frmAccess::showEvent(QShowEvent* event) {
  m_canAccess = false;
  m_txtPassword->clear();
  m_txtPassword->setFocus();
  QDialog::showEvent(event);
}

void frmAccess::txtPassword_Enter() {
  m_canAccess = false;
  const QString typed = m_txtPassword->text();
  // The typed secret does not stay behind in the box.
  m_txtPassword->clear();
  try {
    m_canAccess = SupervisorPassword::check(m_app.db(), typed);
  } catch (const sql::SqlError& e) {
    m_app.ui->msgBox(e.message(), vb::vbCritical);
  }
  // Closed whether or not the password matched.
  if (m_canAccess)
    accept();
  else
    reject();
}

}  // namespace core
