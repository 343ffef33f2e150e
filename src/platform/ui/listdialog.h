#pragma once
// A pick list that is a dialog of its own class, kept for the whole run (its
// inputs and results outlive a show), opened for a pick the way the code pick
// list opens: a panel in the window the user types in (ui::InWindow), waited
// for as ui::pickAnswer waits. So the keys typed on as it opens are its
// search, in order, and a picking step goes on from the key that answers it.

class QDialog;
class QObject;
class QWidget;

#include "platform/ui/pickingstep.h"

namespace ui {

// Shows dialog, loaded by its owner, for host: a panel of host's window, or a
// modal window of its own when host has none shown. answered is called once:
// a row (empty: the dialog keeps what was chosen) when the dialog is
// accepted, nothing when it is rejected, hidden, or its window goes first.
// Answers the object whose going leaves the pick unanswered.
QObject* openListDialog(QDialog& dialog, QWidget* host, PickAnswered answered);

// The pick through dialog, for the window the user works in: true when the
// dialog was accepted. Inside a picking step the step waits here for it.
bool pickThroughDialog(QDialog& dialog);

}  // namespace ui
