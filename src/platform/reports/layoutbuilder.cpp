/*
 * Combines a report's definition with the rows already read and produces a Document of finished
 * texts, tables and pictures. build() sends the page header, body and page footer through
 * blocksOf, which passes each element to the method for its kind. Those methods get rows from
 * rowsOf, single values from column and placeholder texts from resolve, then append blocks. The
 * Document is passed along because images, charts and subreports also store pictures in it, and
 * their keys depend on how many it already holds.
 */
#include "platform/reports/layoutbuilder.h"

#include "platform/reports/chartsection.h"

#include "platform/reports/placeholder.h"
#include "platform/reports/report.h"
#include "platform/reports/reporterror.h"
#include "platform/reports/valueformat.h"
#include "platform/vb/money.h"
#include "platform/vb/runtime.h"

#include <QDateTime>

namespace reports {

Document LayoutBuilder::build() {
  Document doc;
  doc.title = m_report.m_def.title;
  doc.page = m_report.m_def.page;
  doc.header = blocksOf(m_report.m_def.pageHeader, doc);
  doc.body = blocksOf(m_report.m_def.body, doc);
  doc.footer = blocksOf(m_report.m_def.pageFooter, doc);
  return doc;
}

std::vector<Block> LayoutBuilder::blocksOf(const std::vector<ElementDef>& elements, Document& doc) {
  std::vector<Block> out;
  for (const auto& e : elements) {
    // A name without stored rows counts as empty too, so the element is left out with no trace in
    // the output.
    if (!e.when.isEmpty() && rowsOf(e.when).empty()) continue;
    switch (e.kind) {
      case ElementDef::Text: addText(e, out); break;
      case ElementDef::Table: addTable(e, out); break;
      case ElementDef::Fields: addFields(e, out); break;
      case ElementDef::Image: addImage(e, out, doc); break;
      case ElementDef::Subreport: addSubreport(e, out, doc); break;
      case ElementDef::Chart: addChart(e, out, doc); break;
      case ElementDef::PageBreak: {
        Block b;
        b.kind = Block::PageBreak;
        out.push_back(b);
        break;
      }
    }
  }
  return out;
}

// The rows are kept under upper-case names, hence toUpper. The reference goes to the report's own
// rows, or to a shared empty set, so callers may keep pointers to records while those rows stay
// unchanged.
const sql::Rows& LayoutBuilder::rowsOf(const QString& dataSet) const {
  static const sql::Rows kNone;
  const auto it = m_report.m_rows.find(dataSet.toUpper());
  return it == m_report.m_rows.end() ? kNone : it->second;
}

// A missing column is an error in the report file and stops it with a message, while a null value
// in an existing column is returned like any other.
QVariant LayoutBuilder::column(const sql::Record& row, const QString& field, const QString& dataSet) const {
  if (!row.has(field))
    throw ReportError(
        QStringLiteral("The report %1 cannot be shown: its data set \"%2\" has no column \"%3\".").arg(m_report.m_path, dataSet, field));
  return row.value(field);
}

// Replaces placeholders in a fixed order of precedence: parameters and {DataSet.Field} first, then
// a column of the current row, then the built-in names. A column called Title or Count therefore
// hides the built-in of that name while a row is given.
QString LayoutBuilder::resolve(const QString& text, const Context& ctx) const {
  QString out;
  for (const auto& part : parseTemplate(text)) {
    if (!part.isPlaceholder) {
      out += part.literal;
      continue;
    }
    const Placeholder& p = part.placeholder;
    if (p.kind == Placeholder::Parameter) {
      const int i = m_report.m_def.parameterIndex(p.name);
      const ParameterField& field = m_report.m_parameters[i];
      // A parameter without a value leaves a gap in the text and is no error.
      if (!field.hasValue || field.value.isNull()) continue;
      // A day offset or a format needs a real date to work on. With an offset of 1 and no format,
      // the day after the parameter's date is printed as mm/dd/yyyy; with neither, the value is
      // written as it is.
      if (field.type == ParameterType::Date && (p.dayOffset || !p.format.isEmpty()))
        out += vb::FormatDate(m_report.parameterDate(i).addDays(p.dayOffset), p.format.isEmpty() ? QStringLiteral("mm/dd/yyyy") : p.format);
      else
        out += p.format.isEmpty() ? vb::CStr(field.value) : formatValue(field.value, p.format);
    } else if (p.kind == Placeholder::SetField) {
      const sql::Rows& rows = rowsOf(p.set);
      // Takes the first row of the data set, whatever row is current; an empty set adds nothing.
      if (!rows.empty()) out += formatValue(column(rows.front(), p.name, p.set), p.format);
    } else if (ctx.row && ctx.row->has(p.name)) {
      out += formatValue(ctx.row->value(p.name), p.format);
    } else if (p.name.compare(QLatin1String("HospitalName"), Qt::CaseInsensitive) == 0) {
      out += m_report.m_hospitalName;
    } else if (p.name.compare(QLatin1String("Address"), Qt::CaseInsensitive) == 0) {
      out += m_report.m_address;
    } else if (p.name.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0) {
      out += m_report.m_def.title;
    } else if (p.name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0) {
      // The number is not known until the pages are laid out, so a marker holds its place.
      out += kPageMarker;
    } else if (p.name.compare(QLatin1String("Pages"), Qt::CaseInsensitive) == 0) {
      out += kPagesMarker;
    } else if (p.name.compare(QLatin1String("Now"), Qt::CaseInsensitive) == 0) {
      out += vb::FormatDate(QDateTime::currentDateTime(), p.format.isEmpty() ? QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM") : p.format);
    } else if (p.name.compare(QLatin1String("Count"), Qt::CaseInsensitive) == 0) {
      // What is counted depends on the caller: a group footer passes the rows of its group, the
      // total line the rows of the table, and the other callers 0.
      out += QString::number(ctx.count);
    } else if (ctx.row) {
      column(*ctx.row, p.name, ctx.dataSet);  // throws: names the missing column
    }
  }
  return out;
}

void LayoutBuilder::addText(const ElementDef& e, std::vector<Block>& out) {
  for (const auto& line : e.lines) {
    Block b;
    b.style = line.style;
    if (line.kind == TextLine::Rule)
      b.kind = Block::Rule;
    else if (line.kind == TextLine::Empty)
      b.kind = Block::EmptyLine;
    else
      b.text = resolve(line.text, {});
    out.push_back(b);
  }
}

namespace {

// The running sums of one group level, or of the whole table.
struct Sums {
  // One amount per column, also for columns that are not summed, so that a column's index serves
  // here unchanged.
  std::vector<vb::Money> money;
  qint64 count = 0;
  explicit Sums(size_t columns = 0) : money(columns) {}
};

}  // namespace

// Goes through the rows once and writes captions, group headers, details, group footers and the
// total as it meets them. Groups are runs of neighbouring rows with equal keys, so the statement
// has to sort by the group fields, or one group appears several times.
void LayoutBuilder::addTable(const ElementDef& e, std::vector<Block>& out) {
  const sql::Rows& rows = rowsOf(e.dataSet);
  const auto& cols = e.columns;
  Block b;
  b.kind = Block::Table;
  for (const auto& c : cols) b.widths.push_back(c.width);

  Row captions{Row::Captions, {}};
  for (const auto& c : cols) captions.cells.push_back({c.caption, {}, {}, 1, c.align});
  b.rows.push_back(captions);

  // The label of a sums line covers the columns before the first aggregate, and at least one. With
  // Name, Unit and a summed Amount it spans 2; without any aggregate it spans the table.
  int labelSpan = int(cols.size());
  for (int i = 0; i < int(cols.size()); ++i)
    if (cols[i].aggregate != Aggregate::None) {
      labelSpan = std::max(1, i);
      break;
    }
  auto sumsRow = [&](Row::Kind kind, const QString& label, const Sums& sums) {
    Row r{kind, {}};
    r.cells.push_back({label, {}, {}, labelSpan, Qt::AlignLeft});
    for (int i = labelSpan; i < int(cols.size()); ++i) {
      Cell cell{QString(), {}, {}, 1, cols[i].align};
      if (cols[i].aggregate == Aggregate::Sum) {
        // The double is for the spreadsheet; the text is formatted from the Money value itself.
        cell.number = sums.money[i].toDouble();
        cell.numberFormat = cols[i].format;
        cell.text = cols[i].format.isEmpty() ? vb::CStr(QVariant::fromValue(sums.money[i])) : vb::Format(sums.money[i], cols[i].format);
      } else if (cols[i].aggregate == Aggregate::Count) {
        cell.number = sums.count;
        cell.text = QString::number(sums.count);
      }
      r.cells.push_back(cell);
    }
    b.rows.push_back(r);
  };

  const size_t levels = e.groups.size();
  std::vector<QString> keys(levels);
  std::vector<Sums> groupSums(levels, Sums(cols.size()));
  // A footer is written when the next group's row is already current, so its columns must come
  // from the last row of the group that ended. The pointers go into rows, which does not change
  // here.
  std::vector<const sql::Record*> lastOfGroup(levels, nullptr);
  Sums total(cols.size());

  // Closes from the innermost level outwards to "from": with three levels and from = 1 it visits
  // 2, then 1. With from equal to levels it does nothing.
  auto closeGroups = [&](size_t from) {
    for (size_t level = levels; level-- > from;) {
      if (!e.groups[level].footer.isEmpty())
        sumsRow(Row::GroupFooter, resolve(e.groups[level].footer, {lastOfGroup[level], groupSums[level].count, e.dataSet}),
                groupSums[level]);
    }
  };

  for (size_t r = 0; r < rows.size(); ++r) {
    const sql::Record& row = rows[r];
    // Stays at levels when no key differs, which makes both the closing and the opening below do
    // nothing.
    size_t changed = levels;
    for (size_t level = 0; level < levels; ++level) {
      const QString key = vb::CStr(column(row, e.groups[level].field, e.dataSet));
      // The first level that differs decides, and the levels inside it start again even with equal
      // keys: when the ward changes, bed 1 of the new ward is a new group. The first row opens
      // every level.
      if (r == 0 || key != keys[level]) {
        changed = level;
        break;
      }
    }
    // Must come before the keys and sums are reset, because the footers still need those of the
    // old groups.
    if (r > 0) closeGroups(changed);
    for (size_t level = changed; level < levels; ++level) {
      keys[level] = vb::CStr(column(row, e.groups[level].field, e.dataSet));
      groupSums[level] = Sums(cols.size());
      if (!e.groups[level].header.isEmpty())
        b.rows.push_back(
            {Row::GroupHeader, {{resolve(e.groups[level].header, {&row, 0, e.dataSet}), {}, {}, int(cols.size()), Qt::AlignLeft}}});
    }

    Row detail{Row::Detail, {}};
    for (size_t i = 0; i < cols.size(); ++i) {
      const ColumnDef& c = cols[i];
      Cell cell{QString(), {}, {}, 1, c.align};
      // A text with placeholders is shown as resolved; it gets no number for the spreadsheet and
      // takes no part in sums.
      if (c.field.contains(QLatin1Char('{'))) {
        cell.text = resolve(c.field, {&row, 0, e.dataSet});
      } else {
        const QVariant v = column(row, c.field, e.dataSet);
        cell.text = formatValue(v, c.format);
        // The number goes along only with a format that is not a date format. A value that cannot
        // be converted keeps its text and simply has no number.
        if (!c.format.isEmpty() && !isDateFormat(c.format) && !v.isNull()) {
          try {
            cell.number = vb::Money::fromVariant(v).toDouble();
            cell.numberFormat = c.format;
          } catch (const std::exception&) {
          }
        }
        if (c.aggregate == Aggregate::Sum) {
          vb::Money m;
          try {
            m = vb::Money::fromVariant(v);
          } catch (const std::exception&) {
            // Stops the report, because leaving the value out would print a sum that does not
            // match the rows shown.
            throw ReportError(QStringLiteral("The report %1 cannot be shown: the column \"%2\" holds \"%3\", which cannot be added up.")
                                  .arg(m_report.m_path, c.field, v.toString()));
          }
          total.money[i] += m;
          // Each level adds the amount itself, so an outer group's sum covers the groups inside it
          // without adding up footers.
          for (auto& s : groupSums) s.money[i] += m;
        }
      }
      detail.cells.push_back(cell);
    }
    b.rows.push_back(detail);
    ++total.count;
    for (size_t level = 0; level < levels; ++level) {
      ++groupSums[level].count;
      lastOfGroup[level] = &row;
    }
  }
  // The last groups have no following row to close them. This has to come before the total line.
  if (!rows.empty()) closeGroups(0);
  if (rows.empty() && !e.empty.isEmpty()) b.rows.push_back({Row::Empty, {{resolve(e.empty, {}), {}, {}, int(cols.size()), Qt::AlignLeft}}});
  // No row goes along, since the total belongs to none; {Count} gives the number of rows in the
  // table.
  if (!rows.empty() && !e.total.isEmpty()) sumsRow(Row::Total, resolve(e.total, {nullptr, total.count, e.dataSet}), total);
  out.push_back(std::move(b));
}

// Shows the first row as label and value pairs. With no rows the labels stay and the values are
// empty, so the form keeps its shape.
void LayoutBuilder::addFields(const ElementDef& e, std::vector<Block>& out) {
  const sql::Rows& rows = rowsOf(e.dataSet);
  Block b;
  b.kind = Block::Table;
  b.fieldList = true;
  b.widths = {30, 70};
  for (const auto& f : e.fields) {
    QString value;
    if (!rows.empty())
      value = f.field.contains(QLatin1Char('{')) ? resolve(f.field, {&rows.front(), 0, e.dataSet})
                                                 : formatValue(column(rows.front(), f.field, e.dataSet), f.format);
    b.rows.push_back({Row::Field, {{resolve(f.label, {}), {}, {}, 1, Qt::AlignLeft}, {value, {}, {}, 1, Qt::AlignLeft}}});
  }
  out.push_back(std::move(b));
}

void LayoutBuilder::addImage(const ElementDef& e, std::vector<Block>& out, Document& doc) {
  const sql::Rows& rows = rowsOf(e.dataSet);
  if (rows.empty()) return;
  const QImage image = QImage::fromData(column(rows.front(), e.imageField, e.dataSet).toByteArray());
  if (image.isNull()) return;  // no photo: the report shows none
  Block b;
  b.kind = Block::Image;
  // Counts the pictures already in the document, which is shared by header, body and footer, so a
  // later key gets a higher number: "image1", then "image2".
  b.image = QStringLiteral("image%1").arg(doc.images.size() + 1);
  b.widthPercent = e.widthPercent;
  b.style.align = e.align;
  doc.images.insert(b.image, image);
  out.push_back(std::move(b));
}

void LayoutBuilder::addChart(const ElementDef& e, std::vector<Block>& out, Document& doc) {
  const sql::Rows& rows = rowsOf(e.dataSet);
  // The values are not used; the calls are for the error that column throws. chartPoints leaves
  // out rows it cannot draw, so a misspelled column would otherwise look like missing data.
  for (const sql::Record& r : rows) {
    column(r, e.chartX, e.dataSet);
    column(r, e.chartY, e.dataSet);
  }
  const std::vector<ChartPoint> points = chartPoints(rows, e.chartX, e.chartY);
  // Placed before the test for points, so the title also stands above the text that replaces an
  // empty chart.
  const QString title = resolve(e.chartTitle, {});
  if (!title.isEmpty()) {
    Block t;
    t.style.align = Qt::AlignHCenter;
    t.style.bold = true;
    t.text = title;
    out.push_back(std::move(t));
  }
  if (points.empty()) {
    Block none;
    none.text = resolve(e.chartEmpty, {});
    if (!none.text.isEmpty()) out.push_back(std::move(none));
    return;
  }
  Block b;
  b.kind = Block::Image;
  b.image = QStringLiteral("chart%1").arg(doc.images.size() + 1);
  b.widthPercent = e.widthPercent;
  b.style.align = Qt::AlignHCenter;
  // Drawn at drawLineChart's default size; widthPercent decides how wide the picture appears on
  // the page.
  doc.images.insert(b.image, drawLineChart(points, m_report.m_def.page.fontFamily));
  out.push_back(std::move(b));
  // The values drawn, also as text: the plain-text output and a reader
  // without the picture see them.
  Block values;
  QStringList parts;
  for (const ChartPoint& p : points) parts << QString(p.label + QStringLiteral(": ") + p.valueText);
  values.text = parts.join(QStringLiteral("   "));
  values.style.align = Qt::AlignHCenter;
  out.push_back(std::move(values));
}

// Takes over the body of the finished subreport. Its page header, page footer and page setup are
// not used, so the blocks follow this report's page.
void LayoutBuilder::addSubreport(const ElementDef& e, std::vector<Block>& out, Document& doc) {
  const Document& sub = m_report.subreport(e.subreport).document();
  for (Block b : sub.body) {
    if (b.kind == Block::Image) {
      // Both documents number their pictures from 1, so the subreport's name goes in front:
      // "image1" of the subreport Labs becomes "Labs.image1". The loop works on a copy of the
      // block, which leaves the subreport's own document unchanged.
      const QString key = e.subreport + QLatin1Char('.') + b.image;
      doc.images.insert(key, sub.images.value(b.image));
      b.image = key;
    }
    out.push_back(std::move(b));
  }
}

}  // namespace reports
