#include "requests/forms/frmendopackage.h"

#include "platform/ui/grid.h"
#include "platform/ui/listdialog.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listrows.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/twips.h"
#include "platform/vb/runtime.h"
#include "platform/vb/messages.h"

#include <algorithm>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QItemSelectionModel>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace requests::forms {

namespace {

using ui::setColumnWidthsTwips;
using ui::setHeaders;
using vb::kMessage;

const QColor kRed{255, 0, 0};
constexpr int kItemRowHeightTwips = 280;
// The item list's description and amount columns.
constexpr int kAmountColumn = 6;

// A package's amount as every amount shows; text the price file holds that
// is no amount shows as it stands.
QString shownAmount(const QString& stored) {
  const auto amount = vb::Money::parse(stored);
  return amount ? vb::amountText(*amount) : vb::Trim(stored);
}

// The pictures of the old image list, drawn: 20 x 18, a tick ("Checked") and
// a cross ("Crossed").
QPixmap picture(bool tick) {
  QPixmap pm(20, 18);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  if (tick) {
    p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(4, 9), QPointF(8, 14), QPointF(16, 4)}));
  } else {
    p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 4), QPointF(15, 14));
    p.drawLine(QPointF(15, 4), QPointF(5, 14));
  }
  return pm;
}

// The exit picture: a white cross on a dark red square.
QPixmap exitPicture() {
  QPixmap pm(20, 20);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(160, 0, 0));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(0, 0, 20, 20), 3, 3);
  p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6, 6), QPointF(14, 14));
  p.drawLine(QPointF(14, 6), QPointF(6, 14));
  return pm;
}

QLabel* pictureLabel(QWidget* parent, const QPixmap& pm, const QString& name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setPixmap(pm);
  l->setFixedSize(pm.size());
  return l;
}

QLabel* redLabel(QWidget* parent, const QString& text) {
  auto* l = new QLabel(text, parent);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, kRed);
  l->setPalette(p);
  return l;
}

// A data row's cells from column 1 on take this role's value (invalid: the
// grid's own), told to the views as one change.
void setRowRole(ui::ListGrid* grid, int row, int role, const QVariant& value) {
  ui::FlexGridModel& cells = grid->grid();
  const bool redraw = cells.Redraw();
  cells.setRedraw(false);
  for (int c = 1; c < cells.Cols(); ++c) cells.setCellRole(grid->gridRow(row), c, role, value);
  cells.setRedraw(redraw);
}

}  // namespace

frmEndoPackage::frmEndoPackage(core::AppState& app, PackageState& package, QWidget* parent)
    : QDialog(parent), m_app(app), m_picker(app, package) {
  setObjectName(QStringLiteral("frmEndoPackage"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  resize(ui::twipsToPixels(10200), ui::twipsToPixels(6600));
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  lblHeader = new QLabel(QStringLiteral("ENDOSCOPY PACKAGE"), this);
  lblHeader->setObjectName(QStringLiteral("lblHeader"));
  QFont headerFont = lblHeader->font();
  headerFont.setBold(true);
  headerFont.setPointSize(headerFont.pointSize() + 4);
  lblHeader->setFont(headerFont);
  top->addWidget(lblHeader);
  top->addStretch();
  imgLegend = pictureLabel(this, exitPicture(), QStringLiteral("imgLegend"));
  imgLegend->setToolTip(QStringLiteral("Exit"));
  imgLegend->setCursor(Qt::PointingHandCursor);
  imgLegend->installEventFilter(this);
  top->addWidget(imgLegend);
  layout->addLayout(top);

  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* listCaption = new QLabel(QStringLiteral("LIST OF PACKAGES"), this);
  listCaption->setObjectName(QStringLiteral("lblPackages"));
  left->addWidget(listCaption);
  mshflexPackage = new ui::ListGrid(this, QStringLiteral("mshflexPackage"));
  left->addWidget(mshflexPackage, 1);
  body->addLayout(left, 2);

  auto* right = new QVBoxLayout;
  lblDescription = new QLabel(this);
  lblDescription->setObjectName(QStringLiteral("lblDescription"));
  lblGross = new QLabel(this);
  lblGross->setObjectName(QStringLiteral("lblGross"));
  right->addWidget(lblDescription);
  right->addWidget(lblGross);
  mshflexPackageItems = new ui::ListGrid(this, QStringLiteral("mshflexPackageItems"));
  mshflexPackageItems->setIconSize(QSize(20, 18));
  right->addWidget(mshflexPackageItems, 1);
  body->addLayout(right, 3);
  layout->addLayout(body, 1);

  auto* bottom = new QHBoxLayout;
  auto* guide = new QVBoxLayout;
  guide->addWidget(redLabel(this, QStringLiteral("Guideline:")));
  guide->addWidget(new QLabel(QStringLiteral("Click on the List of Packages to view the details."), this));
  bottom->addLayout(guide);
  bottom->addSpacing(20);
  bottom->addWidget(redLabel(this, QStringLiteral("LEGEND:")));
  bottom->addWidget(pictureLabel(this, picture(true), QStringLiteral("imgChecked")));
  bottom->addWidget(new QLabel(QStringLiteral("Selected Item"), this));
  bottom->addWidget(pictureLabel(this, picture(false), QStringLiteral("imgCrossed")));
  bottom->addWidget(new QLabel(QStringLiteral("Un-used Item"), this));
  bottom->addStretch();
  const char* captions[] = {"Exit", "Accept "};
  for (int i = 0; i < 2; ++i) {
    cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
    cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
    cmdOption[i]->setAutoDefault(false);
    connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
  }
  bottom->addWidget(cmdOption[1]);
  bottom->addWidget(cmdOption[0]);
  layout->addLayout(bottom);
  cmdOption[1]->setEnabled(false);

  // The highlighted package is the chosen one, whatever moved the highlight
  // (a click, a key, the opening). A click on the package already chosen,
  // a double click, or Enter choose it again, reading its items afresh.
  connect(mshflexPackage->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
    if (now.isValid()) mshflexPackage_Click(now.row());
  });
  mshflexPackage->viewport()->installEventFilter(this);
  connect(mshflexPackage, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
    if (at.row() == m_rowBeforePress) mshflexPackage_Click(at.row());
  });
  connect(mshflexPackage, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) { mshflexPackage_Click(at.row()); });
  ui::enterDoubleClicks(mshflexPackage);
  connect(mshflexPackageItems, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) { mshflexPackageItems_Click(at.row()); });
}

