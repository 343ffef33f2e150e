/*
 * Shows the pending ward requests in a list and runs one command at a time on the current row.
 * Each reading replaces both the grid and the kept rows together, and the commands work on a copy
 * of the kept row, so the two must stay in the same order. Database work goes through a guarded
 * step, and a command stops when its step fails. An empty list, a completed choice or the Close
 * button leads to the same unloading, which sets a flag that stops further readings.
 */
#include "requests/forms/frmcommunication.h"

#include "core/forms/showreport.h"
#include "platform/ui/buttons.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listrows.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/olecolor.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/twips.h"
#include "platform/vb/messages.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace requests::forms {

namespace {

using vb::kMessage;
// Widths of the list's columns (twips); 0 hides a column the actions read.
constexpr int kWidths[commcol::Count] = {1300, 3000, 0, 800, 3000, 2000, 3000, 1500, 0, 0, 1000, 0, 0, 0};

}  // namespace

frmCommunication::frmCommunication(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app), m_comms(app) {
  setObjectName(QStringLiteral("frmCommunication"));
  setWindowTitle(QStringLiteral("Communication File"));
  setModal(false);
  // The window must be created with new, since closing it deletes it. Qt defers that deletion to
  // the event loop, so a handler that closes the window can still return through its callers.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(ui::twipsToPixels(15000), ui::twipsToPixels(6500));

  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* frameLayout = new QVBoxLayout(frame);
  mfgrdPatient = new ui::ListGrid(frame, QStringLiteral("mfgrdPatient"));
  ui::enterDoubleClicks(mfgrdPatient);
  frameLayout->addWidget(mfgrdPatient);
  layout->addWidget(frame, 1);

  auto* hint = new QLabel(QStringLiteral("Double click patient or Click button to choose."), this);
  hint->setObjectName(QStringLiteral("lblChoose"));
  QPalette hp = hint->palette();
  hp.setColor(QPalette::WindowText, QColor(0, 0, 128));
  hint->setPalette(hp);
  layout->addWidget(hint);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("* Legend : "), this));
  bottom->addWidget(ui::makeSwatch(this, QStringLiteral("lblPrintedColour"), kPrintedBack));
  bottom->addWidget(new QLabel(QStringLiteral("- Printed Request Form "), this));
  bottom->addStretch();
  cmdChoose = ui::makeFlatButton(this, QStringLiteral("cmdChoose"), QStringLiteral("C&hoose"));
  cmdCancel = ui::makeFlatButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
  cmdRevoke = ui::makeFlatButton(this, QStringLiteral("cmdRevoke"), QStringLiteral("&Revoke"));
  cmdPrint = ui::makeFlatButton(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print Request"));
  cmdRecognize = ui::makeFlatButton(this, QStringLiteral("cmdRecognize"), QStringLiteral("Recognize"));
  // The window's image list gives the first four buttons their pictures.
  QStyle* st = style();
  cmdChoose->setIcon(st->standardIcon(QStyle::SP_DialogApplyButton));
  cmdCancel->setIcon(st->standardIcon(QStyle::SP_DialogCloseButton));
  cmdRevoke->setIcon(st->standardIcon(QStyle::SP_TrashIcon));
  cmdPrint->setIcon(st->standardIcon(QStyle::SP_FileDialogDetailedView));
  for (QPushButton* b : {cmdRecognize, cmdPrint, cmdRevoke, cmdChoose, cmdCancel}) bottom->addWidget(b);
  layout->addLayout(bottom);
  // Disabled until a row becomes current; filling the list sets a current row, which enables it.
  cmdChoose->setEnabled(false);

  // Choose opens a request screen, whose load may ask for the visit's doctor
  // in a list: a panel of this window, so the keys typed on are its search.
  connect(cmdChoose, &QPushButton::clicked, this, [this] { cmdChoose_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
  connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
  connect(cmdRecognize, &QPushButton::clicked, this, [this] { cmdRecognize_Click(); });
  // The list highlights whole rows; a row entered can be chosen.
  connect(mfgrdPatient, &ui::ListGrid::currentCellChanged, this, [this](int row) {
    if (row >= 0) cmdChoose->setEnabled(true);
  });
  // Takes the same path as the button and acts on the current row, so both follow the same checks.
  connect(mfgrdPatient, &ui::ListGrid::cellDoubleClicked, this, [this] { cmdChoose_Click(); });
}

void frmCommunication::setOpeners(std::function<void(const InPatientNurseOpening&)> inPatient,
                                  std::function<void(const OutPatientNurseOpening&)> outPatient) {
  // Either opener may be left empty; choosing a request then opens no screen, but the list still
  // closes.
  m_openInPatient = std::move(inPatient);
  m_openOutPatient = std::move(outPatient);
}

void frmCommunication::showModeless() {
  show();
  raise();
  activateWindow();
  // The first showing reads the list even where the platform reports no
  // activation (a second reading on activation costs one query).
  Form_Activate();
}

// The base class handles the event first, then an activation triggers a reading. Activations that
// arrive while the window is hidden or closing are ignored, as a reading then would refill a list
// that is going away.
bool frmCommunication::event(QEvent* e) {
  const bool handled = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate && isVisible() && !m_unloading) Form_Activate(Reading::OnActivation);
  return handled;
}

// The flag is tested here too, because commands and the first showing call this directly, without
// passing through event().
void frmCommunication::Form_Activate(Reading reading) {
  if (m_unloading) return;
  cmdRecognize->setVisible(m_comms.recognizeVisible());
  Load_CommunicationList(reading);
}

void frmCommunication::Load_CommunicationList(Reading reading) {
  CommunicationList list;
  // Reads into a local list, so a failed step returns with the shown rows and m_list still
  // matching each other.
  const auto read = [&] { list = m_comms.Load_CommunicationList(); };
  if (!(reading == Reading::OnActivation ? m_activationRefresh.run(*m_app.ui, kMessage, read) : ui::runStep(*m_app.ui, kMessage, read)))
    return;
  // Nothing is pending any more, for example after the last request was revoked, so the window
  // closes instead of showing an empty grid.
  if (list.rows.empty()) {
    unloadWindow();
    return;
  }
  // Remembered before clear() loses it; with no current row yet (-1) it becomes 0, the first row.
  const int keepRow = std::max(0, mfgrdPatient->currentRow());
  m_list = std::move(list);
  // At least commcol::Count columns exist, so the fixed widths below always have a column to apply
  // to, even if the query names fewer.
  const int cols = std::max<int>(commcol::Count, m_list.columnNames.size());
  ui::FlexGridModel& cells = mfgrdPatient->grid();
  cells.setRedraw(false);
  mfgrdPatient->clear();
  mfgrdPatient->setColumnCount(cols);
  mfgrdPatient->setHorizontalHeaderLabels(m_list.columnNames);
  QList<QStringList> lines;
  lines.reserve(qsizetype(m_list.rows.size()));
  // Only the grid's copy is cut to the shown columns; m_list keeps the whole row for the commands.
  for (const QStringList& row : m_list.rows) lines << row.mid(0, cols);
  ui::loadDataRows(cells, std::move(lines));
  QFont bold;
  bold.setBold(true);
  for (int r = 0; r < int(m_list.rows.size()); ++r) {
    const RowLook look = NurseCommunications::rowLook(m_list.rows[size_t(r)]);
    if (look.background) ui::tintRow(mfgrdPatient, r, *look.background);
    // r counts requests, while the cell calls need the grid's own row number; tintRow takes r as
    // it is.
    const int row = mfgrdPatient->gridRow(r);
    for (int c = 0; c < cols; ++c) {
      if (look.text) cells.setCellRole(row, c, Qt::ForegroundRole, *look.text);
      if (look.bold) cells.setCellRole(row, c, Qt::FontRole, bold);
    }
  }
  // Columns beyond the known ones get 1000 twips, which also keeps the index inside kWidths.
  for (int c = 0; c < cols; ++c) cells.setColWidth(c, c < commcol::Count ? kWidths[c] : 1000);
  cells.setRedraw(true);
  // The selection stays at the same position, not on the same request: with row 5 current and
  // three rows left, min(5, 2) selects row 2, the last.
  mfgrdPatient->setCurrentCell(std::min(keepRow, mfgrdPatient->rowCount() - 1), 0);
}

QStringList frmCommunication::currentRow() const {
  // The request as it was read, not as the list shows it.
  const int row = mfgrdPatient->currentRow();
  // An empty result means no request is selected, and each command tests for it before doing
  // anything. The upper bound guards the lookup in m_list.
  if (row < 0 || row >= int(m_list.rows.size())) return {};
  return m_list.rows[size_t(row)];
}

void frmCommunication::unloadWindow() {
  // Set before close(), so that an activation arriving during the closing does not start another
  // reading.
  m_unloading = true;
  close();
}

// Checks the request first and opens a screen only for an accepted one. A failed step, a refusal
// or an outcome of Nothing returns early and leaves the list open for another choice; the other
// two outcomes go on to close it.
void frmCommunication::cmdChoose_Click() {
  const QStringList row = currentRow();
  if (row.isEmpty()) return;
  NurseCommunications::ChooseOutcome outcome;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { outcome = m_comms.Choose(row); })) return;
  switch (outcome.kind) {
    case NurseCommunications::ChooseOutcome::Nothing: return;
    case NurseCommunications::ChooseOutcome::Refused: m_app.ui->msgBox(outcome.message, vb::vbExclamation, QString()); return;
    case NurseCommunications::ChooseOutcome::InPatient:
      if (m_openInPatient) m_openInPatient(outcome.inPatient);
      break;
    case NurseCommunications::ChooseOutcome::OutPatient:
      if (m_openOutPatient) m_openOutPatient(outcome.outPatient);
      break;
  }
  unloadWindow();
}

