/*
 * Lists the discharge notices, each with an icon for its state, and hands the picked admission
 * back to the caller. Form_Load fills m_rows and the grid in the same order, so a grid row is also
 * an index into m_rows. A pick closes the dialog whether the patient is accepted or refused. The
 * caller has to read Valid() after openList(), because a refused pick leaves its number in
 * IDNum().
 */
#include "billing/forms/frmdischargenotice.h"

#include "core/appstate.h"
#include "core/forms/announcer.h"
#include "platform/ui/keyactions.h"
#include "platform/ui/listgrid.h"
#include "platform/ui/listrows.h"
#include "platform/ui/listscreen.h"
#include "platform/ui/screenstep.h"
#include "platform/ui/textboxes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace billing::forms {

// Draws a green disc with a tick for "clear"; every other key gives the red disc with an
// exclamation mark. The coordinates are fixed for 16 x 16 pixels: the tick runs from (4,8) down to
// (7,11) and up to (12,5).
QIcon noticeIcon(const QString& key) {
  QPixmap p(16, 16);
  // A new pixmap has undefined contents, so the corners outside the disc must be made transparent
  // first.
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

  static constexpr ui::ListColumn kColumns[] = {
      {"Patient", 3000}, {"Room", 1200}, {"Adm. #", 1200}, {"Discharge Nurse", 2200}, {"Notice Time", 2100}};
  lvwRequest = ui::makeListGrid(this, QStringLiteral("lvwRequest"), kColumns);
  // Column 0 gets a key for each row, from iconKey() in Form_Load, and this function turns the key
  // into the icon.
  lvwRequest->grid().setPictures(0, [](const QVariant& key) -> QVariant { return noticeIcon(key.toString()); });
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
  // With this off, Enter goes to Select, the default button, even while Close has the focus.
  cmdClose->setAutoDefault(false);
  bottom->addWidget(cmdSelect);
  bottom->addWidget(cmdClose);
  layout->addLayout(bottom);

  connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  connect(lvwRequest, &ui::ListGrid::cellDoubleClicked, this, [this] { cmdSelect_Click(); });
}

void frmDischargeNotice::openList() {
  Form_Load();
  exec();
}

void frmDischargeNotice::Form_Load() {
  if (m_agent) m_agent->Hide();
  m_IDNum.clear();
  // Escape ends the dialog without passing through cmdClose_Click, so the pick of an earlier
  // opening has to be wiped here.
  m_Valid = false;
  ui::WaitCursor wait;
  // Emptied before the load: if that fails, the list is shown empty and no old row can be picked.
  m_rows.clear();
  ui::runStep(*m_app.ui, QStringLiteral("Discharge Notice"), [&] { m_rows = m_notices.load(); });
  QList<QStringList> lines;
  QList<QVariant> pictures;
  for (const NoticeRow& r : m_rows) {
    lines << QStringList{r.PatientName, r.RoomID, r.IDNum, r.DischargeNurse, r.NoticeTime};
    pictures << r.iconKey();
  }
  ui::loadLines(lvwRequest->grid(), std::move(lines), 0, pictures);
  // Makes the first notice current, so that Enter selects it without a click.
  if (!m_rows.empty()) lvwRequest->setCurrentCell(0, 0);
  imgClear->setPixmap(noticeIcon(QStringLiteral("clear")).pixmap(16, 16));
  imgOpen->setPixmap(noticeIcon(QStringLiteral("open")).pixmap(16, 16));
}

void frmDischargeNotice::cmdSelect_Click() {
  const int row = lvwRequest->currentRow();
  if (row < 0 || row >= int(m_rows.size())) return;
  // Set before the check. If the check fails, the list stays open with m_Valid still false from
  // Form_Load.
  m_IDNum = m_rows[size_t(row)].IDNum;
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
