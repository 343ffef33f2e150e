// The pieces the list screens are built from, on a bare dialog: which key or
// click reaches Select, and when the list takes the focus.
#include "lookup/forms/listscreen.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using namespace lookup::forms;

struct ListDialog {
  explicit ListDialog(const PatientListOptions& options = {}) {
    auto* layout = new QVBoxLayout(&dialog);
    search = makeSearchBox(&dialog);
    layout->addWidget(search);
    list = addPatientListFrame(&dialog, layout, options);
    list.grid->setColumnCount(3);
    list.grid->setRowCount(3);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) list.grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    connectSearchKeys(search, list.grid, [this] { ++searches; });
    QObject::connect(list.select, &QPushButton::clicked, [this] { ++selects; });
  }

  void show() {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }

  void doubleClickRow(int row) {
    const QRect cell = list.grid->visualItemRect(list.grid->item(row, 1));
    // A view takes a double click only on the cell it saw pressed first.
    QTest::mouseClick(list.grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list.grid->viewport(), Qt::LeftButton, {}, cell.center());
  }

  QDialog dialog;
  QLineEdit* search = nullptr;
  PatientListFrame list{};
  int searches = 0;
  int selects = 0;
};

TEST(ListScreen, EitherEnterInTheSearchBoxSearchesAndOtherKeysStillType) {
  ListDialog d;
  d.show();
  d.search->setFocus();
  QTest::keyClicks(d.search, QStringLiteral("dela cruz"));
  EXPECT_EQ(d.search->text(), QStringLiteral("DELA CRUZ"));
  EXPECT_EQ(d.searches, 0);
  QTest::keyClick(d.search, Qt::Key_Return);
  QTest::keyClick(d.search, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(d.searches, 2);
  EXPECT_EQ(d.search->text(), QStringLiteral("DELA CRUZ"));
}

TEST(ListScreen, DownArrowMovesIntoTheListAtItsFirstRow) {
  ListDialog d;
  d.show();
  d.list.grid->setCurrentCell(2, 1);
  d.search->setFocus();
  QTest::keyClick(d.search, Qt::Key_Down);
  EXPECT_EQ(d.list.grid->currentRow(), 0);
  EXPECT_TRUE(d.list.grid->hasFocus());
  EXPECT_EQ(d.searches, 0);
}

TEST(ListScreen, DoubleClickAndEnterInTheListPressSelectOnlyWhileItIsEnabled) {
  struct Case {
    const char* what;
    bool doubleClickSelects;
    bool selectEnabled;
    int expected;  // selects after a double click and an Enter in the list
  };
  const Case cases[] = {
      {"enabled", true, true, 2},
      {"disabled", true, false, 0},
      {"double click left to the screen", false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatientListOptions options;
    options.doubleClickSelects = c.doubleClickSelects;
    ListDialog d(options);
    enterPressesSelect(d.list.grid, d.list.select);
    d.show();
    d.list.select->setEnabled(c.selectEnabled);
    d.doubleClickRow(1);
    d.list.grid->setFocus();
    QTest::keyClick(d.list.grid, Qt::Key_Return);
    EXPECT_EQ(d.selects, c.expected);
  }
}

TEST(ListScreen, EnterInTheSearchBoxNeverPressesAButton) {
  ListDialog d;
  d.show();
  d.search->setFocus();
  QTest::keyClick(d.search, Qt::Key_Return);
  EXPECT_EQ(d.searches, 1);
  EXPECT_EQ(d.selects, 0);
  EXPECT_TRUE(d.dialog.isVisible());
}

}  // namespace
