#pragma once
// A list opened by a key (a department's Enter) while the user types on: the
// keys that follow reach the program before the list has the focus, and the
// window system hands them to the window that had it. Qt drops every key for
// a window a modal dialog blocks, so a list shown modal loses them. This runs
// the dialog as the one window that takes input (what is typed or clicked in
// any other window of the program is kept from it) and hands each key sent to
// another window to the dialog's box, in the order typed.

class QDialog;
class QWidget;

namespace ui {

// Shows the dialog and waits until it is closed, as QDialog::exec does;
// answers its result. Keys typed to another window go to into (the list's
// search box).
int execTakingTypeAhead(QDialog& dialog, QWidget* into);

}  // namespace ui
