#pragma once
// A multi-line box that holds a limited number of characters. Typing stops
// at the limit, as a line box's maximum length does; a paste or a drop that
// does not fit is refused whole and the user is told, so nothing given is
// cut off unseen. A text the program sets (a saved text shown again) is
// shown whole.

#include <QPlainTextEdit>

namespace vb {
class Messages;
}

namespace ui {

class LimitedTextEdit : public QPlainTextEdit {
public:
  LimitedTextEdit(int maxLength, QWidget* parent = nullptr);

  int maxLength() const { return m_maxLength; }
  // Where a refusal is said, naming the box by its caption, in a box titled
  // title; unset, a refusal is silent.
  void tellThrough(vb::Messages& messages, const QString& caption, const QString& title);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

private:
  // Characters that can still go in, a selection that the text replaces
  // counted as free.
  int room() const;

  int m_maxLength;
  vb::Messages* m_messages = nullptr;
  QString m_caption, m_title;
};

}  // namespace ui
