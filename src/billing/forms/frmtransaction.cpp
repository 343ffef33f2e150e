#include "billing/forms/frmtransaction.h"

#include "billing/forms/picturelabel.h"
#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listrows.h"
#include "platform/ui/olecolor.h"
#include "platform/vb/money.h"
#include "platform/ui/screenstep.h"
#include "platform/vb/runtime.h"
#include "platform/vb/messages.h"

#include <QHBoxLayout>
#include <algorithm>
#include <iterator>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace billing::forms {

namespace {

using vb::kMessage;

// A receipt's row is pink, a charge slip's violet; both light tints under
// the list's own dark text. White text on a strong violet could not be read.
const QColor kReceiptRow(255, 192, 192);
const QColor kChargeSlipRow(214, 214, 255);

// Where the procedure's columns sit (the list's columns are one further on).
constexpr int kHospNumField = 1;
constexpr int kRefNumField = 8;
constexpr int kPrintedField = 9;

// Picture 1 (not printed) and 2 (printed) of the status column.
QIcon statusPicture(bool printed) {
  QPixmap p(15, 15);
  p.fill(Qt::transparent);
  QPainter paint(&p);
  paint.setRenderHint(QPainter::Antialiasing);
  paint.setPen(QPen(QColor(60, 60, 60), 1));
  paint.setBrush(printed ? QColor(0, 140, 0) : QColor(255, 255, 255));
  paint.drawRect(2, 1, 10, 13);
  if (printed) {
    paint.setPen(QPen(Qt::white, 2));
    paint.drawLine(4, 8, 6, 11);
    paint.drawLine(6, 11, 10, 4);
  }
  return QIcon(p);
}

}  // namespace

frmTransaction::frmTransaction(core::AppState& app, QWidget* parent) : QDialog(parent), m_app(app), m_transactions(app) {
  setObjectName(QStringLiteral("frmTransaction"));
  setWindowTitle(QStringLiteral("Request Transactions"));
  resize(1000, 560);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* hint = new QLabel(QStringLiteral("Double-click on the patient you want to process."), this);
  hint->setObjectName(QStringLiteral("Label1"));
  top->addWidget(hint, 1);
  ToolbarButton2 = new QToolButton(this);
  ToolbarButton2->setObjectName(QStringLiteral("ToolbarButton2"));
  ToolbarButton2->setText(QStringLiteral("Close"));
  ToolbarButton2->setToolTip(QStringLiteral("Close"));
  top->addWidget(ToolbarButton2);
  layout->addLayout(top);

  grdList = new ui::ListGrid(this, QStringLiteral("grdList"));
  grdList->grid().setPictures(0, [](const QVariant& printed) -> QVariant { return statusPicture(printed.toInt() == 2); });
  layout->addWidget(grdList, 1);

  Label2 = new PictureLabel(QStringLiteral("Label2"), QStringLiteral("Print Request Form"), this);
  layout->addWidget(Label2, 0, Qt::AlignRight);

  connect(Label2, &PictureLabel::clicked, this, [this] { Label2_Click(); });
  connect(grdList, &ui::ListGrid::cellDoubleClicked, this, [this] { Label2_Click(); });
  ui::enterDoubleClicks(grdList);
  connect(ToolbarButton2, &QToolButton::clicked, this, &QDialog::reject);
}

void frmTransaction::openScreen() {
  grdList->clear();
  grdList->setRowCount(0);
  grdList->setColumnCount(0);
  m_rows.clear();
  m_empty = true;
  // A list that could not be read (the server away) has been told: no
  // window opens on nothing after the box.
  if (!ShowList()) return;
  // Close comes first in the tab order; the clerk's keys are for the list.
  grdList->setFocus();
  exec();
}

