#pragma once
// A report's body cut into pages once. Each page keeps the slice of the body
// it shows, so painting a page costs only its own lines, and the preview, the
// printer, the PDF and the text writer all break pages at the same lines.
//
// The layout is measured on one reference device (a PDF page at 300 dots to
// the inch), whatever the report is painted on afterwards; painting scales
// the positions to the device, so the screen and the paper agree line for
// line. It follows the rules the reports were first laid out by: a table's
// captions repeat at the top of every page it runs on, a line that does not
// fit the page goes to the next one, and a row whose first line fits starts
// on this page.

#include "platform/reports/document.h"

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace reports {

// Answers false to stop: (work done, work in all).
using Progress = std::function<bool(qint64 done, qint64 total)>;

// One piece of a page: a paragraph's lines, an image, a rule, or one table row
// (its text lines [firstLine, endLine) when the row is split by a page break).
struct PageItem {
  int block = 0;
  int row = -1;  // table rows only
  int firstLine = 0;
  int endLine = 0;
  double y = 0;  // top, from the top of the page's body area, reference pixels
  double height = 0;
};

struct Page {
  std::vector<PageItem> items;
};

// The paper, orientation and margins of a report's pages.
QPageLayout pageLayoutOf(const PageSetup& page);

struct DeviceFont;

class PageLayout {
public:
  // Throws ReportError (naming reportPath) when the page header and footer
  // leave no room for the lines.
  PageLayout(const Document& doc, const QString& reportPath);
  ~PageLayout();
  PageLayout(const PageLayout&) = delete;
  PageLayout& operator=(const PageLayout&) = delete;

  static constexpr double kDpi = 300.0;

  // Lays out about `rows` more table rows (or blocks); answers whether the
  // whole body is laid out.
  bool layoutSome(int rows);
  // Lays out the rest; answers false when progress asked to stop.
  bool layoutAll(const Progress& progress = {});
  bool done() const { return m_done; }
  qint64 unitsDone() const { return m_unitsDone; }
  qint64 unitsTotal() const { return m_unitsTotal; }

  // Pages laid out so far (all of them once done()).
  int pageCount() const { return int(m_pages.size()); }
  const Page& page(int index) const { return m_pages[size_t(index)]; }

  // The whole sheet, and where its printable area starts, at dpi.
  QRectF paperRect(double dpi) const;
  QPointF areaOffset(double dpi) const;
  // Paints one page with the painter's origin at the top left of the printable
  // area, in the units of a device of `dpi` dots to the inch (fonts are
  // resolved for the painter's own device). pageCount fills {Pages}.
  void paintPage(QPainter& painter, int index, int pageCount, double dpi) const;

private:
  struct Measure;
  struct Metrics;
  // The lines of a text in a width, as laid out.
  QStringList linesOf(const QString& text, bool number, const QFont& font, double width) const;
  QStringList linesOf(const QString& text, bool number, const Metrics& m, double width) const;
  void placeBlock();
  void placeParagraph(const Block& b, const QFont& font);
  void placeTableRows(int budget);
  void put(PageItem item, double pageTop);
  double pageTopOf(double y) const;
  // A table's columns share the line by their percents.
  std::vector<double> columnWidths(const Block& b) const;
  void paintBlockLines(QPainter& painter, const Block& b, const QFont& font, const QStringList& lines, double top, double scale, int page,
                       int pages) const;
  const DeviceFont& deviceFont(const QFont& font, QPaintDevice* device) const;
  void paintTexts(QPainter& painter, const std::vector<Block>& blocks, double y, double scale, int page, int pages) const;
  void paintRow(QPainter& painter, const Block& b, const PageItem& item, double top, double scale, const DeviceFont& regular,
                const DeviceFont& bold) const;

  const Document& m_doc;
  std::unique_ptr<Measure> m_measure;
  double m_width = 0;         // of a line
  double m_bodyHeight = 0;    // of the body on each page
  double m_headerHeight = 0;  // header and its gap
  double m_footerHeight = 0;
  double m_footerLines = 0;  // the footer without its gap
  double m_areaHeight = 0;
  double m_padding = 0;  // a table cell's, each side
  std::vector<Page> m_pages;
  mutable std::map<std::pair<QString, int>, std::unique_ptr<DeviceFont>> m_deviceFonts;

  // Where the layout stands.
  size_t m_block = 0;
  int m_row = 0;  // next row of the current table
  bool m_inTable = false;
  double m_y = 0;  // on the continuous body, pages one under the other
  double m_tableStart = 0;
  std::vector<double> m_columnWidth;  // of the current table
  bool m_done = false;
  qint64 m_unitsDone = 0, m_unitsTotal = 0;
};

}  // namespace reports
