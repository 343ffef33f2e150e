#include "platform/ui/celleditor.h"

#include "platform/ui/entrygrid.h"
#include "platform/ui/pickingstep.h"
#include "platform/ui/screenstep.h"
#include "platform/vb/messages.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <memory>

namespace ui {

namespace {

// The move keys of an open cell, as old key codes: Page Up and Page Down move
// one line as Up and Down do (the grid's own paging would leave the cell
// behind the box's back, dropping what was typed). 0 for any other key.
int cellMoveCode(const QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp: return cellkey::Up;
    case Qt::Key_Down:
    case Qt::Key_PageDown: return cellkey::Down;
    case Qt::Key_Left: return cellkey::Left;
    case Qt::Key_Right: return cellkey::Right;
    case Qt::Key_Home: return cellkey::Home;
    case Qt::Key_End: return cellkey::End;
    default: return 0;
  }
}

bool isCellEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

CellEditor::CellEditor(QAbstractItemView* grid, CellRules& rules, vb::Messages& messages)
    : m_grid(grid), m_rules(rules), m_messages(messages) {
  m_grid->installEventFilter(this);
}

void CellEditor::addBox(QWidget* box) {
  box->setVisible(false);
  box->installEventFilter(this);
  if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) combo->lineEdit()->installEventFilter(this);
  m_boxes.push_back(box);
}

QLineEdit* CellEditor::lineOf(QWidget* box) const {
  if (auto* line = qobject_cast<QLineEdit*>(box)) return line;
  if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->lineEdit();
  return nullptr;
}

QWidget* CellEditor::boxOf(QObject* watched) const {
  for (QWidget* box : m_boxes)
    if (watched == box || watched == lineOf(box)) return box;
  return nullptr;
}

QString CellEditor::text() const {
  const QLineEdit* line = m_open ? lineOf(m_open) : nullptr;
  return line ? line->text() : QString();
}

template <class Step>
bool CellEditor::run(Step&& step) {
  return runStep(m_messages, vb::kMessage, std::forward<Step>(step));
}

void CellEditor::open() {
  run([this] { m_rules.openCell(*this); });
}

void CellEditor::showOver(QWidget* box, const QModelIndex& cell, const QString& text, bool focus) {
  for (QWidget* other : m_boxes)
    if (other != box) other->setVisible(false);
  if (cell.isValid()) m_grid->scrollTo(cell);
  QRect place = m_grid->visualRect(cell);
  // A combo box keeps its own height, from the cell's top.
  if (qobject_cast<QComboBox*>(box)) place.setHeight(box->sizeHint().height());
  box->setGeometry(place);
  setText(box, text);
  box->setVisible(true);
  box->raise();
  m_open = box;
  if (focus) box->setFocus();
}

void CellEditor::setText(QWidget* box, const QString& text, bool selected) {
  QLineEdit* line = lineOf(box);
  if (!line) return;
  {
    const QSignalBlocker blockBox(box);
    const QSignalBlocker blockLine(line);
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
      // The list's own choice follows the text: an editable box whose text
      // names another item reports that item picked when it loses the focus,
      // and a click away would then take a choice it should put back.
      if (const int item = combo->findText(text); item >= 0) combo->setCurrentIndex(item);
      combo->setEditText(text);
    } else
      line->setText(text);
  }
  if (selected)
    line->selectAll();
  else
    line->setCursorPosition(int(text.size()));
}

void CellEditor::hide() {
  for (QWidget* box : m_boxes) box->setVisible(false);
  if (m_open) {
    // What was typed goes with the box: it opens next with its cell's text.
    const QSignalBlocker block(m_open);
    if (auto* line = qobject_cast<QLineEdit*>(m_open)) line->clear();
  }
  m_open = nullptr;
  m_grid->setFocus();
}

void CellEditor::leave() {
  run([this] { m_rules.leaveCell(); });
  hide();
}

CellOutcome CellEditor::enter() {
  // A code that fixes no one row opens its list in the grid's window, and
  // the key's step waits here for its pick: the keys typed after the key
  // that answers it find the cell the step leads to.
  const QPointer<QWidget> box(m_open);
  QString text = this->text();
  CellOutcome outcome = CellOutcome::Refused;
  if (!run([&] { outcome = m_rules.enter(text); })) return CellOutcome::Refused;
  if (outcome == CellOutcome::Placed)
    open();
  else if (box && box == m_open && this->text() != text)
    setText(box, text);
  return outcome;
}

bool CellEditor::settle() {
  const QString typed = text();
  const int said = m_messages.boxesShown();
  const bool settled = settleOpenCell(isOpen() && m_rules.typingPending(typed), [this] {
    const NoListsWhileSaving noLists;
    return enter();
  });
  // A Save that stops says why: the step's own message, or else the line's.
  if (!settled && m_messages.boxesShown() == said) {
    const QString why = m_rules.unsettled(typed);
    if (!why.isEmpty()) m_messages.msgBox(why, vb::vbOKOnly | vb::vbExclamation, vb::kMessage);
  }
  return settled;
}

bool CellEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == m_grid) return gridKey(key);
  QWidget* box = boxOf(watched);
  // A box's key counts only while it is the open one: a hidden box's key
  // goes on to the screen (its Esc is the screen's).
  if (!box || box != m_open) return false;
  return boxKey(key);
}

bool CellEditor::boxKey(QKeyEvent* key) {
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
    // Off to the next or previous field: the cell is put back first.
    leave();
    QKeyEvent onward(QEvent::KeyPress, key->key(), key->modifiers());
    QCoreApplication::sendEvent(m_grid, &onward);
    return true;
  }
  if (key->key() == Qt::Key_Escape) {
    leave();
    return true;
  }
  if (key->key() == Qt::Key_F3) {
    deleteLine();
    return true;
  }
  if (isCellEnter(key)) {
    enter();
    return true;
  }
  if (const int code = cellMoveCode(key)) {
    CellOutcome outcome = CellOutcome::Refused;
    if (!run([&] { outcome = m_rules.cursorKey(code); })) return true;
    if (outcome == CellOutcome::Ignored) return false;
    open();
    return true;
  }
  const int ascii = keyAscii(key);
  if (ascii < 0) return false;
  const int typed = m_rules.typedKey(ascii);
  if (typed == ascii) return false;
  if (typed != 0)
    if (QLineEdit* line = lineOf(m_open)) line->insert(QString(QChar(char16_t(typed))));
  return true;
}

void CellEditor::deleteLine() {
  if (run([this] { m_rules.deleteLine(); })) open();
}

bool CellEditor::gridKey(QKeyEvent* key) {
  if (key->key() == Qt::Key_F3) {
    deleteLine();
    return true;
  }
  const QString typed = key->text();
  const bool typing = !typed.isEmpty() && typed.front() >= QLatin1Char(' ') && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (!typing && !isCellEnter(key)) return false;
  // Enter opens the current cell without taking anything; a typed key is the
  // opened box's first.
  open();
  QLineEdit* line = m_open ? lineOf(m_open) : nullptr;
  if (typing && line && line->hasFocus()) {
    QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), typed, key->isAutoRepeat(), ushort(key->count()));
    QCoreApplication::sendEvent(line, &again);
  }
  return true;
}

}  // namespace ui
