// The staff picker: its search on the server and the dialog that hands the
// pick back.
#include "core/forms/frmstaffusers.h"
#include "core/staffusersearch.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "validation_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using validationtest::Department;
using validationtest::runModal;

namespace {

// Codes, names and positions are chosen for the search cases: an apostrophe in a surname, a "_" in
// a code, a "%" in a first name, and two people without the optional fourth name part.
void addStaff(Department& d) {
  d.addStaff(QStringLiteral("2001"), QStringLiteral("MENDOZA"), QStringLiteral("LIZA"), QStringLiteral("GARCIA"));
  d.addStaff(QStringLiteral("2002"), QStringLiteral("AQUINO"), QStringLiteral("CARLO"), QVariant(), QStringLiteral("NURSE ATTENDANT"));
  d.addStaff(QStringLiteral("2004"), QStringLiteral("D'SOUZA"), QStringLiteral("ANNA"), QStringLiteral("LIM"));
  // The closing 0 marks TORRES as no longer active. Code 2005 starts with "200" like three others,
  // so a search that forgot the flag would return four rows instead of three.
  d.addStaff(QStringLiteral("2005"), QStringLiteral("TORRES"), QStringLiteral("MARK"), QStringLiteral("UY"), QStringLiteral("STAFF NURSE"),
             0);
  d.addStaff(QStringLiteral("1002"), QStringLiteral("BAUTISTA"), QStringLiteral("ROSALIE"), QStringLiteral("DIAZ"),
             QStringLiteral("HEAD NURSE"));
  // "_" and "%" are wildcards in SQL LIKE. With them in real data, the search can be shown to find
  // them as plain characters and not merely to drop them.
  d.addStaff(QStringLiteral("3_01"), QStringLiteral("YU"), QStringLiteral("100%"), QVariant(), QStringLiteral("CLERK"));
}

// Keeps the order of the rows, so comparing the result also checks the sorting.
QStringList codes(const sql::Rows& rows) {
  QStringList out;
  for (const auto& r : rows) out << r.text(QStringLiteral("EmployeeCode"));
  return out;
}

ui::ListGrid* grid(QWidget& f) { return f.findChild<ui::ListGrid*>(QStringLiteral("grdUsers")); }
QLineEdit* box(QWidget& f, const char* name) { return f.findChild<QLineEdit*>(QString::fromLatin1(name)); }

// The code picked, or "none".
QString pickedCode(const core::frmStaffUsers& f) { return f.picked() ? f.picked()->code : QStringLiteral("none"); }

}  // namespace

TEST(StaffUserSearch, FindsActiveStaffByCodeOrNameStart) {
  Department d;
  addStaff(d);
  const core::StaffUserSearch search(d.db.conn());
  // The expected codes are in name order, not code order: "200" gives AQUINO (2002), D'SOUZA
  // (2004), MENDOZA (2001). A lone "_" finds nobody because no code or name starts with it; taken
  // as a wildcard it would match everyone.
  const struct {
    QString text;
    QStringList codes;
  } cases[] = {
      {QString(), {"2002", "1002", "2004", "2001", "3_01"}},  // by name; who left is not listed
      {QStringLiteral("200"), {"2002", "2004", "2001"}},
      {QStringLiteral(" men"), {"2001"}},  // any case, blanks at the ends ignored
      {QStringLiteral("ROSALIE"), {"1002"}},
      {QStringLiteral("D'S"), {"2004"}},
      {QStringLiteral("%"), {}},  // wildcards are plain characters
      {QStringLiteral("3_"), {"3_01"}},
      {QStringLiteral("_"), {}},
      {QStringLiteral("100%"), {"3_01"}},
      {QStringLiteral("torres"), {}},
      {QString(200, QLatin1Char('A')), {}},
  };
  for (const auto& c : cases) {
    // Cut to 20 characters so that the 200-character case does not flood the failure output.
    SCOPED_TRACE(c.text.left(20).toStdString());
    EXPECT_EQ(codes(search.SearchStaffUsers(c.text)), c.codes);
  }
  const sql::Rows rows = search.SearchStaffUsers(QStringLiteral("2002"));
  ASSERT_EQ(rows.size(), 1u);
  // The values below are read by position, so the number and order of the columns matter, not just
  // their names.
  ASSERT_EQ(rows[0].count(), 3);
  // The missing fourth name part must leave no blank at the end.
  EXPECT_EQ(rows[0].value(1).toString(), QStringLiteral("AQUINO, CARLO"));
  EXPECT_EQ(rows[0].value(2).toString(), QStringLiteral("NURSE ATTENDANT"));
}

