#pragma once
// A screen holding typed work that is not saved yet (request or assessment
// lines): leaving it by its Close button, Esc, the window's close box or the
// main window's closing asks first, and No keeps the screen with the work.
// A save closes it through closeSaved, which asks nothing.

#include <QDialog>

class QCloseEvent;

namespace vb {
class Messages;
}

namespace ui {

class UnsavedWorkDialog : public QDialog {
  Q_OBJECT
public:
  // Esc and the screens' Close buttons: asks first when there is work.
  void reject() override;

protected:
  explicit UnsavedWorkDialog(QWidget* parent = nullptr) : QDialog(parent) {}

  // Whether closing now would drop something the user typed.
  virtual bool holdsUnsavedWork() const = 0;
  // Where the question is asked.
  virtual vb::Messages& messages() const = 0;
  // What closing does besides hiding the screen (hiding editors, dropping the
  // values of this opening), however it closes.
  virtual void leaving() {}

  // Closes with result after the work was saved: nothing to ask.
  void closeSaved(int result);

  void closeEvent(QCloseEvent* event) override;

private:
  bool mayClose();

  // Set while a close already decided runs: the close box's event rejects
  // the dialog on its way, and must not ask twice.
  bool m_closing = false;
};

}  // namespace ui
