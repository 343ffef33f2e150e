#pragma once
// The result forms each screens library has built, by name, so the result
// selection opens whatever the dispatch names once it exists.

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace core {
struct AppState;
}

namespace results {

// Opens a new instance of the form for the request, modally over parent;
// returns when the user closes it.
using ResultFormOpener = std::function<void(core::AppState& app, QWidget* parent, const QString& RequestNum)>;

class ResultFormRegistry {
public:
  void add(const QString& form, ResultFormOpener opener) { m_forms.insert(form, std::move(opener)); }
  // nullptr while the form is not built.
  const ResultFormOpener* find(const QString& form) const {
    const auto it = m_forms.constFind(form);
    return it == m_forms.cend() ? nullptr : &it.value();
  }

private:
  QHash<QString, ResultFormOpener> m_forms;
};

}  // namespace results
