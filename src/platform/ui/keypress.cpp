#include "platform/ui/keypress.h"

#include <QLineEdit>

namespace {

// Letters of the old character set that have no capital in it (µ, ß, ÿ) are
// left alone: "µg" must not turn into a Greek "ΜG" on a drug's line.
QChar upper(QChar c) {
  const QChar u = c.toUpper();
  if (c.unicode() <= 0xFF && u.unicode() > 0xFF) return c;
  return u;
}

}  // namespace

int KeyPress::AllUppers(int keyAscii) const {
  if (keyAscii < 0 || keyAscii > 0xFFFF) return keyAscii;
  return upper(QChar(static_cast<char16_t>(keyAscii))).unicode();
}

void KeyPress::attach(QLineEdit* box) const {
  // textEdited fires for typing and pasting only, never for setText, so the
  // program's own texts are not touched.
  QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
    QString upperText = text;
    for (QChar& c : upperText) c = upper(c);
    if (upperText == text) return;
    // One capital per letter: the text keeps its length, so the cursor can stay.
    const int cursor = box->cursorPosition();
    box->setText(upperText);
    box->setCursorPosition(cursor);
    box->setModified(true);  // setText cleared it, yet the user did edit the box
  });
}
