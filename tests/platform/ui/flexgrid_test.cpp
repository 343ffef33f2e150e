// The list grid: its model as grid logic drives it (shape, format string,
// cursor events, the one-blank-row writer and remover), what it tells its
// views (one insertion for a load, one signal for a held batch) and the table
// that shows it, driven by keys, clicks and code in an offscreen window.

#include "platform/ui/flexgrid.h"
#include "platform/ui/flexgridmodel.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/twips.h"

#include <QColor>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QImage>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

using ui::FlexGridModel;

namespace {

// Every cell event as "leave r,c" / "enter r,c", with the cell current while it ran.
struct EventLog {
  QStringList events;
  // Both handlers hold the log's own address, so a log must stay where it was built and must not
  // be used by the grid after it goes out of scope. A test that makes a new log in a loop on one
  // grid therefore has to put empty handlers back before the scope ends.
  explicit EventLog(FlexGridModel& g) {
    // Row and Col are read when the handler runs, not when the move is asked for. A move from 1,1
    // to row 3 thus logs "leave 1,1" with the old cell still current, and then "enter 3,1".
    g.setLeaveCell([this, &g] { events << QStringLiteral("leave %1,%2").arg(g.Row()).arg(g.Col()); });
    g.setEnterCell([this, &g] { events << QStringLiteral("enter %1,%2").arg(g.Row()).arg(g.Col()); });
  }
};

// What a grid tells its views, counted by kind.
struct Told {
  // The spies count from the moment they are built, so a Told is made after the grid has been
  // filled; otherwise the signals of the setup would be counted with those of the step under test.
  QSignalSpy inserted, removed, reset, changed, layout, header;
  explicit Told(FlexGridModel& g)
      : inserted(&g, &QAbstractItemModel::rowsInserted),
        removed(&g, &QAbstractItemModel::rowsRemoved),
        reset(&g, &QAbstractItemModel::modelReset),
        changed(&g, &QAbstractItemModel::dataChanged),
        layout(&g, &QAbstractItemModel::layoutChanged),
        header(&g, &QAbstractItemModel::headerDataChanged) {}
  // Kinds that were never signalled are left out of the map. Comparing it with {{"inserted", 1}}
  // therefore also proves that no reset, change or layout signal came along, and an empty map
  // means that the views heard nothing.
  std::map<QString, qsizetype> counts() const {
    std::map<QString, qsizetype> out;
    const std::pair<const char*, const QSignalSpy*> spies[] = {{"inserted", &inserted}, {"removed", &removed}, {"reset", &reset},
                                                               {"changed", &changed},   {"layout", &layout},   {"header", &header}};
    for (const auto& [name, spy] : spies)
      if (spy->count() > 0) out[QString::fromLatin1(name)] = spy->count();
    return out;
  }
};

// A list of the vital signs' shape with `rows` readings, the first in row 1.
void fillReadings(FlexGridModel& g, int rows) {
  // The format string comes first because it sets the four columns and empties the rows. Setting
  // two rows after it leaves the caption row and one blank data row for the first reading.
  g.setFormatString(QStringLiteral(" |<Date / Time|<Blood Pressure|<Temperature"));
  g.setRows(2);
  QList<QStringList> lines;
  for (int i = 0; i < rows; ++i)
    lines << QStringList{QStringLiteral("03/%1/2026").arg(i % 28 + 1), QStringLiteral("120/80"), QString::number(i)};
  // The first reading goes into the blank row and the others are appended, so the grid ends with
  // rows + 1 rows: 3 readings give Rows() 4. At least one reading is needed, as takeFirst must not
  // be called on an empty list. The closing 1 is the column where the texts begin, which leaves
  // column 0 alone.
  g.setRowTexts(1, lines.takeFirst(), 1);
  // With a single reading the list is empty by now and the append adds no row.
  g.appendRows(lines, 1);
}

}  // namespace

TEST(FlexGridModel, FormatStringGivesColumnsCaptionsAlignmentsAndCaptionWidths) {
  FlexGridModel g(5, 3);
  g.setTextMatrix(2, 1, QStringLiteral("old"));
  // A leading <, ^ or > sets the column's alignment and is taken off the caption, while a caption
  // without a mark, such as QTY, leaves its column general. Blanks after a caption are kept. The
  // five pieces make the three columns five, and the row count stays at 5.
  g.setFormatString(QStringLiteral(" |<ITEM DESCRIPTION   |QTY|^DEPT|>Amount"));
  EXPECT_EQ(g.Cols(), 5);
  EXPECT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.rowTexts(0), QStringList({" ", "ITEM DESCRIPTION   ", "QTY", "DEPT", "Amount"}));
  EXPECT_EQ(g.TextMatrix(2, 1), QString()) << "a format string empties the rows";
  EXPECT_EQ(g.ColAlignment(1), FlexGridModel::flexAlignLeftCenter);
  EXPECT_EQ(g.ColAlignment(2), FlexGridModel::flexAlignGeneral);
  EXPECT_EQ(g.ColAlignment(3), FlexGridModel::flexAlignCenterCenter);
  EXPECT_EQ(g.ColAlignment(4), FlexGridModel::flexAlignRightCenter);
  // A caption's blanks widen its column as its letters do.
  EXPECT_EQ(g.ColWidth(1), FlexGridModel::captionWidth(QStringLiteral("ITEM DESCRIPTION   ")));
  EXPECT_GT(g.ColWidth(1), g.ColWidth(2));
  // Column -1 stands for every column, so one call replaces the mixed alignments that the format
  // string gave.
  g.setColAlignment(-1, FlexGridModel::flexAlignLeftCenter);
  for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.ColAlignment(c), FlexGridModel::flexAlignLeftCenter) << c;
}

TEST(FlexGridModel, MovesByCodeRaiseLeaveThenEnterOnlyWhenTheCellChanges) {
  FlexGridModel g(4, 3);
  EventLog log(g);
  ASSERT_EQ(g.Row(), 1);
  ASSERT_EQ(g.Col(), 1);
  g.setRow(3);
  g.setCol(1);  // the same column: nothing
  g.setCol(2);
  g.setRow(9);  // past the last row: the last row, and no event as it is current already
  // Row and column change together here, so the log shows one pair, from 3,2 straight to 1,0.
  // Setting the row and then the column would raise two pairs, with a stop at 1,2 between them.
  g.setCurrentCell(1, 0);
  EXPECT_EQ(log.events, QStringList({"leave 1,1", "enter 3,1", "leave 3,1", "enter 3,2", "leave 3,2", "enter 1,0"}));
  EXPECT_EQ(g.RowSel(), 1);
  // Rows removed under the cursor keep it inside the grid, without events.
  g.setRow(3);
  log.events.clear();
  // Two rows leave row 1 as the last one, so the current row drops from 3 to 1. The log was
  // emptied after the move to row 3, which means that an event here could come from the shrinking
  // alone.
  g.setRows(2);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_TRUE(log.events.isEmpty());
}

