#pragma once
// Lays a report out once its data sets have run: resolves every text, walks
// each table's rows through its groups and sums, and gives the finished model.

#include "platform/reports/document.h"
#include "platform/sql/record.h"

namespace reports {

class Report;

class LayoutBuilder {
public:
  explicit LayoutBuilder(Report& report) : m_report(report) {}
  Document build();

private:
  struct Context {
    const sql::Record* row = nullptr;
    qint64 count = 0;
    QString dataSet;  // of the row
  };

  std::vector<Block> blocksOf(const std::vector<ElementDef>& elements, Document& doc);
  void addText(const ElementDef& e, std::vector<Block>& out);
  void addTable(const ElementDef& e, std::vector<Block>& out);
  void addFields(const ElementDef& e, std::vector<Block>& out);
  void addImage(const ElementDef& e, std::vector<Block>& out, Document& doc);
  void addChart(const ElementDef& e, std::vector<Block>& out, Document& doc);
  void addSubreport(const ElementDef& e, std::vector<Block>& out, Document& doc);

  QString resolve(const QString& text, const Context& ctx) const;
  QVariant column(const sql::Record& row, const QString& field, const QString& dataSet) const;
  const sql::Rows& rowsOf(const QString& dataSet) const;

  Report& m_report;
};

}  // namespace reports
