#pragma once
// An open report: a report file with its parameter values, its tables bound to
// a database, and the connection it runs on. It runs its data sets once, on
// first use, so the preview, the paper and the export all show the same rows.

#include "platform/reports/definition.h"
#include "platform/reports/document.h"
#include "platform/reports/pagelayout.h"
#include "platform/sql/record.h"

namespace sql {
class Connection;
}

#include <QVariant>
#include <map>
#include <memory>
#include <vector>

class QPagedPaintDevice;

namespace reports {

struct ParameterField {
  QString name;
  ParameterType type = ParameterType::Text;
  QVariant value;
  bool hasValue = false;
};

// A data set as the report's "table": the database its {DB} stands for, and
// the connection it runs on once logged on (else the report's connection).
// Reports run on the session's own connection, so a log-on holds no user or
// password.
struct Table {
  QString name;
  QString database;
  sql::Connection* connection = nullptr;
};

class Report {
public:
  // Reads the file and the files of its subreports; throws ReportError naming
  // the file that cannot be read.
  static std::unique_ptr<Report> open(const QString& path);
  virtual ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  QString path() const { return m_path; }
  QString title() const { return m_def.title; }
  const ReportDefinition& definition() const { return m_def; }

  // The two document texts every page header may show.
  void setHospitalName(const QString& text) {
    m_hospitalName = text;
    invalidate();
  }
  void setAddress(const QString& text) {
    m_address = text;
    invalidate();
  }
  QString hospitalName() const { return m_hospitalName; }
  QString address() const { return m_address; }

  const std::vector<ParameterField>& parameterFields() const { return m_parameters; }
  // Value i goes to parameter field i. Values beyond the last field are not
  // used; fields beyond the last value keep none; an empty list sets none.
  void setParameterValues(const QVariantList& values);
  // The value of the parameter field of that name (any case), wherever it
  // stands among the positional ones; false when the report has none.
  bool setParameterValue(const QString& name, const QVariant& value);

  // Changing a table's database or connection takes effect at the next run
  // (call invalidate() after changing one directly).
  std::vector<Table>& tables() { return m_tables; }
  void invalidate();
  // Binds every table to one database.
  void setDatabase(const QString& database);

  // A named subreport of this report; throws ReportError when there is none.
  Report& subreport(const QString& name);
  QStringList subreportNames() const;

  // The connection the data sets run on (never owned).
  void setConnection(sql::Connection* connection);

  // Runs the data sets (once) and builds the report's lines. Throws
  // ReportError, or sql::SqlError with the database's message.
  const Document& document();
  // The lines cut into pages, once for every output; laid out as far as the
  // caller has asked (layoutAll, or pageCount() for all of it). Throws as
  // document() does, or ReportError when the page header and footer leave no
  // room for the lines.
  PageLayout& pages();
  int pageCount();
  // The pages as text, a form feed line between them.
  QString toPlainText();

  // Paints every page on the device with its page layout as it stands
  // (applyPageLayout sets the report's own). Answers false when progress
  // asked to stop.
  void applyPageLayout(QPagedPaintDevice& device) const;
  bool paint(QPagedPaintDevice& device, const Progress& progress = {});
  // Throws ReportError when the file cannot be written; answers false (and
  // leaves no file) when progress asked to stop.
  bool writePdf(const QString& fileName, const Progress& progress = {});
  void exportXlsx(const QString& fileName);

private:
  Report(QString path, ReportDefinition def);
  static std::unique_ptr<Report> open(const QString& path, bool isSubreport);
  void run(sql::Connection* fallback);
  sql::Connection* anyConnection() const;
  QVariant boundValue(int parameter, int dayOffset) const;
  QDateTime parameterDate(int parameter) const;
  QString databaseOf(const QString& dataSet) const;
  friend class LayoutBuilder;

  QString m_path;
  ReportDefinition m_def;
  QString m_hospitalName;
  QString m_address;
  std::vector<ParameterField> m_parameters;
  std::vector<Table> m_tables;
  std::map<QString, std::unique_ptr<Report>> m_subreports;  // by upper-case name
  sql::Connection* m_connection = nullptr;
  bool m_ran = false;
  std::map<QString, sql::Rows> m_rows;  // by upper-case data set name
  std::unique_ptr<Document> m_document;
  std::unique_ptr<PageLayout> m_pages;  // reads m_document: declared after it
};

// The file an export writes for the name chosen in the save dialog: a
// workbook is .xlsx, so a chosen ".xls" becomes ".xlsx" (a spreadsheet
// program warns about, or refuses, an .xlsx named .xls), and a name without
// that extension gets it.
QString xlsxFileName(const QString& chosen);

}  // namespace reports
