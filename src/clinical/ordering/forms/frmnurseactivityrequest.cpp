#include "clinical/ordering/forms/frmnurseactivityrequest.h"

#include "core/appstate.h"
#include "platform/ui/entrygrid.h"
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
    : QDialog(parent), m_app(app), m_entry(entry) {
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
  txtEntry = new QLineEdit(mshflexEntry->viewport());
  txtEntry->setObjectName(QStringLiteral("txtEntry"));
  QFont bold(QStringLiteral("Arial"), 9);
  bold.setBold(true);
  txtEntry->setFont(bold);
  txtEntry->setStyleSheet(QStringLiteral("background: rgb(202, 238, 253)"));
  txtEntry->setVisible(false);
  txtEntry->installEventFilter(this);
  txtDept = new QLineEdit(this);
  txtDept->setObjectName(QStringLiteral("txtDept"));
  txtDept->setVisible(false);

  auto* bottom = new QHBoxLayout;
  lblMessage = new QLabel(this);
  lblMessage->setObjectName(QStringLiteral("lblMessage"));
  lblMessage->setWordWrap(true);
  bottom->addWidget(lblMessage, 1);
  const struct {
    int index;
    const char* caption;
  } buttons[] = {{0, "&Accept"}, {2, "&Delete"}, {1, "&Close"}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QLatin1String(b.caption), this);
    button->setObjectName(QStringLiteral("cmdOption_%1").arg(b.index));
    button->setAutoDefault(false);
    button->setMinimumSize(ui::twipsToPixels(1600), ui::twipsToPixels(600));
    const int index = b.index;
    connect(button, &QPushButton::clicked, this, [this, index] { cmdOption_Click(index); });
    cmdOption[b.index] = button;
    bottom->addWidget(button);
  }
  layout->addLayout(bottom);

  mshflexEntry->setCellClicked([this](int row, int column) { mshflexEntry_Click(row, column); });
  mshflexEntry->setOpenEditor([this]() -> QWidget* {
    PutTextBox();
    return txtEntry->isVisible() && txtEntry->hasFocus() ? txtEntry : nullptr;
  });
  mshflexEntry->setKeyDown([this](int& keyCode, int) {
    // Enter on the grid itself (the box put away by Esc or Tab) opens the
    // cell as typing does; it must not enter the emptied box into the cell.
    if ((keyCode == 13 && txtEntry->isVisible()) || (keyCode >= 37 && keyCode <= 40) || keyCode == 114) {
      txtEntry_KeyDown(keyCode);
      keyCode = 0;
    }
  });
  connect(txtEntry, &QLineEdit::textEdited, this, [this](const QString& text) { filterTyped(text); });
}

void frmNurseActivityRequest::open(const QString& caption, const QString& dept) {
  setWindowTitle(caption);
  txtDept->setText(dept);
  m_entry.setDepartment(dept);
  m_entry.Form_Load(kRequestGridTwips);
  m_entry.Form_Activate();
  show();
  PutTextBox();
}

void frmNurseActivityRequest::showFor(const QString& caption, const QString& dept) {
  open(caption, dept);
  exec();
}

