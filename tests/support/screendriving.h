#pragma once
// Driving screens offscreen, shared by every suite: finding a control by its
// object name, and running a step on a modal window once it is up.

#include "platform/ui/pickingstep.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// A control of the window by its object name; a missing one fails the test.
template <typename T>
T* child(QWidget* w, const QString& name) {
  T* c = w->findChild<T*>(name);
  EXPECT_NE(c, nullptr) << "no control " << name.toStdString();
  return c;
}
template <typename T>
T* child(QWidget* w, const char* name) {
  return child<T>(w, QString::fromLatin1(name));
}

// A list's rows, cells and captions as its model shows them, a cell made
// current as a click makes it, and a click itself, whichever kind of table
// shows the list.
inline int rowsOf(const QTableView* list) { return list->model()->rowCount(); }
inline QString cellOf(const QTableView* list, int row, int column) { return list->model()->index(row, column).data().toString(); }
inline QString captionOf(const QTableView* list, int column) {
  return list->model()->headerData(column, Qt::Horizontal).toString();
}
inline void pickCell(QTableView* list, int row, int column) { list->setCurrentIndex(list->model()->index(row, column)); }
// A click on the cell (row, column) of the view (model rows from 0).
inline void clickGridCell(QTableView* grid, int row, int column) {
  const QModelIndex at = grid->model()->index(row, column);
  ASSERT_TRUE(at.isValid()) << row << "," << column;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
}

// A click on the row of a list (model rows from 0), as the user clicks it.
inline void clickListRow(QAbstractItemView* list, int row) {
  const QModelIndex at = list->model()->index(row, 0);
  ASSERT_TRUE(at.isValid()) << row;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
}

// Types into a grid's open entry box over all it shows, and presses Enter.
inline void enterInBox(QLineEdit* box, const QString& typed) {
  ASSERT_TRUE(box->isVisible());
  box->selectAll();
  QTest::keyClicks(box, typed);
  QTest::keyClick(box, Qt::Key_Return);
}

// What ask asks (a list, a window) asked by the test on its own, as no key
// or click of a screen asks it: a road no typing follows, which excuses the
// one list or window it asks and no other.
template <typename Ask>
auto askedOnItsOwn(Ask&& ask) {
  const ui::NoTypingFollows road("asked on its own by the test");
  return ask();
}

// Runs the step on the modal window named once it is the active one. A window
// the step left open is closed, so a test cannot hang on it; a window that
// never comes fails the test.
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
    } else {
      ADD_FAILURE() << "no modal window " << name.toStdString();
    }
  });
}

}  // namespace testsupport
