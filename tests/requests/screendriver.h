#pragma once
// Driving the package, communication and markup screens offscreen: steps on
// modal windows, finding controls by name, clicking grid cells.

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace screendriver {

// Runs the step on the modal window named once it is up; a window the step
// left open is closed, so a test cannot hang on it.
inline void onModal(const QString& name, std::function<void(QWidget*)> step, int tries = 200) {
  QTimer::singleShot(5, [=] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->objectName() == name) {
      // Focus and key presses reach only the active window, which a loaded
      // machine may not have activated yet.
      EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << name.toStdString();
      step(w);
      if (QApplication::activeModalWidget() == w) w->close();
    } else if (tries > 0) {
      onModal(name, step, tries - 1);
    } else if (w) {
      ADD_FAILURE() << "expected " << name.toStdString() << ", found " << w->objectName().toStdString();
      w->close();
    }
  });
}

template <typename T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

inline void clickCell(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  ASSERT_NE(item, nullptr) << row << "," << column;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
}

// Lets closed windows that delete themselves go.
inline void settle() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace screendriver
