#pragma once
// A doctor box's picker: the suite's doctors' list searched with a text; and
// a doctor's code typed into a box, looked up in the doctors' file.

#include <QString>
#include <optional>

namespace core {
struct AppState;
}

namespace results {

struct PickedDoctor {
  QString code;
  QString name;  // "DR." and the name's parts, one blank between each
};

// Nothing when the list was closed without a choice.
std::optional<PickedDoctor> PickDoctor(core::AppState& app, const QString& text);

// The doctor whose code was typed (any case, blanks around it ignored), with
// the code as the doctors' file spells it; nothing when no doctor has it.
std::optional<PickedDoctor> DoctorOfCode(core::AppState& app, const QString& code);
// A typed code no doctor has, naming the box (its caption) it was typed in.
QString unknownDoctorText(const QString& box, const QString& code);

}  // namespace results
