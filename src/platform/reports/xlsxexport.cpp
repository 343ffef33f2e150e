// The export: a real .xlsx workbook, one sheet, the report's lines as rows,
// numbers as numbers so the spreadsheet can add them up again.
#include "platform/reports/report.h"
#include "platform/reports/reporterror.h"
#include "platform/reports/valueformat.h"

#include <QFile>
#include <xlsxwriter.h>

namespace reports {

namespace {

// One workbook being filled from top to bottom. m_row is the next free row and is shared by all
// the writing methods, so successive write() calls stack below each other. The library puts the
// file together in workbook_close, so a successful export has to end with close(), which reports
// errors; the destructor can't. The sheet and the formats belong to the workbook and go with it.
class Sheet {
public:
  explicit Sheet(const QString& fileName) : m_fileName(fileName.toLocal8Bit()) {
    m_book = workbook_new(m_fileName.constData());
    // A throw here skips the destructor, and there is no workbook yet to close.
    if (!m_book) throw ReportError(QStringLiteral("The report cannot be exported to %1.").arg(fileName));
    m_sheet = workbook_add_worksheet(m_book, "Report");
    m_bold = workbook_add_format(m_book);
    format_set_bold(m_bold);
    m_caption = workbook_add_format(m_book);
    format_set_bold(m_caption);
    format_set_bottom(m_caption, LXW_BORDER_THIN);
  }
  ~Sheet() {
    if (m_book) workbook_close(m_book);  // only on an exception: close() clears m_book
  }

  void close(const QString& fileName) {
    const lxw_error error = workbook_close(m_book);
    // Cleared before the throw below: the destructor runs as the exception leaves and would
    // otherwise close a workbook that is already freed.
    m_book = nullptr;
    if (error != LXW_NO_ERROR)
      throw ReportError(QStringLiteral("The report cannot be exported to %1: %2.").arg(fileName, QString::fromUtf8(lxw_strerror(error))));
  }

  void write(const std::vector<Block>& blocks) {
    for (const Block& b : blocks) {
      if (b.kind == Block::Paragraph) {
        text(m_row, 0, b.text, b.style.bold ? m_bold : nullptr);
        ++m_row;
      } else if (b.kind == Block::EmptyLine || b.kind == Block::Rule) {
        ++m_row;
      } else if (b.kind == Block::Table) {
        table(b);
      }
    }
  }

private:
  void text(int row, int col, const QString& value, lxw_format* format) {
    // The cell stays unwritten, but the caller still moves on, so an empty paragraph keeps its
    // row.
    if (value.isEmpty()) return;
    // A sheet has no pages: "Page {Page} of {Pages}" reads as the one page.
    const QString plain = QString(value).replace(kPageMarker, QLatin1String("1")).replace(kPagesMarker, QLatin1String("1"));
    worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(col), plain.toUtf8().constData(), format);
  }

  lxw_format* numberFormat(const QString& ours, bool bold) {
    // A workbook format holds number pattern and weight together, so bold needs a key of its own:
    // "#,##0.00" and "#,##0.00|b" are two formats. Formats of ours that translate alike share one,
    // instead of adding one per cell.
    const QString excel = excelNumberFormat(ours) + (bold ? QStringLiteral("|b") : QString());
    if (auto it = m_numberFormats.find(excel); it != m_numberFormats.end()) return it->second;
    lxw_format* f = workbook_add_format(m_book);
    format_set_num_format(f, excelNumberFormat(ours).toUtf8().constData());
    if (bold) format_set_bold(f);
    m_numberFormats[excel] = f;
    return f;
  }

  void table(const Block& b) {
    // All tables share the sheet's columns, so the first one that is not a field list sets the
    // widths and later ones leave them. A width of 30 percent becomes 33 characters.
    if (!m_widthsSet && !b.fieldList) {
      for (size_t i = 0; i < b.widths.size(); ++i) worksheet_set_column(m_sheet, lxw_col_t(i), lxw_col_t(i), b.widths[i] * 1.1, nullptr);
      m_widthsSet = true;
    }
    for (const Row& row : b.rows) {
      // Detail, empty and field rows are plain, the other kinds bold; a field row still gets a
      // bold first cell below.
      const bool bold = row.kind != Row::Detail && row.kind != Row::Empty && !(row.kind == Row::Field);
      int col = 0;
      for (size_t i = 0; i < row.cells.size(); ++i) {
        const Cell& cell = row.cells[i];
        if (cell.number.isValid()) {
          worksheet_write_number(m_sheet, lxw_row_t(m_row), lxw_col_t(col), cell.number.toDouble(), numberFormat(cell.numberFormat, bold));
        } else {
          const bool boldCell = bold || (row.kind == Row::Field && i == 0);
          text(m_row, col, cell.text, row.kind == Row::Captions ? m_caption : boldCell ? m_bold : nullptr);
        }
        // Cells are not merged: after a cell of span 3 in column 0 the next goes to column 3, and
        // columns 1 and 2 stay empty.
        col += cell.span;
      }
      ++m_row;
    }
    // Leaves a blank row after the table.
    ++m_row;
  }

  QByteArray m_fileName;
  lxw_workbook* m_book = nullptr;
  lxw_worksheet* m_sheet = nullptr;
  lxw_format* m_bold = nullptr;
  lxw_format* m_caption = nullptr;
  std::map<QString, lxw_format*> m_numberFormats;
  int m_row = 0;
  bool m_widthsSet = false;
};

}  // namespace

// "list" and "list.xls" both become "list.xlsx"; a name that already ends so, in any case, is
// kept.
QString xlsxFileName(const QString& chosen) {
  if (chosen.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) return chosen;
  if (chosen.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) return chosen + QLatin1Char('x');
  return chosen + QStringLiteral(".xlsx");
}

void Report::exportXlsx(const QString& fileName) {
  // Fetched before the workbook is created, so a report that fails here leaves no file begun.
  const Document& doc = document();
  Sheet sheet(fileName);
  sheet.write(doc.header);
  sheet.write(doc.body);
  sheet.write(doc.footer);
  sheet.close(fileName);
}

}  // namespace reports
