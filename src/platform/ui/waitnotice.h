#pragma once
// What the user sees while a statement of this workstation waits for another
// workstation (a save held by a closing or another save at another desk):
// after about half a second, every window drawn as it stands (a dialog closed
// just before the save no longer seems to be up), the wait cursor, and the
// waiting text over the status line of the window the user works in, or of
// the nearest window under it that has one, ending at the main window's: the
// text stands whole above anything of that window, a panel covering the line
// included. The text goes when the wait is over, the cursor when the save has
// ended, before any message that tells how it ended. The program installs
// one on its connection.

#include "platform/sql/waitnotice.h"

#include <QPointer>
#include <QString>

class QLabel;
class QMainWindow;
class QStatusBar;

namespace ui {

class WaitNotice final : public sql::WaitNotice {
public:
  WaitNotice() = default;
  ~WaitNotice() override;
  WaitNotice(const WaitNotice&) = delete;
  WaitNotice& operator=(const WaitNotice&) = delete;

  static const QString& text();
  // The object name of the text standing over the status line.
  static const QString& objectName();

  // The status line a window that has none of its own, nor any window
  // under it, stands on.
  void setMainWindow(QMainWindow* main);

  void waiting() override;
  void waitOver() override;
  void workOver() override;

private:
  QStatusBar* statusLine() const;
  void standOver(QStatusBar& line);

  QPointer<QMainWindow> m_main;
  QPointer<QStatusBar> m_shownOn;
  QPointer<QLabel> m_over;  // the text, over the status line
  QString m_before;         // what that status line said before
  bool m_cursor = false;
};

}  // namespace ui
