#pragma once
// The department's price markups (CLINICAL_AREA..tbEndoMarkupsettings): the
// list, the search, one markup, and the save of a new or changed one.

#include "core/appstate.h"
#include "requests/markups.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace requests {

inline const QString kNewMarkupCode = QStringLiteral("NEW");

struct MarkupListing {
  QStringList columnNames;        // the result's column names, in order
  std::vector<QStringList> rows;  // the result's cells, in column order
};

class MarkupSettings {
public:
  explicit MarkupSettings(core::AppState& app);

  // Every markup in code order.
  MarkupListing loadAll() const;
  // Markups whose description holds the text.
  MarkupListing search(const QString& text) const;
  // One markup (its value as the list shows it, "12.5"); nothing when the
  // code is unknown.
  std::optional<MarkupRow> loadOne(const QString& code) const;
  // Adds (code "NEW") or updates one markup; the texts go as typed.
  void save(const QString& code, const QString& markup, const QString& description, const QString& status, const QString& operation);

  // Why a markup cannot be saved as typed: no value, a value that is not a
  // number money can hold, no operation, or a markup that would bring a price
  // to zero or below ("*" of -100 or less, "+" of less than 0). Empty when it
  // can.
  static QString refusal(const QString& markup, const QString& operation);

  // Keys allowed in the markup value besides control keys.
  static bool markupKeyAllowed(QChar key);

private:
  core::AppState& m_app;
};

}  // namespace requests
