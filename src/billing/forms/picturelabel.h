#pragma once
// A label used as a button ("Proceed", "Print Request Form"): navy text that
// turns purple while a mouse button is pressed on it and swaps between the
// two on every move over it; a click runs it, and so does Enter or Space
// when it has the focus, so the keyboard reaches it too.

#include <QLabel>

namespace billing::forms {

class PictureLabel : public QLabel {
  Q_OBJECT
public:
  PictureLabel(const QString& name, const QString& text, QWidget* parent);

  static QColor navy() { return QColor(0, 0, 128); }
  static QColor purple() { return QColor(128, 0, 128); }
  QColor colour() const { return m_colour; }

  void MouseDown();
  void MouseMove();

Q_SIGNALS:
  void clicked();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void setColour(const QColor& c);
  QColor m_colour;
};

}  // namespace billing::forms
