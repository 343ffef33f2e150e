// A list under a search box that searches on Enter, with a name typed over
// the rows of another search and not yet searched: the highlight is not
// shown on those rows, and each way to a row runs the typed search first.
// The screens' lists are driven the same way on the demo hospital in
// tests/billing/searchlists_down_test.cpp; here the rule's own cases, on a
// search of a few names.

#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/pickingstep.h"
#include "platform/ui/searchlist.h"
#include "support/typeahead.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace searchlist {

// What a search that finds nothing leaves in the list.
enum class NoneFound { KeepsTheLastRows, EmptiesTheList };

// A window with a search box over a list of names that begin with what the
// box holds; Enter in the box searches, and each name the list takes (Enter
// or a double click) is noted.
struct SearchWindow {
  explicit SearchWindow(NoneFound none = NoneFound::KeepsTheLastRows) : none(none) {
    auto* layout = new QVBoxLayout(&window);
    box = ui::makeSearchBox(&window);
    layout->addWidget(box);
    list = ui::makeListGrid(&window, QStringLiteral("lvwNames"), columns);
    layout->addWidget(list);
    ui::connectSearchKeys(box, list, {[this] { search(); }, [this] { return searched; }});
    // The one empty row of a search that found nothing is no name to take,
    // as on the screens.
    QObject::connect(list, &ui::ListGrid::cellDoubleClicked, [this](int row, int) {
      if (!ui::cellText(list, row, 0).isEmpty()) taken.push_back(ui::cellText(list, row, 0));
    });
    window.resize(400, 400);
    search();  // every name, for the empty box
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  void search() {
    ++searches;
    std::vector<QStringList> found;
    for (const char* name : {"GARCIA", "MENDOZA, CARLOS", "MENDOZA, LIZA", "REYES", "TAN"})
      if (QString::fromLatin1(name).startsWith(box->text())) found.push_back({QString::fromLatin1(name)});
    if (found.empty() && saysNothingFound) {
      // Said in a box of its own, as the screens' messages are, answered as
      // soon as it shows.
      QMessageBox box(QMessageBox::Information, QStringLiteral("Message"), QStringLiteral("No patient found."), QMessageBox::Ok, &window);
      QTimer::singleShot(0, &box, [&box] { box.done(QMessageBox::Ok); });
      box.exec();
      ++said;
    }
    if (found.empty() && none == NoneFound::KeepsTheLastRows) return;
    searched = box->text();
    if (found.empty())
      ui::clearToEmptyRow(list);
    else
      ui::setCells(list, found);
    list->setCurrentCell(0, 0);
  }

  // Types text over what the box holds, without Enter.
  void typeOver(const char* text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(text));
  }

  int highlighted() const {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.front().row() : -1;
  }
  QString highlightedName() const { return highlighted() < 0 ? QString() : ui::cellText(list, highlighted(), 0); }
  void clickRow(int row, bool twice = false) {
    const QPoint at = list->visualRect(list->model().index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }

  static constexpr ui::ListColumn columns[] = {{"NAME", 3000}};
  NoneFound none;
  QWidget window;
  QLineEdit* box = nullptr;
  ui::ListGrid* list = nullptr;
  QString searched;
  int searches = 0;
  bool saysNothingFound = false;
  int said = 0;
  QStringList taken;
};

}  // namespace searchlist

using namespace searchlist;

