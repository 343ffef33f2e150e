#pragma once
// The line chart a report's [chart] section draws: one point per row with a
// date and a numeric value, in date order, drawn with QPainter into a picture
// the page lays out as it does a photo.

#include "platform/sql/record.h"

#include <QDateTime>
#include <QImage>
#include <vector>

namespace reports {

struct ChartPoint {
  QDateTime when;
  double value = 0;
  QString label;      // the date (and time) under the point
  QString valueText;  // the value as the row gave it
};

// The rows that can be drawn, oldest first: a row without a date, or whose
// value is not a number, has no point.
std::vector<ChartPoint> chartPoints(const sql::Rows& rows, const QString& xField, const QString& yField);
// The points as a line chart: axes, a value scale, the dates under the points.
QImage drawLineChart(const std::vector<ChartPoint>& points, const QString& fontFamily, QSize size = QSize(1600, 700));

}  // namespace reports
