// The model as the HTML that QTextDocument lays out for preview, paper and PDF.
#include "platform/reports/document.h"

namespace reports {

namespace {

// Tests single flags because an alignment may also carry a vertical part. Without a centre or
// right flag the result is left.
QString alignOf(Qt::Alignment a) {
  if (a & Qt::AlignHCenter) return QStringLiteral("center");
  if (a & Qt::AlignRight) return QStringLiteral("right");
  return QStringLiteral("left");
}

// Escaping comes first, or the inserted breaks would be escaped as well. "\r\n" is replaced before
// "\n" so that no "\r" is left behind and the pair gives one break.
QString escaped(const QString& text) {
  QString html = text.toHtmlEscaped();
  html.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
  html.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
  return html;
}

// The zero margin lets paragraphs follow each other like lines of text. A point size of 0 writes
// nothing, so the size set on the body applies.
QString styleOf(const TextStyle& s) {
  QString css = QStringLiteral("margin:0;");
  if (s.pointSize) css += QStringLiteral("font-size:%1pt;").arg(s.pointSize);
  if (s.bold) css += QStringLiteral("font-weight:bold;");
  if (s.italic) css += QStringLiteral("font-style:italic;");
  if (s.underline) css += QStringLiteral("text-decoration:underline;");
  return css;
}

// Caption rows go into a thead, which QTextDocument repeats when a table runs over several pages.
// They have to come before the other rows, because the tbody opens at the first row of another
// kind and closes after the last.
void writeTable(const Block& b, QString& html) {
  html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"0\" style=\"margin-top:3px;margin-bottom:3px\">");
  bool inBody = false;
  for (const Row& row : b.rows) {
    if (row.kind == Row::Captions) html += QStringLiteral("<thead>");
    else if (!inBody) {
      html += QStringLiteral("<tbody>");
      inBody = true;
    }
    html += QStringLiteral("<tr>");
    int column = 0;
    for (size_t i = 0; i < row.cells.size(); ++i) {
      const Cell& cell = row.cells[i];
      int width = 0;
      // A cell over several columns gets the sum of their widths: with widths 40, 30 and 30, a
      // span of 2 from the first column gives 70. The second bound keeps a span from reading past
      // the list.
      for (int k = column; k < column + cell.span && k < int(b.widths.size()); ++k) width += b.widths[k];
      column += cell.span;
      QString attrs = QStringLiteral(" width=\"%1%\" align=\"%2\"").arg(width).arg(alignOf(cell.align));
      if (cell.span > 1) attrs += QStringLiteral(" colspan=\"%1\"").arg(cell.span);
      if (row.kind == Row::Captions) attrs += QStringLiteral(" bgcolor=\"#e4e4e4\"");
      if (row.kind == Row::Total) attrs += QStringLiteral(" bgcolor=\"#f0f0f0\"");
      // In a field list the first cell is the label, so that one is bold and the value is not.
      const bool bold = row.kind == Row::Captions || row.kind == Row::GroupHeader || row.kind == Row::GroupFooter ||
                        row.kind == Row::Total || (row.kind == Row::Field && i == 0);
      const QString text = cell.text.isEmpty() ? QString() : escaped(cell.text);
      html += QStringLiteral("<td%1>%2</td>").arg(attrs, bold ? QStringLiteral("<b>%1</b>").arg(text) : text);
    }
    html += QStringLiteral("</tr>");
    if (row.kind == Row::Captions) html += QStringLiteral("</thead>");
  }
  if (inBody) html += QStringLiteral("</tbody>");
  html += QStringLiteral("</table>");
}

}  // namespace

// The page's font size is the base for all text, and lineWidth is what image widths are a
// percentage of: 600 at 50 percent gives 300. A PageBreak block adds nothing to the HTML.
QString toHtml(const std::vector<Block>& blocks, const PageSetup& page, double lineWidth) {
  QString html = QStringLiteral("<html><body style=\"font-size:%1pt\">").arg(page.fontSize);
  for (const Block& b : blocks) {
    switch (b.kind) {
      case Block::Paragraph:
        html += QStringLiteral("<p align=\"%1\" style=\"%2\">%3</p>").arg(alignOf(b.style.align), styleOf(b.style), escaped(b.text));
        break;
      case Block::EmptyLine: html += QStringLiteral("<p style=\"margin:0\">&nbsp;</p>"); break;
      case Block::Rule: html += QStringLiteral("<hr/>"); break;
      case Block::Table: writeTable(b, html); break;
      case Block::Image:
        // The source is the key in Document::images, so the QTextDocument must be given the
        // picture under that same name.
        html += QStringLiteral("<p align=\"%1\" style=\"margin:0\"><img src=\"%2\" width=\"%3\"/></p>")
                    .arg(alignOf(b.style.align), b.image)
                    .arg(int(lineWidth * b.widthPercent / 100));
        break;
    }
  }
  html += QStringLiteral("</body></html>");
  return html;
}

}  // namespace reports