TEST(FlexGridModel, OneBlankRowGridsFillRowOneThenAppendAndNeverLoseTheirLastRow) {
  FlexGridModel g(2, 4);
  struct Step {
    const char* what;
    std::function<void()> act;
    QStringList column1;  // data rows' column 1 after the step
  };
  // rowToWrite gives row 1 while that row is blank and otherwise adds a row at the end and gives
  // that one. As the call can grow the grid, it is made once for each line, and its result is used
  // directly.
  const auto write = [&g](const QString& text) { g.setTextMatrix(g.rowToWrite(), 1, text); };
  // The steps share one grid and run in this order, each starting from the rows the one before it
  // left. Moving or removing a step changes what the later ones should show.
  const std::vector<Step> steps{
      {"first line into row 1", [&] { write(QStringLiteral("CBC")); }, {"CBC"}},
      {"second line appended", [&] { write(QStringLiteral("FBS")); }, {"CBC", "FBS"}},
      {"removing a row of two", [&] { g.removeDataRow(1); }, {"FBS"}},
      {"removing the last row empties it", [&] { g.removeDataRow(1); }, {""}},
      {"the emptied row is written again", [&] { write(QStringLiteral("ECG")); }, {"ECG"}},
      {"a blank first line is written over",
       [&] {
         // Row 1 still holds ECG from the step before. Once its text is emptied it counts as blank
         // again, so US lands in row 1 and no second row appears.
         g.setTextMatrix(1, 1, QString());
         write(QStringLiteral("US"));
       },
       {"US"}},
      {"cleared to one blank row",
       [&] {
         // XR is appended as row 2 first, so the clearing has two data rows to bring down to a
         // single blank one.
         write(QStringLiteral("XR"));
         g.clearToBlankRow();
       },
       {""}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    QStringList shown;
    for (int r = 1; r < g.Rows(); ++r) shown << g.TextMatrix(r, 1);
    EXPECT_EQ(shown, s.column1);
  }
  // One data row is still there, but it is blank, and a blank row does not count as data.
  EXPECT_FALSE(g.hasDataRows());
}

TEST(FlexGridModel, ValuesAndBackColoursStayWithTheirCellsAsRowsGo) {
  FlexGridModel g(1, 3);
  // Tabs part the cells, and the tab in front leaves column 0 empty: the row becomes "", "A", "1".
  // The grid starts with its caption row alone, so A, B and C become rows 1, 2 and 3.
  g.AddItem(QStringLiteral("\tA\t1"));
  g.AddItem(QStringLiteral("\tB\t2"));
  g.AddItem(QStringLiteral("\tC\t3"));
  g.setCellValue(3, 2, qint64(300));
  g.setCellRole(3, 2, Qt::ToolTipRole, QStringLiteral("tip C"));
  g.setRowData(3, QStringLiteral("row C"));
  // setCellBackColor tints the current cell, so the cursor has to stand on 3,1 before the colour
  // is set. This also puts the cursor on the last row, where the removal below will touch it.
  g.setCurrentCell(3, 1);
  g.setCellBackColor(0x0000FFFFu);
  // Removing A moves C from row 3 to row 2. Its text, value, tooltip, row data and tint must all
  // come along, and none may stay behind at the old number or slip onto B, which is row 1 now.
  g.RemoveItem(1);
  EXPECT_EQ(g.rowTexts(2), QStringList({"", "C", "3"}));
  EXPECT_EQ(g.CellValue(2, 2).toLongLong(), 300);
  // A cell's value and what it carries for another role are kept apart.
  EXPECT_EQ(g.data(g.index(1, 2), Qt::ToolTipRole).toString(), QStringLiteral("tip C"));
  // Indexes leave out the caption row, so grid row 2 is index row 1. CellValue(2, 2) and this
  // index name the same cell.
  EXPECT_EQ(g.data(g.index(1, 2), FlexGridModel::CellValueRole).toLongLong(), 300);
  EXPECT_FALSE(g.cellRole(2, 1, Qt::ToolTipRole).isValid());
  EXPECT_FALSE(g.cellRole(1, 2, Qt::ToolTipRole).isValid());
  EXPECT_EQ(g.RowData(2).toString(), QStringLiteral("row C"));
  EXPECT_EQ(g.cellBackColor(2, 1), std::optional<quint32>(0x0000FFFFu));
  EXPECT_EQ(g.cellBackColor(1, 1), std::nullopt);
  EXPECT_EQ(g.Row(), 2) << "the current row stays in the grid";
  // Clear empties texts, values and the data held for other roles but keeps the row count, unlike
  // clearToBlankRow, which cuts the grid down to two rows.
  g.Clear();
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(2, 1), QString());
  EXPECT_FALSE(g.CellValue(2, 2).isValid());
  EXPECT_FALSE(g.cellRole(2, 2, Qt::ToolTipRole).isValid());
}

