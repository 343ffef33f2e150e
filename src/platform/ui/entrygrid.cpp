#include "platform/ui/entrygrid.h"

#include "platform/ui/keyactions.h"
#include "platform/ui/keypress.h"
#include "platform/ui/gridview.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

namespace ui {

int keyAscii(const QKeyEvent* event) {
  if (isAltChord(event)) return -1;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
  }
  const QString text = event->text();
  return text.isEmpty() || text.at(0).unicode() < 32 ? -1 : text.at(0).unicode();
}

namespace {

// A guard against handlers that keep moving the cursor back and forth.
constexpr int kMaxEnterCellRounds = 8;

bool isPlainChar(int keyAscii) { return keyAscii >= 32; }

class EntryDelegate : public QStyledItemDelegate {
public:
  explicit EntryDelegate(EntryGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const EntryGridModel& m = m_grid->model();
    const int column = index.column();
    if (m.ColumnStyle(column) == EntryGridModel::kStyleList) {
      auto* box = new QComboBox(parent);
      box->setEditable(true);
      box->addItems(m.ColumnList(column));
      QObject::connect(box, &QComboBox::currentTextChanged, m_grid, [g = m_grid, box] { g->editorTextChanged(box->currentText()); });
      return box;
    }
    auto* edit = new QLineEdit(parent);
    if (m.ColumnFormat(column) == EntryGridModel::kFormatNumber)
      edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9]*\\.?[0-9]*")), edit));
    if (m.ColumnStyle(column) == EntryGridModel::kStyleCode) KeyPress().attach(edit);
    // Read the box itself: a code column has upper-cased the typing by now.
    QObject::connect(edit, &QLineEdit::textEdited, m_grid, [g = m_grid, edit] { g->editorTextChanged(edit->text()); });
    return edit;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const QString text = m_grid->model().GetCellText(index.row() + 1, index.column());
    m_grid->model().setEditText(text);
    QSignalBlocker block(editor);
    if (auto* box = qobject_cast<QComboBox*>(editor))
      box->setCurrentText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
      edit->setText(text);
  }

  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    QString text;
    if (auto* box = qobject_cast<QComboBox*>(editor))
      text = box->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
      text = edit->text();
    m_grid->commitEdit(index.row() + 1, index.column(), text);
  }

protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const int ascii = keyAscii(key);
      // The key that opened the editor was raised by the grid already.
      if (m_grid->forwardingKey()) return QStyledItemDelegate::eventFilter(object, event);
      if (ascii == 13) {
        // Enter commits the editor; it is not the grid's key as well.
        // Qt commits it a moment later; the grid keeps that Enter did.
        m_grid->enterCommits(true);
        QStyledItemDelegate::eventFilter(object, event);
        return true;
      }
      m_grid->enterCommits(false);
      // Enter, Escape and Tab keep their editor meaning (commit, cancel, move).
      if (isPlainChar(ascii) || ascii == 8) {
        const int typed = m_grid->typedKey(ascii);
        if (typed == 0) return true;
        if (typed != ascii) {
          QLineEdit* edit = qobject_cast<QLineEdit*>(object);
          if (!edit)
            if (auto* box = qobject_cast<QComboBox*>(object)) edit = box->lineEdit();
          if (edit) {
            edit->insert(QString(QChar(char16_t(typed))));
            Q_EMIT edit->textEdited(edit->text());
          }
          return true;
        }
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

private:
  EntryGrid* m_grid;
};

}  // namespace

EntryGrid::EntryGrid(QWidget* parent, int columns) : QTableView(parent), m_model(columns) {
  // The old grids kept working columns one twip wide, out of sight; the
  // header's own minimum would show them as slivers with a cut caption.
  showGridModel(*this, m_model, {.minPixels = 4});
  setItemDelegate(new EntryDelegate(this));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  // The user moving the cursor (a key, a click) is the model's cell event; a
  // handler's move is quiet until settle().
  m_model.setEnterCell([this] { userMoved(); });
  connect(this, &QAbstractItemView::clicked, this, [this] {
    Q_EMIT Click();
    settle();
  });
}

EntryGrid::~EntryGrid() {
  m_model.setEnterCell({});
  // The model goes before the view does: the view lets it go first.
  setModel(nullptr);
}

void EntryGrid::userMoved() {
  m_model.takeCursorMoved();
  Q_EMIT EnterCell();
  settle();
}

void EntryGrid::settle() {
  for (int round = 0; round < kMaxEnterCellRounds && m_model.takeCursorMoved(); ++round) Q_EMIT EnterCell();
}

void EntryGrid::editorTextChanged(const QString& text) {
  m_model.setEditText(text);
  Q_EMIT CellChange();
}

void EntryGrid::commitEdit(int row, int column, const QString& text) {
  if (m_model.ColumnLocked(column)) return;
  m_model.placeCursor(row, column);
  m_model.SetCellText(row, column, text);
  m_committed = true;
}

void EntryGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableView::closeEditor(editor, hint);
  // Only the Enter key in the editor: Qt gives the same hint to a commit
  // made because the current row changed under an open editor.
  const bool byEnter = std::exchange(m_enterCommitting, false);
  if (!std::exchange(m_committed, false)) return;
  m_committedByEnter = byEnter;
  Q_EMIT AfterEdit();
  m_committedByEnter = false;
  settle();
}

int EntryGrid::typedKey(int keyAscii) {
  int key = keyAscii;
  Q_EMIT KeyPress(key);
  settle();
  return key;
}

void EntryGrid::keyPressEvent(QKeyEvent* event) {
  const int ascii = keyAscii(event);
  if (ascii < 0) {
    QTableView::keyPressEvent(event);
    return;
  }
  const int typed = typedKey(ascii);
  if (typed == 0 || typed == 13 || typed == 27) {
    // Enter and Escape belong to the handlers, never to the dialog's buttons.
    event->accept();
    return;
  }
  // A key that opens an editor is handed on to it.
  const bool wasForwarding = std::exchange(m_forwarding, true);
  if (typed == ascii) {
    QTableView::keyPressEvent(event);
  } else {
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(QChar(char16_t(typed))));
    QTableView::keyPressEvent(&changed);
  }
  m_forwarding = wasForwarding;
}

}  // namespace ui
