// The pieces the list screens are built from, on a bare dialog, and the
// components' pick list: which key or click reaches Select, which row the
// keys typed in the search box leave current, and when the list takes the
// focus.
#include "core/forms/codepickerlist.h"
#include "core/forms/pickers.h"
#include "platform/ui/dialogmessages.h"
#include "platform/ui/pickingstep.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/buttonkeys.h"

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
    // The rows stand for whatever the box holds, as in a list that searches
    // as it is typed: the keys step them without searching.
    connectSearchKeys(search, list.grid, {[this] { ++searches; }, [this] { return search->text(); }});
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
// current; the picker's cases below use the same table. The first Down
// enters the list on its first row, whichever row the search left current.
struct StepCase {
  const char* what;
  std::vector<Qt::Key> keys;
  int row;
};
const StepCase kStepCases[] = {
    {"nothing typed", {}, 0},
    {"down", {Qt::Key_Down}, 0},
    {"down down", {Qt::Key_Down, Qt::Key_Down}, 1},
    {"down past the last row", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 5},
    {"up after down", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 0},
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

namespace {

// Codes as the exam list gives them: EY001 to EY005 and EY010, by prefix.
components::PickRequest examRequest(const QString& title = QStringLiteral("Items")) {
  components::PickRequest request;
  request.title = title;
  request.headers = {QStringLiteral("Code"), QStringLiteral("Description")};
  request.search = [](const QString& text) {
    std::vector<QStringList> rows;
    for (const int n : {1, 2, 3, 4, 5, 10}) {
      const QString code = QStringLiteral("EY%1").arg(n, 3, 10, QLatin1Char('0'));
      if (code.startsWith(text.trimmed().toUpper())) rows.push_back({code, QStringLiteral("EXAM %1").arg(n)});
    }
    return rows;
  };
  return request;
}

// A screen as a request line: a code, its Type and its quantity. The code's
// Enter settles it in a picking step: a code that fixes no one exam asks the
// pick list, and a step may ask a question once it has the exam. The
// quantity's Enter takes the line and starts the next.
struct LineScreen {
  explicit LineScreen(bool askAfterPick = false) : ask(askAfterPick) {
    auto* layout = new QVBoxLayout(&window);
    code = new QLineEdit(&window);
    type = new QLineEdit(&window);
    quantity = new QLineEdit(&window);
    for (QLineEdit* box : {code, type, quantity}) layout->addWidget(box);
    QObject::connect(code, &QLineEdit::returnPressed, [this] { ui::runPickingStep(code, [this] { settleCode(); }); });
    QObject::connect(type, &QLineEdit::returnPressed, [this] { quantity->setFocus(); });
    QObject::connect(quantity, &QLineEdit::returnPressed, [this] {
      lines << code->text() + QLatin1Char(' ') + type->text() + QLatin1Char(' ') + quantity->text();
      for (QLineEdit* box : {code, type, quantity}) box->clear();
      code->setFocus();
    });
    window.resize(800, 600);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    code->setFocus();
  }

  void settleCode() {
    const QString typed = code->text().trimmed().toUpper();
    components::PickRequest request = examRequest();
    QString fixed;
    for (const QStringList& row : request.search(typed))
      if (row.front() == typed) fixed = typed;
    if (fixed.isEmpty()) {
      request.text = typed;
      const auto chosen = picker.pick(request);
      if (!chosen) {
        code->clear();
        return;
      }
      fixed = chosen->front();
    }
    code->setText(fixed);
    if (ask) answers << messages.msgBox(QStringLiteral("This exam was processed today. Do you want to REPEAT it?"),
                                        vb::vbYesNo | vb::vbCritical, QStringLiteral("Message "));
    type->setFocus();
  }

  // Each key as the window system hands it: to the screen's window, read only
  // once the program is back in its event loop, whatever step is running.
  void typeAhead(const QString& keys) {
    for (const QChar ch : keys)
      QTimer::singleShot(0, &window, [this, ch] {
        if (ch == QLatin1Char('\r'))
          QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        else if (ch == QLatin1Char('\x1b'))
          QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        else
          QTest::keyClick(window.windowHandle(), ch.toLatin1());
      });
  }
  // Every key read and its step run. A list that a lost or misrouted key
  // leaves waiting is closed after a while, so the test fails, not hangs.
  void settle() {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &window, [this] {
      if (QWidget* list = openList()) list->hide();
    });
    watchdog.start(2000);
    for (int turn = 0; turn < 50; ++turn) QCoreApplication::processEvents();
  }
  // The list open on the screen, if any.
  QWidget* openList() const {
    for (QWidget* w : window.findChildren<QWidget*>(QStringLiteral("frmCodePicker")))
      if (w->isVisible()) return w;
    return nullptr;
  }

  bool ask = false;
  QWidget window;
  QLineEdit* code = nullptr;
  QLineEdit* type = nullptr;
  QLineEdit* quantity = nullptr;
  core::DialogPickList picker;
  ui::DialogMessages messages;
  QStringList lines;
  QList<int> answers;
};

}  // namespace

