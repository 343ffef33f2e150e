/*
 * Shows the report held in the application state, prints it and exports it to a spreadsheet.
 * Showing the window builds the preview from that report, and closing it destroys the preview and
 * then lets the report go. The report must therefore be in place before the window is shown, and
 * it is gone by the time a modal call returns. m_loaded pairs each load with one unload.
 */
#include "core/forms/frmreportviewer.h"

#include "core/reporthelpers.h"
#include "platform/reports/reporterror.h"
#include "platform/reports/viewer/reportpreview.h"
#include "platform/reports/viewer/reportprinting.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace core {

frmReportViewer::frmReportViewer(AppState& app, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(QStringLiteral("frmReportViewer"));
  setWindowTitle(QStringLiteral("VIEW REPORT"));
  resize(900, 700);

  m_cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
  m_cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
  m_cmdMore = new QPushButton(QStringLiteral("&More"), this);
  m_cmdMore->setObjectName(QStringLiteral("cmdMore"));
  for (auto* b : {m_cmdPrint, m_cmdMore}) b->setAutoDefault(false);

  m_pctMore = new QFrame(this);
  m_pctMore->setObjectName(QStringLiteral("pctMore"));
  m_pctMore->setFrameShape(QFrame::StyledPanel);
  m_imgExcel = new QToolButton(m_pctMore);
  m_imgExcel->setObjectName(QStringLiteral("imgExcel"));
  m_imgExcel->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  m_imgExcel->setAutoRaise(true);
  auto* exportLabel = new QLabel(QStringLiteral("Export Report to Microsoft Excel Document"), m_pctMore);
  auto* moreLayout = new QHBoxLayout(m_pctMore);
  moreLayout->addWidget(m_imgExcel);
  moreLayout->addWidget(exportLabel);
  moreLayout->addStretch();
  m_pctMore->hide();

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_cmdPrint);
  buttons->addWidget(m_cmdMore);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(buttons);
  layout->addWidget(m_pctMore);

  connect(m_cmdPrint, &QPushButton::clicked, this, &frmReportViewer::cmdPrint_Click);
  connect(m_cmdMore, &QPushButton::clicked, this, &frmReportViewer::cmdMore_Click);
  connect(m_imgExcel, &QToolButton::clicked, this, &frmReportViewer::imgExcel_Click);
}

// Covers a window destroyed while still loaded; after done() the flag is already False and nothing
// is released twice.
frmReportViewer::~frmReportViewer() {
  if (m_loaded) Form_Unload();
}

void frmReportViewer::showEvent(QShowEvent* event) {
  // A window that is shown again without having been closed, as after minimising, keeps its
  // preview and does not print a second time.
  if (!m_loaded) Form_Load();
  QDialog::showEvent(event);
}

void frmReportViewer::Form_Load() {
  // Set before the check for a report, so closing goes through Form_Unload even when there was
  // nothing to preview.
  m_loaded = true;
  if (!m_app.Report) return;
  // The preview fills the room under the buttons; it has no group tree, so
  // ShowGroupTree changes nothing on screen.
  m_CRViewer1 = new reports::ReportPreview(*m_app.Report, this);
  m_CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
  // The cast is valid because the constructor gave the dialog a QVBoxLayout; it is needed for the
  // stretch argument, which QLayout itself does not offer.
  static_cast<QVBoxLayout*>(layout())->addWidget(m_CRViewer1, 1);
  m_CRViewer1->zoom(1);
  // Direct printing happens during the load, and the window stays open whether it works or fails.
  if (m_DirectPrint) {
    try {
      reports::printReport(*m_app.Report, this, false);
    } catch (const reports::ReportError& e) {
      m_app.ui->msgBox(e.message(), vb::vbCritical, ReportMessageTitle());
    }
  }
}

void frmReportViewer::cmdPrint_Click() {
  if (!m_app.Report) return;
  try {
    // A print dialog cancelled printed nothing: the preview stays.
    if (!reports::printReport(*m_app.Report, this, reports::printFolder().isEmpty())) return;
  } catch (const reports::ReportError& e) {
    m_app.ui->msgBox(e.message(), vb::vbCritical, ReportMessageTitle());
    return;  // stays open: the user may export instead
  }
  // Closing by Print is how the callers learn the report was printed.
  accept();
}

// isHidden() reads the panel's own hidden state and not whether it can be seen on screen. The
// constructor hides the panel, so the first click shows it and the next hides it.
void frmReportViewer::cmdMore_Click() { m_pctMore->setVisible(m_pctMore->isHidden()); }

void frmReportViewer::imgExcel_Click() {
  if (!m_app.Report) return;
  const QString chosen = m_app.ui->saveFileName(QStringLiteral("Export Report"), QStringLiteral("Microsof Excel (*.xls)|*.xls"));
  if (chosen.isEmpty()) return;
  // The name written can differ from the name chosen, which is why the closing message gives this
  // one.
  const QString file = reports::xlsxFileName(chosen);
  try {
    m_app.Report->exportXlsx(file);
  } catch (const reports::ReportError& e) {
    m_app.ui->msgBox(e.message(), vb::vbCritical, ReportMessageTitle());
    return;
  }
  m_app.ui->msgBox(QStringLiteral("The report was exported to ") + file + QStringLiteral("."), vb::vbInformation, ReportMessageTitle());
}

void frmReportViewer::done(int result) {
  // accept() and reject() both end up here, so Print, Esc and the close box release the report in
  // the same way.
  if (m_loaded) Form_Unload();
  QDialog::done(result);
}

void frmReportViewer::Form_Unload() {
  m_loaded = false;
  delete m_CRViewer1;  // it paints from Report: it goes first
  m_CRViewer1 = nullptr;
  m_app.Report.reset();
}

}  // namespace core
