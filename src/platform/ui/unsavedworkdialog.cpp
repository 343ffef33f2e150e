#include "platform/ui/unsavedworkdialog.h"

#include <QCloseEvent>
#include <QScopedValueRollback>

namespace ui {

bool UnsavedWorkDialog::mayClose() { return !holdsUnsavedWork() || m_question.answeredYes(messages()); }

bool UnsavedWorkDialog::mayReplaceWork(const QString& prompt) {
  // No is the default: the question comes up while the user types a patient,
  // and an Enter typed ahead must not throw the lines away.
  return !holdsUnsavedWork() ||
         LeavingQuestion{prompt, m_question.style | vb::vbDefaultButton2, m_question.title}.answeredYes(messages());
}

void UnsavedWorkDialog::closeSaved(int result) {
  const QScopedValueRollback closing(m_closing, true);
  leaving();
  done(result);
}

void UnsavedWorkDialog::rejectAskingAlways() {
  if (!m_closing && !m_question.answeredYes(messages())) return;
  closeSaved(QDialog::Rejected);
}

void UnsavedWorkDialog::closeEvent(QCloseEvent* event) {
  // A screen already put away, or one whose closing was decided, closes as
  // any dialog does: there is nothing on screen to ask about.
  if (m_closing || !isVisible()) {
    QDialog::closeEvent(event);
    return;
  }
  if (!mayClose()) {
    event->ignore();
    return;
  }
  const QScopedValueRollback closing(m_closing, true);
  leaving();
  QDialog::closeEvent(event);
}

void UnsavedWorkDialog::reject() {
  if (m_closing) {
    QDialog::reject();
    return;
  }
  if (!mayClose()) return;
  const QScopedValueRollback closing(m_closing, true);
  leaving();
  QDialog::reject();
}

}  // namespace ui
