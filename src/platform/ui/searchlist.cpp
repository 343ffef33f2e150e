#include "platform/ui/searchlist.h"

#include "platform/ui/pickingstep.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTreeView>
#include <vector>

namespace ui {

namespace {

bool isListStep(int key) { return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown; }

// The keys typed in a list that move its current row or take it: the
// arrows, the page keys, Home and End, Space, Enter, and a letter (which
// finds the row it begins). Tab, Esc and the chords pass.
bool reachesRow(const QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    default: break;
  }
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key->text();
  return !text.isEmpty() && text.at(0).isPrint();
}

bool rowHidden(const QAbstractItemView* list, int row) {
  if (const auto* table = qobject_cast<const QTableView*>(list)) return table->isRowHidden(row);
  if (const auto* plain = qobject_cast<const QListView*>(list)) return plain->isRowHidden(row);
  if (const auto* tree = qobject_cast<const QTreeView*>(list)) return tree->isRowHidden(row, list->rootIndex());
  return false;
}

// A row the user can take: a list of no rows, or of the one empty row the
// old grids show for a search that found nothing, has none.
bool hasRowToTake(const QAbstractItemView* list) {
  const QAbstractItemModel* model = list->model();
  if (!model) return false;
  const QModelIndex root = list->rootIndex();
  const int rows = model->rowCount(root);
  if (rows != 1) return rows > 1;
  for (int c = 0; c < model->columnCount(root); ++c)
    if (!model->index(0, c, root).data().toString().isEmpty()) return true;
  return false;
}

bool highlighted(const QAbstractItemView* list) {
  const QModelIndex current = list->currentIndex();
  return current.isValid() && list->selectionModel() && list->selectionModel()->isSelected(current);
}

void selectRowOf(QAbstractItemView* list, const QModelIndex& at) {
  QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
  if (list->selectionBehavior() == QAbstractItemView::SelectRows) flags |= QItemSelectionModel::Rows;
  list->selectionModel()->select(at, flags);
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
  if (list->selectionMode() != QAbstractItemView::NoSelection && !list->selectionModel()->isSelected(first)) selectRowOf(list, first);
  list->scrollTo(first);
}

// The rule of one list, its child, found by the list's roads that take a
// row. It watches the list's keys and clicks and the keys of its boxes.
class SearchedList : public QObject {
  static constexpr const char* kName = "searchedList";

public:
  explicit SearchedList(QAbstractItemView* list) : QObject(list), m_list(list) {
    setObjectName(QLatin1String(kName));
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    // Whatever highlights a row while a box is ahead of the list (a key
    // the list had before the box changed, a click, the program, the list's
    // first showing), the highlight goes again; so does the highlight of a
    // row emptied by a search that found nothing.
    if (QItemSelectionModel* selection = list->selectionModel())
      connect(selection, &QItemSelectionModel::selectionChanged, this, [this] { hideUntrueHighlight(); });
    if (QAbstractItemModel* model = list->model()) {
      const auto check = [this] { hideUntrueHighlight(); };
      connect(model, &QAbstractItemModel::rowsInserted, this, check);
      connect(model, &QAbstractItemModel::rowsRemoved, this, check);
      connect(model, &QAbstractItemModel::modelReset, this, check);
      connect(model, &QAbstractItemModel::dataChanged, this, check);
    }
  }

  static SearchedList* of(const QAbstractItemView* list) {
    return dynamic_cast<SearchedList*>(list->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly));
  }

