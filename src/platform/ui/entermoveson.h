#pragma once
// Enter in an entry field moves on to the next field, as on the old screens,
// which turned Enter into a Tab. Multi-line boxes and fields named in the
// keep-Enter list (a password box that should press the default button, a
// search box that runs its search) see Enter themselves.

#include <QObject>
#include <QStringList>
#include <initializer_list>

class QWidget;

namespace ui {

class EnterMovesOn : public QObject {
  Q_OBJECT
public:
  explicit EnterMovesOn(QStringList keepEnter = {}, QObject* parent = nullptr);

  const QStringList& keepEnter() const { return m_keepEnter; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QStringList m_keepEnter;
};

// Installs one filter, owned by the form, on the form's line edits, spin boxes,
// date edits, combo boxes and check boxes present now. Returns the filter.
EnterMovesOn* installEnterMovesOn(QWidget* form, const QStringList& keepEnter = {});

// Puts the focus on the field a Tab from the last of `row` would reach: a row
// of boxes and its button filled at once (a doctor picked from a list) is
// left whole, in whatever order the form lays the row out, so the keys typed
// on land in the field after it.
void focusPastRow(std::initializer_list<QWidget*> row);

}  // namespace ui
