#include "platform/ui/unsavedworkdialog.h"

#include "platform/ui/exitquestion.h"

#include <QCloseEvent>
#include <QScopedValueRollback>

namespace ui {

bool UnsavedWorkDialog::mayClose() {
  if (m_closing || !holdsUnsavedWork()) return true;
  return confirmExit(messages());
}

void UnsavedWorkDialog::closeSaved(int result) {
  const QScopedValueRollback closing(m_closing, true);
  leaving();
  done(result);
}

void UnsavedWorkDialog::closeEvent(QCloseEvent* event) {
  if (!mayClose()) {
    event->ignore();
    return;
  }
  const QScopedValueRollback closing(m_closing, true);
  leaving();
  QDialog::closeEvent(event);
}

void UnsavedWorkDialog::reject() {
  if (!mayClose()) return;
  const QScopedValueRollback closing(m_closing, true);
  leaving();
  QDialog::reject();
}

}  // namespace ui