frmEndoPackage::~frmEndoPackage() = default;

bool frmEndoPackage::pick() {
  m_applied = false;
  if (!ui::runStep(*m_app.ui, kMessage, [this] { Form_Load(); })) return false;
  const QPointer<frmEndoPackage> alive(this);
  ui::pickThroughDialog(*this);
  return alive && m_applied;
}

void frmEndoPackage::layoutPackageList() {
  mshflexPackage->clear();
  mshflexPackage->setColumnCount(9);
  mshflexPackage->setRowCount(1);
  setHeaders(mshflexPackage, {QString(), QStringLiteral("Code"), QStringLiteral("Description"), QString(), QString(), QString(), QString(),
                              QString(), QString()});
  // Columns 4 to 8 hold nothing the picker shows; codes are shown whole.
  setColumnWidthsTwips(mshflexPackage, {0, 1000, 3050, 0, 0, 0, 0, 0, 0});
}

void frmEndoPackage::layoutItemList() {
  mshflexPackageItems->clear();
  mshflexPackageItems->setColumnCount(9);
  mshflexPackageItems->setRowCount(1);
  // Column 1 shows the picture its value names: a tick, a cross, or none
  // while the item is undecided.
  mshflexPackageItems->grid().setPictures(1, [](const QVariant& value) -> QVariant {
    const QString name = value.toString();
    if (name == QLatin1String("Checked")) return QIcon(picture(true));
    if (name == QLatin1String("Crossed")) return QIcon(picture(false));
    return QVariant();
  });
  setHeaders(mshflexPackageItems, {QString(), QString(), QStringLiteral("Code"), QStringLiteral("Revenue"), QStringLiteral("Description"),
                                   QStringLiteral("Qty"), QStringLiteral("Amt"), QStringLiteral("Location"), QString()});
  // Codes are shown whole; the description gives up the room.
  setColumnWidthsTwips(mshflexPackageItems, {0, 350, 1000, 800, 3100, 400, 800, 0, 0});
  ui::alignRight(mshflexPackageItems, {5, kAmountColumn});
}

void frmEndoPackage::Form_Load() {
  // No package is current while the list is laid out and read anew, so no
  // row of the last showing is chosen on the way.
  mshflexPackage->grid().setRow(0);
  lblDescription->clear();
  lblGross->clear();
  cmdOption[1]->setEnabled(false);
  layoutPackageList();
  layoutItemList();
  const auto& packages = m_picker.Load_Packages();
  if (packages.empty()) {
    mshflexPackage->setEnabled(false);
    return;
  }
  QList<QStringList> rows;
  rows.reserve(qsizetype(packages.size()));
  for (const PackageRow& package : packages) rows << package.columns;
  ui::loadDataRows(mshflexPackage->grid(), std::move(rows), 1);
  mshflexPackage->setEnabled(true);
  // The list opens on its first package, highlighted and chosen: a row
  // shown highlighted is never one whose items are not the ones shown.
  mshflexPackage->setCurrentCell(0, 1);
}

