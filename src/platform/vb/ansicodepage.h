#pragma once
// The single-byte code page (Windows-1252) in which the hospital suite
// handles characters by their codes, as the old runtime's Asc and Chr did.

#include <QChar>

namespace vb {

// The character's code 0 to 255. Characters the code page cannot hold give
// 63 ("?"), as the old runtime's conversion did; the C1 control characters
// keep their own value.
int ansiCode(QChar c);
// The character of a code 0 to 255; the five codes the code page leaves
// undefined come back as the control characters of the same value.
QChar ansiChar(int code);

}  // namespace vb
