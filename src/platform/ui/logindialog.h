#pragma once
// The suite's log-in window, shown by the session component. It only asks;
// checking the user ID and password is the session's business.

#include <QDialog>
#include <QString>

#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class LoginDialog : public QDialog {
  Q_OBJECT
public:
  explicit LoginDialog(QWidget* parent = nullptr);

  // Where the program is connected, shown so the user knows which database
  // they are logging in to.
  void setServerText(const QString& text);
  // Why the last try failed; an empty text hides the line.
  void setMessage(const QString& text);
  void setUserId(const QString& userId);

  QString userId() const;
  QString password() const;

  // User ID and password, or nothing when the user cancels or closes the window.
  static std::optional<std::pair<QString, QString>> ask(const QString& serverText, const QString& error, const QString& lastUserId,
                                                        QWidget* parent = nullptr);

public Q_SLOTS:
  void accept() override;

private:
  QLineEdit* m_userId;
  QLineEdit* m_password;
  QLabel* m_message;
  QLabel* m_server;
  QPushButton* m_ok;
  QPushButton* m_cancel;
};

}  // namespace ui
