/*
 * A label that acts as a link: a left click, Enter or Space on it emits clicked. Its colour
 * changes between navy and purple, and m_colour keeps the current one for MouseMove to compare.
 */
#include "billing/forms/picturelabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace billing::forms {

PictureLabel::PictureLabel(const QString& name, const QString& text, QWidget* parent) : QLabel(text, parent) {
  setObjectName(name);
  setCursor(Qt::PointingHandCursor);
  // A QLabel takes no focus by default; this lets Tab or a click bring it the keys keyPressEvent
  // waits for.
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, move events come only while a button is held.
  setMouseTracking(true);
  QFont f = font();
  f.setBold(true);
  f.setUnderline(true);
  setFont(f);
  setColour(navy());
}

void PictureLabel::setColour(const QColor& c) {
  m_colour = c;
  setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));
}

void PictureLabel::MouseDown() { setColour(purple()); }
void PictureLabel::MouseMove() { setColour(m_colour == navy() ? purple() : navy()); }

void PictureLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) MouseDown();
  QLabel::mousePressEvent(event);
}

void PictureLabel::mouseMoveEvent(QMouseEvent* event) {
  MouseMove();
  QLabel::mouseMoveEvent(event);
}

void PictureLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the label cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
  QLabel::mouseReleaseEvent(event);
}

void PictureLabel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    Q_EMIT clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

}  // namespace billing::forms
