#pragma once
// What the two approval dialogs share: the user code box and its hidden
// access code box placed alike, Enter after the user code moving on to the
// access code, the loading at each showing, and the closing that leaves the
// next showing empty. Each dialog keeps its own checks and extra boxes.

#include <QDialog>

class QLabel;
class QLineEdit;
class QShowEvent;

namespace core {

class SignInDialog : public QDialog {
  Q_OBJECT
protected:
  SignInDialog(QWidget* parent, Qt::WindowFlags flags);

  // A label placed in twips.
  QLabel* placeLabel(const QString& name, const QString& text, int left, int top, int width, int height);
  // "User Code / ID" with txtUserID whose top is boxTop, and rowStep below it
  // "User Password" with txtAccessCode; the boxes start at 1680 twips.
  void addSignInRows(int boxTop, int rowStep, int boxWidth);

  void showEvent(QShowEvent* event) override;
  // Runs once a showing; the dialog is loaded until it closes.
  virtual void Form_Load() = 0;
  // Empties what the user typed; a dialog with more boxes empties them too.
  virtual void clearEntries();
  // Closes the dialog, approved or not, after emptying its boxes.
  void unload(bool accepted);

  bool m_loaded = false;
  QLineEdit* txtUserID = nullptr;
  QLineEdit* txtAccessCode = nullptr;
};

}  // namespace core
