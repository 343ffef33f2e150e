#pragma once
// Where a widget of a name stood as it showed, and what it showed then,
// however fast the keys typed for it opened and closed it.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>

namespace testsupport {

class ShownWindow : public QObject {
public:
  explicit ShownWindow(const char* name, std::function<QString(QWidget*)> read = {})
      : m_name(QLatin1String(name)), m_read(std::move(read)) {
    qApp->installEventFilter(this);
  }

  // The name of the window it stood in (that window may be gone since), and
  // what read answered then; empty while it has not shown.
  QString window;
  QString read;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() && watched->objectName() == m_name) {
      auto* w = static_cast<QWidget*>(watched);
      window = w->window()->objectName();
      if (m_read) read = m_read(w);
    }
    return false;
  }

private:
  QString m_name;
  std::function<QString(QWidget*)> m_read;
};

}  // namespace testsupport