TEST(FlexGridModel, LoadsAndHeldBatchesTellTheirViewsOnceAndNeverAsLayoutChanges) {
  struct Case {
    const char* what;
    std::function<void(FlexGridModel&)> act;
    std::map<QString, qsizetype> told;
    int rows;  // Rows() after
  };
  const auto lines = [](int n) {
    QList<QStringList> out;
    for (int i = 0; i < n; ++i) out << QStringList{QStringLiteral("03/01/2026"), QStringLiteral("110/70"), QString::number(i)};
    return out;
  };
  // Each case gets a fresh grid of 4 rows, the captions and three readings, so the expected row
  // counts follow from 4: a load of 5000 gives 5004, and one row added gives 5.
  const std::vector<Case> cases{
      {"5,000 rows loaded in one step", [&](FlexGridModel& g) { g.appendRows(lines(5000), 1); }, {{"inserted", 1}}, 5004},
      {"5,000 rows written one by one while held",
       [](FlexGridModel& g) {
         // The rows grow while the grid is held, so no single change of cells could describe the
         // result and the release tells a reset. The held case further down, which keeps its row
         // count, ends in one change instead.
         g.setRedraw(false);
         for (int i = 0; i < 5000; ++i) g.setTextMatrix(g.rowToWrite(1), 1, QString::number(i));
         g.setRedraw(true);
       },
       {{"reset", 1}},
       5004},
      {"grown by Rows", [](FlexGridModel& g) { g.setRows(g.Rows() + 100); }, {{"inserted", 1}}, 104},
      {"shrunk by Rows", [](FlexGridModel& g) { g.setRows(2); }, {{"removed", 1}}, 2},
      {"a row added", [](FlexGridModel& g) { g.AddItem(QStringLiteral("\t03/04/2026\t90/60\t36.8")); }, {{"inserted", 1}}, 5},
      {"a row removed", [](FlexGridModel& g) { g.RemoveItem(2); }, {{"removed", 1}}, 3},
      {"one cell", [](FlexGridModel& g) { g.setTextMatrix(2, 3, QStringLiteral("38.1")); }, {{"changed", 1}}, 4},
      {"a row's cells",
       [](FlexGridModel& g) {
         g.setRowTexts(2, {QStringLiteral("a"), QStringLiteral("b")}, 1);
       },
       {{"changed", 1}},
       4},
      {"a cell tinted", [](FlexGridModel& g) { g.setCellBackColorAt(3, 2, 0x8080FFu); }, {{"changed", 1}}, 4},
      {"cells and tints while held",
       [](FlexGridModel& g) {
         // Texts go to column 3 and tints to column 1 of three rows, which makes six writes. The
         // release joins them into one signal, although texts and colours are different roles.
         g.setRedraw(false);
         for (int r = 1; r < g.Rows(); ++r) {
           g.setTextMatrix(r, 3, QStringLiteral("37.0"));
           g.setCellBackColorAt(r, 1, 0x80FF80u);
         }
         g.setRedraw(true);
       },
       {{"changed", 1}},
       4},
      {"held with nothing changed",
       [](FlexGridModel& g) {
         g.setRedraw(false);
         g.setRedraw(true);
       },
       {},
       4},
      {"a caption", [](FlexGridModel& g) { g.setTextMatrix(0, 2, QStringLiteral("BP")); }, {{"header", 1}}, 4},
      {"a width", [](FlexGridModel& g) { g.setColWidth(-1, 1200); }, {{"header", 1}}, 4},
      {"emptied to one blank row", [](FlexGridModel& g) { g.clearToBlankRow(); }, {{"reset", 1}}, 2},
      {"a new format string", [](FlexGridModel& g) { g.setFormatString(QStringLiteral(" |<Code|>Qty")); }, {{"reset", 1}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlexGridModel g(2, 4);
    fillReadings(g, 3);
    // Cell 1,2 is there after every case: the smallest results have two rows, and the shortest
    // format string still has columns 0 to 2. That is why the same cell can be expected each time
    // with no event raised.
    g.setCurrentCell(1, 2);
    EventLog log(g);
    // The log and the spies are set up after the filling and the cursor move, so they see the
    // case's own step and nothing before it.
    Told told(g);
    c.act(g);
    EXPECT_EQ(told.counts(), c.told);
    EXPECT_EQ(g.Rows(), c.rows);
    EXPECT_EQ(g.rowCount(), c.rows - 1) << "the views' rows are the data rows";
    EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(1, 2)) << "no change moves the current cell off a cell that stays";
    EXPECT_TRUE(log.events.isEmpty());
  }
}

TEST(ListGrid, ATintedRowIsOneChangeOverTheWholeRow) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "inside a held batch" : "alone");
    ui::ListGrid list(nullptr, QStringLiteral("grdTest"));
    ui::setFormatString(&list, QStringLiteral(" | Code | Name | Amount"));
    ui::setCells(&list, {{QString(), QStringLiteral("E3"), QStringLiteral("EGD"), QStringLiteral("1,200.00")},
                         {QString(), QStringLiteral("E4"), QStringLiteral("ERCP"), QStringLiteral("9,000.00")}});
    Told told(list.grid());
    if (held) list.grid().setRedraw(false);
    // This helper numbers the lines from 0 without the caption row, so 1 is the second line, ERCP,
    // which is row 2 in the grid's own numbering. The indexes checked below count as the helper
    // does.
    ui::tintRow(&list, 1, QColor(Qt::yellow));
    // The tint has to become one signal without ending a hold it did not start. If it turned
    // drawing back on by itself, the rest of a caller's batch would reach the views piece by
    // piece.
    EXPECT_EQ(list.grid().Redraw(), !held) << "the caller's hold stays";
    if (held) list.grid().setRedraw(true);
    ASSERT_EQ(told.counts(), (std::map<QString, qsizetype>{{"changed", 1}}));
    const auto from = told.changed.at(0).at(0).value<QModelIndex>(), to = told.changed.at(0).at(1).value<QModelIndex>();
    EXPECT_EQ(std::make_pair(from.row(), from.column()), std::make_pair(1, 0));
    EXPECT_EQ(std::make_pair(to.row(), to.column()), std::make_pair(1, 3));
    for (int c = 0; c < 4; ++c) {
      // Colours are numbers with red in the lowest byte, then green, then blue. Yellow has red
      // 255, green 255 and blue 0, which gives 0x00FFFF, whereas QColor's own rgb order would give
      // 0xFFFF00.
      EXPECT_EQ(list.grid().data(list.grid().index(1, c), FlexGridModel::BackColorRole).toUInt(), 0x00FFFFu) << c;
      EXPECT_FALSE(list.grid().data(list.grid().index(0, c), FlexGridModel::BackColorRole).isValid()) << c;
    }
  }
}

