#pragma once
// The wait notice as the user sees it: its text and, once offered, its
// Cancel, across the foot of the window the user works in, leaving that
// window's buttons in sight (noticeplace.h). It stands there in one of two
// ways:
// - as a part of that window, drawn at once with nothing of the program's
//   events read: while the embedded database's statement waits, no event
//   may run (it could start a statement on that connection), and a window
//   of its own would reach the screen only through the event loop;
// - as a window of its own over it, frameless and application-modal, while
//   the program reads its events: the one window that takes input, so Qt
//   itself drops every key, click and close aimed at another window, and
//   Esc and a click on Cancel reach it. A box opened meanwhile stands above
//   it, over the window it stands for, and is answered as any box is.
// Esc and Cancel count once Cancel is offered; the window never closes by
// the user's hand. It asks nothing, and says so (asksnothing.h).

#include <QFrame>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;

namespace ui {

class WaitNoticeWindow final : public QFrame {
public:
  // Stands as a part of over, drawn at once.
  WaitNoticeWindow(QWidget& over, const QString& text);
  ~WaitNoticeWindow() override;

  static const QString& textName();
  static const QString& frameName();
  static const QString& cancelName();

  QWidget* over() const { return m_over; }
  QString text() const;
  void setText(const QString& text);
  bool modal() const { return m_modal; }
  // A window of its own from now on, over the same place.
  void standModal();
  // What Cancel's click, or Esc, does once Cancel is offered.
  void setCancelled(std::function<void()> cancelled);
  void offerCancel(bool offered);
  bool cancelOffered() const;
  // Back at the foot of the window it stands for, as that window is now.
  void place();
  // Gone from the screen at once, and what it covered drawn again.
  void goAway();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  QRect placeInWindow();

  QPointer<QWidget> m_over;
  QPointer<QWidget> m_activeBefore;
  QLabel* m_text = nullptr;
  QPushButton* m_cancel = nullptr;
  std::function<void()> m_cancelled;
  bool m_modal = false;
};

}  // namespace ui