TEST(SearchList, EveryWayToARowRunsTheTypedSearchFirstAndLandsOnItsFirstRow) {
  const struct Way {
    const char* what;
    std::function<void(SearchWindow&)> go;
  } ways[] = {
      {"Down in the box", [](SearchWindow& w) { QTest::keyClick(w.box, Qt::Key_Down); }},
      {"Up in the box", [](SearchWindow& w) { QTest::keyClick(w.box, Qt::Key_Up); }},
      {"Page Down in the box", [](SearchWindow& w) { QTest::keyClick(w.box, Qt::Key_PageDown); }},
      {"Page Up in the box", [](SearchWindow& w) { QTest::keyClick(w.box, Qt::Key_PageUp); }},
      {"a click on the fourth row", [](SearchWindow& w) { w.clickRow(3); }},
      {"a double click on the fourth row", [](SearchWindow& w) { w.clickRow(3, true); }},
      {"Down in the list, the focus put there",
       [](SearchWindow& w) {
         w.list->setFocus();
         QTest::keyClick(w.list, Qt::Key_Down);
       }},
      {"Enter in the list, the focus put there",
       [](SearchWindow& w) {
         w.list->setFocus();
         QTest::keyClick(w.list, Qt::Key_Return);
       }},
      {"a letter in the list, the focus put there",
       [](SearchWindow& w) {
         w.list->setFocus();
         QTest::keyClick(w.list, Qt::Key_T);
       }},
      {"Select, which asks before it takes the row",
       [](SearchWindow& w) {
         if (ui::showsTypedSearch(w.list)) w.taken.push_back(QStringLiteral("Select took ") + w.highlightedName());
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    SearchWindow w;
    w.list->setCurrentCell(3, 0);
    ASSERT_EQ(w.highlightedName(), QStringLiteral("REYES"));
    w.typeOver("MEN");
    EXPECT_EQ(w.highlighted(), -1) << "no row of the last search is highlighted under MEN";
    way.go(w);
    EXPECT_EQ(w.searches, 2);
    EXPECT_EQ(w.list->rowCount(), 2);
    EXPECT_EQ(w.list->currentRow(), 0);
    EXPECT_EQ(w.highlightedName(), QStringLiteral("MENDOZA, CARLOS"));
    EXPECT_EQ(QApplication::focusWidget(), w.list);
    EXPECT_TRUE(w.taken.isEmpty()) << "the way that searched takes no row: " << w.taken.join(QLatin1Char(',')).toStdString();
    QTest::keyClick(w.list, Qt::Key_Return);
    EXPECT_EQ(w.taken, QStringList{QStringLiteral("MENDOZA, CARLOS")});
    EXPECT_EQ(w.searches, 2);
  }
}

TEST(SearchList, ASearchThatFindsNothingLeavesNoRowToTake) {
  for (const NoneFound none : {NoneFound::KeepsTheLastRows, NoneFound::EmptiesTheList}) {
    SCOPED_TRACE(none == NoneFound::KeepsTheLastRows ? "the last rows kept" : "the list emptied");
    SearchWindow w(none);
    w.typeOver("ZZZ");
    QTest::keyClick(w.box, Qt::Key_Down);
    EXPECT_EQ(w.searches, 2);
    EXPECT_EQ(w.highlighted(), -1);
    EXPECT_EQ(QApplication::focusWidget(), w.box) << "nothing to enter";
    // Nothing is taken, whichever way a row is reached: each asks the search
    // again while the list is behind the box.
    w.list->setFocus();
    QTest::keyClick(w.list, Qt::Key_Return);
    w.clickRow(0, true);
    QTest::keyClick(w.list, Qt::Key_Return);
    EXPECT_EQ(w.highlighted(), -1);
    EXPECT_TRUE(w.taken.isEmpty()) << w.taken.join(QLatin1Char(',')).toStdString();
  }
}

// Whatever moves the current row while the box is ahead of the list, it is
// not highlighted; the box back at the list's search shows it again.
TEST(SearchList, TheHighlightIsShownOnlyWhileTheBoxHoldsTheListsSearch) {
  SearchWindow w;
  w.list->setCurrentCell(1, 0);
  w.typeOver("T");
  EXPECT_EQ(w.highlighted(), -1);
  w.list->setCurrentCell(2, 0);
  EXPECT_EQ(w.highlighted(), -1) << "moved by the program";
  w.list->selectRow(4);
  EXPECT_EQ(w.highlighted(), -1) << "selected by the program";
  QTest::keyClick(w.box, Qt::Key_Backspace);
  EXPECT_EQ(w.box->text(), QString());
  EXPECT_EQ(w.highlighted(), 4) << "the current row, highlighted again";
  EXPECT_EQ(w.searches, 1);
}

// A search that says it found nothing, in a message box, from the key that
// runs it (Enter, or Down from a box the list is behind): the message takes
// only the keys typed after it shows, as a question asked in a picking step
// does, so no road of the list's keys is one the program's check finds
// outside a step.
TEST(SearchList, ASearchSaysItFoundNothingInAStepOfItsKey) {
  const bool checking = ui::setPickingStepCheck(false);
  static QStringList logged;
  logged.clear();
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && text.contains(QLatin1String("outside a picking step"))) logged << text;
  });
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
    SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Down");
    SearchWindow w;
    w.saysNothingFound = true;
    w.typeOver("ZZZ");
    testsupport::typeAhead(w.window, {key});
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.said == 1; }));
    EXPECT_EQ(w.highlighted(), -1);
  }
  qInstallMessageHandler(previous);
  ui::setPickingStepCheck(checking);
  EXPECT_TRUE(logged.isEmpty()) << logged.join(QLatin1Char('\n')).toStdString();
}
