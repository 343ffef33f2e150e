#pragma once
// A report file as written: its parameter fields, data sets and layout
// elements, in the order the file gives them. Nothing here has run yet.
// reports/README.md describes the text format.

#include <QString>
#include <QStringList>
#include <Qt>
#include <vector>

namespace reports {

enum class ParameterType { Text, Number, Date };

struct ParameterDef {
  QString name;
  ParameterType type = ParameterType::Text;
};

// One named set of rows: a SELECT, or "CALL DB..procedure(args)".
struct DataSetDef {
  QString name;
  QString statement;
  int line = 0;
};

// How one line of text looks.
struct TextStyle {
  Qt::Alignment align = Qt::AlignLeft;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int pointSize = 0;  // 0: the report's font size
};

struct TextLine {
  TextStyle style;
  QString text;  // with {placeholders}
  enum Kind { Text, Empty, Rule } kind = Text;
};

enum class Aggregate { None, Sum, Count };

struct ColumnDef {
  QString caption;
  QString field;   // a column name, or a text with {placeholders} of the row
  int width = 10;  // percent of the line
  Qt::Alignment align = Qt::AlignLeft;
  QString format;
  Aggregate aggregate = Aggregate::None;
};

struct GroupDef {
  QString field;
  QString header;  // text above the group; empty: none
  QString footer;  // label of the group's sums; empty: no footer line
};

struct FieldLineDef {
  QString label;
  QString field;
  QString format;
};

// One piece of the body, of the page header or of the page footer.
struct ElementDef {
  enum Kind { Text, Table, Fields, Image, Subreport, PageBreak, Chart } kind = Text;
  std::vector<TextLine> lines;          // Text
  QString dataSet;                      // Table, Fields, Image
  std::vector<ColumnDef> columns;       // Table
  std::vector<GroupDef> groups;         // Table, outermost first
  QString total;                        // Table: label of the report total line
  QString empty;                        // Table: text when there are no rows
  std::vector<FieldLineDef> fields;     // Fields
  QString imageField;                   // Image
  int widthPercent = 50;                // Image
  Qt::Alignment align = Qt::AlignLeft;  // Image
  QString subreport;                    // Subreport: its name
  QString chartX, chartY;               // Chart: the columns of the dates and of the values
  QString chartTitle;                   // Chart: the line above the drawing ({placeholders})
  QString chartEmpty;                   // Chart: the text shown when nothing can be drawn
  QString file;                         // Subreport: its file, beside this one
  QString when;                         // a data set: shown only when it has rows; empty: always
  int line = 0;
};

struct PageSetup {
  QString paper = QStringLiteral("Letter");  // Letter, A4, Legal, or "WxH" in millimetres
  bool landscape = false;
  double marginMm = 12.0;
  int fontSize = 9;
  QString fontFamily = QStringLiteral("DejaVu Sans");
};

struct ReportDefinition {
  QString fileName;
  QString title;
  PageSetup page;
  std::vector<ParameterDef> parameters;
  std::vector<DataSetDef> dataSets;
  std::vector<ElementDef> pageHeader;
  std::vector<ElementDef> pageFooter;
  std::vector<ElementDef> body;

  const DataSetDef* dataSet(const QString& name) const;
  int parameterIndex(const QString& name) const;
};

// Reads the text of a report file; throws ReportError naming the file and the
// line at fault.
ReportDefinition parseReport(const QString& text, const QString& fileName);

}  // namespace reports