// The doctors' pick list: what is typed filters, the keys step, Enter takes
// the row they stepped to (DR002 after two Downs, the first entering the
// list on DR001).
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
    QWidget screen;
    screen.resize(800, 600);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    std::optional<ui::PickAnswer> answer;
    core::CodePickerList* list = core::CodePickerList::open(&screen, request, [&](const ui::PickAnswer& a) { answer = a; });
    auto* search = list->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    auto* grid = list->findChild<ListGrid*>(QStringLiteral("grdList"));
    ASSERT_TRUE(search && grid);
    EXPECT_TRUE(search->hasFocus());
    QTest::keyClicks(search, QStringLiteral("dr00"));
    ASSERT_EQ(grid->rowCount(), 6);
    for (Qt::Key key : c.keys) QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(grid->currentRow(), c.row);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(answer.has_value() && answer->has_value());
    EXPECT_EQ((*answer)->value(0), QStringLiteral("DR%1").arg(c.row + 1, 3, 10, QLatin1Char('0')));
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
  QWidget screen;
  screen.resize(1000, 700);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  core::CodePickerList* opened = core::CodePickerList::open(&screen, request, [](const ui::PickAnswer&) {});
  auto* list = opened->findChild<ListGrid*>(QStringLiteral("grdList"));
  ASSERT_TRUE(list);
  const QFontMetrics metrics(list->font());
  for (const QStringList& row : request.search(QString()))
    for (int c = 0; c + 1 < row.size(); ++c)
      EXPECT_GE(list->columnWidth(c), metrics.horizontalAdvance(row[c])) << "column " << c << ": " << row[c].toStdString();
  const int shown = list->viewport()->width();
  int columns = 0;
  for (int c = 0; c < list->columnCount(); ++c) columns += list->columnWidth(c);
  EXPECT_LE(columns, shown + 1) << "the list widened to show them";
}

// Keys typed on at machine speed, handed to the screen's window while steps
// run: the list opens as a panel of that window, so the keys after the Enter
// that opens it are its search, in order; the Enter that picks runs the
// code's step before the next key is read, so the keys after it are the next
// cells'. Nothing is lost, nothing lands in the wrong box.
TEST(PickList, KeysTypedOnThroughAListReachTheListAndThenTheCellsTheStepLeadsTo) {
  struct Case {
    const char* what;
    QString typed;  // '\r' Enter, '\x1b' Esc
    QStringList lines;
    QString left;  // the list's search when left open
  };
  const Case cases[] = {
      {"a code that opens the list, the first row picked", QStringLiteral("ey0\r\rS\r1\r"), {QStringLiteral("EY001 S 1")}, {}},
      {"the search typed on, a row stepped to", QStringLiteral("e\ry01\rR\r2\r"), {QStringLiteral("EY010 R 2")}, {}},
      {"two lines, the second exact",
       QStringLiteral("ey00\r\x1b" "ey00\r3\rS\r1\rey002\rR\r4\r"),
       {QStringLiteral("EY003 S 1"), QStringLiteral("EY002 R 4")},
       {}},
      {"keys still typed as the list opens", QStringLiteral("ey\r00"), {}, QStringLiteral("EY00")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineScreen s;
    s.typeAhead(c.typed);
    s.settle();
    EXPECT_EQ(s.lines, c.lines);
    QWidget* list = s.openList();
    EXPECT_EQ(list != nullptr, !c.left.isEmpty());
    if (list) {
      EXPECT_EQ(list->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->text(), c.left);
    } else {
      EXPECT_TRUE(s.code->hasFocus() || s.type->hasFocus() || s.quantity->hasFocus());
    }
  }
}

// A question the step asks after the pick (a drug processed today: repeat
// it? Yes by default) takes only the keys typed after it shows: an Enter
// already typed when it shows does not answer it.
TEST(PickList, AQuestionAfterThePickTakesOnlyKeysTypedAfterItShows) {
  LineScreen s(/*askAfterPick=*/true);
  bool asked = false;
  // The clerk reads the question, then answers No by its key.
  QTimer::singleShot(0, &s.window, [&] {
    const std::function<void()> answerWhenShown = [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        QTimer::singleShot(10, answerWhenShown);
        return;
      }
      asked = true;
      QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
      if (box->isVisible()) box->button(QMessageBox::No)->click();
    };
    QTimer::singleShot(0, answerWhenShown);
  });
  s.typeAhead(QStringLiteral("ey0\r\r\r"));
  s.settle();
  for (int turn = 0; turn < 100 && !asked; ++turn) QTest::qWait(10);
  s.settle();
  EXPECT_TRUE(asked);
  EXPECT_EQ(s.answers, QList<int>{vb::vbNo}) << "the Enter typed before the question did not repeat the charge";
  EXPECT_EQ(s.code->text(), QStringLiteral("EY001"));
}

