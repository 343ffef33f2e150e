#pragma once
#include <QColor>
#include <QString>

class QTextEdit;

namespace core {

// Appends (or, with Prepend, puts in front of the selection) text in the given
// font, size and colour in the clinical summary's rich text box; Emphasis
// makes it bold.
void InsertFormattedText(QTextEdit* box, const QString& Text, int FontSize, const QString& FontName, long Color, bool Emphasis,
                         bool Prepend);

// The old runtime's colour number (0x00BBGGRR) as a colour.
QColor colorFromLong(long value);

}  // namespace core
