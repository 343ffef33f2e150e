#include "billing/forms/frmtransaction.h"

#include "billing/forms/picturelabel.h"
#include "core/appstate.h"
#include "core/forms/showreport.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/screenstep.h"
#include "platform/vb/runtime.h"
#include "platform/vb/messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace billing::forms {

namespace {

using vb::kMessage;

// A receipt's row is pink, a charge slip's violet; both light tints under
// the list's own dark text. White text on a strong violet could not be read.
const QColor kReceiptRow(255, 192, 192);
const QColor kChargeSlipRow(214, 214, 255);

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

  grdList = new QTableWidget(this);
  grdList->setObjectName(QStringLiteral("grdList"));
  grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdList->setSelectionMode(QAbstractItemView::SingleSelection);
  grdList->verticalHeader()->setVisible(false);
  layout->addWidget(grdList, 1);

  Label2 = new PictureLabel(QStringLiteral("Label2"), QStringLiteral("Print Request Form"), this);
  layout->addWidget(Label2, 0, Qt::AlignRight);

  connect(Label2, &PictureLabel::clicked, this, [this] { Label2_Click(); });
  connect(grdList, &QTableWidget::cellDoubleClicked, this, [this] { Label2_Click(); });
  ui::enterDoubleClicks(grdList);
  connect(ToolbarButton2, &QToolButton::clicked, this, &QDialog::reject);
}

void frmTransaction::openScreen() {
  grdList->clear();
  grdList->setRowCount(0);
  grdList->setColumnCount(0);
  m_empty = true;
  ShowList();
  exec();
}

void frmTransaction::ShowList() {
  sql::Rows rows;
  {
    ui::WaitCursor wait;
    if (!ui::runStep(*m_app.ui, kMessage, [&] { rows = m_transactions.load(); })) return;
  }
  if (rows.empty()) {
    m_empty = true;
    m_app.ui->msgBox(noPatientFoundText(), vb::vbInformation, kMessage);
    return;
  }
  m_empty = false;
  const sql::Record& first = rows.front();
  const int cols = first.count() + 1;
  grdList->clear();
  grdList->setColumnCount(cols);
  grdList->setRowCount(int(rows.size()));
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
  const int widths[] = {250, 1, 1000, 1000, 2500, 800, 2500, 1, 1000};
  for (int c = 0; c < cols && c < 9; ++c) {
    grdList->setColumnHidden(c, widths[c] == 1);
    if (widths[c] > 1) grdList->setColumnWidth(c, widths[c] / 15 + (c == 0 ? 8 : 0));
  }
  for (int r = 0; r < int(rows.size()); ++r) {
    const sql::Record& rec = rows[size_t(r)];
    const bool receipt = cols > 9 && isReceipt(rec.value(8).toString());
    for (int c = 1; c < cols; ++c) {
      const QVariant v = rec.value(c - 1);
      QString text = v.toString();
      if (c == 8) {
        const QDateTime d = rec.dateTime(rec.name(c - 1));
        text = d.isValid() ? vb::FormatDate(d, QStringLiteral("mm/dd/yyyy hh:mm AM/PM")) : QString();
      } else if (c == 11) {
        text = vb::Format(rec.money(rec.name(c - 1)), QStringLiteral("##,###.00"));
      }
      auto* item = new QTableWidgetItem(text);
      if (c == 11) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      item->setBackground(receipt ? kReceiptRow : kChargeSlipRow);
      grdList->setItem(r, c, item);
    }
    const bool printed = cols > 10 && rec.value(9).toString() == QLatin1String("Y");
    auto* status = new QTableWidgetItem(statusPicture(printed), QString());
    status->setData(Qt::UserRole, printed ? 2 : 1);
    grdList->setItem(r, 0, status);
  }
  // Numbers and dates are read whole, never cut.
  for (int c : {2, 3, 8, 9, 11})
    if (c < cols) grdList->resizeColumnToContents(c);
  grdList->setCurrentCell(0, 2);
}

void frmTransaction::Label2_Click() {
  const int row = qMax(0, grdList->currentRow());
  auto cell = [&](int c) { return grdList->item(row, c) ? grdList->item(row, c)->text() : QString(); };
  if (m_empty) {
    m_app.ui->msgBox(selectPatientText(), vb::vbInformation, kMessage);
    return;
  }
  const QString hospNum = cell(2), refNum = cell(9);
  bool open = false;
  if (!ui::runStep(*m_app.ui, kMessage, [&] { open = m_transactions.openForm(hospNum, refNum); })) return;
  if (!open) return;
  core::ShowReport(m_app, false, QStringLiteral("Request Form"), false);
  if (!ui::runStep(*m_app.ui, kMessage, [&] { m_transactions.markPrinted(hospNum, refNum); })) return;
  ShowList();
  // The same transaction stays chosen after the reload.
  for (int r = 0; r < grdList->rowCount(); ++r)
    if (grdList->item(r, 2) && grdList->item(r, 2)->text() == hospNum && grdList->item(r, 9) && grdList->item(r, 9)->text() == refNum)
      grdList->setCurrentCell(r, 2);
}

}  // namespace billing::forms