bool frmCommunication::showRequestForm() { return core::ShowReport(m_app, false, kNurseRequestFormTitle, false); }

void frmCommunication::cmdPrint_Click() {
  const QStringList row = currentRow();
  if (row.isEmpty()) return;
  bool open = false;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { open = m_comms.Print(row); })) return;
  // The request is marked as printed only after its form was shown, so a missing report or a
  // failed showing leaves it unmarked. The row is a copy taken at the start, so the mark goes to
  // the request that was printed even if the list is read again meanwhile.
  if (open && showRequestForm()) ui::runStep(*m_app.ui, kMessage, [&] { m_comms.MarkPrinted(row); });
}

void frmCommunication::cmdRecognize_Click() {
  const QStringList row = currentRow();
  if (row.isEmpty()) return;
  bool open = false;
  std::optional<QString> refusal;
  // Recognize answers in two ways: a refusal text, which ends the command, or the open flag, which
  // says that a form is ready to show. Unlike Print, nothing is marked from here afterwards.
  if (!ui::runStep(*m_app.ui, kMessage, [&] { refusal = m_comms.Recognize(row, &open); })) return;
  if (refusal) {
    m_app.ui->msgBox(*refusal, vb::vbExclamation, QString());
    return;
  }
  if (open) showRequestForm();
}

// The row is copied before the question is asked, so the answer applies to the request selected at
// that moment, even if the list is re-read when the message box closes.
void frmCommunication::cmdRevoke_Click() {
  const QStringList row = currentRow();
  if (row.isEmpty()) return;
  if (m_app.ui->msgBox(kRevokeQuestion, vb::vbYesNo | vb::vbQuestion, kMessage) != vb::vbYes) return;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { m_comms.Revoke(row); })) return;
  m_app.ui->msgBox(kRevoked, vb::vbInformation, QString());
  // Reads the list again so the revoked request is not offered further; if it was the last one,
  // this closes the window.
  Form_Activate();
}

void frmCommunication::cmdCancel_Click() { unloadWindow(); }

}  // namespace requests::forms