TEST(FlexGridModel, ALoadIsOneInsertionOfItsRowsAndAHeldBatchOneChangeOverWhatChanged) {
  FlexGridModel g(2, 4);
  fillReadings(g, 1);
  Told told(g);
  QList<QStringList> lines;
  for (int i = 0; i < 5000; ++i) lines << QStringList{QString::number(i)};
  g.appendRows(lines, 2);
  ASSERT_EQ(told.inserted.count(), 1);
  // The signal carries the parent, the first row and the last row. One reading already stands at
  // index row 0, so 5000 new rows take 1 to 5000, which are grid rows 2 to 5001.
  EXPECT_EQ(told.inserted.at(0).at(1).toInt(), 1);
  EXPECT_EQ(told.inserted.at(0).at(2).toInt(), 5000);
  // The texts begin at column 2, so a line with a single text fills that column and leaves the
  // others empty. Grid row 5001 is the last line, number 4999, and the same cell has index row
  // 5000.
  EXPECT_EQ(g.rowTexts(5001), QStringList({"", "", "4999", ""}));
  EXPECT_EQ(g.data(g.index(5000, 2)).toString(), QStringLiteral("4999"));

  g.setRedraw(false);
  // The three writes are out of row order and in different columns, so the reported area has to be
  // gathered from all of them. Taking the first and last write as its corners would give the wrong
  // area.
  g.setTextMatrix(10, 3, QStringLiteral("x"));
  g.setCellBackColorAt(4000, 1, 0xFF8080u);
  g.setTextMatrix(20, 2, QStringLiteral("y"));
  EXPECT_EQ(told.changed.count(), 0) << "nothing is told while held";
  g.setRedraw(true);
  ASSERT_EQ(told.changed.count(), 1);
  // The area is the smallest rectangle around the writes at 10,3, 4000,1 and 20,2. Grid rows 10 to
  // 4000 become index rows 9 to 3999, and the columns run from 1 to 3. Neither corner was itself
  // written; the area may cover unchanged cells but must miss no changed one.
  const auto from = told.changed.at(0).at(0).value<QModelIndex>(), to = told.changed.at(0).at(1).value<QModelIndex>();
  EXPECT_EQ(std::make_pair(from.row(), from.column()), std::make_pair(9, 1));
  EXPECT_EQ(std::make_pair(to.row(), to.column()), std::make_pair(3999, 3));
  EXPECT_EQ(g.data(g.index(3999, 1), FlexGridModel::BackColorRole).toUInt(), 0xFF8080u);
}

