/*
 * Builds the widgets that list screens share and ties their keys together. The makers put their
 * widgets under the caller's parent, which owns them through Qt, and hand back plain pointers for
 * the screen to fill and connect. Those given a layout also append their rows to it, so the order
 * of the calls is the order down the screen. Nothing is kept here between calls.
 */
#include "platform/ui/listscreen.h"

#include "platform/ui/buttons.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/keypress.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/pickingstep.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
  // Both buttons are children of parent, not of the frame, so their row stands below the group
  // box.
  f.select = ui::makeButton(parent, QStringLiteral("cmdSelect"), options.selectCaption);
  f.close = ui::makeButton(parent, QStringLiteral("cmdClose"), options.closeCaption);
  f.buttons->addWidget(f.select);
  f.buttons->addWidget(f.close);
  layout->addLayout(f.buttons);
  if (options.doubleClickSelects) QObject::connect(f.grid, &ListGrid::cellDoubleClicked, f.select, &QPushButton::click);
  // Enter takes the same road as the mouse: it becomes a double click, which presses Select when
  // doubleClickSelects is on.
  ui::enterDoubleClicks(f.grid);
  return f;
}

void connectSearchKeys(QLineEdit* box, QAbstractItemView* list, ListSearch search) {
  // run is handed over first, because the next line moves search away and may leave its run empty.
  ui::onEnter(box, search.run);
  ui::stepListFromBox(box, list, std::move(search));
}

ListGrid* makeListGrid(QWidget* parent, const QString& name, std::span<const ListColumn> columns) {
  auto* list = new ListGrid(parent, name);
  list->setShowGrid(false);
  list->horizontalHeader()->setStretchLastSection(true);
  ui::enterDoubleClicks(list);
  FlexGridModel& cells = list->grid();
  list->setColumnCount(int(columns.size()));
  for (int c = 0; c < int(columns.size()); ++c) {
    cells.setTextMatrix(0, c, QString::fromLatin1(columns[size_t(c)].caption));
    cells.setColWidth(c, columns[size_t(c)].twips);
  }
  // Lines are shown as written: a number is not put on the right.
  cells.setColAlignment(-1, FlexGridModel::flexAlignLeftCenter);
  // Counts data rows only: 0 plus FixedRows() leaves just the header with the captions written
  // above.
  list->setRowCount(0);
  return list;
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
  // Hidden explicitly, so showing the parent later does not bring the line up with it.
  more->hide();
  return more;
}

QLabel* makeSwatch(QWidget* parent, const QString& name, const QColor& colour) {
  auto* swatch = new QLabel(parent);
  swatch->setObjectName(name);
  swatch->setFixedSize(16, 16);
  // Without this the label would not paint its Window colour, and the parent's background would
  // show through.
  swatch->setAutoFillBackground(true);
  QPalette p = swatch->palette();
  p.setColor(QPalette::Window, colour);
  swatch->setPalette(p);
  return swatch;
}

}  // namespace ui
