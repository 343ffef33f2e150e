#pragma once
#include "core/appstate.h"

#include <stdexcept>

namespace core {

// Start-up cannot go on; the text says what is missing, for the user.
class StartupError : public std::runtime_error {
public:
  explicit StartupError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
  const QString& message() const { return m_message; }

private:
  QString m_message;
};

// Reads the first row of each hospital settings table into the application's
// settings. A missing row, or an empty flag that has no default, stops
// start-up with a StartupError naming it.
void readHospitalSettings(AppState& app, sql::Connection& c);

}  // namespace core
