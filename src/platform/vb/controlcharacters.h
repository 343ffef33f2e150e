#pragma once
// Characters no text of the program holds: the control characters (the first
// thirty-two and DEL). A NUL cuts a text short on its way to the server, and
// none of them can be seen, typed back or searched for. Line breaks and tabs
// are text only where the text has lines (a result's findings, a remark).

#include <QString>

namespace vb {

enum class TextLines { One, Many };

bool isControlCharacter(QChar c, TextLines lines);
bool holdsControlCharacter(const QString& text, TextLines lines);

}  // namespace vb
