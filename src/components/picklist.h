#pragma once
// The pick list the suite's components show when a typed text does not fix
// one row. The components hold no widgets: the program hands them a picker
// (a dialog of its screens library), tests hand them a scripted one.

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace components {

struct PickRequest {
  QString title;
  QStringList headers;
  // The columns of amounts and quantities, which stand on the right; every
  // other column (codes, names) on the left.
  QList<int> rightColumns;
  // The search text shown when the list opens.
  QString text;
  // The rows for a search text (each row's first cell is its key); called when
  // the list opens and whenever the user changes the text.
  std::function<std::vector<QStringList>(const QString& text)> search;
};

class PickList {
public:
  virtual ~PickList() = default;
  // The chosen row's cells; nothing when the list was closed without a choice.
  virtual std::optional<QStringList> pick(const PickRequest& request) = 0;
};

}  // namespace components
