#pragma once
// The program access entries: a code, a description and an active flag,
// listed by a search and added or updated through one procedure.
#include "platform/sql/connection.h"

#include <vector>

namespace core {

struct ProgramAccessEntry {
  QString code;
  QString description;
  QString status;  // 'A' active, 'I' inactive
};

class ProgramAccessSettings {
public:
  // What a save sends: mode 'A' (add, code '0') or 'B' (update the code).
  struct SaveCall {
    QString mode;
    QString code;
    QString status;
  };

  explicit ProgramAccessSettings(sql::Connection& c) : m_c(c) {}

  std::vector<ProgramAccessEntry> search(const QString& text);
  // A numeric code field updates that entry; anything else ("(NEW)", empty)
  // adds a new one.
  static SaveCall planSave(const QString& codeText, bool active);
  // Throws sql::SqlError with a message for the user when refused.
  SaveCall save(const QString& codeText, const QString& description, bool active);

private:
  sql::Connection& m_c;
};

}  // namespace core
