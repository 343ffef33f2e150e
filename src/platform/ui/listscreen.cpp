#include "platform/ui/listscreen.h"

#include "platform/ui/buttons.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/keypress.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/twips.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace ui {

QLineEdit* makeSearchBox(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QStringLiteral("txtSearch"));
  KeyPress().attach(box);
  return box;
}

QComboBox* makeSearchKinds(QWidget* parent, const QStringList& kinds) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("cmbSearch"));
  combo->addItems(kinds);
  return combo;
}

PatientListFrame addPatientListFrame(QWidget* parent, QBoxLayout* layout, const PatientListOptions& options) {
  PatientListFrame f{};
  f.frame = new QGroupBox(options.frameCaption, parent);
  f.inside = new QVBoxLayout(f.frame);
  f.grid = new ListGrid(f.frame, QStringLiteral("grdTable"));
  f.inside->addWidget(f.grid, 1);
  layout->addWidget(f.frame, 1);

  f.buttons = new QHBoxLayout;
  f.buttons->addStretch();
  f.select = ui::makeButton(parent, QStringLiteral("cmdSelect"), options.selectCaption);
  f.close = ui::makeButton(parent, QStringLiteral("cmdClose"), options.closeCaption);
  f.buttons->addWidget(f.select);
  f.buttons->addWidget(f.close);
  layout->addLayout(f.buttons);
  if (options.doubleClickSelects) QObject::connect(f.grid, &ListGrid::cellDoubleClicked, f.select, &QPushButton::click);
  ui::enterDoubleClicks(f.grid);
  return f;
}

void connectSearchKeys(QLineEdit* search, QAbstractItemView* list, std::function<void()> runSearch) {
  ui::onEnter(search, std::move(runSearch));
  ui::stepListFromBox(search, list);
}

QTreeWidget* makeListView(QWidget* parent, const QString& name, std::span<const ListColumn> columns) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  ui::enterDoubleClicks(list);
  QStringList captions;
  for (const ListColumn& c : columns) captions << QString::fromLatin1(c.caption);
  list->setHeaderLabels(captions);
  for (int c = 0; c < int(columns.size()); ++c) {
    const int twips = columns[size_t(c)].twips;
    list->setColumnHidden(c, twips == 0);
    if (twips > 0) list->setColumnWidth(c, ui::twipsToPixels(twips));
  }
  return list;
}

namespace {

class ListViewGrid : public ListGrid {
public:
  using ListGrid::ListGrid;

protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
    return FlexGrid::moveCursor(action, modifiers);
  }
};

}  // namespace

ListGrid* makeListGrid(QWidget* parent, const QString& name, std::span<const ListColumn> columns) {
  auto* list = new ListViewGrid(parent, name);
  list->setTabKeyNavigation(false);
  list->setShowGrid(false);
  ui::enterDoubleClicks(list);
  FlexGridModel& cells = list->grid();
  list->setColumnCount(int(columns.size()));
  for (int c = 0; c < int(columns.size()); ++c) {
    cells.setTextMatrix(0, c, QString::fromLatin1(columns[size_t(c)].caption));
    cells.setColWidth(c, columns[size_t(c)].twips);
  }
  cells.setColAlignment(-1, FlexGridModel::flexAlignLeftCenter);
  list->setRowCount(0);
  return list;
}

void loadListLines(ListGrid* list, QList<QStringList> lines, const QList<QVariant>& pictureKeys) {
  FlexGridModel& cells = list->grid();
  list->setRowCount(0);
  cells.appendRows(std::move(lines));
  if (pictureKeys.isEmpty()) return;
  const bool redraw = cells.Redraw();
  cells.setRedraw(false);
  for (int r = 0; r < list->rowCount() && r < int(pictureKeys.size()); ++r) cells.setCellValue(r + cells.FixedRows(), 0, pictureKeys[r]);
  cells.setRedraw(redraw);
}

RevokePrintClose addRevokePrintClose(QWidget* parent, QBoxLayout* layout, const QString& printCaption) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  const RevokePrintClose b{ui::makeFlatButton(parent, QStringLiteral("btnCancel"), QStringLiteral(" &Revoke")),
                           ui::makeFlatButton(parent, QStringLiteral("btnPrint"), printCaption),
                           ui::makeFlatButton(parent, QStringLiteral("btnClose"), QStringLiteral(" &Close"))};
  for (QPushButton* button : {b.revoke, b.print, b.close}) row->addWidget(button);
  layout->addLayout(row);
  return b;
}

QLabel* makeMoreMatched(QWidget* parent, const QString& text) {
  auto* more = new QLabel(text, parent);
  more->setObjectName(QStringLiteral("lblMoreMatched"));
  QFont bold = more->font();
  bold.setBold(true);
  more->setFont(bold);
  more->hide();
  return more;
}

QLabel* makeSwatch(QWidget* parent, const QString& name, const QColor& colour) {
  auto* swatch = new QLabel(parent);
  swatch->setObjectName(name);
  swatch->setFixedSize(16, 16);
  swatch->setAutoFillBackground(true);
  QPalette p = swatch->palette();
  p.setColor(QPalette::Window, colour);
  swatch->setPalette(p);
  return swatch;
}

}  // namespace ui
