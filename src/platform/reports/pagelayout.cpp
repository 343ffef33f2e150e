/*
 * Splits a finished document into pages and paints them. All measuring is done at kDpi on a PDF
 * writer that serves as reference device; painting only scales those positions, so page and line
 * breaks are the same at each resolution. The constructor fixes the width, header, footer and body
 * heights; layoutSome or layoutAll then walks the body blocks, moving m_y down one continuous
 * strip that put cuts into pages. paintPage draws one page from the items stored there. Layout and
 * painting both get their lines from linesOf, and must pass it the same font and width, or the
 * line numbers kept in the items point at other text.
 */
#include "platform/reports/pagelayout.h"

#include "platform/reports/reporterror.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>
#include <array>
#include <cmath>

namespace reports {

// Whether a text surely fits a width, from the advances of its letters alone
// (with room for kerning), which spares shaping the many short texts of a
// report. Texts beyond Latin-1 are never "surely" short.
class LetterWidths {
public:
  explicit LetterWidths(const QFontMetricsF& fm) {
    for (int c = 0; c < 256; ++c) m_advance[size_t(c)] = fm.horizontalAdvance(QChar(c));
  }
  // Works on the plain sum of advances plus 3 percent and one unit: a sum of 100 passes only from
  // a width of 104. A false answer means "measure it", not "too long".
  bool surelyFits(const QString& text, double width) const {
    double sum = 0;
    for (const QChar c : text) {
      if (c.unicode() > 255) return false;
      sum += m_advance[c.unicode()];
    }
    return sum * 1.03 + 1 <= width;
  }

private:
  std::array<double, 256> m_advance{};
};

namespace {

// Spacing of the first layout, in pixels of the 96 dpi screen they were
// written for. A table's margin is a whole number of dots, and so is the
// height of each of its rows.
constexpr double kCellPadding96 = 2.0;
const double kTableMargin = std::round(3.0 * PageLayout::kDpi / 96.0);

// Positions are kept in 1/64 of a dot, as the text engine keeps them, so page
// breaks do not move with rounding.
double fixed(double v) { return std::round(v * 64.0) / 64.0; }

// Asked by the layout and by the painting alike. The two must agree on a cell's font, since bold
// text breaks into other lines than regular text. In a Field row only the first cell is bold.
bool isBoldCell(const Row& row, size_t cell) {
  return row.kind == Row::Captions || row.kind == Row::GroupHeader || row.kind == Row::GroupFooter || row.kind == Row::Total ||
         (row.kind == Row::Field && cell == 0);
}

// A point size of 0 keeps the size of the base font. Bold, italic and underline are set from the
// style either way, so a style without them clears them.
QFont fontOf(const TextStyle& style, const QFont& base) {
  QFont f = base;
  if (style.pointSize) f.setPointSize(style.pointSize);
  f.setBold(style.bold);
  f.setItalic(style.italic);
  f.setUnderline(style.underline);
  return f;
}

QFont boldOf(const QFont& base) {
  QFont f = base;
  f.setBold(true);
  return f;
}

// Runs when a line is painted, after it was broken with the markers still in it, because the
// number of pages is known only once the layout is done. A long number therefore never moves a
// line break. Table cells do not pass through here.
QString withPageNumbers(QString text, int page, int pages) {
  text.replace(kPageMarker, QString::number(page));
  text.replace(kPagesMarker, QString::number(pages));
  return text;
}

}  // namespace

// A font as the reference device measures it.
struct PageLayout::Metrics {
  QFont font;
  double lineHeight = 0;
  std::unique_ptr<LetterWidths> letters;
  std::unique_ptr<QFontMetricsF> fm;
  // The lines of the texts that needed measuring, by text and width.
  mutable QHash<std::pair<QString, qint64>, QStringList> wrapped;
};

// The reference device and what is measured on it, once per font.
struct PageLayout::Measure {
  // Declared before the device, which takes its address and has to be destroyed first.
  QBuffer sink;
  QPdfWriter device{&sink};
  QFont base;
  // The metrics are held by pointer, so the references that of() gives out, and the two pointers
  // below, stay valid while the hash grows. Const methods fill this cache too, so they are not
  // read-only underneath.
  mutable QHash<QString, std::shared_ptr<Metrics>> fonts;
  const Metrics* regular = nullptr;  // table cells
  const Metrics* bold = nullptr;

