#include "billing/forms/frmdischargenotice.h"

#include "core/appstate.h"
#include "core/forms/announcer.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/textboxes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace billing::forms {

QIcon noticeIcon(const QString& key) {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter paint(&p);
  paint.setRenderHint(QPainter::Antialiasing);
  const bool clear = key == QLatin1String("clear");
  const QColor colour = clear ? QColor(0, 150, 0) : QColor(210, 40, 40);
  paint.setBrush(colour);
  paint.setPen(colour.darker());
  paint.drawEllipse(1, 1, 14, 14);
  paint.setPen(QPen(Qt::white, 2));
  if (clear) {
    paint.drawLine(4, 8, 7, 11);
    paint.drawLine(7, 11, 12, 5);
  } else {
    paint.drawLine(8, 4, 8, 9);
    paint.drawPoint(8, 12);
  }
  return QIcon(p);
}

frmDischargeNotice::frmDischargeNotice(core::AppState& app, core::Announcer* agent, QWidget* parent)
    : QDialog(parent), m_app(app), m_agent(agent), m_notices(app) {
  setObjectName(QStringLiteral("frmDischargeNotice"));
  setWindowTitle(QStringLiteral("Discharge Notice"));
  resize(820, 460);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::makeHeading(this, QStringLiteral("Discharge Notice")));

  lvwRequest = new QTreeWidget(this);
  lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
  lvwRequest->setRootIsDecorated(false);
  lvwRequest->setSelectionMode(QAbstractItemView::SingleSelection);
  lvwRequest->setAllColumnsShowFocus(true);
  layout->addWidget(lvwRequest, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("Legend:"), this));
  imgOpen = new QLabel(this);
  imgOpen->setObjectName(QStringLiteral("imgOpen"));
  imgClear = new QLabel(this);
  imgClear->setObjectName(QStringLiteral("imgClear"));
  bottom->addWidget(imgOpen);
  bottom->addWidget(new QLabel(QStringLiteral("Not Cleared"), this));
  bottom->addSpacing(12);
  bottom->addWidget(imgClear);
  bottom->addWidget(new QLabel(QStringLiteral("Cleared"), this));
  bottom->addStretch();
  cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
  cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
  cmdSelect->setDefault(true);
  cmdClose = new QPushButton(QStringLiteral("&Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setAutoDefault(false);
  bottom->addWidget(cmdSelect);
  bottom->addWidget(cmdClose);
  layout->addLayout(bottom);

  connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  connect(lvwRequest, &QTreeWidget::itemDoubleClicked, this, [this] { cmdSelect_Click(); });
  ui::enterDoubleClicks(lvwRequest);
}

void frmDischargeNotice::openList() {
  Form_Load();
  exec();
}

void frmDischargeNotice::Form_Load() {
  if (m_agent) m_agent->Hide();
  m_IDNum.clear();
  m_Valid = false;
  lvwRequest->clear();
  lvwRequest->setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"), QStringLiteral("Adm. #"),
                               QStringLiteral("Discharge Nurse"), QStringLiteral("Notice Time")});
  const int widths[] = {3000, 1200, 1200, 2200, 2100};
  for (int c = 0; c < 5; ++c) lvwRequest->setColumnWidth(c, widths[c] / 15);
  ui::WaitCursor wait;
  std::vector<NoticeRow> rows;
  ui::runStep(*m_app.ui, QStringLiteral("Discharge Notice"), [&] { rows = m_notices.load(); });
  for (const NoticeRow& r : rows) {
    auto* item = new QTreeWidgetItem(lvwRequest, {r.PatientName, r.RoomID, r.IDNum, r.DischargeNurse, r.NoticeTime});
    item->setIcon(0, noticeIcon(r.iconKey()));
    item->setData(0, Qt::UserRole, r.iconKey());
  }
  if (lvwRequest->topLevelItemCount() > 0) lvwRequest->setCurrentItem(lvwRequest->topLevelItem(0));
  imgClear->setPixmap(noticeIcon(QStringLiteral("clear")).pixmap(16, 16));
  imgOpen->setPixmap(noticeIcon(QStringLiteral("open")).pixmap(16, 16));
}

void frmDischargeNotice::cmdSelect_Click() {
  const QTreeWidgetItem* item = lvwRequest->currentItem();
  if (!item) return;
  m_IDNum = item->text(2);
  bool pending = false;
  if (!ui::runStep(*m_app.ui, QStringLiteral("Discharge Notice"), [&] { pending = m_notices.hasPendingRequests(m_IDNum); })) return;
  if (pending) {
    m_app.ui->msgBox(pendingRequestsText(), vb::vbInformation, QString());
    m_Valid = false;
  } else {
    m_Valid = true;
  }
  accept();
}

void frmDischargeNotice::cmdClose_Click() {
  m_IDNum.clear();
  m_Valid = false;
  reject();
}

}  // namespace billing::forms