TEST(frmStaffUsers, ListsEveryoneOnLoadAndCloseLeavesNothingPicked) {
  Department d;
  addStaff(d);
  core::frmStaffUsers form(d.app);
  // A pick in an earlier showing.
  runModal(form, [&] {
    ui::ListGrid* g = grid(form);
    // Row 3 in name order is MENDOZA, after AQUINO, BAUTISTA and D'SOUZA, hence the 2001 expected
    // below.
    const QRect cell = g->visualRect(g->model().index(3, 2));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
  });
  ASSERT_EQ(pickedCode(form), QStringLiteral("2001"));
  runModal(form, [&] {
    // The pick from the first showing is already gone while the second one is open, so closing
    // without a choice cannot hand back the old person.
    EXPECT_EQ(pickedCode(form), QStringLiteral("none"));
    ui::ListGrid* g = grid(form);
    EXPECT_TRUE(g->isEnabled());
    ASSERT_EQ(g->rowCount(), 5);
    // One more than the search returns: the grid has a column 0 of its own, which puts the code in
    // column 1, the name in 2 and the position in 3.
    ASSERT_EQ(g->columnCount(), 4);
    EXPECT_EQ(g->headerText(1), QStringLiteral("Employee Code"));
    EXPECT_EQ(g->headerText(2), QStringLiteral("Employee Name"));
    EXPECT_EQ(g->headerText(3), QStringLiteral("Position"));
    EXPECT_EQ(ui::cellText(g, 0, 1), QStringLiteral("2002"));
    EXPECT_EQ(ui::cellText(g, 0, 2), QStringLiteral("AQUINO, CARLO"));
    EXPECT_EQ(ui::cellText(g, 1, 3), QStringLiteral("HEAD NURSE"));
    QPushButton* close = form.findChild<QPushButton*>(QStringLiteral("cmdClose"));
    EXPECT_EQ(close->text(), QStringLiteral("&Close"));
    QTest::mouseClick(close, Qt::LeftButton);
  });
  EXPECT_FALSE(form.picked().has_value());
}

TEST(frmStaffUsers, ADoubleClickedRowIsPickedAndClosesTheDialog) {
  Department d;
  addStaff(d);
  core::frmStaffUsers form(d.app);
  const int result = runModal(form, [&] {
    QLineEdit* search = box(form, "txtEmployeeID");
    QTest::keyClicks(search, QStringLiteral("200"));
    QTest::keyClick(search, Qt::Key_Return);
    ui::ListGrid* g = grid(form);
    ASSERT_EQ(g->rowCount(), 3);
    // Row 1 of the narrowed list is D'SOUZA, 2004. In the full list that row would be BAUTISTA, so
    // a pick taken from the wrong list would show.
    const QRect cell = g->visualRect(g->model().index(1, 2));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
  });
  EXPECT_EQ(result, QDialog::Accepted);
  ASSERT_TRUE(form.picked().has_value());
  EXPECT_EQ(form.picked()->code, QStringLiteral("2004"));
  EXPECT_EQ(form.picked()->name, QStringLiteral("D'SOUZA, ANNA LIM"));
  // The pick writes the person's code over the typed "200", and both boxes can still be read after
  // the dialog has closed.
  EXPECT_EQ(box(form, "txtEmployeeID")->text(), QStringLiteral("2004"));
  EXPECT_EQ(box(form, "txtEmployee")->text(), QStringLiteral("D'SOUZA, ANNA LIM"));
}

