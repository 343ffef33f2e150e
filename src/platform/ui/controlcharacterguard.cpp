#include "platform/ui/controlcharacterguard.h"

#include "platform/ui/afterwait.h"
#include "platform/vb/controlcharacters.h"
#include "platform/vb/messages.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <optional>

namespace ui {

namespace {

// The box an event is for, when it is an editable text box: `box` is what the
// screen shows and names (an editable combo box rather than its line), `editor`
// what holds the text; a multi-line box's mouse and drops reach its viewport.
struct TextBox {
  QWidget* box;
  QWidget* editor;
  bool multiLine;
};

std::optional<TextBox> textBoxOf(QObject* watched) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w) return std::nullopt;
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (!combo->isEditable() || !combo->lineEdit() || combo->lineEdit()->isReadOnly()) return std::nullopt;
    return TextBox{combo, combo->lineEdit(), false};
  }
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    // Spin and date boxes take digits only, by their own rule.
    if (line->isReadOnly() || qobject_cast<QAbstractSpinBox*>(line->parentWidget())) return std::nullopt;
    if (auto* combo = qobject_cast<QComboBox*>(line->parentWidget()); combo && combo->lineEdit() == line)
      return TextBox{combo, line, false};
    return TextBox{line, line, false};
  }
  QWidget* outer = w;
  if (auto* area = w->parentWidget() ? qobject_cast<QAbstractScrollArea*>(w->parentWidget()) : nullptr; area && area->viewport() == w)
    outer = area;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(outer); plain && !plain->isReadOnly()) return TextBox{plain, plain, true};
  if (auto* rich = qobject_cast<QTextEdit*>(outer); rich && !rich->isReadOnly()) return TextBox{rich, rich, true};
  return std::nullopt;
}

// The text a paste or a drop of this data would put in the box.
QString givenText(const QMimeData* data, const TextBox& b) {
  if (!data) return QString();
  QString text = data->hasText() ? data->text() : QString();
  if (auto* rich = qobject_cast<QTextEdit*>(b.editor); rich && rich->acceptRichText() && data->hasHtml())
    text += QTextDocumentFragment::fromHtml(data->html()).toPlainText();
  return text;
}

bool refused(const QString& text, const TextBox& b) {
  return vb::holdsControlCharacter(text, b.multiLine ? vb::TextLines::Many : vb::TextLines::One);
}

// A keyboard's single control character (Enter, Tab, Backspace, Ctrl and a
// letter) is a command the box does not insert; several characters at once
// come from an input method or a key-stroke tool and are inserted as given.
bool insertsText(const QKeyEvent* key) { return key->text().size() > 1; }

QString captionText(QString text) {
  text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
  text.remove(QLatin1Char('&'));
  text.replace(QChar(0xE000), QLatin1Char('&'));
  text = text.simplified();
  while (text.endsWith(QLatin1Char(':'))) text = text.chopped(1).trimmed();
  return text;
}

QString labelText(QLayoutItem* item) {
  auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
  return label ? captionText(label->text()) : QString();
}

// The layout, among `layout` and those inside it, that holds the widget itself.
QLayout* layoutHolding(QLayout* layout, const QWidget* w) {
  if (!layout) return nullptr;
  if (layout->indexOf(w) >= 0) return layout;
  for (int i = 0; i < layout->count(); ++i)
    if (QLayout* found = layoutHolding(layout->itemAt(i)->layout(), w)) return found;
  return nullptr;
}

// A label laid out beside the box (to its left in a grid or a row, else above
// it in a grid, as rate boxes stand under theirs).
QString neighbourCaption(const QWidget* box) {
  QLayout* layout = box->parentWidget() ? layoutHolding(box->parentWidget()->layout(), box) : nullptr;
  if (!layout) return QString();
  const int index = layout->indexOf(box);
  if (auto* form = qobject_cast<QFormLayout*>(layout)) {
    auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(box)));
    return label ? captionText(label->text()) : QString();
  }
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    if (column > 0)
      if (const QString left = labelText(grid->itemAtPosition(row, column - 1)); !left.isEmpty()) return left;
    return row > 0 ? labelText(grid->itemAtPosition(row - 1, column)) : QString();
  }
  if (auto* line = qobject_cast<QBoxLayout*>(layout); line && index > 0) return labelText(line->itemAt(index - 1));
  return QString();
}

}  // namespace

ControlCharacterGuard::ControlCharacterGuard(vb::Messages& messages, QObject* parent) : QObject(parent), m_messages(messages) {}

