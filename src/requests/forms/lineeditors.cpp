#include "requests/forms/lineeditors.h"

#include "platform/ui/entrygrid.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listrows.h"
#include "requests/forms/requestgridview.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace requests::forms {

LineEditors::LineEditors(RequestGridView* grid, const QString& colour) : m_grid(grid) {
  m_text = new QLineEdit(grid->viewport());
  m_text->setObjectName(QStringLiteral("txtEntry"));
  m_text->setStyleSheet(QStringLiteral("background: ") + colour);
  m_text->setFont(QFont(QStringLiteral("Arial"), 9));
  m_text->setVisible(false);
  m_type = new QComboBox(grid->viewport());
  m_type->setObjectName(QStringLiteral("cboEntry"));
  m_type->setEditable(true);
  m_type->setInsertPolicy(QComboBox::NoInsert);
  m_type->setStyleSheet(QStringLiteral("background: ") + colour);
  m_type->addItems({kRoutine, kStat});
  m_type->setEditText(kRoutine);
  m_type->setVisible(false);
}

void LineEditors::showTextEditor(int row, int column, const QString& text) {
  m_type->setVisible(false);
  {
    const QSignalBlocker block(m_text);
    m_text->setText(text);
  }
  m_text->setGeometry(m_grid->editorRect(row, column));
  m_text->setVisible(true);
  m_text->raise();
  m_text->selectAll();
  m_text->setFocus();
}

void LineEditors::showTypeEditor(int row, int column, const QString& text) {
  m_text->setVisible(false);
  {
    const QSignalBlocker block(m_type);
    m_type->setEditText(text);
  }
  const QRect cell = m_grid->editorRect(row, column);
  m_type->setGeometry(cell.x(), cell.y(), cell.width(), m_type->sizeHint().height());
  m_type->setVisible(true);
  m_type->raise();
  if (m_type->lineEdit()) m_type->lineEdit()->selectAll();
  m_type->setFocus();
}

void LineEditors::hideEditors() {
  m_text->setVisible(false);
  m_type->setVisible(false);
  m_grid->setFocus();
}

void LineEditors::setEditorText(const QString& text) {
  const QSignalBlocker block(m_text);
  m_text->setText(text);
  m_text->selectAll();
}

void LineEditors::setTypeEditorText(const QString& text) {
  const QSignalBlocker block(m_type);
  m_type->setEditText(text);
  if (m_type->lineEdit()) m_type->lineEdit()->setCursorPosition(int(text.size()));
}


bool LineEditors::textKey(RequestEntry& entry, QKeyEvent* key) {
  if (ui::isAltChord(key)) return true;
  int keyCode = cellKeyCode(key);
  if (keyCode != 0) {
    entry.txtEntry_KeyDown(keyCode, oldShift(key));
    if (keyCode == 0 || keyCode == RequestEntry::kUp || keyCode == RequestEntry::kDown || keyCode == RequestEntry::kF3) return true;
  }
  const int ascii = ui::keyAscii(key);
  if (ascii < 0) return false;
  int typed = ascii;
  entry.txtEntry_KeyPress(typed);
  if (ascii == RequestEntry::kEnter || ascii == RequestEntry::kEscape || typed == 0) return true;
  if (typed == ascii) return false;
  m_text->insert(QString(QChar(char16_t(typed))));
  entry.txtEntry_Change(m_text->text());
  return true;
}

bool LineEditors::typeKey(RequestEntry& entry, QKeyEvent* key) {
  if (ui::isAltChord(key)) return true;
  int keyCode = cellKeyCode(key);
  if (keyCode != 0) {
    entry.cboEntry_KeyDown(keyCode, oldShift(key));
    if (keyCode == 0 || keyCode == RequestEntry::kUp || keyCode == RequestEntry::kDown) return true;
  }
  int ascii = ui::keyAscii(key);
  if (ascii < 0) return false;
  entry.cboEntry_KeyPress(ascii);
  return true;
}