// A list whose screen goes while it is open (destroyed, or hidden by the
// program) ends as a dialog would: a pick waited for returns nothing, a
// picking step never runs again, and nothing hangs.
TEST(PickList, AListWhoseScreenGoesEndsWithoutAChoice) {
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "hidden");
    auto screen = std::make_unique<QWidget>();
    screen->resize(800, 600);
    screen->show();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    QTimer::singleShot(0, [&] {
      if (destroyed)
        screen.reset();
      else
        screen->hide();
    });
    core::DialogPickList picker;
    {
      const ui::NoTypingFollows road("a list before any screen");
      EXPECT_FALSE(picker.pick(examRequest()).has_value());
    }

    if (!destroyed) continue;
    screen = std::make_unique<QWidget>();
    screen->resize(800, 600);
    screen->show();
    int runs = 0;
    EXPECT_FALSE(ui::runPickingStep(screen.get(), [&] {
      ++runs;
      picker.pick(examRequest());
    }));
    EXPECT_EQ(runs, 1);
    screen.reset();
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
  }
}

// Alt with a letter belongs to a button: Select takes the row while it is
// enabled, and with no row (Select disabled) the letter is not typed into the
// search.
TEST(PickList, AltWithALetterIsNeverTypedIntoTheSearch) {
  // The program's keys of buttons, installed as it installs them.
  ui::ButtonKeys buttonKeys;
  qApp->installEventFilter(&buttonKeys);
  QWidget screen;
  screen.resize(800, 600);
  screen.show();
  screen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  std::optional<ui::PickAnswer> answer;
  components::PickRequest request = examRequest();
  request.text = QStringLiteral("XX");
  core::CodePickerList* list = core::CodePickerList::open(&screen, request, [&](const ui::PickAnswer& a) { answer = a; });
  auto* search = list->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
  QTest::keyClick(screen.windowHandle(), Qt::Key_S, Qt::AltModifier);
  QTest::keyClick(screen.windowHandle(), Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(search->text(), QStringLiteral("XX"));
  EXPECT_FALSE(answer.has_value());
  for (int n = 0; n < 2; ++n) QTest::keyClick(screen.windowHandle(), Qt::Key_Backspace);
  QTest::keyClicks(search, QStringLiteral("ey003"));
  QTest::keyClick(screen.windowHandle(), Qt::Key_S, Qt::AltModifier);
  // A button's key presses it as a click does, shown pressed a moment first.
  for (int turn = 0; turn < 100 && !answer; ++turn) QTest::qWait(5);
  ASSERT_TRUE(answer.has_value() && answer->has_value());
  EXPECT_EQ((*answer)->value(0), QStringLiteral("EY003"));
  qApp->removeEventFilter(&buttonKeys);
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