void frmNurseActivityRequest::showPrompt() {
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

void frmNurseActivityRequest::PutTextBox() {
  const RequestLines& lines = m_entry.lines();
  const requests::RequestGrid& g = lines.grid();
  const int row = g.Row(), col = g.Col();
  const int max = lines.ColMaxLength(col);
  txtEntry->setMaxLength(max > 0 ? max : 32767);
  const QSignalBlocker block(txtEntry);
  if (col < rqcol::Code || col > rqcol::Remarks || lines.ExcemptCol(col)) {
    txtEntry->setText(g.TextMatrix(row, col));
    mshflexEntry->setFocus();
    return;
  }
  // The columns after the code stay closed until a code has been taken.
  if (col > rqcol::Code && lines.line(row).order.description.isEmpty()) {
    mshflexEntry->setFocus();
    return;
  }
  showPrompt();
  txtEntry->setGeometry(mshflexEntry->editorRect(row, col));
  txtEntry->setText(g.TextMatrix(row, col));
  txtEntry->setVisible(true);
  txtEntry->raise();
  txtEntry->selectAll();
  txtEntry->setFocus();
}

void frmNurseActivityRequest::leaveCell() {
  txtEntry->setVisible(false);
  {
    const QSignalBlocker block(txtEntry);
    txtEntry->clear();
  }
  RequestLines& lines = m_entry.lines();
  const requests::RequestGrid& g = lines.grid();
  if (g.Col() < rqcol::Remarks && lines.CompleteRow(g.Row())) lines.AddRow(g.Row());
}

void frmNurseActivityRequest::mshflexEntry_Click(int row, int column) {
  leaveCell();
  requests::RequestGrid& g = m_entry.lines().grid();
  g.setRow(row);
  g.setCol(column);
  PutTextBox();
}

void frmNurseActivityRequest::filterTyped(const QString& text) {
  // Typed or pasted alike: no apostrophe anywhere, digits only in QTY,
  // upper case elsewhere.
  QString kept = withoutApostrophes(text);
  if (m_entry.lines().NumericCol(m_entry.lines().grid().Col())) {
    QString digits;
    for (const QChar c : kept)
      if (vb::isAsciiDigit(c)) digits += c;
    kept = digits;
  } else {
    kept = kept.toUpper();
  }
  if (kept == text) return;
  const int cursor = std::min<int>(int(txtEntry->cursorPosition() - (text.size() - kept.size())), int(kept.size()));
  const QSignalBlocker block(txtEntry);
  txtEntry->setText(kept.left(txtEntry->maxLength()));
  txtEntry->setCursorPosition(std::max(cursor, 0));
}

ui::CellOutcome frmNurseActivityRequest::txtEntry_KeyDown(int keyCode) {
  if (keyCode == 114) {
    ui::runStep(*m_app.ui, kMessage, [&] { m_entry.DeleteRow(m_entry.lines().grid().Row()); });
    leaveCell();
    requests::RequestGrid& g = m_entry.lines().grid();
    g.setRow(g.Rows() - 1);
    g.setCol(rqcol::Code);
    PutTextBox();
    return ui::CellOutcome::Placed;
  }
  QString text = txtEntry->text();
  ui::CellOutcome outcome = ui::CellOutcome::Refused;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { outcome = m_entry.keyDown(keyCode, text); })) return ui::CellOutcome::Refused;
  if (outcome == ui::CellOutcome::Ignored) return outcome;
  if (outcome == ui::CellOutcome::Placed) {
    txtEntry->setVisible(false);
    PutTextBox();
    return outcome;
  }
  const QSignalBlocker block(txtEntry);
  txtEntry->setText(text);
  txtEntry->selectAll();
  return outcome;
}

void frmNurseActivityRequest::cmdOption_Click(int Index) {
  if (Index == 1) {
    reject();
    return;
  }
  if (Index == 2) {
    bool changed = false;
    ui::runStep(*m_app.ui, kMessage, [&] { changed = m_entry.deleteCurrentLine(); });
    if (changed) {
      txtEntry->setVisible(false);
      PutTextBox();
    }
    return;
  }
  if (!ui::settleOpenCell(txtEntry->isVisible() && m_entry.lines().typingPending(txtEntry->text()), [this] { return txtEntry_KeyDown(13); }))
    return;
  bool accepted = false;
  ui::runStep(*m_app.ui, kMessage, [&] { accepted = m_entry.Accept(); });
  if (accepted) accept();
}

bool frmNurseActivityRequest::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtEntry && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (ui::isAltChord(key)) return true;
    // Left without Enter (Tab, Shift+Tab, Escape), the cell keeps its own
    // value: what was typed goes with the box.
    if (requests::forms::leavesByTab(key)) {
      leaveCell();
      focusNextPrevChild(key->key() == Qt::Key_Tab);
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      leaveCell();
      mshflexEntry->setFocus();
      return true;
    }
    int code = requests::forms::cellKeyCode(key);
    if (key->key() == Qt::Key_Home) code = 36;
    if (key->key() == Qt::Key_End) code = 35;
    if (code == 13 || code == 114 || (code >= 35 && code <= 40)) {
      txtEntry_KeyDown(code);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace ordering::forms