TEST(FlexGridModel, AlignmentAndBackColoursAreRolesOfTheCells) {
  FlexGridModel g(1, 4);
  g.setFormatString(QStringLiteral(" |Exam|>Result|^Unit"));
  g.AddItem(QStringLiteral("\tHEMOGLOBIN\t1,234.5\tg/L"));
  g.AddItem(QStringLiteral("\t12\tPENDING\t"));
  struct Case {
    int row, column;
    Qt::Alignment alignment;
  };
  const Case cases[] = {
      {1, 1, Qt::AlignLeft | Qt::AlignVCenter},   // general: a text left
      {2, 1, Qt::AlignLeft | Qt::AlignVCenter},   // general: digits left too, as the column goes
      {1, 2, Qt::AlignRight | Qt::AlignVCenter},  // ">" whatever it holds
      {2, 2, Qt::AlignRight | Qt::AlignVCenter}, {1, 3, Qt::AlignHCenter | Qt::AlignVCenter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    EXPECT_EQ(g.data(g.index(c.row - 1, c.column), Qt::TextAlignmentRole).value<Qt::Alignment>(), c.alignment);
  }
  g.setCurrentCell(1, 1);
  // Unlike setCellBackColor, this call names its cell, so code can tint any row without moving the
  // cursor and without raising leave and enter events.
  g.setCellBackColorAt(2, 2, 0x0000FFu);
  EXPECT_EQ(g.Row(), 1) << "a tint leaves the current cell";
  EXPECT_EQ(g.data(g.index(1, 2), FlexGridModel::BackColorRole).toUInt(), 0x0000FFu);
  EXPECT_FALSE(g.data(g.index(0, 2), FlexGridModel::BackColorRole).isValid());
  EXPECT_EQ(g.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Result"));
  // No width has been set by hand, so the header answers with the width that the format string
  // took from the caption, in twips and not in pixels.
  EXPECT_EQ(g.headerData(2, Qt::Horizontal, FlexGridModel::WidthTwipsRole).toInt(), FlexGridModel::captionWidth(QStringLiteral("Result")));
}

// A state's picture: a solid square of its colour.
QIcon square(const QColor& colour) {
  // A QPixmap needs a running QGuiApplication, so this can be called from inside a test but not to
  // fill a global variable. The filled square lets a test read one pixel in the middle to know
  // which picture it got.
  QPixmap p(16, 16);
  p.fill(colour);
  return QIcon(p);
}

// A column's pictures come of its cells' values: each value's picture is
// made once however many lines and paints ask for it, a cell without a value
// asks once too, and a cell whose value changes is told and shows its new
// picture.
// Hospital numbers, codes and amounts, each column as a list shows them:
// every cell of a column stands the same way, whatever it looks like.
TEST(FlexGridModel, AColumnStandsOneWayWhateverItsCellsHold) {
  // Each list mixes texts that look like numbers with texts that do not, and the last one also has
  // an empty cell. An alignment chosen from a cell's own text would split such a column.
  const QStringList columns[] = {
      {QStringLiteral("1215827"), QStringLiteral("2151895B"), QStringLiteral("T0000123"), QStringLiteral("200102")},
      {QStringLiteral("200102"), QStringLiteral("PH0001"), QStringLiteral("E3001"), QStringLiteral("12")},
      {QStringLiteral("1,200.00"), QStringLiteral("9,000.00"), QStringLiteral(""), QStringLiteral("0.00")},
  };
  for (const int alignment : {FlexGridModel::flexAlignGeneral, FlexGridModel::flexAlignLeftCenter, FlexGridModel::flexAlignRightCenter}) {
    FlexGridModel g(1, 4);
    g.setColAlignment(-1, alignment);
    for (int r = 0; r < 4; ++r) g.AddItem(QStringList{QString(), columns[0][r], columns[1][r], columns[2][r]}.join(QLatin1Char('\t')));
    for (int c = 1; c < 4; ++c) {
      SCOPED_TRACE(testing::Message() << "alignment " << alignment << ", column " << c);
      // Putting the alignments into a set makes the check short: one entry left means that the
      // four cells agree. The mask below then drops the vertical part and leaves left or right to
      // compare.
      QSet<int> ways;
      for (int r = 0; r < g.rowCount(); ++r) ways << int(g.data(g.index(r, c), Qt::TextAlignmentRole).value<Qt::Alignment>());
      EXPECT_EQ(ways.size(), 1);
      EXPECT_EQ(Qt::Alignment(*ways.begin()) & Qt::AlignHorizontal_Mask,
                alignment == FlexGridModel::flexAlignRightCenter ? Qt::AlignRight : Qt::AlignLeft);
    }
  }
}

TEST(FlexGridModel, APictureIsAnsweredFromTheCellsValueAndMadeOncePerValue) {
  FlexGridModel g(1, 3, 1, 0);
  g.setFormatString(QStringLiteral("<Status|<Name|<Room"));
  QList<QStringList> lines;
  QList<QVariant> values;
  const char* states[] = {"paid", "pending", "revoke"};
  for (int i = 0; i < 300; ++i) {
    lines << QStringList{QString(), QStringLiteral("PATIENT %1").arg(i), QString::number(i)};
    values << (i == 299 ? QVariant() : QVariant(QString::fromLatin1(states[i % 3])));
  }
  g.appendRows(std::move(lines));
  // Values are set by grid row, so line i goes to row i + 1. The lines were moved into the grid
  // just above, which is why the loop goes by the separate list of values.
  for (int i = 0; i < int(values.size()); ++i) g.setCellValue(i + 1, 0, values[i]);
  std::map<QString, int> asked;
  g.setPictures(0, [&](const QVariant& value) -> QVariant {
    const QString state = value.toString();
    // An invalid value turns into an empty string, so the question asked for the cell without a
    // value is counted under the empty key.
    ++asked[state];
    if (state == QLatin1String("paid")) return square(Qt::green);
    if (state == QLatin1String("revoke")) return square(Qt::red);
    if (state == QLatin1String("pending")) return square(Qt::yellow);
    return QVariant();
  });
  struct Case {
    int row;        // table numbering
    QColor colour;  // invalid: no picture
  };
  const Case cases[] = {{0, Qt::green}, {1, Qt::yellow}, {2, Qt::red}, {297, Qt::green}, {298, Qt::yellow}, {299, QColor()}};
  for (int pass = 0; pass < 2; ++pass)  // a second paint asks again
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "row " << c.row << ", pass " << pass);
      const QVariant shown = g.index(c.row, 0).data(Qt::DecorationRole);
      if (!c.colour.isValid()) {
        EXPECT_FALSE(shown.isValid()) << "a cell without a value shows none";
        continue;
      }
      ASSERT_EQ(shown.userType(), QMetaType::QIcon);
      EXPECT_EQ(shown.value<QIcon>().pixmap(16, 16).toImage().pixelColor(8, 8), c.colour);
      EXPECT_FALSE(g.index(c.row, 1).data(Qt::DecorationRole).isValid()) << "another column shows none";
    }
  // This asks for the picture of every line, 300 in all, on top of the two passes above. The count
  // must still be one for each of the three states and one for the missing value, so even the
  // answer "no picture" has to be remembered.
  for (int r = 0; r < g.rowCount(); ++r) g.index(r, 0).data(Qt::DecorationRole);
  EXPECT_EQ(asked, (std::map<QString, int>{{QString(), 1}, {"paid", 1}, {"pending", 1}, {"revoke", 1}}));

  QSignalSpy changed(&g, &QAbstractItemModel::dataChanged);
  g.setCellValue(2, 0, QStringLiteral("revoke"));
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.front().at(0).toModelIndex(), g.index(1, 0));
  EXPECT_EQ(g.index(1, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
  EXPECT_EQ(asked["revoke"], 1);

  EXPECT_FALSE(g.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
  g.setHeaderPicture(1, square(Qt::blue));
  EXPECT_EQ(g.headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));
  EXPECT_EQ(g.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name")) << "the caption stays";
}

// The old widths were set for narrower fonts: a caption is never cut, a
// working column a twip wide stays out of sight, and a caption written later
// widens its column too.
TEST(FlexGrid, ACaptionedColumnIsNeverNarrowerThanItsCaption) {
  FlexGridModel g(2, 4);
  g.setFormatString(QStringLiteral(" |<Request No|<Section Name|AMOUNT"));
  // At 15 twips to a pixel, 300 twips are 20 pixels, too few for the caption, so the view has to
  // widen this column. The 4000 twips of the next column are enough and must be kept as they are.
  g.setColWidth(1, 300);
  g.setColWidth(2, 4000);
  g.setColWidth(3, 1);
  ui::FlexGrid view(g, nullptr, QStringLiteral("mshflexTest"));
  view.resize(600, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QFontMetrics metrics = view.horizontalHeader()->fontMetrics();
  EXPECT_GE(view.columnWidth(1), metrics.horizontalAdvance(QStringLiteral("Request No")));
  EXPECT_EQ(view.columnWidth(2), ui::twipsToPixels(4000)) << "wide enough already";
  EXPECT_LT(view.columnWidth(3), metrics.horizontalAdvance(QStringLiteral("AMOUNT"))) << "a working column stays out of sight";
  g.setTextMatrix(0, 1, QStringLiteral("Laboratory Request Number"));
  EXPECT_GE(view.columnWidth(1), metrics.horizontalAdvance(QStringLiteral("Laboratory Request Number")));
}

// A list laid out anew at each load shows its captions whole each time, and
// in the header's font of the time: a larger font widens them.
TEST(FlexGrid, ACaptionStaysWholeWhenTheListIsLaidOutAnewAndWhenTheFontGrows) {
  FlexGridModel g(2, 3);
  ui::FlexGrid view(g, nullptr, QStringLiteral("mshflexTest"));
  view.resize(600, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // A list that held rows, laid out anew: the views are told one reset.
  const auto layOut = [&g] {
    // The rows are added before the hold, so the shrinking inside it really takes rows away. From
    // there to the release the view hears nothing, and it has to work out the column widths again
    // from the one reset.
    g.setRows(5);
    g.setRedraw(false);
    g.setRows(2);
    g.Clear();
    g.setFormatString(QStringLiteral(" |<Request No|<Section Name"));
    g.setColWidth(1, 300);
    g.setColWidth(2, 300);
    g.setRedraw(true);
  };
  QFont larger = view.horizontalHeader()->font();
  larger.setPointSizeF(larger.pointSizeF() * 2);
  const struct {
    const char* step;
    std::function<void()> before;
  } steps[] = {
      {"first layout", [] {}},
      {"laid out again", [] {}},
      {"a larger header font", [&] { view.horizontalHeader()->setFont(larger); }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    // The font is changed before the list is laid out, so the new layout has to measure with the
    // larger font. Widths remembered from the step before would cut the captions.
    s.before();
    layOut();
    // QFontMetrics is a copy of the font's measures at the time it is taken and does not follow a
    // later setFont, so it is fetched again in every step.
    const QFontMetrics metrics = view.horizontalHeader()->fontMetrics();
    EXPECT_GE(view.columnWidth(1), metrics.horizontalAdvance(QStringLiteral("Request No")));
    EXPECT_GE(view.columnWidth(2), metrics.horizontalAdvance(QStringLiteral("Section Name")));
  }
}

// The view draws the model's pictures as any item view does, beside the
// text and over a tinted line alike.
TEST(FlexGrid, DrawsTheModelsPicturesBesideTheText) {
  FlexGridModel g(1, 2, 1, 0);
  g.setFormatString(QStringLiteral("<Status|<Name"));
  g.setColWidth(0, 2000);
  g.appendRows({{QStringLiteral("paid"), QStringLiteral("A")},
                {QStringLiteral("paid"), QStringLiteral("B")},
                {QStringLiteral("none"), QStringLiteral("C")}});
  g.setCellValue(2, 0, QStringLiteral("paid"));
  g.setCellValue(3, 0, QStringLiteral("none"));
  // With red in the lowest byte this colour has no red at all: it is green and blue together. Red
  // pixels found in the tinted cell can therefore come from the picture alone.
  g.setCellBackColorAt(2, 0, 0x00FFFF00u);
  g.setPictures(0, [](const QVariant& value) -> QVariant {
    return value.toString() == QLatin1String("paid") ? QVariant(square(Qt::red)) : QVariant();
  });
  // The cursor is parked on the first line, which is not checked, so the highlight does not cover
  // the tinted line or the line without a picture.
  g.setCurrentCell(1, 1);
  ui::FlexGrid view(g, nullptr, QStringLiteral("lvwTest"));
  view.resize(400, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QImage shot = view.viewport()->grab().toImage();
  const auto redIn = [&](int row) {
    // The cell is cut to the size of the shot, so the loops below never ask for a pixel outside
    // the image.
    const QRect cell = view.visualRect(g.index(row, 0)) & shot.rect();
    int red = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x) red += shot.pixelColor(x, y) == QColor(Qt::red);
    return red;
  };
  struct Case {
    int row;
    bool picture;
  };
  // These are index rows: 1 is the tinted line whose value is paid, and 2 is the line whose value
  // is none. A 16 x 16 picture has 256 pixels, so asking for 100 red ones shows that it was drawn
  // without counting on its exact edges.
  for (const Case& c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.row);
    if (c.picture)
      EXPECT_GE(redIn(c.row), 100) << "the 16 x 16 picture is drawn";
    else
      EXPECT_EQ(redIn(c.row), 0);
  }
}

TEST(FlexGrid, ShowsTheModelAndAClickMovesItsCellWithTheEvents) {
  FlexGridModel g(1, 3);
  g.setFormatString(QStringLiteral(" |<Item|>Qty"));
  g.setColWidth(0, 15);
  g.setColWidth(1, 3000);
  g.AddItem(QStringLiteral("\tCBC\t1"));
  g.AddItem(QStringLiteral("\tFBS\t12"));
  g.AddItem(QStringLiteral("\tECG\t1"));
  ui::FlexGrid view(g, nullptr, QStringLiteral("mshflexTest"));
  view.resize(500, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // FlexGrid has a model() of its own that returns the grid model, and it hides the one from
  // QTableView. The base class is named to get the model as Qt's view knows it.
  QAbstractItemModel* shown = view.QTableView::model();
  EXPECT_EQ(view.verticalHeader()->count(), 3);
  EXPECT_EQ(shown->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Item"));
  EXPECT_EQ(view.columnWidth(1), ui::twipsToPixels(3000));
  EXPECT_EQ(view.columnWidth(0), 1) << "a working column a twip wide";
  EXPECT_EQ(shown->index(1, 1).data().toString(), QStringLiteral("FBS"));
  EXPECT_TRUE(shown->index(1, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
  // A width of 0 hides the column, and any later width has to show it again as well as size it.
  // Resizing a hidden column alone would leave it out of sight.
  g.setColWidth(2, 0);
  EXPECT_TRUE(view.isColumnHidden(2));
  g.setColWidth(2, 600);
  EXPECT_FALSE(view.isColumnHidden(2));
  EXPECT_EQ(view.columnWidth(2), ui::twipsToPixels(600));

  // Code writes while the view is held back, then tells them at once.
  QSignalSpy changed(&g, &QAbstractItemModel::dataChanged);
  g.setRedraw(false);
  g.setTextMatrix(2, 1, QStringLiteral("US"));
  g.setTextMatrix(3, 2, QStringLiteral("2"));
  EXPECT_EQ(changed.count(), 0);
  g.setRedraw(true);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(shown->index(1, 1).data().toString(), QStringLiteral("US"));

  EventLog log(g);
  int clicks = 0;
  QObject::connect(&view, &ui::FlexGrid::Click, [&] { ++clicks; });
  // The grid had no data row when it was made: its cell is on the fixed row
  // until the view, taking the focus, puts it on the first cell.
  const QString left = QStringLiteral("leave %1,%2").arg(g.Row()).arg(g.Col());
  // Index 1,2 is the second data row, so the click should land on grid cell 2,2.
  const QRect cell = view.visualRect(shown->index(1, 2));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(log.events, QStringList({left, "enter 2,2"}));
  // A move by code shows in the view.
  g.setRow(1);
  EXPECT_EQ(view.currentIndex().row(), 0);
  // A cell's back colour shows once its row is not highlighted.
  g.setCellBackColor(0x000000FFu);
  g.setRow(3);
  const QRect tinted = view.visualRect(shown->index(0, 2));
  const QImage painted = view.viewport()->grab().toImage();
  // The sample is taken 2 pixels in from the top left corner, away from the digits, which stand at
  // the right in this column.
  EXPECT_EQ(QColor(painted.pixel(tinted.topLeft() + QPoint(2, 2))), QColor(Qt::red));
  EXPECT_NE(QColor(painted.pixel(view.visualRect(shown->index(1, 2)).topLeft() + QPoint(2, 2))), QColor(Qt::red));
}

TEST(FlexGrid, TheCurrentRowIsTheHighlightedRowAfterKeysClicksAndCode) {
  FlexGridModel g(2, 4);
  fillReadings(g, 40);
  g.setColWidth(0, 0);
  // Two views of one grid, as a screen and its copy would have had.
  ui::FlexGrid a(g, nullptr, QStringLiteral("mshflexA")), b(g, nullptr, QStringLiteral("mshflexB"));
  for (ui::FlexGrid* v : {&a, &b}) {
    v->resize(500, 200);
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
  }
  g.setCurrentCell(1, 1);
  EventLog log(g);
  int clicks = 0;
  for (ui::FlexGrid* v : {&a, &b}) QObject::connect(v, &ui::FlexGrid::Click, [&] { ++clicks; });
  // The row is scrolled into view first, because a click is sent to a point of the viewport and a
  // row further down has its centre outside it. tableRow turns the grid's row number into the
  // view's, which leaves out the caption row.
  const auto click = [&](ui::FlexGrid& v, int gridRow) {
    const QModelIndex at = v.QTableView::model()->index(v.tableRow(gridRow), 2);
    v.scrollTo(at);
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, v.visualRect(at).center());
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    int row;  // -1: further down than before, -2: further up
    int col;
    bool moved;
  };
  const std::vector<Step> steps{
      {"Down", [&] { QTest::keyClick(&a, Qt::Key_Down); }, 2, 1, true},
      {"Down again", [&] { QTest::keyClick(&a, Qt::Key_Down); }, 3, 1, true},
      {"Up", [&] { QTest::keyClick(&a, Qt::Key_Up); }, 2, 1, true},
      {"Page Down", [&] { QTest::keyClick(&a, Qt::Key_PageDown); }, -1, 1, true},
      {"End: the last row, the column kept", [&] { QTest::keyClick(&a, Qt::Key_End); }, 40, 1, true},
      {"Page Up", [&] { QTest::keyClick(&a, Qt::Key_PageUp); }, -2, 1, true},
      {"Home: the first row", [&] { QTest::keyClick(&a, Qt::Key_Home); }, 1, 1, true},
      {"Right", [&] { QTest::keyClick(&a, Qt::Key_Right); }, 1, 2, true},
      {"a click on the other view", [&] { click(b, 5); }, 5, 2, true},
      {"a click on the same cell", [&] { click(a, 5); }, 5, 2, false},
      {"code", [&] { g.setCurrentCell(7, 1); }, 7, 1, true},
      {"code, the same cell", [&] { g.setRow(7); }, 7, 1, false},
      {"a key after code goes on from there", [&] { QTest::keyClick(&b, Qt::Key_Down); }, 8, 1, true},
  };
  // These hold the cell before each step and are renewed at its end. They give the text expected
  // for the leave event and the row that the page keys are compared with.
  int before = g.Row(), beforeCol = g.Col();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    log.events.clear();
    clicks = 0;
    s.act();
    if (s.row >= 0)
      EXPECT_EQ(g.Row(), s.row);
    else if (s.row == -1)
      EXPECT_GT(g.Row(), before);
    else
      EXPECT_LT(g.Row(), before);
    EXPECT_EQ(g.Col(), s.col);
    EXPECT_EQ(g.RowSel(), g.Row());
    // The expected number of clicks is read from the step's name: a name with "click" in it
    // expects one, any other none. A renamed or new step has to keep to this. A click on the cell
    // that is already current still counts, though it raises no cell events.
    EXPECT_EQ(clicks, QString::fromLatin1(s.what).contains(QLatin1String("click")) ? 1 : 0) << "a key is no click";
    // Both views are checked after every step, whichever of them was used, since a move made in
    // one reaches the other through the model they share.
    for (ui::FlexGrid* v : {&a, &b}) {
      SCOPED_TRACE(v->objectName().toStdString());
      EXPECT_EQ(v->currentIndex().row(), v->tableRow(g.Row()));
      const QModelIndexList highlighted = v->selectionModel()->selectedRows();
      ASSERT_EQ(highlighted.size(), 1);
      EXPECT_EQ(highlighted.front().row(), v->tableRow(g.Row()));
    }
    EXPECT_EQ(log.events.size(), s.moved ? 2 : 0) << log.events.join(QStringLiteral("; ")).toStdString();
    // The count above does not stop the test when it fails, so the size is asked again before the
    // two entries are read.
    if (s.moved && log.events.size() == 2) {
      EXPECT_EQ(log.events[0], QStringLiteral("leave %1,%2").arg(before).arg(beforeCol));
      EXPECT_EQ(log.events[1], QStringLiteral("enter %1,%2").arg(g.Row()).arg(g.Col()));
    }
    before = g.Row();
    beforeCol = g.Col();
  }
}

TEST(FlexGrid, TheRowTheViewHighlightsIsTheModelsCurrentRowHoweverItGotThere) {
  FlexGridModel g(1, 3);
  g.setFormatString(QStringLiteral(" |<Item|>Qty"));
  // arg replaces both marks with the same number, so row 7 reads "", "ITEM 7", "7" and a text
  // shows which row it came from.
  for (int i = 1; i <= 40; ++i) g.AddItem(QStringLiteral("\tITEM %1\t%1").arg(i));
  ui::FlexGrid view(g, nullptr, QStringLiteral("mshflexTest"));
  view.resize(400, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  int clicks = 0, keyMoves = 0;
  QObject::connect(&view, &ui::FlexGrid::Click, [&] { ++clicks; });
  QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, [&] { ++keyMoves; });

  const auto clickRow = [&](int gridRow) {
    const QModelIndex at = view.QTableView::model()->index(view.tableRow(gridRow), 1);
    view.scrollTo(at);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(at).center());
  };
  // Rows in the model's numbering; a page key's row depends on the height,
  // so its case gives a range.
  const struct {
    const char* what;
    int clicked;
    std::vector<Qt::Key> keys;
    int low, high;
  } cases[] = {{"Down", 3, {Qt::Key_Down}, 4, 4},
               {"Down twice, then Up", 3, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 4, 4},
               {"Up", 10, {Qt::Key_Up}, 9, 9},
               {"Page Down", 1, {Qt::Key_PageDown}, 3, 39},
               {"End", 5, {Qt::Key_End}, 40, 40},
               {"Home", 20, {Qt::Key_Home}, 1, 1},
               {"End, then Page Up", 5, {Qt::Key_End, Qt::Key_PageUp}, 2, 38}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clicks = 0;
    clickRow(c.clicked);
    // The click that sets the starting row changes the current row too, so this count starts again
    // after it. The click count is cleared before it instead, and must still be 1 once the keys
    // are done.
    keyMoves = 0;
    ASSERT_EQ(g.Row(), c.clicked);
    EventLog log(g);
    for (Qt::Key k : c.keys) QTest::keyClick(&view, k);
    // gridRow is the way back from the view's row number to the grid's, so the result can be
    // compared with Row() directly.
    const int highlighted = view.gridRow(view.currentIndex().row());
    EXPECT_GE(highlighted, c.low);
    EXPECT_LE(highlighted, c.high);
    EXPECT_EQ(view.currentIndex().column(), 1) << "the column stays";
    EXPECT_EQ(g.Row(), highlighted);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.RowSel(), highlighted);
    EXPECT_EQ(g.TextMatrix(g.Row(), 1), view.currentIndex().siblingAtColumn(1).data().toString());
    // Each step raised the cell events; a key is no click.
    EXPECT_EQ(log.events.size(), 2 * qsizetype(c.keys.size()));
    EXPECT_EQ(log.events.isEmpty() ? QString() : log.events.last(), QStringLiteral("enter %1,1").arg(highlighted));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(keyMoves, int(c.keys.size()));
    // The log of this case ends with the loop's body, and the handlers hold its address. Without
    // the empty handlers, the next case's click would write to a log that is gone.
    g.setLeaveCell({});
    g.setEnterCell({});
  }

  // A move the view makes by code is the model's too, and the model's move
  // by code shows in the view without coming back to it.
  // A key that moves nothing (Up on the first row) tells nobody.
  g.setRow(1);
  // Putting the cursor on row 1 has just changed the view's row, so the count is cleared again
  // before the key is sent.
  keyMoves = 0;
  QTest::keyClick(&view, Qt::Key_Up);
  EXPECT_EQ(keyMoves, 0);
  // Index row 6 is grid row 7, and this time the column changes as well. The later move to row 12
  // keeps column 2, hence "enter 12,2".
  view.setCurrentIndex(view.QTableView::model()->index(6, 2));
  EXPECT_EQ(g.Row(), 7);
  EXPECT_EQ(g.Col(), 2);
  EventLog log(g);
  g.setRow(12);
  EXPECT_EQ(view.currentIndex().row(), 11);
  EXPECT_EQ(log.events, QStringList({"leave 7,2", "enter 12,2"}));
}

TEST(FlexGrid, NoClickOrKeyTakesTheHighlightOffTheCurrentRow) {
  FlexGridModel g(1, 3);
  g.setFormatString(QStringLiteral(" |<Item|>Qty"));
  for (int i = 1; i <= 6; ++i) g.AddItem(QStringLiteral("\tITEM %1\t%1").arg(i));
  ui::FlexGrid flex(g, nullptr, QStringLiteral("mshflexTest"));
  ui::ListGrid list(nullptr, QStringLiteral("lvwTest"));
  list.setColumnCount(3);
  list.setRowCount(6);
  for (int r = 0; r < 6; ++r) list.grid().setTextMatrix(r + 1, 1, QStringLiteral("LINE %1").arg(r + 1));
  // The list grid is a FlexGrid too, so the same steps run on both through the base class, and
  // each has six data rows.
  for (ui::FlexGrid* view : {&flex, static_cast<ui::FlexGrid*>(&list)}) {
    SCOPED_TRACE(view->objectName().toStdString());
    ui::FlexGridModel& m = view->model();
    view->resize(400, 400);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    const auto center = [&](int modelRow) {
      return view->visualRect(view->QTableView::model()->index(view->tableRow(modelRow), 1)).center();
    };
    // The grid's empty space below its last row.
    const QPoint below = center(6) + QPoint(0, 3 * view->rowHeight(view->tableRow(6)));
    // A point outside the viewport would not test a click on empty space, so the test stops here
    // if three row heights below the last row's centre do not fit.
    ASSERT_LT(below.y(), view->viewport()->height());
    // The steps run one after another on the same view, and each starts on the row the one before
    // it left. The click below the rows expects 6, for example, because Ctrl+Down has just moved
    // there from 5.
    const struct {
      const char* what;
      std::function<void()> act;
      int row;
    } steps[] = {
        {"a click", [&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, center(3)); }, 3},
        {"Ctrl+click on the current row", [&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, center(3)); }, 3},
        {"Ctrl+Space", [&] { QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier); }, 3},
        {"Ctrl+click on another row", [&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, center(5)); }, 5},
        {"Ctrl+click on it again", [&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, center(5)); }, 5},
        {"Ctrl+Down, then Ctrl+Space",
         [&] {
           QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
           QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier);
         },
         6},
        {"a click below the rows", [&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, below); }, 6},
        {"a press on a row dragged to another, then below the rows",
         [&] {
           // The row follows the drag from 2 to 4. Below the rows there is no row to go to, so the
           // last one reached stays current and highlighted.
           QTest::mousePress(view->viewport(), Qt::LeftButton, {}, center(2));
           QTest::mouseMove(view->viewport(), center(4));
           QTest::mouseMove(view->viewport(), below);
           QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, below);
         },
         4},
        {"a press on the highlighted row dragged below the rows",
         [&] {
           // Row 4 is already current from the step before, so neither the press nor the drag has
           // a new row to offer, and the highlight must survive both.
           QTest::mousePress(view->viewport(), Qt::LeftButton, {}, center(4));
           QTest::mouseMove(view->viewport(), below);
           QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, below);
         },
         4},
    };
    for (const auto& s : steps) {
      SCOPED_TRACE(s.what);
      s.act();
      EXPECT_EQ(m.Row(), s.row);
      const QModelIndexList highlighted = view->selectionModel()->selectedRows();
      ASSERT_EQ(highlighted.size(), 1) << "the current row stays highlighted";
      EXPECT_EQ(view->gridRow(highlighted.front().row()), s.row);
    }
    view->hide();
  }
}

