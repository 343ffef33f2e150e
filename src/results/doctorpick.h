#pragma once
// A doctor box's picker: the suite's doctors' list searched with a text.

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

}  // namespace results
