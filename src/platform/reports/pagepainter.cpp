// Pages on a paint device: each page painted from its own slice of the one
// layout, so the time grows with the lines, not with pages times lines.
#include "platform/reports/pagelayout.h"
#include "platform/reports/report.h"
#include "platform/reports/reporterror.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <mutex>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace reports {

namespace {

// The PDF writer compresses each finished page through buffers of several
// megabytes. With the C library's default thresholds those come from the
// system and go back to it page after page, so a long report spent most of
// its time faulting fresh memory in; kept in the heap, they are reused.
void keepPageBuffers() {
#ifdef __GLIBC__
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
  });
#endif
}

}  // namespace

void Report::applyPageLayout(QPagedPaintDevice& device) const { device.setPageLayout(pageLayoutOf(m_def.page)); }

PageLayout& Report::pages() {
  const Document& doc = document();
  if (!m_pages) m_pages = std::make_unique<PageLayout>(doc, m_path);
  return *m_pages;
}

int Report::pageCount() {
  PageLayout& layout = pages();
  layout.layoutAll();
  return layout.pageCount();
}

bool Report::paint(QPagedPaintDevice& device, const Progress& progress) {
  PageLayout& layout = pages();
  keepPageBuffers();
  if (!layout.layoutAll(progress)) return false;
  QPainter painter;
  if (!painter.begin(&device))
    throw ReportError(QStringLiteral("The report %1 cannot be printed: the output cannot be opened.").arg(m_path));
  const int count = layout.pageCount();
  for (int page = 0; page < count; ++page) {
    if (page > 0) device.newPage();
    layout.paintPage(painter, page, count, device.logicalDpiX());
    if (progress && !progress(page + 1, count)) {
      painter.end();
      return false;
    }
  }
  painter.end();
  return true;
}

bool Report::writePdf(const QString& fileName, const Progress& progress) {
  pages();  // a failing data set must not leave an empty file behind
  {
    QFile probe(fileName);
    if (!probe.open(QIODevice::WriteOnly))
      throw ReportError(QStringLiteral("The report cannot be written to %1: %2.").arg(fileName, probe.errorString()));
  }
  bool complete = false;
  {
    QPdfWriter writer(fileName);
    writer.setResolution(int(PageLayout::kDpi));
    writer.setTitle(m_def.title);
    writer.setCreator(QStringLiteral("Endoscopy"));
    applyPageLayout(writer);
    complete = paint(writer, progress);
  }
  if (!complete) QFile::remove(fileName);  // half a report is no report
  return complete;
}

}  // namespace reports
