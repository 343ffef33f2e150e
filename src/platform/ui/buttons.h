#pragma once
// The screens' command buttons: named for their control, and never the
// dialog's default button, so Enter stays with the fields and lists.

class QPushButton;
class QString;
class QWidget;

namespace ui {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption);
// The flat look of the old picture buttons.
QPushButton* makeFlatButton(QWidget* parent, const QString& name, const QString& caption);

}  // namespace ui
