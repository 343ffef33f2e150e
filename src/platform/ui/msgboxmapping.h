#pragma once
// How the old runtime's box styles and answers map onto QMessageBox. Kept apart
// from DialogMessages so the mapping can be checked without showing a box, and
// so only the few files that build a box pay for <QMessageBox>.

#include <QMessageBox>
#include <QString>

namespace ui {

QMessageBox::StandardButtons buttonsForStyle(int style);
QMessageBox::Icon iconForStyle(int style);
// vbDefaultButton2/3 pick the second/third button of the style's set, in the
// order the old box laid them out; a default past the last button falls back
// to the first, as the old box did.
QMessageBox::StandardButton defaultButtonForStyle(int style);
// The button Esc and the window's close button stand for: Cancel where there
// is one, otherwise the answer that goes no further (No, Abort, OK).
QMessageBox::StandardButton escapeButtonForStyle(int style);
// The old answer code for a clicked button; a box closed without a button
// answers as its escape button.
int answerForButton(QMessageBox::StandardButton clicked, int style);

// "Label (*.xls)|*.xls|All (*.*)|*.*" -> "Label (*.xls);;All (*.*)".
QString qtFileFilter(const QString& oldFilter);

}  // namespace ui