std::optional<bool> LineEditors::editorKey(RequestEntry& entry, QObject* watched, QKeyEvent* key,
                                           const std::function<void(bool forward)>& focusNext) {
  const bool typeEditor = watched == m_type || (m_type->lineEdit() && watched == m_type->lineEdit());
  if (watched != m_text && !typeEditor) return std::nullopt;
  if (leavesByTab(key)) {
    entry.grdPackage_LeaveCell();
    focusNext(key->key() == Qt::Key_Tab);
    return true;
  }
  return typeEditor ? typeKey(entry, key) : textKey(entry, key);
}

QWidget* LineEditors::openEditor(RequestEntry& entry) {
  entry.grdPackage_EnterCell();
  if (m_text->isVisible()) return m_text;
  if (m_type->isVisible()) return m_type->lineEdit() ? static_cast<QWidget*>(m_type->lineEdit()) : m_type;
  return nullptr;
}

void LineEditors::cellClicked(RequestEntry& entry, RequestGrid& lines, int row, int column) {
  if (row == lines.Row() && column == lines.Col()) {
    entry.grdPackage_Click();
    return;
  }
  entry.grdPackage_LeaveCell();
  lines.setRow(row);
  lines.setCol(column);
  entry.grdPackage_EnterCell();
}

MarkupPanelWidgets buildMarkupPanel(QWidget* parent) {
  MarkupPanelWidgets w;
  w.pctMarkup = new QFrame(parent);
  w.pctMarkup->setObjectName(QStringLiteral("pctMarkup"));
  w.pctMarkup->setFrameShape(QFrame::Box);
  w.pctMarkup->setAutoFillBackground(true);
  auto* panel = new QVBoxLayout(w.pctMarkup);
  w.ToolbarButton1 = new QToolButton(w.pctMarkup);
  w.ToolbarButton1->setObjectName(QStringLiteral("ToolbarButton1"));
  w.ToolbarButton1->setText(QStringLiteral("X"));
  panel->addWidget(w.ToolbarButton1, 0, Qt::AlignRight);
  w.grdMarkup = new ui::ListGrid(w.pctMarkup, QStringLiteral("grdMarkup"));
  w.grdMarkup->setRowCount(0);
  panel->addWidget(w.grdMarkup);
  w.pctMarkup->setMinimumSize(300, 180);
  w.pctMarkup->setVisible(false);
  return w;
}

void showMarkupPanel(const MarkupPanel& panel, const MarkupPanelWidgets& w, QLineEdit* txtGross) {
  const std::vector<MarkupRow>& rows = panel.rows();
  ui::ListGrid* grid = w.grdMarkup;
  if (!rows.empty() || grid->rowCount() == 0) {
    ui::FlexGridModel& cells = grid->grid();
    cells.setRedraw(false);
    grid->setColumnCount(6);
    grid->setRowCount(0);
    grid->setHorizontalHeaderLabels({QString(), QStringLiteral("MarkupID"), QStringLiteral("Markup"), QStringLiteral("Description"),
                                     QStringLiteral("Status"), QStringLiteral("Operation")});
    ui::alignRight(grid, {2});
    QList<QStringList> lines;
    lines.reserve(qsizetype(rows.size()));
    for (const MarkupRow& row : rows) lines << row.cells();
    cells.appendRows(std::move(lines), 1);
    // A column a pixel wide or less is a working column, out of sight.
    for (int c = 0; c < 6; ++c) {
      const int width = MarkupPanel::kColumnWidths[size_t(c)];
      cells.setColWidth(c, width < 15 ? 0 : width);
    }
    cells.setRedraw(true);
  }
  w.pctMarkup->setVisible(panel.visible());
  if (panel.visible()) w.pctMarkup->raise();
  if (!panel.grossText().isEmpty()) txtGross->setText(panel.grossText());
}

}  // namespace requests::forms
