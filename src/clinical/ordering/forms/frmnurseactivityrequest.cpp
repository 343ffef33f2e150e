/*
 * Shows a request grid with one text box that moves over its cells, and passes keys and buttons on
 * to the NurseRequestEntry that holds the lines. Keys in the box reach the entry through the
 * callbacks of cellScreen; arrows pressed on the grid itself reach it through txtEntry_KeyDown().
 * open() must set the department and load the entry before the cell box opens. Accept settles the
 * cell being typed, asks the entry, and closes the window only when the entry agrees.
 */
#include "clinical/ordering/forms/frmnurseactivityrequest.h"

#include "core/appstate.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/twips.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "requests/forms/requestgridview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ordering::forms {

namespace {

using vb::kMessage;
constexpr int kRequestGridTwips = 11295;

}  // namespace

frmNurseActivityRequest::frmNurseActivityRequest(core::AppState& app, NurseRequestEntry& entry, QWidget* parent)
    : ui::UnsavedWorkDialog(parent), m_app(app), m_entry(entry) {
  setObjectName(QStringLiteral("frmNurseActivityRequest"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  fraReq = new QGroupBox(this);
  fraReq->setObjectName(QStringLiteral("fraReq"));
  auto* inFrame = new QVBoxLayout(fraReq);
  mshflexEntry = new requests::forms::RequestGridView(m_entry.lines().grid(), fraReq, QStringLiteral("mshflexEntry"));
  mshflexEntry->setMinimumSize(ui::twipsToPixels(kRequestGridTwips), ui::twipsToPixels(5460));
  inFrame->addWidget(mshflexEntry);
  layout->addWidget(fraReq, 1);
  // A child of the grid's viewport, so its position is in the same coordinates as the cells and it
  // is clipped with them.
  txtEntry = new QLineEdit(mshflexEntry->viewport());
  txtEntry->setObjectName(QStringLiteral("txtEntry"));
  QFont bold(QStringLiteral("Arial"), 9);
  bold.setBold(true);
  txtEntry->setFont(bold);
  txtEntry->setStyleSheet(QStringLiteral("background: rgb(202, 238, 253)"));
  ui::LineGridCells::Screen cellScreen;
  cellScreen.key = [this](int keyCode, QString& box) { return m_entry.keyDown(keyCode, box); };
  // Its profile rows go with a line's exam.
  cellScreen.deleteRow = [this](int row) { m_entry.DeleteRow(row); };
  // The columns after the code stay closed until a code has been taken.
  cellScreen.opens = [this](int row, int col) {
    // The description is the sign that a code was taken. On a fresh line it is empty and only Code
    // opens; once it is filled, the columns from Code through Remarks open, and those outside that
    // range stay shut.
    return col >= rqcol::Code && col <= rqcol::Remarks && (col == rqcol::Code || !m_entry.lines().line(row).order.description.isEmpty());
  };
  cellScreen.opening = [this] { showPrompt(); };
  // An apostrophe would end the text of the statements the lines go into.
  cellScreen.dropped = QStringLiteral("'");
  // Built once the grid and the box exist, as it works on both. The callbacks are moved in, so
  // cellScreen is not to be used after this.
  m_lineCells = std::make_unique<ui::LineGridCells>(mshflexEntry, txtEntry, m_entry.lines(), *m_app.ui, std::move(cellScreen));
  // Points into the object m_lineCells owns, so it is valid only as long as that object is kept.
  m_cells = &m_lineCells->cells();
  txtDept = new QLineEdit(this);
  txtDept->setObjectName(QStringLiteral("txtDept"));
  txtDept->setVisible(false);

  auto* bottom = new QHBoxLayout;
  lblMessage = new QLabel(this);
  lblMessage->setObjectName(QStringLiteral("lblMessage"));
  lblMessage->setWordWrap(true);
  bottom->addWidget(lblMessage, 1);
  // Listed in the order shown, Accept, Delete, Close, while the index is what cmdOption_Click()
  // tests and what names the button: Delete stands second but is cmdOption_2.
  const struct {
    int index;
    const char* caption;
  } buttons[] = {{0, "&Accept"}, {2, "&Delete"}, {1, "&Close"}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QLatin1String(b.caption), this);
    button->setObjectName(QStringLiteral("cmdOption_%1").arg(b.index));
    // Enter belongs to the cell box, so no button may become the dialog's automatic default and
    // take it.
    button->setAutoDefault(false);
    button->setMinimumSize(ui::twipsToPixels(1600), ui::twipsToPixels(600));
    // A copy for the lambda, which runs long after the loop's reference and the local table are
    // gone.
    const int index = b.index;
    connect(button, &QPushButton::clicked, this, [this, index] { cmdOption_Click(index); });
    cmdOption[b.index] = button;
    bottom->addWidget(button);
  }
  layout->addLayout(bottom);

  mshflexEntry->setCellClicked([this](int row, int column) { mshflexEntry_Click(row, column); });
  // The arrows on the grid itself move the cursor as they do in the box.
  mshflexEntry->setKeyDown([this](int& keyCode, int) {
    // A range test, which relies on the four arrow codes running without a gap from Left to Down.
    // The code is zeroed after use, the Visual Basic way to mark a key as handled.
    if (keyCode >= ui::cellkey::Left && keyCode <= ui::cellkey::Down) {
      txtEntry_KeyDown(keyCode);
      keyCode = 0;
    }
  });
}

void frmNurseActivityRequest::open(const QString& caption, const QString& dept) {
  setWindowTitle(caption);
  txtDept->setText(dept);
  // The department goes in before Form_Load and Form_Activate, so both run with it already set.
  m_entry.setDepartment(dept);
  m_entry.Form_Load(kRequestGridTwips);
  m_entry.Form_Activate();
  show();
  // Comes last, when the lines are loaded and the window is on screen for the box to be placed in.
  m_cells->open();
}

void frmNurseActivityRequest::showFor(const QString& caption, const QString& dept) {
  open(caption, dept);
  // Blocks until the window is accepted or rejected; open() alone returns at once.
  exec();
}

void frmNurseActivityRequest::showPrompt() {
  // Runs whenever a cell is opening, so the prompt follows the grid's current column; columns
  // without a prompt clear the label.
  switch (m_entry.lines().grid().Col()) {
    case rqcol::Code:
      lblMessage->setText(
          QStringLiteral("Type the Examination Code or first few Letter(s) of the Examination name then press the <Enter> Key."));
      break;
    case rqcol::Stat: lblMessage->setText(QStringLiteral("Type [Y]-YES if the Examination is STAT and [N]-NO if it is ROUTINE.")); break;
    case rqcol::Remarks: lblMessage->setText(QStringLiteral("Type additional remarks.")); break;
    default: lblMessage->clear(); break;
  }
}

void frmNurseActivityRequest::mshflexEntry_Click(int row, int column) {
  requests::RequestGrid& g = m_entry.lines().grid();
  // The new row and column are set inside the callback, which leaves it to moveTo() when, and
  // whether, the cursor changes.
  m_cells->moveTo([&] {
    g.setRow(row);
    g.setCol(column);
  });
}

void frmNurseActivityRequest::txtEntry_KeyDown(int keyCode) {
  if (keyCode == ui::cellkey::F3) {
    m_cells->deleteLine();
    return;
  }
  if (keyCode == ui::cellkey::Enter) {
    m_cells->enter();
    return;
  }
  // Starts as Ignored, so the box is reopened only when the step succeeds and the entry reports
  // Placed.
  ui::CellOutcome outcome = ui::CellOutcome::Ignored;
  // The entry's keyDown() wants a box text to work on; this road has none to offer, and whatever
  // is written there is dropped.
  QString unused;
  if (ui::runStep(*m_app.ui, kMessage, [&] { outcome = m_entry.keyDown(keyCode, unused); }) && outcome == ui::CellOutcome::Placed)
    m_cells->open();
}

bool frmNurseActivityRequest::holdsUnsavedWork() const {
  // Text still in the open box is not on a line yet, so it is asked about separately; otherwise
  // closing in the middle of typing would lose it without a question.
  return m_entry.lines().holdsTypedLines() || (m_cells->isOpen() && m_entry.lines().typingPending(m_cells->text()));
}

vb::Messages& frmNurseActivityRequest::messages() const { return *m_app.ui; }

void frmNurseActivityRequest::cmdOption_Click(int Index) {
  if (Index == 1) {
    // Close is Esc's: it asks before typed lines go.
    reject();
    return;
  }
  if (Index == 2) {
    // Stays false when the step fails before assigning it, so the cell box is not reopened for a
    // line that was not deleted.
    bool changed = false;
    ui::runStep(*m_app.ui, kMessage, [&] { changed = m_entry.deleteCurrentLine(); });
    if (changed) m_cells->open();
    return;
  }
  // The cell being typed has to be settled before Accept reads the lines. When it cannot be, the
  // window stays open and nothing is accepted.
  if (!m_cells->settle()) return;
  bool accepted = false;
  ui::runStep(*m_app.ui, kMessage, [&] { accepted = m_entry.Accept(); });
  // A refused or failed Accept leaves the flag false and the window open with its lines, ready for
  // correction.
  if (accepted) accept();
}

}  // namespace ordering::forms
