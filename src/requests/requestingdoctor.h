#pragma once
// The requesting-doctor boxes of both request screens: the code box (Enter
// looks the code up), the name box (every key typed opens the doctors' list)
// and the picker button. Whatever way a doctor is chosen, the code box, the
// name box and the code the screen keeps for its posting name the same
// doctor; a box edited by hand without a choice empties the other one, so a
// request is never saved with one doctor's code and another's name.

#include <QString>

namespace core {
struct AppState;
}

namespace requests {

// The two boxes and the kept code (RequestingDoctorID; DoctorCode).
struct DoctorBoxes {
  QString code;
  QString name;
  QString keptCode;
};

class RequestingDoctor {
public:
  // What a look-up did: nothing; a doctor was chosen (the focus moves on to
  // the request lines); or the list was cancelled (the screen was told).
  enum class Outcome { Nothing, Chosen, Cancelled };

  explicit RequestingDoctor(core::AppState& app) : m_app(app) {}

  // The "..." button: the doctors' list searched with the name box's text.
  Outcome cmdDoctor_Click(DoctorBoxes& boxes);
  // Enter in the code box: the code looked up.
  Outcome txtDoctorID_Enter(DoctorBoxes& boxes);
  // A key typed into the name box (the screen types it in upper case): the
  // doctors' list opens with the text before the key. Answers whether the key
  // is still typed: not when a doctor was chosen, as the box then holds
  // exactly the chosen name.
  bool txtDoctor_KeyPress(DoctorBoxes& boxes);
  // The code box was changed by hand: the name no longer names that code.
  static void codeEdited(DoctorBoxes& boxes);
  // The name box was changed without a choice from the list (pasted, cut,
  // dropped): the code no longer belongs to that name.
  static void nameEdited(DoctorBoxes& boxes);

private:
  bool search(const QString& text);
  void take(DoctorBoxes& boxes, const QString& name);
  Outcome cancelledOrNothing();

  core::AppState& m_app;
};

}  // namespace requests
