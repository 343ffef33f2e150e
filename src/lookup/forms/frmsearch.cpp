/*
 * Runs a caller's query template against the text in a search box and returns the code of the
 * chosen row. Form_Load clears the last result and loads the first list; after that each edit by
 * the user goes through searchTyped to Load_SearchList. Moving through the grid writes the current
 * row's description into the box, and m_boxShows remembers that text or the criteria last
 * searched. Choosing a row stores its code, marks the result valid and closes the dialog, so
 * callers read Valid and ResultCode after showModal returns.
 */
#include "lookup/forms/frmsearch.h"

#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/keypress.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/searchlist.h"
#include "platform/ui/textboxes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lookup::forms {

frmSearch::frmSearch(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(QStringLiteral("frmSearch"));
  setModal(true);
  resize(560, 460);
  auto* layout = new QVBoxLayout(this);
  lblTitle = new QLabel(QStringLiteral("Procedures"), this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  lblHospital = new QLabel(this);
  lblHospital->setObjectName(QStringLiteral("lblHospital"));
  layout->addWidget(lblTitle);
  layout->addWidget(lblHospital);
  auto* frame = new QGroupBox(QStringLiteral("Records List"), this);
  frame->setObjectName(QStringLiteral("fraDispWinFrame"));
  auto* frameLayout = new QVBoxLayout(frame);
  grdDispWindow = new ui::ListGrid(frame, QStringLiteral("grdDispWindow"));
  // The filter sits on both the grid and the search box, so eventFilter can treat Enter
  // differently in each.
  grdDispWindow->installEventFilter(this);
  frameLayout->addWidget(grdDispWindow);
  layout->addWidget(frame, 1);
  auto* searchRow = new QHBoxLayout;
  txtSearchStr = new QLineEdit(this);
  txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
  KeyPress().attach(txtSearchStr);
  txtSearchStr->installEventFilter(this);
  ui::stepListFromBox(txtSearchStr, grdDispWindow, {[this] { searchTyped(); }, [this] { return m_boxShows; }});
  chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), this);
  chkAutoSearch->setObjectName(QStringLiteral("chkAutoSearch"));
  chkAutoSearch->setChecked(true);
  searchRow->addWidget(txtSearchStr, 1);
  searchRow->addWidget(chkAutoSearch);
  layout->addLayout(searchRow);
  auto* buttons = new QHBoxLayout;
  auto* tip = new QLabel(QStringLiteral("Help Tip"), this);
  tip->setObjectName(QStringLiteral("lblHelpTip"));
  buttons->addWidget(tip);
  buttons->addStretch();
  const ui::SelectCancel chosen = ui::addSelectCancel(this, buttons);
  cmdSelect = chosen.select;
  cmdCancel = chosen.cancel;
  layout->addLayout(buttons);

  connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  // Only the keyboard searches: the list writing a row's description into
  // the box does not (textEdited is not emitted for setText).
  connect(txtSearchStr, &QLineEdit::textEdited, this, [this] { searchTyped(); });
  connect(grdDispWindow, &ui::ListGrid::currentCellChanged, this, [this](int row, int, int previousRow, int) {
    // Moves between columns of one row are ignored, as are the loss of the current row (-1) and a
    // grid without data; none of these has a new description to show.
    if (row < 0 || row == previousRow || !ui::hasData(grdDispWindow)) return;
    // The row's description the list writes into the box is the list's own.
    m_boxShows = ui::cellText(grdDispWindow, row, 1);
    txtSearchStr->setText(m_boxShows);
  });
  connect(grdDispWindow, &ui::ListGrid::cellDoubleClicked, this, [this] {
    if (cmdSelect->isEnabled()) cmdSelect_Click();
  });
}

void frmSearch::showModal() {
  Form_Load();
  exec();
}