// Keys typed in the search box step the list (no row is current after a
// search, so the first Down lights the first row); Enter in the list picks
// the row they stepped to, not the first one.
TEST(frmStaffUsers, EnterPicksTheRowTheSearchBoxKeysSteppedTo) {
  // All cases step through the rows found for "200": 2002, 2004, 2001. Two Downs end on 2004, and
  // an Up from there returns to 2002.
  const struct {
    const char* what;
    std::vector<Qt::Key> keys;
    const char* code;
  } cases[] = {
      {"down", {Qt::Key_Down}, "2002"},
      {"down down", {Qt::Key_Down, Qt::Key_Down}, "2004"},
      {"down three times", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "2001"},
      {"up after down down", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, "2002"},
      // With no row current, any step lights the first, as in the list itself.
      {"page down", {Qt::Key_PageDown}, "2002"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own data and dialog, so no current row or pick is left from the case
    // before.
    Department d;
    addStaff(d);
    core::frmStaffUsers form(d.app);
    const int result = runModal(form, [&] {
      form.activateWindow();
      // Keyboard focus is only dependable in an active window; without the wait, focusWidget()
      // below could be null.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
      QLineEdit* search = box(form, "txtEmployeeID");
      search->setFocus();
      QTest::keyClicks(search, QStringLiteral("200"));
      QTest::keyClick(search, Qt::Key_Return);
      ASSERT_EQ(grid(form)->rowCount(), 3);
      // Each key goes to whichever widget has the focus at that moment. The first reaches the
      // search box, and the later ones reach the list if the focus has moved there.
      for (Qt::Key key : c.keys) QTest::keyClick(QApplication::focusWidget(), key);
      EXPECT_TRUE(grid(form)->hasFocus());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(pickedCode(form), QString::fromLatin1(c.code));
  }
}

TEST(frmStaffUsers, ASearchThatFindsNobodyLeavesNothingToPick) {
  Department d;
  addStaff(d);
  core::frmStaffUsers form(d.app);
  // Starts as true, the wrong answer, so the check at the end cannot pass unless the steps inside
  // the dialog really ran.
  bool focusMoved = true;
  runModal(form, [&] {
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit* search = box(form, "txtEmployeeID");
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("NOBODY"));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdSearch")), Qt::LeftButton);
    ui::ListGrid* g = grid(form);
    EXPECT_EQ(g->rowCount(), 0);
    // An empty result clears and disables the list but leaves it on show, unlike the rights
    // editor, which keeps its earlier rows.
    EXPECT_FALSE(g->isEnabled());
    EXPECT_TRUE(g->isVisible());
    QTest::keyClick(search, Qt::Key_Down);
    focusMoved = g->hasFocus();
    // A double-click where there is no row must neither pick anything nor close the dialog.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(search, Qt::Key_Escape);
  });
  EXPECT_FALSE(focusMoved);
  EXPECT_FALSE(form.picked().has_value());
}

TEST(frmStaffUsers, AnApostropheIsIgnoredAndDownMovesIntoAListWithRows) {
  Department d;
  addStaff(d);
  core::frmStaffUsers form(d.app);
  QString typed;
  bool focusMoved = false;
  runModal(form, [&] {
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit* search = box(form, "txtEmployeeID");
    search->setFocus();
    // The apostrophe is dropped as it is typed, leaving "MEN", which finds MENDOZA alone. The
    // search itself does accept one, as the "D'S" case above shows.
    QTest::keyClicks(search, QStringLiteral("ME'N"));
    typed = search->text();
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(grid(form)->rowCount(), 1);
    QTest::keyClick(search, Qt::Key_Down);
    focusMoved = grid(form)->hasFocus();
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  EXPECT_EQ(typed, QStringLiteral("MEN"));
  EXPECT_TRUE(focusMoved);
}

TEST(frmStaffUsers, AFailingSearchIsShownAndListsNobody) {
  Department d;
  // Dropped before the dialog opens, so the search it makes on loading is the one that fails. The
  // dialog still opens, with its list disabled, and the error is shown once.
  d.db.exec(QStringLiteral("DROP TABLE PASSWORD..tbStaffUsers"));
  core::frmStaffUsers form(d.app);
  runModal(form, [&] {
    EXPECT_FALSE(grid(form)->isEnabled());
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  ASSERT_EQ(d.messages.shown().size(), 1u);
  EXPECT_EQ(d.messages.last().style, vb::vbCritical);
}
