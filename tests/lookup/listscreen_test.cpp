// The pieces the list screens are built from, on a bare dialog, and the
// components' pick list: which key or click reaches Select, which row the
// keys typed in the search box leave current, and when the list takes the
// focus.
#include "core/forms/codepickerdialog.h"
#include "core/forms/pickers.h"
#include "platform/ui/entermoveson.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listscreen.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace ui;

struct ListDialog {
  explicit ListDialog(const PatientListOptions& options = {}) {
    auto* layout = new QVBoxLayout(&dialog);
    search = makeSearchBox(&dialog);
    layout->addWidget(search);
    list = addPatientListFrame(&dialog, layout, options);
    list.grid->setColumnCount(3);
    std::vector<QStringList> cells(3);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) cells[size_t(r)] << QStringLiteral("r%1c%2").arg(r).arg(c);
    setCells(list.grid, cells);
    connectSearchKeys(search, list.grid, [this] { ++searches; });
    QObject::connect(list.select, &QPushButton::clicked, [this] { ++selects; });
  }

  void show() {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }

  void doubleClickRow(int row) {
    const QRect cell = list.grid->visualRect(list.grid->model().index(row, 1));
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

// The keys a user types in a search box over a list, and the row each leaves
// current; the picker's cases below use the same table.
struct StepCase {
  const char* what;
  std::vector<Qt::Key> keys;
  int row;
};
const StepCase kStepCases[] = {
    {"nothing typed", {}, 0},
    {"down", {Qt::Key_Down}, 1},
    {"down down", {Qt::Key_Down, Qt::Key_Down}, 2},
    {"down past the last row", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 5},
    {"up after down", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 1},
    {"page down", {Qt::Key_PageDown}, 5},
    {"page up after page down", {Qt::Key_PageDown, Qt::Key_PageUp}, 0},
};

TEST(ListScreen, ArrowAndPageKeysInTheSearchBoxStepTheListAndEnterThereSelectsThatRow) {
  for (const StepCase& c : kStepCases) {
    SCOPED_TRACE(c.what);
    ListDialog d;
    std::vector<QStringList> cells;
    for (int r = 0; r < 6; ++r) cells.push_back({QString(), QStringLiteral("row %1").arg(r)});
    setCells(d.list.grid, cells);
    int chosen = -1;
    QObject::connect(d.list.select, &QPushButton::clicked, [&] { chosen = d.list.grid->currentRow(); });
    d.dialog.resize(480, 480);  // every row in sight, so a page is the whole list
    d.show();
    d.list.grid->setCurrentCell(0, 1);
    d.search->setFocus();
    QTest::keyClicks(d.search, QStringLiteral("row"));
    // Each key goes where the user's next key would: the focused control.
    for (Qt::Key key : c.keys) QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(d.list.grid->currentRow(), c.row);
    EXPECT_EQ(d.list.grid->hasFocus(), !c.keys.empty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (c.keys.empty()) {
      EXPECT_EQ(d.searches, 1);  // Enter in the box still searches
      EXPECT_EQ(chosen, -1);
    } else {
      EXPECT_EQ(d.searches, 0);
      EXPECT_EQ(chosen, c.row);
    }
    EXPECT_EQ(d.search->text(), QStringLiteral("ROW"));
  }
}

// The doctors' pick list: what is typed filters, the keys step, Enter takes
// the row they stepped to (DR003 after two Downs, not DR001).
TEST(PickList, ArrowAndPageKeysInTheSearchBoxStepTheListAndEnterTakesThatRow) {
  components::PickRequest request;
  request.title = QStringLiteral("Doctors");
  request.headers = {QStringLiteral("Code"), QStringLiteral("Name")};
  request.search = [](const QString& text) {
    std::vector<QStringList> rows;
    for (int n = 1; n <= 6; ++n) {
      const QString code = QStringLiteral("DR%1").arg(n, 3, 10, QLatin1Char('0'));
      if (code.startsWith(text)) rows.push_back({code, QStringLiteral("DOCTOR %1").arg(n)});
    }
    return rows;
  };
  for (const StepCase& c : kStepCases) {
    SCOPED_TRACE(c.what);
    core::CodePickerDialog dialog(request);
    dialog.resize(560, 480);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* search = dialog.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    auto* list = dialog.findChild<ListGrid*>(QStringLiteral("grdList"));
    ASSERT_TRUE(search && list);
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("dr00"));
    ASSERT_EQ(list->rowCount(), 6);
    for (Qt::Key key : c.keys) QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(list->currentRow(), c.row);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(dialog.chosen().has_value());
    EXPECT_EQ(dialog.chosen()->value(0), QStringLiteral("DR%1").arg(c.row + 1, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
}

// The exam picker: every column but the last (which runs to the edge) is as
// wide as its longest text, so two exams are told apart by their names.
TEST(PickList, EachColumnShowsItsLongestTextWhole) {
  components::PickRequest request;
  request.title = QStringLiteral("Items");
  request.headers = {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Rate A"), QStringLiteral("Rate B")};
  request.rightColumns = {2, 3};
  request.search = [](const QString&) {
    return std::vector<QStringList>{
        {QStringLiteral("EY005"), QStringLiteral("BRONCHOSCOPY"), QStringLiteral("12,000.00"), QStringLiteral("12,500.00")},
        {QStringLiteral("EY011"), QStringLiteral("PERCUTANEOUS ENDOSCOPIC GASTROSTOMY"), QStringLiteral("15,000.00"),
         QStringLiteral("16,000.00")}};
  };
  core::CodePickerDialog dialog(request);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* list = dialog.findChild<ListGrid*>(QStringLiteral("grdList"));
  ASSERT_TRUE(list);
  const QFontMetrics metrics(list->font());
  for (const QStringList& row : request.search(QString()))
    for (int c = 0; c + 1 < row.size(); ++c)
      EXPECT_GE(list->columnWidth(c), metrics.horizontalAdvance(row[c])) << "column " << c << ": " << row[c].toStdString();
  const int shown = list->viewport()->width();
  int columns = 0;
  for (int c = 0; c < list->columnCount(); ++c) columns += list->columnWidth(c);
  EXPECT_LE(columns, shown + 1) << "the window widened to show them";
}

// The list opens on a key (a department's Enter) a clerk types on past: the
// keys that follow reach the program before the list has the focus, handed
// by the window system to the screen's window. Each is the list's, in the
// order typed; none is lost and none lands on the screen.
TEST(PickList, KeysTypedToTheScreenBeforeTheListHasTheFocusAreTheListsSearch) {
  struct Case {
    const char* what;
    QString typed;                       // '\r' Enter, '\x1b' Esc
    std::optional<QString> chosen;       // the row Enter took
    QString search;                      // the list's box, when left open
  };
  const Case cases[] = {
      {"a code and Enter", QStringLiteral("ey003\r"), QStringLiteral("EY003"), {}},
      {"the start of a code", QStringLiteral("ey00"), std::nullopt, QStringLiteral("EY00")},
      {"letters and Esc", QStringLiteral("ey\x1b"), std::nullopt, {}},
  };
  components::PickRequest request;
  request.title = QStringLiteral("Items");
  request.headers = {QStringLiteral("Code"), QStringLiteral("Description")};
  request.search = [](const QString& text) {
    std::vector<QStringList> rows;
    for (int n = 1; n <= 5; ++n) {
      const QString code = QStringLiteral("EY%1").arg(n, 3, 10, QLatin1Char('0'));
      if (code.startsWith(text.toUpper())) rows.push_back({code, QStringLiteral("EXAM %1").arg(n)});
    }
    return rows;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget screen;
    auto* code = new QLineEdit(&screen);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    code->setFocus();
    QString leftOpen;
    bool open = false;
    QTimer::singleShot(0, [&] {
      for (const QChar ch : c.typed) {
        if (ch == QLatin1Char('\r'))
          QTest::keyClick(screen.windowHandle(), Qt::Key_Return);
        else if (ch == QLatin1Char('\x1b'))
          QTest::keyClick(screen.windowHandle(), Qt::Key_Escape);
        else
          QTest::keyClick(screen.windowHandle(), ch.toLatin1());
      }
      // A list the keys left open is read, then closed, so a lost key fails
      // the test rather than hanging it.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmCodePicker") && w->isVisible()) {
          open = true;
          leftOpen = w->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->text();
          static_cast<QDialog*>(w)->reject();
        }
    });
    core::DialogPickList list;
    const std::optional<QStringList> picked = list.pick(request);
    EXPECT_EQ(picked ? std::optional<QString>(picked->value(0)) : std::nullopt, c.chosen);
    EXPECT_EQ(open, !c.search.isEmpty());
    EXPECT_EQ(leftOpen, c.search);
    EXPECT_EQ(code->text(), QString()) << "nothing typed landed on the screen";
  }
}

// The Enter that picks closes the list while the clerk types on: the keys
// that follow were sent by the window system to the list's window (read
// before the pick's step has run, or after it) or to the screen's window
// before the window manager gives it the focus back. Each is the next cells',
// in the order typed, once the step has put the cursor there: none lost, none
// twice, none in the code cell. A message the step opens takes its own.
TEST(PickList, KeysTypedAfterThePickReachTheCellTheStepLeadsTo) {
  enum When { BeforeTheStep, AfterTheStep };
  enum To { TheList, TheScreen };
  struct Typed {
    When when;
    To to;
    const char* keys;  // '\r' Enter
  };
  struct Case {
    const char* what;
    std::vector<Typed> typed;
    bool message;  // the step tells the clerk something first
  };
  const Case cases[] = {
      {"sent to the list, read before the step", {{BeforeTheStep, TheList, "S\r1"}}, false},
      {"sent to the list, read after the step", {{AfterTheStep, TheList, "S\r1"}}, false},
      {"read on both sides of the step", {{BeforeTheStep, TheList, "S"}, {AfterTheStep, TheList, "\r1"}}, false},
      {"the list's, then the screen's before it is active",
       {{BeforeTheStep, TheList, "S"}, {BeforeTheStep, TheScreen, "\r"}, {AfterTheStep, TheScreen, "1"}},
       false},
      {"the first Enter closes the step's message", {{BeforeTheStep, TheList, "\rS"}, {AfterTheStep, TheList, "\r1"}}, true},
  };
  components::PickRequest request;
  request.title = QStringLiteral("Items");
  request.headers = {QStringLiteral("Code"), QStringLiteral("Description")};
  request.search = [](const QString& text) {
    std::vector<QStringList> rows;
    for (int n = 1; n <= 5; ++n) {
      const QString code = QStringLiteral("EY%1").arg(n, 3, 10, QLatin1Char('0'));
      if (code.startsWith(text.toUpper())) rows.push_back({code, QStringLiteral("EXAM %1").arg(n)});
    }
    return rows;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* code = new QLineEdit(&screen);
    auto* type = new QLineEdit(&screen);
    auto* quantity = new QLineEdit(&screen);
    for (QLineEdit* box : {code, type, quantity}) layout->addWidget(box);
    installEnterMovesOn(&screen);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    code->setFocus();
    QPointer<QWindow> listWindow;
    const auto type_ = [&](const Typed& t) {
      QWindow* to = t.to == TheList ? listWindow.data() : screen.windowHandle();
      // A window closed for good (no window of the window system behind it):
      // what was sent to it is dropped, as the window system's keys are.
      if (!to || !to->handle()) return;
      for (const char* k = t.keys; *k; ++k) {
        if (*k == '\r')
          QTest::keyClick(to, Qt::Key_Return);
        else
          QTest::keyClick(to, *k);
      }
    };
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmCodePicker") && w->isVisible()) listWindow = w->windowHandle();
      // The code, typed on as the list opens, and its Enter.
      for (const char ch : {'e', 'y', '0', '0', '3'}) QTest::keyClick(screen.windowHandle(), ch);
      QTest::keyClick(screen.windowHandle(), Qt::Key_Return);
      for (const Typed& t : c.typed)
        if (t.when == BeforeTheStep) type_(t);
    });
    core::DialogPickList list;
    const std::optional<QStringList> picked = list.pick(request);
    // The step: the code settled, a message maybe, the cursor on the Type.
    code->setText(picked ? picked->value(0) : QString());
    bool messageLeftOpen = false;
    if (c.message) {
      QMessageBox box(QMessageBox::Information, QStringLiteral("Items"), QStringLiteral("Exam already selected."), QMessageBox::Ok, &screen);
      QTimer::singleShot(5000, &box, [&] {
        messageLeftOpen = true;
        box.reject();
      });
      box.exec();
    }
    type->setFocus();
    for (const Typed& t : c.typed)
      if (t.when == AfterTheStep) type_(t);
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(code->text(), QStringLiteral("EY003"));
    EXPECT_EQ(type->text(), QStringLiteral("S"));
    EXPECT_EQ(quantity->text(), QStringLiteral("1"));
    EXPECT_EQ(screen.focusWidget(), quantity) << "the Enter after the Type moved on once";
    EXPECT_FALSE(messageLeftOpen);
  }
}

TEST(ListScreen, AnEmptyOrDisabledListKeepsTheFocusInTheSearchBox) {
  for (const bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "empty" : "disabled");
    ListDialog d;
    if (empty)
      d.list.grid->setRowCount(0);
    else
      d.list.grid->setEnabled(false);
    d.show();
    d.search->setFocus();
    QTest::keyClick(d.search, Qt::Key_Down);
    EXPECT_TRUE(d.search->hasFocus());
  }
}

TEST(ListScreen, DoubleClickAndEnterInTheListPressSelectOnlyWhileItIsEnabled) {
  struct Case {
    const char* what;
    bool doubleClickSelects;
    bool selectEnabled;
    int selects;     // after a double click and an Enter in the list
    int screenRows;  // the screen's own double click handler: both on row 1
  };
  const Case cases[] = {
      {"enabled", true, true, 2, 2},
      {"disabled", true, false, 0, 2},
      // Enter reaches the screen's own handler as the double click does.
      {"double click left to the screen", false, true, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatientListOptions options;
    options.doubleClickSelects = c.doubleClickSelects;
    ListDialog d(options);
    int screenRows = 0;
    QObject::connect(d.list.grid, &ListGrid::cellDoubleClicked, [&](int row, int) { screenRows += row == 1 ? 1 : 100; });
    d.show();
    d.list.select->setEnabled(c.selectEnabled);
    d.doubleClickRow(1);
    d.list.grid->setFocus();
    QTest::keyClick(d.list.grid, Qt::Key_Return);
    EXPECT_EQ(d.selects, c.selects);
    EXPECT_EQ(screenRows, c.screenRows);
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

namespace {

// A search's answer of `count` rows of a code and a name.
sql::Rows searchRows(int count) {
  const auto names = std::make_shared<const QStringList>(QStringList{QStringLiteral("code"), QStringLiteral("name")});
  sql::Rows rows;
  for (int r = 0; r < count; ++r) rows.emplace_back(names, QVariantList{QStringLiteral("C%1").arg(r), QStringLiteral("NAME %1").arg(r)});
  return rows;
}

}  // namespace

// A list filled again and again tells its view one removal and one insertion
// per fill, whatever its length: no layout change or change a row or a cell.
TEST(ListScreen, AFillOfThousandsOfRowsIsOneInsertion) {
  ListDialog d;
  setHeaders(d.list.grid, {QString(), QStringLiteral("Code"), QStringLiteral("Name")});
  bindRows(d.list.grid, searchRows(3), 3, false);
  QAbstractItemModel* model = d.list.grid->QTableView::model();
  int inserted = 0, removed = 0, other = 0;
  QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
  QObject::connect(model, &QAbstractItemModel::layoutChanged, [&] { ++other; });
  QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++other; });
  QObject::connect(model, &QAbstractItemModel::dataChanged, [&] { ++other; });
  bindRows(d.list.grid, searchRows(5000), 3, false);
  EXPECT_EQ(inserted, 1);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(other, 0);
  ASSERT_EQ(d.list.grid->rowCount(), 5000);
  EXPECT_EQ(cellText(d.list.grid, 4999, 2), QStringLiteral("NAME 4999"));
  EXPECT_EQ(d.list.grid->currentRow(), 0);
}

// The row the screens read as current is the row the user sees highlighted,
// whether code, a key or a click moved it, and the move is told.
TEST(ListScreen, TheCurrentRowIsTheHighlightedRowHoweverItMoved) {
  struct Case {
    const char* what;
    std::function<void(ListDialog&)> move;
    int row;
  };
  const std::vector<Case> cases{
      {"code", [](ListDialog& d) { d.list.grid->setCurrentCell(2, 1); }, 2},
      {"down key", [](ListDialog& d) { QTest::keyClick(d.list.grid, Qt::Key_Down); }, 1},
      {"end key with control", [](ListDialog& d) { QTest::keyClick(d.list.grid, Qt::Key_End, Qt::ControlModifier); }, 2},
      {"click", [](ListDialog& d) {
         const QRect cell = d.list.grid->visualRect(d.list.grid->model().index(1, 2));
         QTest::mouseClick(d.list.grid->viewport(), Qt::LeftButton, {}, cell.center());
       }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListDialog d;
    d.show();
    d.list.grid->setCurrentCell(0, 1);
    d.list.grid->setFocus();
    int told = -1;
    QObject::connect(d.list.grid, &ListGrid::currentCellChanged, [&](int row, int, int previous, int) {
      EXPECT_EQ(previous, 0);
      told = row;
    });
    c.move(d);
    EXPECT_EQ(d.list.grid->currentRow(), c.row);
    EXPECT_EQ(told, c.row);  // a screen following the current row hears of each move
    const QModelIndexList highlighted = d.list.grid->selectionModel()->selectedRows();
    ASSERT_EQ(highlighted.size(), 1);
    EXPECT_EQ(highlighted.front().row(), c.row);
    EXPECT_EQ(rowCells(d.list.grid, d.list.grid->currentRow()).value(1), QStringLiteral("r%1c1").arg(c.row));
  }
}
