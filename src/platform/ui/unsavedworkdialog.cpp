#include "platform/ui/unsavedworkdialog.h"

#include "platform/vb/messages.h"

#include <QCloseEvent>
#include <QScopedValueRollback>

namespace ui {

const QString& exitQuestion() {
  static const QString question = QStringLiteral("Are you Sure you want to Exit ?");
  return question;
}

bool UnsavedWorkDialog::mayClose() {
  if (m_closing || !holdsUnsavedWork()) return true;
  return messages().msgBox(exitQuestion(), vb::vbYesNo | vb::vbQuestion, QStringLiteral("Message")) == vb::vbYes;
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
