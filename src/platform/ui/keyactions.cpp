#include "platform/ui/keyactions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QObject>
#include <QShortcut>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

namespace ui {

namespace {

constexpr int kEitherEnter = 0;

class KeyAction : public QObject {
public:
  KeyAction(QWidget* owner, int key, std::function<void()> action) : QObject(owner), m_key(key), m_action(std::move(action)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool hit = m_key == kEitherEnter ? isEnterKey(key) : key->key() == m_key;
    if (!hit) return QObject::eventFilter(watched, event);
    m_action();
    return true;
  }

private:
  int m_key;
  std::function<void()> m_action;
};

bool isListStep(int key) { return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown; }

bool rowHidden(const QAbstractItemView* list, int row) {
  if (const auto* table = qobject_cast<const QTableView*>(list)) return table->isRowHidden(row);
  if (const auto* plain = qobject_cast<const QListView*>(list)) return plain->isRowHidden(row);
  if (const auto* tree = qobject_cast<const QTreeView*>(list)) return tree->isRowHidden(row, list->rootIndex());
  return false;
}

// The list's first row shown, current and highlighted, in the column the
// list stood in. A list without a current row enters on its first row as a
// Down typed in it does, in the first column it shows.
void highlightFirstRow(QAbstractItemView* list) {
  const QModelIndex current = list->currentIndex();
  if (!current.isValid()) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &down);
  } else {
    const QAbstractItemModel* model = list->model();
    const QModelIndex root = list->rootIndex();
    int row = 0;
    while (row < model->rowCount(root) && rowHidden(list, row)) ++row;
    if (row == model->rowCount(root)) return;
    list->setCurrentIndex(model->index(row, current.column(), root));
  }
  const QModelIndex first = list->currentIndex();
  if (!first.isValid()) return;
  // A current row Qt left unhighlighted (a list that highlights only what
  // the user chose) is highlighted now: it is the row Enter takes.
  if (list->selectionMode() != QAbstractItemView::NoSelection && !list->selectionModel()->isSelected(first)) {
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (list->selectionBehavior() == QAbstractItemView::SelectRows) flags |= QItemSelectionModel::Rows;
    list->selectionModel()->select(first, flags);
  }
  list->scrollTo(first);
}

class ListStepper : public QObject {
public:
  ListStepper(QWidget* box, QAbstractItemView* list) : QObject(box), m_list(list) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (!isListStep(key->key())) return QObject::eventFilter(watched, event);
    const QAbstractItemModel* model = m_list->model();
    if (!m_list->isEnabled() || !model || model->rowCount(m_list->rootIndex()) == 0) return true;
    if (key->key() == Qt::Key_Down && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      // Down from the box enters the list on its first row, whichever row a
      // search left current: "M", Enter, Down, Enter takes the first M.
      highlightFirstRow(m_list);
    } else {
      // The list moves its own current row, so hidden rows and the page
      // height count as they do for keys typed in the list.
      QKeyEvent step(QEvent::KeyPress, key->key(), key->modifiers());
      QCoreApplication::sendEvent(m_list, &step);
    }
    if (m_list->isVisible()) m_list->setFocus(Qt::OtherFocusReason);
    return true;
  }

private:
  QAbstractItemView* m_list;
};

// Only a row the user sees highlighted: a current row without the highlight
// is one nobody chose.
void doubleClickHighlighted(QAbstractItemView* list) {
  const QModelIndex current = list->currentIndex();
  if (current.isValid() && list->selectionModel()->isSelected(current)) Q_EMIT list->doubleClicked(current);
}

}  // namespace

bool isEnterKey(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

bool isAltChord(const QKeyEvent* event) {
  const Qt::KeyboardModifiers held = event->modifiers();
  if (!(held & Qt::AltModifier) || (held & Qt::ControlModifier)) return false;
  const QString text = event->text();
  if (!text.isEmpty()) return text.at(0).isPrint();
  return event->key() > Qt::Key_Space && event->key() <= Qt::Key_AsciiTilde;
}

void onKey(QWidget* widget, int key, std::function<void()> action) {
  widget->installEventFilter(new KeyAction(widget, key, std::move(action)));
}

void onEnter(QWidget* widget, std::function<void()> action) {
  widget->installEventFilter(new KeyAction(widget, kEitherEnter, std::move(action)));
}

void stepListFromBox(QWidget* box, QAbstractItemView* list) { box->installEventFilter(new ListStepper(box, list)); }

void enterDoubleClicks(QAbstractItemView* list) {
  onEnter(list, [list] { doubleClickHighlighted(list); });
}

void keyDoubleClicks(QAbstractItemView* list, int key) {
  onKey(list, key, [list] { doubleClickHighlighted(list); });
}

void clickOnKey(QAbstractButton* button, const QKeySequence& key) {
  // A shortcut owned by the button is live only while the button is visible
  // and enabled, in its window, whichever of the window's boxes has the focus.
  auto* shortcut = new QShortcut(key, button);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
}

}  // namespace ui
