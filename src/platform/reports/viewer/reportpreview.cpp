#include "platform/reports/viewer/reportpreview.h"

#include "platform/reports/report.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

namespace reports {

ReportPreview::ReportPreview(Report& report, QWidget* parent)
    : QWidget(parent), m_report(report), m_printer(std::make_unique<QPrinter>(QPrinter::ScreenResolution)) {
  // A PDF printer needs no print system: the preview only needs its pages.
  m_printer->setOutputFormat(QPrinter::PdfFormat);
  report.applyPageLayout(*m_printer);
  m_pages = new QPrintPreviewWidget(m_printer.get(), this);
  m_pages->setObjectName(QStringLiteral("pages"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pages);
  connect(m_pages, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
    try {
      m_report.paint(*printer);
    } catch (const std::exception&) {
      // ShowReport runs the report before it opens the window and shows any
      // failure then; what is left to fail here is the paint device itself,
      // and an empty page is all the preview can show for that.
    }
  });
  m_pages->updatePreview();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const { return m_pages->pageCount(); }

void ReportPreview::zoom(int mode) {
  if (mode == 1) m_pages->fitToWidth();
  else m_pages->setZoomFactor(mode / 100.0);
}

}  // namespace reports
