#pragma once
// The {…} tokens of report texts and statements:
//   {?Name}  {?Name+1}  {?Name:mm/dd/yyyy}   a parameter field (dates may move by days)
//   {HospitalName} {Address} {Title} {Page} {Pages} {Now:fmt} {Count}   the report's own values
//   {Field} {Field:##,###.00}                a column of the current row (tables)
//   {Set.Field}                              a column of the first row of a data set
// "{{" and "}}" stand for the braces themselves.

#include <QString>
#include <vector>

namespace reports {

struct Placeholder {
  enum Kind { Parameter, Name, SetField } kind = Name;
  QString set;   // SetField
  QString name;  // parameter, built-in or column name
  int dayOffset = 0;
  QString format;
};

struct TemplatePart {
  QString literal;  // when !isPlaceholder
  bool isPlaceholder = false;
  Placeholder placeholder;
};

// Throws std::invalid_argument with a short reason on a malformed token.
std::vector<TemplatePart> parseTemplate(const QString& text);

bool isBuiltinName(const QString& name);

}  // namespace reports
