#pragma once
// How a value from the database or a parameter reads on paper: dates through
// the old runtime's date formats, numbers through its number formats
// ("##,###.00"), anything else as its text.

#include <QString>
#include <QVariant>

namespace reports {

bool isDateFormat(const QString& format);
QString formatValue(const QVariant& value, const QString& format);
// The spreadsheet's number format for one of ours ("##,###.00" -> "#,##0.00").
QString excelNumberFormat(const QString& format);

}  // namespace reports
