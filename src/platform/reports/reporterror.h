#pragma once
// What goes wrong with a report file or its run, told in words the user can
// pass on: the file's name, and the line when the file itself is at fault.

#include <QString>
#include <stdexcept>

namespace reports {

class ReportError : public std::runtime_error {
public:
  explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
  const QString& message() const { return m_message; }

private:
  QString m_message;
};

}  // namespace reports
