#pragma once
// A screen that asks before it is left over work the user would lose (typed
// request, assessment or result lines; a stay or a search on screen): its
// Close or Exit button, Esc, the window's close box and the main window's
// closing ask the screen's one question, once, and No keeps the screen as it
// is. A save, or a caller that has asked its own question, closes it through
// closeSaved, which asks nothing.

#include "platform/ui/exitquestion.h"

#include <QDialog>
#include <utility>

class QCloseEvent;

namespace ui {

class UnsavedWorkDialog : public QDialog {
  Q_OBJECT
public:
  // Esc and the screens' Close and Exit buttons: asks first when there is work.
  void reject() override;

protected:
  explicit UnsavedWorkDialog(QWidget* parent = nullptr, LeavingQuestion question = {}) : QDialog(parent), m_question(std::move(question)) {}

  // Whether closing now would drop something the user would miss.
  virtual bool holdsUnsavedWork() const = 0;
  // Where the question is asked.
  virtual vb::Messages& messages() const = 0;
  // What closing does besides hiding the screen (hiding editors, dropping the
  // values of this opening), however it closes; run once per closing.
  virtual void leaving() {}

  // Before a step that replaces the work on screen without closing (another
  // patient loaded over typed lines): the one question, in the step's words,
  // asked only when there is work. True when it may go on; No keeps the
  // screen as it is.
  bool mayReplaceWork(const QString& prompt);
  // Closes with result, asking nothing: the work was saved, or the caller
  // asked its own question.
  void closeSaved(int result);
  // Closes as reject() does, but asks even when nothing would be lost: for
  // the screens whose Exit button always asks.
  void rejectAskingAlways();

  void closeEvent(QCloseEvent* event) override;

private:
  bool mayClose();

  LeavingQuestion m_question;
  // Set while a close already decided runs: the close box's event rejects
  // the dialog on its way, and must neither ask again nor leave twice.
  bool m_closing = false;
};

}  // namespace ui
