/*
 * Asks for a start and an end date and keeps the accepted range as text for the caller. Each time
 * the program shows the prompt both boxes go back to today; Enter checks the range and stores it,
 * while closing in another way just raises the cancel flag.
 */
#include "core/forms/frmreportdate.h"

#include "platform/ui/titlewidth.h"
#include "platform/vb/runtime.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace core {

frmReportDate::frmReportDate(AppState& app, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(QStringLiteral("frmReportDate"));
  setWindowTitle(QStringLiteral("Reports: Date Range"));

  auto* heading = new QLabel(QStringLiteral("Report Date"), this);
  QFont f = heading->font();
  f.setBold(true);
  heading->setFont(f);
  m_dtStart = new QDateEdit(this);
  m_dtStart->setObjectName(QStringLiteral("dtStart"));
  m_dtEnd = new QDateEdit(this);
  m_dtEnd->setObjectName(QStringLiteral("dtEnd"));
  for (auto* d : {m_dtStart, m_dtEnd}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
  }
  auto* cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
  cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
  cmdEnter->setDefault(true);
  auto* cmdClose = new QPushButton(QStringLiteral("&Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(heading, 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Start Date :"), this), 1, 0);
  grid->addWidget(m_dtStart, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("End Date :"), this), 2, 0);
  grid->addWidget(m_dtEnd, 2, 1);
  grid->addWidget(cmdEnter, 3, 0);
  grid->addWidget(cmdClose, 3, 1);

  ui::keepTitleVisible(*this);

  connect(cmdEnter, &QPushButton::clicked, this, &frmReportDate::cmdEnter_Click);
  connect(cmdClose, &QPushButton::clicked, this, &frmReportDate::cmdClose_Click);
}

void frmReportDate::showEvent(QShowEvent* event) {
  // A spontaneous show comes from the window system, such as restoring a minimised window.
  // Skipping it keeps the dates the user has already picked.
  if (!event->spontaneous()) Form_Load();
  QDialog::showEvent(event);
}

void frmReportDate::Form_Load() {
  m_dtStart->setDate(QDate::currentDate());
  m_dtEnd->setDate(QDate::currentDate());
}

void frmReportDate::cmdEnter_Click() {
  // A range that ends before it starts holds no day: the report would come
  // out empty as if nothing had happened.
  if (m_dtEnd->date() < m_dtStart->date()) {
    // A range of one day passes, as equal dates are not refused. On refusal the prompt stays open
    // and the stored values are untouched.
    m_app.ui->msgBox(QStringLiteral("The end date is before the start date. Please correct the date range."), vb::vbExclamation,
                     QStringLiteral("Message"));
    m_dtEnd->setFocus();
    return;
  }
  m_ReportRevenueID = m_app.DeptRevenueID;
  // The dates are stored as text with the month first: 5 March 2024 becomes "03/05/2024".
  m_StartDate = vb::FormatDate(m_dtStart->date(), QStringLiteral("mm/dd/yyyy"));
  m_enddate = vb::FormatDate(m_dtEnd->date(), QStringLiteral("mm/dd/yyyy"));
  // Has to be cleared here: the instance is reused, and an earlier Close leaves it True.
  m_Cancel = false;
  accept();
}

void frmReportDate::cmdClose_Click() { reject(); }

void frmReportDate::reject() {
  // The stored dates keep their earlier values, so this flag is what tells the caller not to use
  // them.
  m_Cancel = true;
  QDialog::reject();
}

}  // namespace core
