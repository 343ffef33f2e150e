#pragma once
class QBoxLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QString;
class QWidget;

namespace ui {

// A name or address box: typed letters in upper case, and a typed apostrophe
// turned into a back-quote, as the walk-in files have always stored them.
void attachNameBox(QLineEdit* box);

// A screen's heading (lblHeading): its text in bold, larger than the rest
// (pointSize 0: four points above the screen's font).
QLabel* makeHeading(QWidget* parent, const QString& text, int pointSize = 0);

// A text box named for its control, holding at most maxLength characters.
QLineEdit* makeBox(QWidget* parent, const char* name, int maxLength);

// The age box (txtAge): an age in whole years, digits only, at most three;
// letters are not taken, so no age reaches the file as "abc25".
QLineEdit* makeAgeBox(QWidget* parent);

// The three name boxes (txtLastName, txtFirstName, txtMiddleName) in a frame
// with the given caption, as the walk-in screens lay them out.
struct NameBoxes {
  QGroupBox* frame;
  QLineEdit* lastName;
  QLineEdit* firstName;
  QLineEdit* middleName;
};
NameBoxes makeNameFrame(QWidget* parent, const QString& caption);

// The pick lists' "&Select" and "&Cancel" buttons (cmdSelect, cmdCancel),
// added to the end of a button row; neither takes Enter from the search box.
struct SelectCancel {
  QPushButton* select;
  QPushButton* cancel;
};
SelectCancel addSelectCancel(QWidget* parent, QBoxLayout* row);

}  // namespace ui