  const Metrics& of(const QFont& f) const {
    const QString key = f.key();
    auto it = fonts.find(key);
    if (it != fonts.end()) return **it;
    auto m = std::make_shared<Metrics>();
    m->font = QFont(f, &device);
    m->fm = std::make_unique<QFontMetricsF>(m->font, &device);
    m->letters = std::make_unique<LetterWidths>(*m->fm);
    // The line height is taken from a laid out line rather than from the font metrics, so it is
    // the one the text engine uses when it breaks long texts. The width of 1e6 only keeps the
    // probe on one line.
    QTextLayout probe(QStringLiteral("X"), m->font, &device);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLineWidth(1e6);
    probe.endLayout();
    m->lineHeight = line.height();
    return **fonts.insert(key, m);
  }
};

// The order matters: resolution and paper must be set before the first font is measured, and
// m_width must be known before heightOf breaks the header and footer into lines. The document is
// expected to outlive this object if m_doc refers to it, as painting reads it again.
PageLayout::PageLayout(const Document& doc, const QString& reportPath) : m_doc(doc), m_measure(std::make_unique<Measure>()) {
  QPdfWriter& device = m_measure->device;
  device.setResolution(int(kDpi));
  device.setPageLayout(pageLayoutOf(doc.page));
  m_measure->base = QFont(doc.page.fontFamily);
  m_measure->base.setPointSize(doc.page.fontSize);
  m_measure->regular = &m_measure->of(m_measure->base);
  m_measure->bold = &m_measure->of(boldOf(m_measure->base));
  const QRectF area = device.pageLayout().paintRectPixels(int(kDpi));
  m_width = area.width();
  m_padding = kCellPadding96 * kDpi / 96.0;

  // Must count as paintTexts advances: a paragraph takes its wrapped lines, each other kind of
  // block one line of the base font.
  const auto heightOf = [&](const std::vector<Block>& blocks) {
    double h = 0;
    for (const Block& b : blocks) {
      const QFont font = b.kind == Block::Paragraph ? fontOf(b.style, m_measure->base) : m_measure->base;
      h += m_measure->of(font).lineHeight * double(b.kind == Block::Paragraph ? linesOf(b.text, false, font, m_width).size() : 1);
    }
    return h;
  };
  const double gap = QFontMetricsF(QFont(doc.page.fontFamily, doc.page.fontSize), &device).height() * 0.6;
  m_headerHeight = doc.header.empty() ? 0 : heightOf(doc.header) + gap;
  // Kept apart from m_footerHeight, which includes the gap: the footer is painted upwards from the
  // bottom of the area by its lines alone, so the gap stays between it and the body.
  m_footerLines = heightOf(doc.footer);
  m_footerHeight = doc.footer.empty() ? 0 : m_footerLines + gap;
  m_areaHeight = area.height();
  m_bodyHeight = fixed(area.height() - m_headerHeight - m_footerHeight);
  // The body must keep at least a quarter of the printable height. With an area of 1000, a header
  // of 400 and a footer of 360 leave 240, less than 250, and the report is refused. This also
  // keeps m_bodyHeight above zero for the divisions by it.
  if (m_bodyHeight < area.height() / 4)
    throw ReportError(
        QStringLiteral("The report %1 cannot be printed: its page header and footer leave no room for the lines.").arg(reportPath));

  // Progress counts table rows, captions included, and one unit for each other block. placeBlock
  // and placeTableRows must count the same way for m_unitsDone to end at this total.
  for (const Block& b : doc.body) m_unitsTotal += b.kind == Block::Table ? qint64(b.rows.size()) : 1;
}

// Page sizes are in points, 72 to the inch: 612 points at 96 dpi give 816 dots.
QRectF PageLayout::paperRect(double dpi) const {
  const QRectF points = m_measure->device.pageLayout().fullRectPoints();
  return QRectF(0, 0, points.width() * dpi / 72.0, points.height() * dpi / 72.0);
}

// The way from the corner of the paper to the printable area. paintPage draws from the corner of
// that area and does not add this offset itself.
QPointF PageLayout::areaOffset(double dpi) const { return m_measure->device.pageLayout().paintRectPoints().topLeft() * (dpi / 72.0); }

QStringList PageLayout::linesOf(const QString& text, bool number, const QFont& font, double width) const {
  return linesOf(text, number, m_measure->of(font), width);
}

// Gives the text's lines by the cheapest way that settles it: letter sums, then the cache, then a
// measured advance, and only then shaping. An explicit line break always starts a new line, even
// in a number.
QStringList PageLayout::linesOf(const QString& text, bool number, const Metrics& m, double width) const {
  // A number never breaks: it is drawn smaller when its column is narrow.
  const bool oneLine = !text.contains(QLatin1Char('\n'));
  if (oneLine && (number || m.letters->surelyFits(text, width))) return {text};
  // The layout and every page painted ask again for the same long texts (a
  // procedure's name on thousands of lines): measured once.
  const std::pair<QString, qint64> key(text, qRound64(width * 64));
  if (const auto it = m.wrapped.constFind(key); it != m.wrapped.cend()) return *it;
  // Bounds the memory of a long report by starting over. Lists already returned are copies that
  // share their data, so clearing does not touch them.
  if (m.wrapped.size() > 50000) m.wrapped.clear();
  if (oneLine && m.fm->horizontalAdvance(text) <= width) return *m.wrapped.insert(key, {text});
  QStringList out;
  for (const QString& part : text.split(QLatin1Char('\n'))) {
    QString piece = part;
    if (piece.endsWith(QLatin1Char('\r'))) piece.chop(1);
    if (number || m.fm->horizontalAdvance(piece) <= width) {
      out << piece;
      continue;
    }
    QTextLayout layout(piece, m.font, &m_measure->device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      // Trimming drops the space at which the line was broken; left in, it would shift
      // right-aligned and centred lines.
      out << piece.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
  }
  m.wrapped.insert(key, out);
  return out;
}

// The widths of a block are shares, not dots: 1, 1 and 2 on a page 800 wide give 200, 200 and 400.
// If they add up to zero, each column gets 0.
std::vector<double> PageLayout::columnWidths(const Block& b) const {
  int total = 0;
  for (int w : b.widths) total += w;
  std::vector<double> widths;
  for (int w : b.widths) widths.push_back(total ? m_width * w / total : 0);
  return widths;
}

// With a body height of 1000, 2300 gives 2000. A position exactly on a boundary belongs to the
// page that starts there, so 2000 gives 2000 as well; the page breaks below rely on this when they
// set m_y to top + m_bodyHeight.
double PageLayout::pageTopOf(double y) const { return std::floor(y / m_bodyHeight) * m_bodyHeight; }

// Turns a position on the strip into a page and an offset within its body. The quotient is rounded
// because top is a multiple of the body height that may be off by a floating point trace. Pages up
// to the wanted one are created as needed.
void PageLayout::put(PageItem item, double absoluteTop) {
  const double top = pageTopOf(absoluteTop);
  const size_t page = size_t(std::llround(top / m_bodyHeight));
  if (m_pages.size() <= page) m_pages.resize(page + 1);
  item.y = absoluteTop - top;
  m_pages[page].items.push_back(item);
}

// Places about that many units and returns whether the layout is complete, so that a caller can
// work in slices. m_block, m_row and m_y hold the state between calls, even in the middle of a
// table.
bool PageLayout::layoutSome(int rows) {
  while (!m_done && rows > 0) {
    if (m_inTable) {
      // placeTableRows leaves m_row at the end of a finished table, so the difference is the
      // number of rows placed even when the table ended in this call.
      const int before = m_row;
      placeTableRows(rows);
      rows -= m_row - before;
      continue;
    }
    if (m_block >= m_doc.body.size()) {
      // An empty body still gives one page, for the header and footer.
      if (m_pages.empty()) m_pages.resize(1);
      m_done = true;
      break;
    }
    placeBlock();
    --rows;
  }
  return m_done;
}

// Asks for leave to go on after each unfinished slice. When progress returns false, the pages
// placed so far remain and m_done stays false.
bool PageLayout::layoutAll(const Progress& progress) {
  while (!layoutSome(2000))
    if (progress && !progress(m_unitsDone, m_unitsTotal)) return false;
  return true;
}

void PageLayout::placeParagraph(const Block& b, const QFont& font) {
  const auto& m = m_measure->of(font);
  const int lines = b.kind == Block::Paragraph ? int(linesOf(b.text, false, font, m_width).size()) : 1;
  for (int i = 0; i < lines; ++i) {
    const double top = pageTopOf(m_y);
    // Only a line that is not already at the top of its page is moved; one too tall for a page
    // would otherwise leave an empty page behind it.
    if (m_y > top && m_y + m.lineHeight > top + m_bodyHeight) m_y = top + m_bodyHeight;
    put({int(m_block), -1, i, i + 1, 0, m.lineHeight}, m_y);
    m_y += m.lineHeight;
  }
}

void PageLayout::placeBlock() {
  const Block& b = m_doc.body[m_block];
  switch (b.kind) {
    case Block::Paragraph:
    case Block::EmptyLine:
    case Block::Rule: placeParagraph(b, b.kind == Block::Paragraph ? fontOf(b.style, m_measure->base) : m_measure->base); break;
    case Block::Image: {
      const QImage image = m_doc.images.value(b.image);
      const double width = m_width * b.widthPercent / 100.0;
      // Keeps the proportions: a 400 by 300 image at 50 percent of a width of 1000 becomes 500 by
      // 375. An image that is missing from the document has width 0 and takes no height.
      const double height = image.width() > 0 ? fixed(width * image.height() / image.width()) : 0;
      const double top = pageTopOf(m_y);
      // An image is never split. It moves whole to the next page unless it already starts one.
      if (m_y > top && m_y + height > top + m_bodyHeight) m_y = top + m_bodyHeight;
      put({int(m_block), -1, 0, 1, 0, height}, m_y);
      m_y += height;
      break;
    }
    case Block::PageBreak: {
      // What follows starts a page; nothing is put, so a break at the end
      // adds no empty page.
      const double top = pageTopOf(m_y);
      // At the top of a page this does nothing, so two breaks in a row count as one.
      if (m_y > top) m_y = top + m_bodyHeight;
      break;
    }
    case Block::Table: {
      m_columnWidth = columnWidths(b);
      m_inTable = true;
      m_row = 0;
      m_tableStart = m_y;
      ++m_unitsDone;  // the captions
      // A budget of 0 places just the captions, and closes the table at once if it has no other
      // rows. m_block moves on only there, hence the return below.
      placeTableRows(0);
      return;  // the table's rows follow; the block ends with them
    }
  }
  ++m_unitsDone;
  ++m_block;
}

namespace {

// A span that reaches past the last column is cut there: with widths 100, 200 and 300, column 1
// gives 500 for a span of 2 and also for a span of 5.
double cellWidth(const std::vector<double>& widths, size_t column, int span) {
  double w = 0;
  for (size_t k = column; k < column + size_t(span) && k < widths.size(); ++k) w += widths[k];
  return w;
}

}  // namespace

// Places up to budget rows and closes the table after the last one. Row 0 must exist and holds the
// captions, which are repeated on each page the rows go on to. A row may be split between lines;
// each part becomes an item of its own with its range of lines.
void PageLayout::placeTableRows(int budget) {
  const Block& b = m_doc.body[m_block];
  const auto rowLines = [&](const Row& row, double* lineHeight) {
    *lineHeight = m_measure->regular->lineHeight;
    int lines = 1;
    size_t column = 0;
    for (size_t i = 0; i < row.cells.size(); ++i) {
      const Metrics& m = isBoldCell(row, i) ? *m_measure->bold : *m_measure->regular;
      *lineHeight = m.lineHeight;
      const Cell& cell = row.cells[i];
      const double width = cellWidth(m_columnWidth, column, cell.span) - 2 * m_padding;
      if (!cell.text.isEmpty()) lines = std::max(lines, int(linesOf(cell.text, cell.number.isValid(), m, width).size()));
      column += size_t(row.cells[i].span);
    }
    return lines;
  };
  double captionLine = 0;
  const int captionLines = rowLines(b.rows.front(), &captionLine);
  const double captionHeight = std::round(2 * m_padding + captionLines * captionLine);
  const auto putCaptions = [&](double pageTop) { put({int(m_block), 0, 0, captionLines, 0, captionHeight}, pageTop + kTableMargin); };

  if (m_row == 0) {
    double captionsTop = m_y + kTableMargin;
    // The captions never stand alone at the foot of a page: with the first
    // line of the first row they go to the next one.
    if (b.rows.size() > 1) {
      double firstLine = 0;
      rowLines(b.rows[1], &firstLine);
      const double top = pageTopOf(m_tableStart);
      if (captionsTop + captionHeight + m_padding + firstLine > top + m_bodyHeight - kTableMargin - m_padding && m_tableStart > top)
        captionsTop = top + m_bodyHeight + kTableMargin;
    }
    put({int(m_block), 0, 0, captionLines, 0, captionHeight}, captionsTop);
    m_y = captionsTop + captionHeight;
    m_row = 1;
  }

  const double rowsTop = kTableMargin + captionHeight;  // on every page after the first
  for (; m_row < int(b.rows.size()) && budget > 0; ++m_row, --budget, ++m_unitsDone) {
    const Row& row = b.rows[size_t(m_row)];
    {
      const double top = pageTopOf(m_y);
      // The row before may end past the bottom margin. Without this step the next row could slip
      // onto a new page with no captions above it.
      if (m_y > top + m_bodyHeight - kTableMargin) {
        putCaptions(top + m_bodyHeight);
        m_y = top + m_bodyHeight + rowsTop;
      }
    }
    double lineHeight = 0;
    const int lines = rowLines(row, &lineHeight);
    double itemTop = m_y;
    double content = m_y + m_padding;
    int first = 0;
    for (int k = 0; k < lines; ++k) {
      const double top = pageTopOf(content);
      const double limit = top + m_bodyHeight - kTableMargin - m_padding;
      if (content + lineHeight > limit && content > top + rowsTop + m_padding) {
        // When not even the first line fitted, there is no part to leave behind and the whole row
        // moves.
        if (k > first) put({int(m_block), m_row, first, k, 0, content - itemTop}, itemTop);
        putCaptions(top + m_bodyHeight);
        content = top + m_bodyHeight + rowsTop + m_padding;
        itemTop = content - m_padding;
        first = k;
      }
      content += lineHeight;
    }
    // Whole dots keep the edges of rows from drifting. This is the last part of the row, or all of
    // it, so it has the lower padding that the earlier parts go without.
    const double height = std::round(content + m_padding - itemTop);
    put({int(m_block), m_row, first, lines, 0, height}, itemTop);
    m_y = itemTop + height;
  }
  if (m_row >= int(b.rows.size())) {
    m_y += kTableMargin;
    m_inTable = false;
    ++m_block;
    // A body that ends with a table ends with an empty line under it.
    if (m_block == m_doc.body.size()) {
      const double line = m_measure->regular->lineHeight;
      const double top = pageTopOf(m_y);
      // Nothing is put for that line, so the page it would fall on has to be made here: on page
      // index 2 the count becomes 4.
      if (m_y + line > top + m_bodyHeight) m_pages.resize(size_t(std::llround(top / m_bodyHeight)) + 2);
    }
  }
}

// Painting -------------------------------------------------------------------

// A font as the painted device measures it.
struct DeviceFont {
  // The order of these members counts: letters is built from fm.
  QFont font;
  QFontMetricsF fm;
  LetterWidths letters;
  // The glyph and advance of each Latin-1 letter, so that the many short
  // texts of a table are placed without shaping each one: a long report
  // spent most of its drawing time there. Glyph 0: the font has none.
  QRawFont raw;
  std::array<quint32, 256> glyph{};
  std::array<double, 256> advance{};
  DeviceFont(const QFont& f, QPaintDevice* device) : font(f), fm(f, device), letters(fm) {
    // Leaves raw invalid, so run() refuses and the text is drawn by drawText, which adds the line;
    // the plain glyph runs made here carry none.
    if (f.underline() || f.strikeOut() || f.overline()) return;
    raw = QRawFont::fromFont(QFont(f, device));
    if (!raw.isValid()) return;
    // One string of the 256 letters in code order, so that the position in the result is the
    // letter's code. If the font does not answer with one glyph for each, raw is reset and texts
    // are shaped as usual.
    QString all(256, Qt::Uninitialized);
    for (int c = 0; c < 256; ++c) all[c] = QChar(c);
    const QList<quint32> glyphs = raw.glyphIndexesForString(all);
    if (glyphs.size() != 256) {
      raw = QRawFont();
      return;
    }
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    for (int c = 0; c < 256; ++c) {
      glyph[size_t(c)] = glyphs[c];
      advance[size_t(c)] = advances.value(c).x();
    }
  }
  // The text as one run of glyphs from its left end, with its advance; false
  // when it needs shaping (letters beyond Latin-1 or not in the font).
  bool run(const QString& text, QGlyphRun* out, double* width) const {
    // On false, neither the run nor the width has been set. Letters are placed by their advances
    // alone, without kerning.
    if (!raw.isValid()) return false;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    double x = 0;
    for (const QChar ch : text) {
      const char16_t c = ch.unicode();
      if (c > 255 || glyph[c] == 0) return false;
      glyphs.append(glyph[c]);
      positions.append(QPointF(x, 0));
      x += advance[c];
    }
    out->setRawFont(raw);
    out->setGlyphIndexes(glyphs);
    out->setPositions(positions);
    *width = x;
    return true;
  }
};

// All measures here are in dots of the painted device, already scaled. Tries the glyph run first,
// then plain drawing of short left-aligned texts, and measures only what is left. Numbers that are
// too wide skip the glyph run, as they need a smaller font.
static void drawLine(QPainter& painter, const QString& text, const DeviceFont& f, double x, double width, double top, Qt::Alignment align,
                     bool shrinkToFit) {
  const double baseline = top + f.fm.ascent();
  QGlyphRun glyphs;
  double advance = 0;
  if (f.run(text, &glyphs, &advance) && !(shrinkToFit && advance > width)) {
    double left = x;
    if (align & Qt::AlignRight)
      left = x + width - advance;
    else if (align & Qt::AlignHCenter)
      left = x + (width - advance) / 2;
    painter.drawGlyphRun(QPointF(left, baseline), glyphs);
    return;
  }
  // Left-aligned text that surely fits is drawn without measuring it first.
  if (!(align & (Qt::AlignRight | Qt::AlignHCenter)) && f.letters.surelyFits(text, width)) {
    painter.setFont(f.font);
    painter.drawText(QPointF(x, baseline), text);
    return;
  }
  advance = f.fm.horizontalAdvance(text);
  if (shrinkToFit && advance > width && advance > 0) {
    QFont smaller = f.font;
    // A number at 12 points that is 120 wide in a column of 100 gets 12 * 100 / 120 * 0.98 = 9.8
    // points. The 2 percent allow for widths that do not shrink evenly with the size. The baseline
    // stays that of the full size, in line with the other cells.
    smaller.setPointSizeF(f.font.pointSizeF() * width / advance * 0.98);
    advance = QFontMetricsF(smaller, painter.device()).horizontalAdvance(text);
    painter.setFont(smaller);
  } else {
    painter.setFont(f.font);
  }
  double left = x;
  if (align & Qt::AlignRight)
    left = x + width - advance;
  else if (align & Qt::AlignHCenter)
    left = x + (width - advance) / 2;
  painter.drawText(QPointF(left, baseline), text);
}

const DeviceFont& PageLayout::deviceFont(const QFont& font, QPaintDevice* device) const {
  // Measured once per font and resolution, not once per page.
  auto& slot = m_deviceFonts[{font.key(), device->logicalDpiY()}];
  // Held by pointer, so the fonts paintPage keeps for the whole page stay put when a paragraph
  // adds another one. Devices of the same resolution share an entry.
  if (!slot) slot = std::make_unique<DeviceFont>(font, device);
  return *slot;
}

// Takes only the lines to be drawn, with top in layout dots. The line height is the reference one,
// scaled, not the device font's own, which keeps the lines inside the space the layout gave them.
void PageLayout::paintBlockLines(QPainter& painter, const Block& b, const QFont& font, const QStringList& lines, double top, double scale,
                                 int page, int pages) const {
  const double lineHeight = m_measure->of(font).lineHeight;
  const DeviceFont& f = deviceFont(font, painter.device());
  for (int i = 0; i < lines.size(); ++i)
    drawLine(painter, withPageNumbers(lines[i], page, pages), f, 0, m_width * scale, (top + i * lineHeight) * scale, b.style.align, false);
}

// Draws the part of a row that item describes; each part starts with the upper padding again. The
// background covers just this part's height.
void PageLayout::paintRow(QPainter& painter, const Block& b, const PageItem& item, double top, double scale, const DeviceFont& regular,
                          const DeviceFont& bold) const {
  const Row& row = b.rows[size_t(item.row)];
  const std::vector<double> widths = columnWidths(b);
  std::vector<double> x;
  for (double at = 0; const double w : widths) {
    x.push_back(at);
    at += w;
  }
  if (row.kind == Row::Captions || row.kind == Row::Total)
    painter.fillRect(QRectF(0, top * scale, m_width * scale, item.height * scale),
                     row.kind == Row::Captions ? QColor(0xe4, 0xe4, 0xe4) : QColor(0xf0, 0xf0, 0xf0));
  size_t column = 0;
  for (size_t i = 0; i < row.cells.size(); ++i) {
    const Cell& cell = row.cells[i];
    const bool isBold = isBoldCell(row, i);
    const Metrics& m = isBold ? *m_measure->bold : *m_measure->regular;
    const double width = cellWidth(widths, column, cell.span) - 2 * m_padding;
    const double left = column < x.size() ? x[column] + m_padding : 0;
    column += size_t(cell.span);
    if (cell.text.isEmpty()) continue;
    const double lineHeight = m.lineHeight;
    // Broken again rather than stored, mostly from the cache. Font and width are worked out as in
    // placeTableRows, so firstLine and endLine mean the same lines here.
    const QStringList lines = linesOf(cell.text, cell.number.isValid(), m, width);
    // The range belongs to the tallest cell of the row, so shorter cells run out of lines earlier.
    for (int k = item.firstLine; k < item.endLine && k < lines.size(); ++k)
      drawLine(painter, lines[k], isBold ? bold : regular, left * scale, width * scale,
               (top + m_padding + (k - item.firstLine) * lineHeight) * scale, cell.align, cell.number.isValid());
  }
}

void PageLayout::paintTexts(QPainter& painter, const std::vector<Block>& blocks, double y, double scale, int page, int pages) const {
  for (const Block& b : blocks) {
    const QFont font = b.kind == Block::Paragraph ? fontOf(b.style, m_measure->base) : m_measure->base;
    const double lineHeight = m_measure->of(font).lineHeight;
    if (b.kind == Block::Paragraph) {
      const QStringList lines = linesOf(b.text, false, font, m_width);
      paintBlockLines(painter, b, font, lines, y, scale, page, pages);
      y += lineHeight * lines.size();
      continue;
    }
    if (b.kind == Block::Rule)
      painter.drawLine(QPointF(0, (y + lineHeight / 2) * scale), QPointF(m_width * scale, (y + lineHeight / 2) * scale));
    y += lineHeight;
  }
}

// The painter must be active, with its origin at the corner of the printable area. Header, body
// and footer are placed in layout dots and multiplied by scale when drawn. An index past the last
// laid out page gets only header and footer. pageCount is the number shown for the pages marker,
// so it is final only after the layout is complete.
void PageLayout::paintPage(QPainter& painter, int index, int pageCount, double dpi) const {
  const double scale = dpi / kDpi;
  painter.save();
  painter.setPen(Qt::black);
  paintTexts(painter, m_doc.header, 0, scale, index + 1, pageCount);
  const DeviceFont& regular = deviceFont(m_measure->base, painter.device());
  const DeviceFont& bold = deviceFont(boldOf(m_measure->base), painter.device());
  if (index < int(m_pages.size())) {
    for (const PageItem& item : m_pages[size_t(index)].items) {
      const Block& b = m_doc.body[size_t(item.block)];
      const double top = m_headerHeight + item.y;
      switch (b.kind) {
        case Block::Table: paintRow(painter, b, item, top, scale, regular, bold); break;
        case Block::Paragraph: {
          const QFont font = fontOf(b.style, m_measure->base);
          const QStringList lines = linesOf(b.text, false, font, m_width);
          paintBlockLines(painter, b, font, lines.mid(item.firstLine, item.endLine - item.firstLine), top, scale, index + 1, pageCount);
          break;
        }
        case Block::EmptyLine:
        case Block::PageBreak: break;
        case Block::Rule: {
          const double mid = (top + item.height / 2) * scale;
          painter.drawLine(QPointF(0, mid), QPointF(m_width * scale, mid));
          break;
        }
        case Block::Image: {
          const QImage image = m_doc.images.value(b.image);
          const double width = m_width * b.widthPercent / 100.0;
          double left = 0;
          if (b.style.align & Qt::AlignRight)
            left = m_width - width;
          else if (b.style.align & Qt::AlignHCenter)
            left = (m_width - width) / 2;
          painter.drawImage(QRectF(left * scale, top * scale, width * scale, item.height * scale), image);
          break;
        }
      }
    }
  }
  paintTexts(painter, m_doc.footer, m_areaHeight - m_footerLines, scale, index + 1, pageCount);
  painter.restore();
}

// Reads a paper such as "148.5 x 210" as width and height in millimetres, knows A4 and Legal in
// either case, and takes Letter for everything else, an empty name included. The one margin
// applies to all four sides.
QPageLayout pageLayoutOf(const PageSetup& p) {
  static const QRegularExpression kCustom(QStringLiteral(R"(^\s*(\d+(?:\.\d+)?)\s*[xX]\s*(\d+(?:\.\d+)?)\s*$)"));
  QPageSize size(QPageSize::Letter);
  if (const auto m = kCustom.match(p.paper); m.hasMatch())
    size = QPageSize(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), QPageSize::Millimeter, p.paper);
  else if (p.paper.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
    size = QPageSize(QPageSize::A4);
  else if (p.paper.compare(QLatin1String("Legal"), Qt::CaseInsensitive) == 0)
    size = QPageSize(QPageSize::Legal);
  return QPageLayout(size, p.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(p.marginMm, p.marginMm, p.marginMm, p.marginMm), QPageLayout::Millimeter);
}

// Here, where the device fonts it holds are complete.
PageLayout::~PageLayout() = default;

}  // namespace reports
