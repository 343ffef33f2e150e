#pragma once
// A list opened by a key (a department's Enter) while the user types on.
//
// As it opens: the keys that follow reach the program before the list has the
// focus, and the window system hands them to the window that had it. Qt drops
// every key for a window a modal dialog blocks, so a list shown modal loses
// them. The list runs as the one window that takes input (what is typed or
// clicked in any other window of the program is kept from it) and each key
// sent to another window goes to the list's box, in the order typed.
//
// As it closes: the keys typed right after the Enter that picks were sent by
// the window system to the list's window, and reach the program after the list
// has closed, or even before the step the pick leads to (the code settled, the
// cursor on the next cell) has run. A closed list is kept, hidden, while such
// keys may still come; every key that arrives from the list's close until the
// step is over is held, then handed on in the order typed to the focus of the
// window the list stood on (or to a message the step opened, or to the next
// list a held key opens), as if that window had had the focus all along.

class QDialog;
class QWidget;

namespace ui {

// Shows the dialog and waits until it is closed, as QDialog::exec does;
// answers its result. Keys typed to another window go to into (the list's
// search box). Takes the dialog, made with new: it stays readable until
// control returns to the event loop, and is deleted once no key the window
// system sent it can still come.
int execTakingTypeAhead(QDialog* dialog, QWidget* into);

}  // namespace ui
