// The follow-up lists act on the row they highlight, however the clerk got
// there: the arrow, Home, End and page keys move the highlight, and Enter
// (or the screen's button) acts on that row's own record.
#include "followupfixture.h"
#include "requests/screenfixture.h"

#include "billing/forms/followupscreens.h"
#include "billing/forms/frmdischargenotice.h"
#include "billing/forms/frmreprint.h"
#include "billing/forms/frmtransaction.h"
#include "components/clsvelkor.h"
#include "platform/reports/report.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

using followuptest::FollowUpDesk;
using screentest::child;
using screentest::onModal;

namespace {

// Key moves on a list of three rows, from the first, and the row each leaves highlighted.
struct Move {
  const char* what;
  std::vector<QKeyCombination> keys;
  int row;
};
const Move kMoves[] = {
    {"down", {Qt::Key_Down}, 1},
    {"ctrl+end", {Qt::CTRL | Qt::Key_End}, 2},
    {"up after ctrl+end", {Qt::CTRL | Qt::Key_End, Qt::Key_Up}, 1},
    {"ctrl+home after down down", {Qt::Key_Down, Qt::Key_Down, Qt::CTRL | Qt::Key_Home}, 0},
    {"page down", {Qt::Key_PageDown}, 2},
};

// Starts the list on its first row, presses the keys on it and answers the
// row highlighted, which must be its current row too.
int moveOn(ui::ListGrid* list, const Move& m) {
  list->setCurrentCell(0, list->currentColumn() < 0 ? 0 : list->currentColumn());
  list->setFocus();
  for (QKeyCombination key : m.keys) QTest::keyClick(list, key.key(), key.keyboardModifiers());
  const QModelIndexList highlighted = list->selectionModel()->selectedRows();
  EXPECT_EQ(highlighted.size(), 1);
  EXPECT_EQ(list->currentRow(), highlighted.isEmpty() ? -1 : highlighted.front().row());
  return highlighted.isEmpty() ? -1 : highlighted.front().row();
}

const std::vector<postingtest::GridLine> kExam{{"EY", "EY001", "UPPER GI ENDOSCOPY", "6,500.00", "1", "6,500.00"}};

}  // namespace

TEST(FollowUpListKeys, EnterOnADischargeNoticePicksTheHighlightedPatient) {
  FollowUpDesk d;
  for (const char* idNum : {"2600008", "2600009"})
    d.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID) VALUES (?, 'H100', 'R305')"),
              {QString::fromLatin1(idNum)});
  for (const char* idNum : {"2600007", "2600008", "2600009"}) d.notice(idNum);
  billing::forms::frmDischargeNotice& list = d.screens.dischargeNotice(nullptr);
  // A list of lines: Home and End alone go to the first and the last line.
  std::vector<Move> moves(std::begin(kMoves), std::end(kMoves));
  moves.push_back({"end", {Qt::Key_End}, 2});
  moves.push_back({"home after end", {Qt::Key_End, Qt::Key_Home}, 0});
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    QString highlighted;
    onModal(QStringLiteral("frmDischargeNotice"), [&](QWidget* w) {
      auto* lvw = child<ui::ListGrid>(w, "lvwRequest");
      ASSERT_EQ(lvw->rowCount(), 3);
      const int row = moveOn(lvw, m);
      EXPECT_EQ(row, m.row);
      highlighted = ui::cellText(lvw, row, 2);
      QTest::keyClick(lvw, Qt::Key_Return);
    });
    list.openList();
    EXPECT_EQ(list.IDNum(), highlighted);
    EXPECT_FALSE(highlighted.isEmpty());
  }
}

TEST(FollowUpListKeys, EnterOnAChargeReprintsTheHighlightedSlip) {
  FollowUpDesk d;
  QStringList slips;
  for (int i = 0; i < 3; ++i) slips << d.post(kExam).reference;
  onModal(QStringLiteral("frmRePrint"), [&](QWidget* w) {
    auto* idnum = child<QLineEdit>(w, "txtIdnum");
    idnum->setFocus();
    QTest::keyClicks(idnum, "2600007");
    QTest::keyClick(idnum, Qt::Key_Return);
    auto* grid = child<ui::ListGrid>(w, "grdTable");
    ASSERT_EQ(grid->rowCount(), 3);
    for (const Move& m : kMoves) {
      SCOPED_TRACE(m.what);
      const int row = moveOn(grid, m);
      EXPECT_EQ(row, m.row);
      const QString ref = ui::cellText(grid, row, 1);
      QString printed;
      onModal(QStringLiteral("frmReportViewer"), [&](QWidget* v) {
        printed = d.app.Report ? d.app.Report->toPlainText() : QString();
        v->close();
      });
      QTest::keyClick(grid, Qt::Key_Return);
      EXPECT_TRUE(printed.contains(QStringLiteral("REPRINT COPY")));
      for (const QString& slip : slips) EXPECT_EQ(printed.contains(slip), slip == ref) << slip.toStdString();
    }
    QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
  });
  d.screens.reprint().openScreen();
}

TEST(FollowUpListKeys, EnterOnATransactionPrintsAndMarksTheHighlightedOne) {
  FollowUpDesk d;
  for (int i = 0; i < 3; ++i) d.post(kExam);
  onModal(QStringLiteral("frmTransaction"), [&](QWidget* w) {
    auto* grid = child<ui::ListGrid>(w, "grdList");
    ASSERT_EQ(grid->rowCount(), 3);
    // The clerk's first Down moves in the list, not the focus off Close.
    EXPECT_EQ(w->focusWidget(), grid);
    // The slips whose status picture says printed.
    const auto printed = [&] {
      QSet<QString> out;
      for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->grid().CellValue(grid->gridRow(r), 0) == 2) out << ui::cellText(grid, r, 9);
      return out;
    };
    for (const Move& m : kMoves) {
      SCOPED_TRACE(m.what);
      const int row = moveOn(grid, m);
      EXPECT_EQ(row, m.row);
      const QString ref = ui::cellText(grid, row, 9);
      QSet<QString> expected = printed();
      expected << ref;
      onModal(QStringLiteral("frmReportViewer"), [](QWidget* v) { v->close(); });
      QTest::keyClick(grid, Qt::Key_Return);
      EXPECT_EQ(printed(), expected);
      EXPECT_EQ(ui::cellText(grid, grid->currentRow(), 9), ref) << "the same transaction stays chosen after the reload";
    }
    QTest::mouseClick(child<QToolButton>(w, "ToolbarButton2"), Qt::LeftButton);
  });
  d.screens.transactions().openScreen();
  EXPECT_TRUE(d.messages.prompts().isEmpty());
}
