#pragma once
class QLineEdit;

namespace lookup::forms {

// A name or address box: typed letters in upper case, and a typed apostrophe
// turned into a back-quote, as the walk-in files have always stored them.
void attachNameBox(QLineEdit* box);

}  // namespace lookup::forms