bool frmTransaction::ShowList() {
  sql::Rows rows;
  {
    ui::WaitCursor wait;
    if (!ui::runStep(*m_app.ui, kMessage, [&] { rows = m_transactions.load(); })) return false;
  }
  if (rows.empty()) {
    m_empty = true;
    m_app.ui->msgBox(noPatientFoundText(), vb::vbInformation, kMessage);
    return true;
  }
  m_empty = false;
  m_rows = std::move(rows);
  const sql::Record& first = m_rows.front();
  const int cols = first.count() + 1;
  grdList->setRowCount(0);
  grdList->setColumnCount(cols);
  // The department's procedure's columns under captions a clerk reads;
  // any further column under its own name.
  static const QStringList captions{QString(),
                                    QString(),
                                    QStringLiteral("Hosp. #"),
                                    QStringLiteral("Adm. #"),
                                    QStringLiteral("Patient"),
                                    QStringLiteral("Type"),
                                    QStringLiteral("Doctor"),
                                    QString(),
                                    QStringLiteral("Date"),
                                    QStringLiteral("O.R. / Slip #"),
                                    QStringLiteral("Printed"),
                                    QStringLiteral("Amount")};
  QStringList headers;
  for (int c = 0; c < cols; ++c) headers << (c < captions.size() ? captions[c] : first.name(c - 1));
  grdList->setHorizontalHeaderLabels(headers);
  // 0 hides a working column; the status column keeps room for its picture.
  constexpr int kWidths[] = {370, 0, 1000, 1000, 2500, 800, 2500, 0, 1000};
  constexpr int kOtherWidth = 1500;
  ui::FlexGridModel& cells = grdList->grid();
  for (int c = 0; c < cols; ++c) cells.setColWidth(c, c < int(std::size(kWidths)) ? kWidths[c] : kOtherWidth);
  cells.setColAlignment(-1, ui::FlexGridModel::flexAlignLeftCenter);
  if (cols > 11) cells.setColAlignment(11, ui::FlexGridModel::flexAlignRightCenter);

  QList<QStringList> lines;
  QList<QVariant> pictures;
  lines.reserve(qsizetype(m_rows.size()));
  for (const sql::Record& rec : m_rows) {
    QStringList line{QString()};
    for (int c = 1; c < cols; ++c) {
      if (c == 8) {
        const QDateTime d = rec.dateTime(rec.name(c - 1));
        line << (d.isValid() ? vb::FormatDate(d, QStringLiteral("mm/dd/yyyy hh:mm AM/PM")) : QString());
      } else if (c == 11) {
        line << vb::amountText(rec.money(rec.name(c - 1)));
      } else {
        line << rec.value(c - 1).toString();
      }
    }
    lines << std::move(line);
    pictures << (cols > 10 && rec.value(kPrintedField).toString() == QLatin1String("Y") ? 2 : 1);
  }
  ui::loadLines(cells, std::move(lines), 0, pictures);
  // A receipt's row on one tint, a slip's on the other; the status column stays plain.
  cells.setRedraw(false);
  for (int r = 0; r < int(m_rows.size()); ++r) {
    const bool receipt = cols > 9 && isReceipt(m_rows[size_t(r)].value(kRefNumField).toString());
    const quint32 back = quint32(ui::oleFromColor(receipt ? kReceiptRow : kChargeSlipRow));
    for (int c = 1; c < cols; ++c) cells.setCellBackColorAt(r + cells.FixedRows(), c, back);
  }
  cells.setRedraw(true);
  grdList->setCurrentCell(0, 2);
  return true;
}

void frmTransaction::Label2_Click() {
  if (m_empty || m_rows.empty()) {
    m_app.ui->msgBox(selectPatientText(), vb::vbInformation, kMessage);
    return;
  }
  const sql::Record& chosen = m_rows[size_t(std::clamp(grdList->currentRow(), 0, int(m_rows.size()) - 1))];
  const QString hospNum = chosen.value(kHospNumField).toString(), refNum = chosen.value(kRefNumField).toString();
  bool open = false;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { open = m_transactions.openForm(hospNum, refNum); })) return;
  if (!open) return;
  core::ShowReport(m_app, false, QStringLiteral("Request Form"), false);
  if (!ui::runStep(*m_app.ui, kMessage, [&] { m_transactions.markPrinted(hospNum, refNum); })) return;
  ShowList();
  // The same transaction stays chosen after the reload.
  for (int r = 0; r < int(m_rows.size()); ++r)
    if (m_rows[size_t(r)].value(kHospNumField).toString() == hospNum && m_rows[size_t(r)].value(kRefNumField).toString() == refNum)
      grdList->setCurrentCell(r, 2);
}

}  // namespace billing::forms
