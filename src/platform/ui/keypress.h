#pragma once
// The suite's text-box key helper: code and name boxes take typed letters in
// upper case, because codes and names are stored upper case.

class QLineEdit;

class KeyPress {
public:
  // A typed character code turned to upper case; anything that is not a
  // lower-case letter (Enter, Backspace, digits, signs) comes back unchanged.
  int AllUppers(int keyAscii) const;

  // Upper-cases what the user types or pastes into the box, cursor kept in
  // place. Text the program sets stays exactly as set.
  void attach(QLineEdit* box) const;
};
