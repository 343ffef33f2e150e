#pragma once
#include <QString>
#include <QVariant>

namespace core {

// NULL becomes " " (one blank), anything else its text form; the value is
// rewritten to what is returned.
QString NullToSpace(QVariant& Value);

// Mode 1: the trimmed text in a fixed-width column (cut or padded with blanks).
// Mode 2: centred by leading blanks when narrower than Width. Else "".
QString PadString(const QString& Text, int Width, int Mode);

}  // namespace core
