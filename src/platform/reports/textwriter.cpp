// The pages as fixed-width text: what tests compare and what a quick look
// without a printer shows. The pages break where the paper's do; a form feed
// line stands between them.
#include "platform/reports/pagelayout.h"

namespace reports {

namespace {

// Text that already fills the width comes back uncut, so a long cell pushes the rest of its row to
// the right instead of losing characters. When centring leaves an odd blank, it goes on the right:
// "abc" in 10 has 7 to spare, 3 before and 4 after.
QString aligned(const QString& text, int width, Qt::Alignment align) {
  if (text.size() >= width) return text;
  const int pad = width - int(text.size());
  if (align & Qt::AlignRight) return QString(pad, QLatin1Char(' ')) + text;
  if (align & Qt::AlignHCenter) return QString(pad / 2, QLatin1Char(' ')) + text + QString(pad - pad / 2, QLatin1Char(' '));
  return text + QString(pad, QLatin1Char(' '));
}

void writeRow(const Block& b, const Row& row, int lineWidth, QStringList& lines) {
  QString line;
  // Counts columns of b.widths, not cells: a cell with span 2 takes the sum of two percentages and
  // moves the next cell on by two.
  int column = 0;
  for (const Cell& cell : row.cells) {
    int percent = 0;
    for (int k = column; k < column + cell.span && k < int(b.widths.size()); ++k) percent += b.widths[k];
    column += cell.span;
    // Whole-number division rounds down: 33 percent of 80 characters is 26, of which 25 hold text
    // and the last is the blank between cells. The minimum of 2 leaves a narrow column one
    // character for text.
    const int width = std::max(2, percent * lineWidth / 100);
    line += aligned(QString(cell.text).replace(QLatin1Char('\n'), QLatin1Char(' ')), width - 1, cell.align) + QLatin1Char(' ');
  }
  lines << line;
  if (row.kind == Row::Captions) lines << QString(lineWidth, QLatin1Char('-'));
}

void writeBlock(const Block& b, int lineWidth, QStringList& lines) {
  switch (b.kind) {
    case Block::Paragraph:
      for (const QString& l : b.text.split(QLatin1Char('\n'))) lines << aligned(l, lineWidth, b.style.align);
      break;
    case Block::EmptyLine: lines << QString(); break;
    // Nothing to write: the layout has already put what follows on another page.
    case Block::PageBreak: break;
    case Block::Rule: lines << QString(lineWidth, QLatin1Char('-')); break;
    case Block::Image: lines << aligned(QStringLiteral("[image]"), lineWidth, b.style.align); break;
    case Block::Table:
      for (const Row& row : b.rows) writeRow(b, row, lineWidth, lines);
      break;
  }
}

}  // namespace

QString toPlainText(const Document& doc, const PageLayout& layout, int lineWidth) {
  QStringList lines;
  const int pages = layout.pageCount();
  for (int p = 0; p < pages; ++p) {
    QStringList page;
    for (const Block& b : doc.header) writeBlock(b, lineWidth, page);
    for (const PageItem& item : layout.page(p).items) {
      if (item.firstLine > 0) continue;  // the rest of a line or row begun on the page before
      const Block& b = doc.body[size_t(item.block)];
      if (item.row >= 0)
        writeRow(b, b.rows[size_t(item.row)], lineWidth, page);
      else
        writeBlock(b, lineWidth, page);
    }
    for (const Block& b : doc.footer) writeBlock(b, lineWidth, page);
    for (QString& l : page) {
      // Done last, on the finished page, so header, body and footer lines get their numbers in one
      // place. Pages count from 0 here and from 1 for the reader.
      l.replace(kPageMarker, QString::number(p + 1));
      l.replace(kPagesMarker, QString::number(pages));
      while (l.endsWith(QLatin1Char(' '))) l.chop(1);
    }
    // Stands only between pages, so a one-page report has no form feed.
    if (p > 0) lines << QStringLiteral("\f");
    lines << page;
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace reports
