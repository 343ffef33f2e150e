// Pages: the page header on top of every page, the page footer at its foot,
// and the body laid out by QTextDocument in the room between, page by page.
#include "platform/reports/reporterror.h"
#include "platform/reports/report.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

namespace reports {

namespace {

QPageSize pageSizeOf(const PageSetup& p) {
  static const QRegularExpression kCustom(QStringLiteral(R"(^\s*(\d+(?:\.\d+)?)\s*[xX]\s*(\d+(?:\.\d+)?)\s*$)"));
  if (const auto m = kCustom.match(p.paper); m.hasMatch())
    return QPageSize(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), QPageSize::Millimeter, p.paper);
  if (p.paper.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0) return QPageSize(QPageSize::A4);
  if (p.paper.compare(QLatin1String("Legal"), Qt::CaseInsensitive) == 0) return QPageSize(QPageSize::Legal);
  return QPageSize(QPageSize::Letter);
}

struct PageDocs {
  std::unique_ptr<QTextDocument> header, body, footer;
};

std::unique_ptr<QTextDocument> makeDocument(const Document& doc, const std::vector<Block>& blocks, QPaintDevice& device,
                                            double width) {
  auto d = std::make_unique<QTextDocument>();
  d->documentLayout()->setPaintDevice(&device);
  d->setDocumentMargin(0);
  QFont font(doc.page.fontFamily);
  font.setPointSize(doc.page.fontSize);
  d->setDefaultFont(font);
  for (auto it = doc.images.cbegin(); it != doc.images.cend(); ++it)
    d->addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
  const double lineWidth96 = width * 96.0 / device.logicalDpiX();
  d->setHtml(toHtml(blocks, doc.page, lineWidth96));
  d->setTextWidth(width);
  return d;
}

void replaceMarkers(QTextDocument& d, int page, int pages) {
  for (const auto& [marker, value] : {std::pair{kPageMarker, page}, std::pair{kPagesMarker, pages}}) {
    QTextCursor c = d.find(marker);
    while (!c.isNull()) {
      c.insertText(QString::number(value));
      c = d.find(marker, c);
    }
  }
}

}  // namespace

void Report::applyPageLayout(QPagedPaintDevice& device) const {
  const PageSetup& p = m_def.page;
  device.setPageLayout(QPageLayout(pageSizeOf(p), p.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(p.marginMm, p.marginMm, p.marginMm, p.marginMm), QPageLayout::Millimeter));
}

void Report::paint(QPagedPaintDevice& device) {
  const Document& doc = document();
  const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const double width = area.width();

  auto header = makeDocument(doc, doc.header, device, width);
  auto footer = makeDocument(doc, doc.footer, device, width);
  const double gap = doc.header.empty() ? 0 : QFontMetricsF(QFont(doc.page.fontFamily, doc.page.fontSize), &device).height() * 0.6;
  const double headerHeight = doc.header.empty() ? 0 : header->size().height() + gap;
  const double footerHeight = doc.footer.empty() ? 0 : footer->size().height() + gap;
  const double bodyHeight = area.height() - headerHeight - footerHeight;
  if (bodyHeight < area.height() / 4)
    throw ReportError(QStringLiteral("The report %1 cannot be printed: its page header and footer leave no room for the lines.").arg(m_path));

  auto body = makeDocument(doc, doc.body, device, width);
  body->setPageSize(QSizeF(width, bodyHeight));
  const int pages = std::max(1, body->pageCount());

  QPainter painter;
  if (!painter.begin(&device)) throw ReportError(QStringLiteral("The report %1 cannot be printed: the output cannot be opened.").arg(m_path));
  for (int page = 0; page < pages; ++page) {
    if (page > 0) device.newPage();
    if (!doc.header.empty()) {
      auto h = makeDocument(doc, doc.header, device, width);
      replaceMarkers(*h, page + 1, pages);
      h->drawContents(&painter);
    }
    painter.save();
    painter.translate(0, headerHeight - page * bodyHeight);
    const QRectF visible(0, page * bodyHeight, width, bodyHeight);
    painter.setClipRect(visible);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = visible;
    body->documentLayout()->draw(&painter, context);
    painter.restore();
    if (!doc.footer.empty()) {
      auto f = makeDocument(doc, doc.footer, device, width);
      replaceMarkers(*f, page + 1, pages);
      painter.save();
      painter.translate(0, area.height() - f->size().height());
      f->drawContents(&painter);
      painter.restore();
    }
  }
  painter.end();
}

void Report::writePdf(const QString& fileName) {
  document();  // a failing data set must not leave an empty file behind
  {
    QFile probe(fileName);
    if (!probe.open(QIODevice::WriteOnly))
      throw ReportError(QStringLiteral("The report cannot be written to %1: %2.").arg(fileName, probe.errorString()));
  }
  QPdfWriter writer(fileName);
  writer.setResolution(300);
  writer.setTitle(m_def.title);
  writer.setCreator(QStringLiteral("Endoscopy"));
  applyPageLayout(writer);
  paint(writer);
}

}  // namespace reports
