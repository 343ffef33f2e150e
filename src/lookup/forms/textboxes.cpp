/*
 * Rewrites a name box as the user types: an apostrophe becomes a back-quote, other characters go
 * through AllUppers.
 */
#include "lookup/forms/textboxes.h"

#include "platform/ui/keypress.h"

#include <QLineEdit>

namespace lookup::forms {

void attachNameBox(QLineEdit* box) {
  QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
    const KeyPress keys;
    QString out = text;
    for (QChar& c : out) {
      if (c == QLatin1Char('\'')) c = QLatin1Char('`');
      else c = QChar(char16_t(keys.AllUppers(c.unicode())));
    }
    if (out == text) return;
    const int cursor = box->cursorPosition();
    // setText moves the cursor and clears the modified flag, so both are restored.
    box->setText(out);
    box->setCursorPosition(cursor);
    box->setModified(true);
  });
}

}  // namespace lookup::forms