  void add(QLineEdit* box, ListSearch search) {
    m_boxes.push_back({box, std::move(search)});
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this] { boxChanged(); });
    hideUntrueHighlight();
  }

  bool stale() const { return staleBox() != nullptr; }

  // Runs the search of the box the list is behind, and lands on its first
  // row; false when the list already shows what its boxes hold.
  bool follow() {
    const Box* box = staleBox();
    if (!box || m_searching) return false;
    const std::function<void()> run = box->search.run;
    {
      const QScopedValueRollback searching(m_searching, true);
      // In a step of the key or click: a search that says it found nothing
      // takes only the keys typed after its message shows.
      runPickingStep(m_list, run);
    }
    m_hidden = QPersistentModelIndex();
    // A search that failed, or found nothing and kept the last rows, leaves
    // the list behind the box: no row of those is highlighted.
    if (stale() || !m_list->isEnabled() || !hasRowToTake(m_list)) {
      if (m_list->selectionModel()) m_list->selectionModel()->clearSelection();
    } else {
      highlightFirstRow(m_list);
      // Where Enter takes that row.
      if (highlighted(m_list) && m_list->isVisible()) m_list->setFocus(Qt::OtherFocusReason);
    }
    return true;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (watched == m_list) return listKey(key);
        if (qobject_cast<QLineEdit*>(watched)) return boxKey(key);
        break;
      }
      case QEvent::MouseButtonDblClick:
        // The second click of one that searched: the double click reaches
        // no row of the new search either.
        if (watched == m_list->viewport() && m_clickSearched) return true;
        [[fallthrough]];
      case QEvent::MouseButtonPress:
        if (watched != m_list->viewport()) break;
        // A click on a row of the last search runs the box's search and
        // lands on its first row; the rest of that click (its release, a
        // second click) reaches no row of the new one.
        m_clickSearched = follow();
        return m_clickSearched;
      case QEvent::MouseButtonRelease:
        if (watched == m_list->viewport() && m_clickSearched) return true;
        break;
      case QEvent::MouseMove:
        // A drag from the click that searched selects no rows of the new one.
        if (watched == m_list->viewport() && m_clickSearched && static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton)
          return true;
        break;
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  struct Box {
    QPointer<QLineEdit> box;
    ListSearch search;
  };

  const Box* staleBox() const {
    for (const Box& b : m_boxes)
      if (b.box && b.search.shown && b.box->text() != b.search.shown()) return &b;
    return nullptr;
  }

  bool boxKey(const QKeyEvent* key) {
    if (!isListStep(key->key())) return false;
    if (follow()) return true;
    if (!m_list->isEnabled() || !hasRowToTake(m_list)) return true;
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

  // A key in the list while a box is ahead of it (the focus went in by Tab,
  // or the program changed the box) lands on the box's search instead.
  bool listKey(const QKeyEvent* key) { return reachesRow(key) && follow(); }

  // A highlight the list may not show: any, while a box is ahead of it, or
  // on the one empty row of a search that found nothing.
  void hideUntrueHighlight() {
    QItemSelectionModel* selection = m_list->selectionModel();
    if (m_searching || !selection || !selection->hasSelection()) return;
    const bool isStale = stale();
    if (!isStale && hasRowToTake(m_list)) return;
    if (isStale && highlighted(m_list)) m_hidden = m_list->currentIndex();
    selection->clearSelection();
  }

  void boxChanged() {
    if (stale()) {
      hideUntrueHighlight();
      return;
    }
    // The box holds the list's search again (a letter typed and taken back):
    // the row it hid is highlighted again where it is still current.
    const QModelIndex hidden = m_hidden;
    m_hidden = QPersistentModelIndex();
    QItemSelectionModel* selection = m_list->selectionModel();
    if (selection && hidden.isValid() && hidden == m_list->currentIndex() && !selection->hasSelection()) selectRowOf(m_list, hidden);
  }

  QAbstractItemView* m_list;
  std::vector<Box> m_boxes;
  QPersistentModelIndex m_hidden;
  bool m_searching = false;
  bool m_clickSearched = false;
};

}  // namespace

void stepListFromBox(QLineEdit* box, QAbstractItemView* list, ListSearch search) {
  SearchedList* rule = SearchedList::of(list);
  if (!rule) rule = new SearchedList(list);
  rule->add(box, std::move(search));
}

bool showsTypedSearch(QAbstractItemView* list) {
  SearchedList* rule = SearchedList::of(list);
  if (!rule || !rule->stale()) return true;
  rule->follow();
  return false;
}

}  // namespace ui
