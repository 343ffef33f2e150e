#pragma once
// One filter, on the application, for every text box of the program: a
// control character (a NUL copied along from another program, say) typed,
// pasted, dropped or composed into a box is refused with a message naming the
// box, and the box keeps what it held. Line breaks and tabs are text in a
// multi-line box. Statements refuse such texts again when they are bound.

#include <QObject>
#include <QString>

class QWidget;

namespace vb {
class Messages;
}

namespace ui {

class ControlCharacterGuard : public QObject {
public:
  explicit ControlCharacterGuard(vb::Messages& messages, QObject* parent = nullptr);

  // What the user reads; caption empty: the box has none to be named by.
  static QString refusalText(const QString& caption, bool multiLine);
  // The name a box is known by on its screen: its label, the label beside or
  // above it, its grid column's caption or its frame's title; empty when none.
  static QString captionOf(const QWidget* box);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Says why the text was not put in the box; later, when the event is a
  // drop that should not wait on a message box.
  void refuse(QWidget* box, bool multiLine, bool later);
  // The box's own menu, whose Paste refuses the clipboard.
  void showMenuRefusingPaste(QWidget* box, QWidget* editor, bool multiLine, const QPoint& at);

  vb::Messages& m_messages;
};

}  // namespace ui