TEST(FlexGrid, TabLeavesTheGridForTheNextControlAndMovesNoCell) {
  FlexGridModel g(1, 3);
  g.setFormatString(QStringLiteral(" |<Item|>Qty"));
  for (int i = 1; i <= 3; ++i) g.AddItem(QStringLiteral("\tITEM %1\t%1").arg(i));
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  // Qt's tab order follows the order in which the widgets are made, so the grid has to be created
  // before the button for Tab to go from one to the other.
  auto* view = new ui::FlexGrid(g, &window, QStringLiteral("mshflexTest"));
  auto* button = new QPushButton(QStringLiteral("Print"), &window);
  layout->addWidget(view);
  layout->addWidget(button);
  window.show();
  // A widget has the focus only while its window is active, so the focus checks below would fail
  // on a window that is merely shown.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  g.setCurrentCell(2, 1);
  view->setFocus();
  // A QTableView by itself uses Tab to go to the next cell. Here the key must pass on to the
  // button, so the grid's cell is compared with 2,1 as well as the focus.
  QTest::keyClick(view, Qt::Key_Tab);
  EXPECT_TRUE(button->hasFocus());
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 1);
  // Coming back with Shift+Tab must not move the cell either: the grid has a current data cell,
  // and taking the focus leaves it where it was.
  QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(view->hasFocus());
  EXPECT_EQ(g.Col(), 1);
}
