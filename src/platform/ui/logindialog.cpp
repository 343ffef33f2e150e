/*
 * Asks for a user ID and password in a modal window and hands them back without checking them
 * against anything. ask() runs one try from start to end: it builds the dialog, fills in the
 * server line, the last error and the last user ID, and waits. OK goes through accept(), which
 * keeps the window open until there is a user ID; Cancel ends in an empty answer. A caller that
 * wants another try calls ask() again with the error to show.
 */
#include "platform/ui/logindialog.h"

#include "platform/ui/entermoveson.h"
#include "platform/ui/keypress.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

QLineEdit* field(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  return edit;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

}  // namespace

LoginDialog::LoginDialog(QWidget* parent)
    : QDialog(parent),
      m_userId(field("txtUserID", this)),
      m_password(field("txtPassword", this)),
      m_message(new QLabel(this)),
      m_server(new QLabel(this)),
      m_ok(button("cmdOK", QStringLiteral("&OK"), this)),
      m_cancel(button("cmdCancel", QStringLiteral("&Cancel"), this)) {
  setObjectName(QStringLiteral("frmLogIn"));
  setWindowTitle(QStringLiteral("Log In"));

  KeyPress().attach(m_userId);
  m_password->setEchoMode(QLineEdit::Password);

  m_message->setObjectName(QStringLiteral("lblMessage"));
  m_message->setStyleSheet(QStringLiteral("color: red;"));
  m_message->setWordWrap(true);
  // Plain text, so a message holding "<" or "&" is shown as it is and not read as markup.
  m_message->setTextFormat(Qt::PlainText);
  m_message->hide();
  m_server->setObjectName(QStringLiteral("lblServer"));
  m_server->setTextFormat(Qt::PlainText);
  m_server->setWordWrap(true);

  m_ok->setDefault(true);
  // Each button is connected by its own clicked signal; the button box below only lays them out,
  // and its accepted and rejected signals stay unconnected, so one press gives one accept().
  connect(m_ok, &QPushButton::clicked, this, &LoginDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &LoginDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(new QLabel(QStringLiteral("User ID:"), this), m_userId);
  form->addRow(new QLabel(QStringLiteral("Password:"), this), m_password);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
  buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_server);
  layout->addLayout(form);
  layout->addWidget(m_message);
  layout->addWidget(buttons);
  setTabOrder(m_userId, m_password);
  setTabOrder(m_password, m_ok);
  setTabOrder(m_ok, m_cancel);

  // Enter in the password box presses OK (the default button) instead of moving on.
  installEnterMovesOn(this, {m_password->objectName()});
  m_userId->setFocus();
}

void LoginDialog::setServerText(const QString& text) { m_server->setText(text); }

void LoginDialog::setMessage(const QString& text) {
  m_message->setText(text);
  m_message->setVisible(!text.isEmpty());
}

void LoginDialog::setUserId(const QString& userId) {
  m_userId->setText(userId);
  // A returning user only has the password left to type.
  (userId.isEmpty() ? m_userId : m_password)->setFocus();
}

// Trimmed here, so the check in accept() and the answer of ask() see the same ID: " AB " gives
// "AB", and blanks alone count as empty.
QString LoginDialog::userId() const { return m_userId->text().trimmed(); }
// Handed on exactly as typed, since a space may be part of a password.
QString LoginDialog::password() const { return m_password->text(); }

// An empty password is let through; only the user ID is required here.
void LoginDialog::accept() {
  if (userId().isEmpty()) {
    setMessage(QStringLiteral("Please enter your user ID."));
    m_userId->setFocus();
    return;
  }
  QDialog::accept();
}

std::optional<std::pair<QString, QString>> LoginDialog::ask(const QString& serverText, const QString& error, const QString& lastUserId,
                                                            QWidget* parent) {
  LoginDialog dialog(parent);
  dialog.setServerText(serverText);
  dialog.setMessage(error);
  dialog.setUserId(lastUserId);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Both values are read from the boxes now, before the password box is cleared.
  std::pair<QString, QString> answer{dialog.userId(), dialog.password()};
  // Do not leave the password behind in a widget's undo history.
  dialog.m_password->clear();
  return answer;
}

}  // namespace ui
