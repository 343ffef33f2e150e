// The model as fixed-width text: what tests compare and what a quick look
// without a printer shows.
#include "platform/reports/document.h"

namespace reports {

namespace {

QString aligned(const QString& text, int width, Qt::Alignment align) {
  if (text.size() >= width) return text;
  const int pad = width - int(text.size());
  if (align & Qt::AlignRight) return QString(pad, QLatin1Char(' ')) + text;
  if (align & Qt::AlignHCenter) return QString(pad / 2, QLatin1Char(' ')) + text + QString(pad - pad / 2, QLatin1Char(' '));
  return text + QString(pad, QLatin1Char(' '));
}

void writeBlocks(const std::vector<Block>& blocks, int lineWidth, QStringList& lines) {
  for (const Block& b : blocks) {
    switch (b.kind) {
      case Block::Paragraph:
        for (const QString& l : b.text.split(QLatin1Char('\n'))) lines << aligned(l, lineWidth, b.style.align);
        break;
      case Block::EmptyLine: lines << QString(); break;
      case Block::Rule: lines << QString(lineWidth, QLatin1Char('-')); break;
      case Block::Image: lines << aligned(QStringLiteral("[image]"), lineWidth, b.style.align); break;
      case Block::Table:
        for (const Row& row : b.rows) {
          QString line;
          int column = 0;
          for (const Cell& cell : row.cells) {
            int percent = 0;
            for (int k = column; k < column + cell.span && k < int(b.widths.size()); ++k) percent += b.widths[k];
            column += cell.span;
            const int width = std::max(2, percent * lineWidth / 100);
            line += aligned(QString(cell.text).replace(QLatin1Char('\n'), QLatin1Char(' ')), width - 1, cell.align) + QLatin1Char(' ');
          }
          lines << line;
          if (row.kind == Row::Captions) lines << QString(lineWidth, QLatin1Char('-'));
        }
        break;
    }
  }
}

}  // namespace

QString toPlainText(const Document& doc, int lineWidth) {
  QStringList lines;
  writeBlocks(doc.header, lineWidth, lines);
  writeBlocks(doc.body, lineWidth, lines);
  writeBlocks(doc.footer, lineWidth, lines);
  for (QString& l : lines) {
    l.replace(kPageMarker, QLatin1String("1"));
    l.replace(kPagesMarker, QLatin1String("1"));
    while (l.endsWith(QLatin1Char(' '))) l.chop(1);
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace reports
