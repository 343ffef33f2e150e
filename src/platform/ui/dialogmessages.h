#pragma once
// The message service the running program uses: real Qt boxes and dialogs,
// parented on the window that is active, or was last worked in, so they stay
// on top of the screen that asked.

#include "platform/vb/messages.h"

class QWidget;

namespace ui {

// The window the user works in, which a box or a list stands above: the modal
// window or the active one, else the one last worked in (between two windows,
// a dialog just closed and the window manager not yet giving the focus back,
// none is active); with none (at start-up) nothing. A window that asks
// nothing (asksnothing.h) is never the one: the window it stands over is.
QWidget* windowWorkedIn();

class DialogMessages : public vb::Messages {
public:
  DialogMessages();
  std::optional<QString> inputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString()) override;
  QString saveFileName(const QString& title, const QString& filter) override;
  QString openFileName(const QString& title, const QString& filter) override;

protected:
  int showBox(const QString& prompt, int style, const QString& title) override;
};

}  // namespace ui