void frmEndoPackage::mshflexPackage_Click(int row) {
  if (row < 0 || row >= int(m_picker.packages().size())) return;
  lblDescription->clear();
  lblGross->clear();
  cmdOption[1]->setEnabled(true);
  bool hasItems = false;
  ui::runStep(*m_app.ui, kMessage, [&] { hasItems = m_picker.choosePackage(row); });
  fillItems();
  cmdOption[1]->setEnabled(hasItems);
  mshflexPackageItems->setEnabled(hasItems);

  const PackageRow& chosen = m_picker.packages()[size_t(row)];
  lblDescription->setText(chosen.Description);
  lblGross->setText(QStringLiteral("Gross: ") + shownAmount(chosen.Gross));
  // The package chosen shows red and underlined, the others as the list's own.
  ui::FlexGridModel& cells = mshflexPackage->grid();
  cells.setRedraw(false);
  QFont underlined;
  underlined.setUnderline(true);
  for (int r = 0; r < mshflexPackage->rowCount(); ++r) {
    setRowRole(mshflexPackage, r, Qt::ForegroundRole, r == row ? QVariant::fromValue(kRed) : QVariant());
    setRowRole(mshflexPackage, r, Qt::FontRole, r == row ? QVariant::fromValue(underlined) : QVariant());
  }
  cells.setRedraw(true);
}

void frmEndoPackage::fillItems() {
  layoutItemList();
  const auto& items = m_picker.items();
  if (items.empty()) return;
  ui::FlexGridModel& cells = mshflexPackageItems->grid();
  QList<QStringList> rows;
  rows.reserve(qsizetype(items.size()));
  for (const PackageItem& it : items)
    rows << QStringList{it.First, it.ItemID, it.RevenueID, it.Description, it.Quantity, shownAmount(it.Amount), it.LocationID, it.Status};
  ui::loadDataRows(cells, std::move(rows), 1);
  cells.setRedraw(false);
  for (int r = 0; r < int(items.size()); ++r) {
    mshflexPackageItems->setRowHeight(r, ui::twipsToPixels(kItemRowHeightTwips));
    paintItemRow(r);
  }
  cells.setRedraw(true);
}

// The picture of an item's status in column 1: a tick when used, a cross
// when not, none while undecided.
void frmEndoPackage::paintItemRow(int row) {
  const PackageItem& it = m_picker.items()[size_t(row)];
  ui::FlexGridModel& cells = mshflexPackageItems->grid();
  const int at = mshflexPackageItems->gridRow(row);
  const bool decided = it.ticked() || it.crossed();
  cells.setCellValue(at, 1, decided ? QVariant(it.ticked() ? QStringLiteral("Checked") : QStringLiteral("Crossed")) : QVariant());
  cells.setTextMatrix(at, 8, it.Status);
}

void frmEndoPackage::mshflexPackageItems_Click(int row) {
  if (row < 0 || row >= int(m_picker.items().size()) || !mshflexPackageItems->isEnabled()) return;
  ui::FlexGridModel& cells = mshflexPackageItems->grid();
  cells.setRedraw(false);
  m_picker.toggleItem(row);
  paintItemRow(row);
  // An item left out shows red; a ticked one as the list's own.
  setRowRole(mshflexPackageItems, row, Qt::ForegroundRole, m_picker.items()[size_t(row)].ticked() ? QVariant() : QVariant::fromValue(kRed));
  cells.setRedraw(true);
}

bool frmEndoPackage::ValidateStockOnhand(const QString& LocationID, const QString& ItemID, const QString& Quantity) const {
  return m_picker.ValidateStockOnhand(LocationID, ItemID, Quantity);
}

void frmEndoPackage::cmdOption_Click(int Index) {
  if (Index == 1) {
    if (!cmdOption[1]->isEnabled() || !m_source) return;
    PackagePicker::AcceptOutcome outcome;
    if (!ui::runStep(*m_app.ui, kMessage, [&] { outcome = m_picker.Accept(*m_source, m_packageItems); })) return;
    if (outcome.result != PackagePicker::AcceptResult::Accepted) {
      m_app.ui->msgBox(outcome.message, outcome.style, outcome.title);
      // The package cannot go as it stands; another package can be clicked.
      if (outcome.result != PackagePicker::AcceptResult::NothingSelected) cmdOption[1]->setEnabled(false);
      return;
    }
    m_applied = true;
  } else if (Index != 0) {
    return;
  } else {
    m_picker.leaveWithoutApplying();
  }
  closingSteps();
}

void frmEndoPackage::closingSteps() {
  if (m_enableSave) m_enableSave();
  m_picker.close();
  accept();
}

void frmEndoPackage::imgLegend_Click(int) { reject(); }

void frmEndoPackage::reject() {
  m_picker.leaveWithoutApplying();
  QDialog::reject();
}

bool frmEndoPackage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mshflexPackage->viewport() && event->type() == QEvent::MouseButtonPress) m_rowBeforePress = mshflexPackage->currentRow();
  if (watched == imgLegend && event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    imgLegend_Click(0);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace requests::forms
