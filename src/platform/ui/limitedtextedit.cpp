/*
 * Holds user input to m_maxLength by measuring it against room() before QPlainTextEdit gets it, on
 * three paths: keys, input method commits, and pasted or dropped text. Input that fits goes on to
 * the base class; input that does not is refused whole, and only the paste path reports it.
 */
#include "platform/ui/limitedtextedit.h"

#include "platform/vb/messages.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace ui {

LimitedTextEdit::LimitedTextEdit(int maxLength, QWidget* parent) : QPlainTextEdit(parent), m_maxLength(maxLength) {}

void LimitedTextEdit::tellThrough(vb::Messages& messages, const QString& caption, const QString& title) {
  // Only the address is kept, so messages must outlive its use by this box.
  m_messages = &messages;
  m_caption = caption;
  m_title = title;
}

// With a limit of 10, 8 characters present and 3 of them selected, 5 may go in.
int LimitedTextEdit::room() const { return m_maxLength - int(toPlainText().size()) + int(textCursor().selectedText().size()); }

void LimitedTextEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter is tested by key because its text is a control character; Backspace is not printable
  // either, so it still works in a full box.
  const bool inserts = !command && !typed.isEmpty() && (newLine || typed.at(0).isPrint());
  if (inserts && int(typed.size()) > room()) {
    event->accept();  // a full box takes no more keys
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (int(event->commitString().size()) > room()) {
    event->accept();
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source) {
  QString text = source && source->hasText() ? source->text() : QString();
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  if (int(text.size()) > room()) {
    if (m_messages)
      m_messages->msgBox(QStringLiteral("%1 holds at most %2 characters: the %3 characters given do not fit and were not put in.")
                             .arg(m_caption)
                             .arg(m_maxLength)
                             .arg(text.size()),
                         vb::vbInformation, m_title);
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace ui