// The result is reset here and not just in cmdCancel_Click, because Escape rejects the dialog
// without going through that method. A code from an earlier showing would otherwise still look
// valid.
void frmSearch::Form_Load() {
  m_valid = false;
  m_resultCode.clear();
  lblHospital->setText(m_app.HospitalName);
  setWindowTitle(m_searchCaption);
  // The names the revenue search declares; a server that folds names to
  // lower case does not change what the list shows.
  ui::setHeaders(grdDispWindow, {QString(), QStringLiteral("Revenue"), QStringLiteral("RevenueId")});
  txtSearchStr->setEnabled(!m_disableSearch);
  // With the search disabled no query runs: the grid is emptied and nothing can be selected.
  if (m_disableSearch) {
    grdDispWindow->setRowCount(0);
    cmdSelect->setEnabled(false);
  } else {
    // setText does not emit textEdited, so the first list has to be loaded explicitly.
    txtSearchStr->setText(m_criteria);
    Load_SearchList();
  }
  QFont bold = grdDispWindow->horizontalHeader()->font();
  bold.setBold(true);
  grdDispWindow->horizontalHeader()->setFont(bold);
  ui::setColumnWidthsTwips(grdDispWindow, {200, 4150, 1500});
  if (m_disableSearch)
    grdDispWindow->setFocus();
  else {
    txtSearchStr->setFocus();
    txtSearchStr->selectAll();
  }
}

// The typed text replaces the caller's criteria. A later showing starts from it unless setCriteria
// is called again.
void frmSearch::searchTyped() {
  m_criteria = txtSearchStr->text();
  Load_SearchList();
}

void frmSearch::Load_SearchList() {
  sql::Rows rows;
  // A failing search leaves the list as it was.
  if (!ui::runStep(*m_app.ui, QStringLiteral("Message"), [&] { rows = searchCall(m_query, m_criteria).run(m_app.db()); })) return;
  // Set only once the query has succeeded, so after a failure it still describes the rows on
  // display.
  m_boxShows = m_criteria;
  // Moving to the first row must not write its description over the text.
  const QSignalBlocker block(grdDispWindow);
  // Both branches leave three columns, since column 1 is read as the description and column 2 as
  // the code. The signal blocker lasts to the end of the method and so covers either way of
  // filling the grid.
  if (rows.empty()) {
    ui::clearToEmptyRow(grdDispWindow);
    grdDispWindow->setColumnCount(3);
  } else {
    ui::bindRows(grdDispWindow, rows, 3, true);
  }
  ui::setColumnWidthsTwips(grdDispWindow, {200, 4150, 1500});
  cmdSelect->setEnabled(!rows.empty());
}

// Takes the row at the top of the visible area, not the highlighted one: scrolled so that row 12
// is uppermost, it picks row 12. rowAt gives -1 when no row is there, which becomes 0. Making the
// row current also fires currentCellChanged, which can write its description into the box.
void frmSearch::selectTopVisibleRow() {
  const int top = std::max(0, grdDispWindow->rowAt(0));
  grdDispWindow->setCurrentCell(top, 1);
}

void frmSearch::cmdSelect_Click() {
  if (!ui::showsTypedSearch(grdDispWindow)) return;
  // No current row (-1) falls back to the first row.
  const int row = std::max(0, grdDispWindow->currentRow());
  // The code and the valid mark are stored before accept, which ends the modal loop and lets the
  // caller go on to read them.
  m_resultCode = ui::cellText(grdDispWindow, row, 2);
  m_valid = true;
  accept();
}

void frmSearch::cmdCancel_Click() {
  m_valid = false;
  reject();
}

// Enter in the box chooses the top visible row when there is data; Enter in the grid chooses the
// current row if Select is enabled. In both places the key is consumed even when nothing can be
// chosen, so it does not go on to the dialog's own Enter handling. Other keys pass to the base
// class.
bool frmSearch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (watched == txtSearchStr) {
    if (enter) {
      if (ui::hasData(grdDispWindow)) {
        selectTopVisibleRow();
        cmdSelect_Click();
      }
      return true;
    }
  } else if (watched == grdDispWindow && enter) {
    if (cmdSelect->isEnabled()) cmdSelect_Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace lookup::forms
