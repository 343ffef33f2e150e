/*
 * Turns query rows into dated points and draws them as a line chart on an image. chartPoints drops
 * rows without a usable date or number and sorts the rest by time. drawLineChart takes the points
 * in the order given, widens the value range to round steps, then paints the grid, the axes, the
 * line and finally the markers with their labels. Points are spaced evenly by position, not by the
 * time between them.
 */
#include "platform/reports/chartsection.h"

#include "platform/vb/runtime.h"

#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace reports {

std::vector<ChartPoint> chartPoints(const sql::Rows& rows, const QString& xField, const QString& yField) {
  std::vector<ChartPoint> out;
  for (const sql::Record& r : rows) {
    const QDateTime when = r.dateTime(xField);
    if (!when.isValid() || r.isNull(yField)) continue;
    const QString text = r.text(yField).trimmed();
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) continue;
    // A time of exactly midnight counts as no time, so the label shows the date alone.
    const bool timed = when.time() != QTime(0, 0);
    out.push_back({when, value, vb::FormatDate(when, timed ? QStringLiteral("mm/dd/yy hh:mm") : QStringLiteral("mm/dd/yy")), text});
  }
  // Points of the same moment keep the order of their rows.
  std::stable_sort(out.begin(), out.end(), [](const ChartPoint& a, const ChartPoint& b) { return a.when < b.when; });
  return out;
}

namespace {

// A step of 1, 2 or 5 times a power of ten that cuts the span into about five.
double niceStep(double span) {
  if (span <= 0) return 1;
  // A span of 23 gives raw 4.6 and power 1, so the step is 5; a span of 60 gives 12 and 10, so the
  // step is 20.
  const double raw = span / 5;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

}  // namespace

QImage drawLineChart(const std::vector<ChartPoint>& points, const QString& fontFamily, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font(fontFamily);
  // The text scales with the picture: a height of 560 gives 20-pixel type.
  font.setPixelSize(size.height() / 28);
  p.setFont(font);
  const QFontMetrics fm(font);

  double low = points.empty() ? 0 : points.front().value, high = low;
  for (const ChartPoint& pt : points) {
    low = std::min(low, pt.value);
    high = std::max(high, pt.value);
  }
  // Equal values or no points would leave a zero range for yOf to divide by; a single 7 gets the
  // range 6 to 8.
  if (high == low) {
    low -= 1;
    high += 1;
  }
  const double step = niceStep(high - low);
  // Values from 3 to 26 with a step of 5 widen to 0 and 30, so the grid lines fall on multiples of
  // the step.
  low = std::floor(low / step) * step;
  high = std::ceil(high / step) * step;

  const int left = fm.horizontalAdvance(QStringLiteral("000000.0")) + 20;
  const int bottom = fm.height() * 3;
  const QRect plot(left, fm.height(), size.width() - left - 40, size.height() - bottom - fm.height());
  // Pixel rows count downwards, so a higher value is subtracted from the bottom.
  const auto yOf = [&](double v) { return plot.bottom() - (v - low) / (high - low) * plot.height(); };
  const int n = int(points.size());
  // The first and last dates' labels stay inside the picture.
  const int labelWidth = fm.horizontalAdvance(QStringLiteral("00/00/00 00:00")) + 10;
  const double inset = std::max(30.0, labelWidth / 2.0);
  const auto xOf = [&](int i) {
    // A single point sits in the middle, which also avoids dividing by n - 1 = 0.
    return n == 1 ? plot.center().x() : plot.left() + inset + double(i) * (plot.width() - 2 * inset) / (n - 1);
  };

  p.setPen(QPen(QColor(220, 220, 220), 1));
  // The extra half step keeps the top line when repeated adding drifts slightly past high.
  for (double v = low; v <= high + step / 2; v += step) {
    p.drawLine(QPointF(plot.left(), yOf(v)), QPointF(plot.right(), yOf(v)));
    p.setPen(Qt::black);
    const QString t = QLocale::c().toString(v, 'g', 8);
    p.drawText(QRectF(0, yOf(v) - fm.height() / 2.0, left - 10, fm.height()), Qt::AlignRight | Qt::AlignVCenter, t);
    p.setPen(QPen(QColor(220, 220, 220), 1));
  }
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(plot.bottomLeft(), plot.bottomRight());
  p.drawLine(plot.bottomLeft(), plot.topLeft());

  QPainterPath line;
  for (int i = 0; i < n; ++i) {
    const QPointF at(xOf(i), yOf(points[size_t(i)].value));
    if (i == 0)
      line.moveTo(at);
    else
      line.lineTo(at);
  }
  p.setPen(QPen(QColor(200, 30, 30), 3));
  p.drawPath(line);
  p.setBrush(QColor(200, 30, 30));
  // Labels under the axis, thinned out when the dates would run together.
  const int every = std::max(1, int(std::ceil(double(labelWidth) * n / plot.width())));
  // A second pass puts the markers and texts on top of the finished line.
  for (int i = 0; i < n; ++i) {
    const ChartPoint& pt = points[size_t(i)];
    const QPointF at(xOf(i), yOf(pt.value));
    p.setPen(QPen(QColor(200, 30, 30), 2));
    p.drawEllipse(at, 7, 7);
    p.setPen(Qt::black);
    p.drawText(QRectF(at.x() - 100, at.y() - fm.height() - 10, 200, fm.height()), Qt::AlignCenter, pt.valueText);
    // With labels 100 wide, 20 points and a plot 800 wide, every is 2.5 rounded up to 3, so points
    // 0, 3, 6 and so on get a date.
    if (i % every == 0)
      p.drawText(QRectF(at.x() - labelWidth / 2.0, plot.bottom() + 8, labelWidth, fm.height() * 2), Qt::AlignHCenter | Qt::AlignTop,
                 pt.label);
  }
  p.end();
  return image;
}

}  // namespace reports
