/*
 * Writes a document as RTF in one byte buffer, which the helpers append to block by block. toRtf
 * puts the font table, title, margins and footer first, then the header and the body. The header
 * is written as ordinary text ahead of the body, so it shows once, while the footer repeats on the
 * pages. Page breaks come from the document's own break blocks and the program that opens the
 * file, not from PageLayout.
 */
#include "platform/reports/rtfwriter.h"

#include "platform/reports/document.h"
#include "platform/reports/report.h"
#include "platform/reports/reporterror.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

namespace reports {

namespace {

// Text as RTF: control characters escaped, everything outside ASCII as
// \uN? (signed 16-bit, as the format counts), line breaks as \line.
QByteArray escaped(const QString& text) {
  QByteArray out;
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
      out += '\\';
      out += char(u);
    } else if (u == u'\n') {
      out += "\\line ";
    } else if (u == u'\t') {
      // The space after a control word ends it and is not shown as text.
      out += "\\tab ";
    } else if (u == 0xE000 || u == 0xE001) {
      // These two code units stand for the page number and the page count, which become live
      // fields. They must be caught before the general branch, which would write them as
      // characters.
      out += u == 0xE000 ? "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}" : "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}";
    } else if (u < 0x20) {
      // Other control characters are dropped, so a carriage return before a line feed adds no
      // second break.
      continue;
    } else if (u < 0x80) {
      out += char(u);
    } else {
      out += "\\u" + QByteArray::number(int(qint16(u))) + '?';
    }
  }
  return out;
}

QByteArray alignment(Qt::Alignment a) {
  if (a & Qt::AlignHCenter) return "\\qc";
  if (a & Qt::AlignRight) return "\\qr";
  return "\\ql";
}

// Half-points, as RTF sizes its fonts.
int halfPoints(int pointSize, const PageSetup& page) { return 2 * (pointSize > 0 ? pointSize : page.fontSize); }

void paragraph(QByteArray& out, const TextStyle& style, const QString& text, const PageSetup& page) {
  // \pard\plain clears what the paragraph before had set, so size and style are stated afresh each
  // time.
  out += "\\pard\\plain" + alignment(style.align) + "\\fs" + QByteArray::number(halfPoints(style.pointSize, page));
  if (style.bold) out += "\\b";
  if (style.italic) out += "\\i";
  if (style.underline) out += "\\ul";
  out += ' ' + escaped(text) + "\\par\n";
}

// Twips of the text width of a Letter or A4 page between the margins.
int lineTwips(const PageSetup& page) {
  // Any paper other than A4 is measured as Letter. A4 upright with 20 mm margins leaves 170 mm,
  // which gives 9637 twips at 1440 to the inch.
  const double widthMm = page.paper.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0 ? 210.0 : 215.9;
  const double textMm =
      (page.landscape ? (page.paper.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0 ? 297.0 : 279.4) : widthMm) - 2 * page.marginMm;
  return int(textMm / 25.4 * 1440);
}

void table(QByteArray& out, const Block& b, const PageSetup& page) {
  const int width = lineTwips(page);
  for (const Row& row : b.rows) {
    out += "\\trowd\\trgaph60";
    int column = 0, right = 0;
    for (const Cell& cell : row.cells) {
      int percent = 0;
      for (int k = 0; k < cell.span && column + k < int(b.widths.size()); ++k) percent += b.widths[column + k];
      column += cell.span;
      // \cellx takes the cell's right edge, not its width, so the widths add up. With 9637 twips
      // and columns of 20, 30 and 50 percent, a single cell and one spanning two end at 1927 and
      // 9636.
      right += width * percent / 100;
      out += "\\cellx" + QByteArray::number(right);
    }
    out += '\n';
    const bool heading =
        row.kind == Row::Captions || row.kind == Row::GroupHeader || row.kind == Row::GroupFooter || row.kind == Row::Total;
    // The contents follow once all edges of the row are given, with one \cell for each \cellx.
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      const Cell& cell = row.cells[i];
      out += "\\pard\\intbl\\plain" + alignment(cell.align) + "\\fs" + QByteArray::number(halfPoints(0, page));
      // A field list's labels stand out from their values.
      if (heading || (b.fieldList && i == 0)) out += "\\b";
      out += ' ' + escaped(cell.text) + "\\cell\n";
    }
    out += "\\row\n";
  }
  // An ordinary paragraph closes the table; without it a table right after would run on as more
  // rows.
  out += "\\pard\\plain\\par\n";
}

void image(QByteArray& out, const Block& b, const Document& doc, const PageSetup& page) {
  const QImage picture = doc.images.value(b.image);
  if (picture.isNull()) return;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  const int goalWidth = lineTwips(page) * b.widthPercent / 100;
  // The height follows the picture's own proportions: 400 by 200 pixels at a goal width of 4818
  // gives 2409.
  const int goalHeight = picture.width() > 0 ? goalWidth * picture.height() / picture.width() : 0;
  out += "\\pard\\plain\\qc{\\pict\\pngblip\\picw" + QByteArray::number(picture.width()) + "\\pich" + QByteArray::number(picture.height()) +
         "\\picwgoal" + QByteArray::number(goalWidth) + "\\pichgoal" + QByteArray::number(goalHeight) + '\n';
  const QByteArray hex = png.toHex();
  // An even line length keeps the two digits of each byte together.
  for (qsizetype i = 0; i < hex.size(); i += 128) out += hex.mid(i, 128) + '\n';
  out += "}\\par\n";
}

void blocks(QByteArray& out, const std::vector<Block>& list, const Document& doc) {
  for (const Block& b : list) {
    switch (b.kind) {
      case Block::Paragraph: paragraph(out, b.style, b.text, doc.page); break;
      case Block::EmptyLine: out += "\\pard\\plain\\par\n"; break;
      case Block::Rule: out += "\\pard\\plain\\brdrb\\brdrs\\brdrw10\\brsp20 \\par\n"; break;
      case Block::Table: table(out, b, doc.page); break;
      case Block::Image: image(out, b, doc, doc.page); break;
      case Block::PageBreak: out += "\\pard\\plain\\page\n"; break;
    }
  }
}

}  // namespace

QByteArray toRtf(const Document& doc) {
  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss " + escaped(doc.page.fontFamily) + ";}}\n";
  out += "{\\info{\\title " + escaped(doc.title) + "}}\n";
  const int margin = int(doc.page.marginMm / 25.4 * 1440);
  out += "\\margl" + QByteArray::number(margin) + "\\margr" + QByteArray::number(margin) + "\\margt" + QByteArray::number(margin) +
         "\\margb" + QByteArray::number(margin) + (doc.page.landscape ? "\\landscape" : "") + '\n';
  if (!doc.footer.empty()) {
    out += "{\\footer ";
    // The footer has its own group, which has to come before the text of the pages it belongs to.
    blocks(out, doc.footer, doc);
    out += "}\n";
  }
  blocks(out, doc.header, doc);
  blocks(out, doc.body, doc);
  out += "}\n";
  return out;
}

void writeRtf(Report& report, const QString& fileName) {
  // The document is built before the file is opened, so a failing data set leaves the disk
  // untouched.
  const QByteArray rtf = toRtf(report.document());
  QSaveFile file(fileName);
  // A short write counts as a failure. Until commit() succeeds, a file already under that name
  // keeps its old contents.
  if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size() || !file.commit())
    throw ReportError(QStringLiteral("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

}  // namespace reports
