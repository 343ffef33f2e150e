#pragma once
// A report after its data has run: paragraphs and tables of finished texts,
// the one model that the page layout, the plain-text and spreadsheet writers
// all read,
// so the preview, the paper, the PDF and the export show the same thing.

#include "platform/reports/definition.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <QVariant>
#include <vector>

namespace reports {

struct Cell {
  QString text;
  QVariant number;       // the value, when it is a number (for the spreadsheet)
  QString numberFormat;  // its display format ("##,###.00"), if any
  int span = 1;
  Qt::Alignment align = Qt::AlignLeft;
};

struct Row {
  enum Kind { Captions, Detail, GroupHeader, GroupFooter, Total, Empty, Field } kind = Detail;
  std::vector<Cell> cells;
};

struct Block {
  enum Kind { Paragraph, EmptyLine, Rule, Table, Image, PageBreak } kind = Paragraph;
  TextStyle style;          // Paragraph
  QString text;             // Paragraph
  std::vector<int> widths;  // Table: percent per column
  std::vector<Row> rows;    // Table
  bool fieldList = false;   // Table: label/value pairs without captions
  QString image;            // Image: key in Document::images
  int widthPercent = 50;    // Image
};

// Texts that change per page ({Page}, {Pages}) are kept as these markers
// until a page is painted.
inline const QString kPageMarker = QString(QChar(0xE000));
inline const QString kPagesMarker = QString(QChar(0xE001));

struct Document {
  QString title;
  PageSetup page;
  std::vector<Block> header;
  std::vector<Block> body;
  std::vector<Block> footer;
  QMap<QString, QImage> images;
};

class PageLayout;
// Fixed-width text, page by page as laid out, one line per paragraph or table
// row (used by tests and for a quick look at a report without a printer).
QString toPlainText(const Document& doc, const PageLayout& layout, int lineWidth = 100);

}  // namespace reports
