/*
 * Replaces a text box's selection with the selection and new text joined, all in one format.
 */
#include "core/forms/insertformattedtext.h"

#include <QTextCursor>
#include <QTextEdit>

namespace core {

// Red is the low byte: 0x00FF8040 gives red 64, green 128 and blue 255.
QColor colorFromLong(long value) { return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF)); }

void InsertFormattedText(QTextEdit* box, const QString& Text, int FontSize, const QString& FontName, long Color, bool Emphasis,
                         bool Prepend) {
  QTextCursor cursor = box->textCursor();
  const QString selected = cursor.selectedText();
  QTextCharFormat format;
  format.setFontFamilies({FontName});
  format.setFontPointSize(FontSize);
  format.setForeground(colorFromLong(Color));
  format.setFontWeight(Emphasis ? QFont::Bold : QFont::Normal);
  // insertText overwrites the selection, hence its text is written back.
  cursor.insertText(Prepend ? Text + selected : selected + Text, format);
  box->setTextCursor(cursor);
}

}  // namespace core
