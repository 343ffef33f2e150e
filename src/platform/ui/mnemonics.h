#pragma once
// The mnemonics (Alt and a letter) of a window: the underlined letters of its
// buttons, check boxes, option buttons, frames, tabs, menu bar and of labels
// that lead to a box. Two of them with one letter run neither (the key only moves the focus
// between them), so each action of a window has a letter of its own; the
// screens' tests check every window with duplicateMnemonics.

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace ui {

struct Mnemonic {
  QString key;      // "Alt+C"
  QString owner;    // the control's objectName, else its class
  QString caption;  // as written, with its "&"
};

// Those of the window's controls that are not hidden, in creation order.
std::vector<Mnemonic> mnemonics(const QWidget* window);

// One line per key that more than one control has, e.g.
// "Alt+C: optType_2 \"&Confined Patients\", cmdMedOption_1 \"&Cancel\"".
QStringList duplicateMnemonics(const QWidget* window);

// The tabs, buttons, check boxes and option buttons of the window that show
// and could carry a letter (a letter or digit in the caption) but carry
// none, e.g. "tabSSTab1[1] \"Nurses Activity Request\"": the keyboard does
// not reach them by a letter.
QStringList unlettered(const QWidget* window);

}  // namespace ui