QString ControlCharacterGuard::refusalText(const QString& caption, bool multiLine) {
  return QStringLiteral("%1 cannot hold control characters (such as %2); nothing was put in.")
      .arg(caption.isEmpty() ? QStringLiteral("This box") : caption,
           multiLine ? QStringLiteral("NUL") : QStringLiteral("NUL, a tab or a line break"));
}

QString ControlCharacterGuard::captionOf(const QWidget* box) {
  const QWidget* window = box->window();
  for (const QLabel* label : window->findChildren<QLabel*>())
    if (label->buddy() == box) return captionText(label->text());
  // A grid cell's editor goes by its column.
  for (const QWidget* p = box->parentWidget(); p && p != window; p = p->parentWidget())
    if (auto* view = qobject_cast<const QAbstractItemView*>(p->parentWidget()); view && view->viewport() == p) {
      const int column = view->currentIndex().column();
      if (column >= 0) return captionText(view->model()->headerData(column, Qt::Horizontal).toString());
      return QString();
    }
  if (const QString beside = neighbourCaption(box); !beside.isEmpty()) return beside;
  for (const QWidget* p = box->parentWidget(); p && p != window; p = p->parentWidget())
    if (auto* frame = qobject_cast<const QGroupBox*>(p); frame && !frame->title().isEmpty()) return captionText(frame->title());
  return captionText(box->accessibleName());
}

bool ControlCharacterGuard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::InputMethod && type != QEvent::Drop && type != QEvent::MouseButtonRelease &&
      type != QEvent::ContextMenu)
    return false;
  const auto b = textBoxOf(watched);
  if (!b) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  switch (type) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      const QString given = key->matches(QKeySequence::Paste) ? givenText(clipboard->mimeData(), *b)
                            : insertsText(key)                ? key->text()
                                                              : QString();
      if (!refused(given, *b)) return false;
      refuse(b->box, b->multiLine, false);
      return true;
    }
    case QEvent::InputMethod:
      if (!refused(static_cast<QInputMethodEvent*>(event)->commitString(), *b)) return false;
      refuse(b->box, b->multiLine, false);
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (!refused(givenText(drop->mimeData(), *b), *b)) return false;
      drop->ignore();
      refuse(b->box, b->multiLine, true);
      return true;
    }
    case QEvent::MouseButtonRelease:
      // The middle button pastes what is selected elsewhere, where the system keeps a selection.
      if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton || !clipboard->supportsSelection() ||
          !refused(givenText(clipboard->mimeData(QClipboard::Selection), *b), *b))
        return false;
      refuse(b->box, b->multiLine, false);
      return true;
    case QEvent::ContextMenu: {
      // The menu is the widget's to give whose own policy says so: an
      // editable combo box gives its line's (which has none of its own); a
      // multi-line box gives it for its viewport.
      const QWidget* asked = watched == b->editor ? b->editor : b->box;
      if (asked->contextMenuPolicy() != Qt::DefaultContextMenu || !refused(givenText(clipboard->mimeData(), *b), *b)) return false;
      showMenuRefusingPaste(b->box, b->editor, b->multiLine, static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
    default: return false;
  }
}

void ControlCharacterGuard::refuse(QWidget* box, bool multiLine, bool later) {
  const QString text = refusalText(captionOf(box), multiLine);
  const QString title = box->window()->windowTitle();
  if (!later) {
    m_messages.msgBox(text, vb::vbExclamation, title);
    return;
  }
  ui::later(this, [this, text, title] { m_messages.msgBox(text, vb::vbExclamation, title); });
}

void ControlCharacterGuard::showMenuRefusingPaste(QWidget* box, QWidget* editor, bool multiLine, const QPoint& at) {
  QMenu* menu = nullptr;
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    menu = line->createStandardContextMenu();
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor))
    menu = plain->createStandardContextMenu(plain->viewport()->mapFromGlobal(at));
  else if (auto* rich = qobject_cast<QTextEdit*>(editor))
    menu = rich->createStandardContextMenu(rich->viewport()->mapFromGlobal(at));
  if (!menu) return;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The text boxes' menus name their Paste; a line box's only captions it,
  // in the words (and language) the box itself uses.
  const QString lineBoxPaste = QCoreApplication::translate("QLineEdit", "&Paste");
  for (QAction* action : menu->actions()) {
    const bool paste = action->objectName() == QLatin1String("edit-paste") ||
                       (qobject_cast<QLineEdit*>(editor) && action->text().section(QLatin1Char('\t'), 0, 0) == lineBoxPaste);
    if (!paste) continue;
    // Whatever pastes on it (the box, or the text control inside it) lets go.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [this, guarded = QPointer<QWidget>(box), multiLine] {
      if (guarded) refuse(guarded, multiLine, true);
    });
  }
  menu->popup(at);
}

}  // namespace ui
