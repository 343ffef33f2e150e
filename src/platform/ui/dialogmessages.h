#pragma once
// The message service the running program uses: real Qt boxes and dialogs,
// parented on the window that is active, or was last worked in, so they stay
// on top of the screen that asked.

#include "platform/vb/messages.h"

namespace ui {

class DialogMessages : public vb::Messages {
public:
  DialogMessages();
  int msgBox(const QString& prompt, int style = vb::vbOKOnly, const QString& title = QString()) override;
  std::optional<QString> inputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString()) override;
  QString saveFileName(const QString& title, const QString& filter) override;
  QString openFileName(const QString& title, const QString& filter) override;
};

}  // namespace ui
