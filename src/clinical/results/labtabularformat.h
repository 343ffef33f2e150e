#pragma once
// The laboratory results of one stay as a matrix: down the side a caption
// row per section followed by its exams with their normal values, across the
// top one column per day of the stay's result period, in each cell the
// exam's results of that day. Each exam row is known by the exam's code (the
// graph of that exam is asked for by it), which its last, hidden column
// also shows. The build is pure (rows in, cells out); a thin adapter writes
// it into a grid.

#include "platform/sql/cursor.h"
#include "platform/sql/record.h"

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

namespace sql {
class Connection;
}
namespace ui {
class FlexGridModel;
}

namespace resultreview {

// One result as the normal-values procedure gives it.
struct LabMatrixRow {
  QString section, exam, normalValue;
  QDateTime resultDate;  // invalid: no date, placed in no column
  QVariant result;       // NULL shows as ""
  QString labExamId;
};

// The result period: the number of day columns and the first day.
struct LabPeriod {
  int maxcol = 0;
  QDateTime startDate;
};

struct LabMatrix {
  // A day column as wide as its "mm/dd/yy" header.
  static constexpr int kExamWidth = 3500, kNormalWidth = 2000, kDayWidth = 1000;
  int cols = 3;
  std::vector<QStringList> cells;  // row 0: the headers; every row has cols cells
  std::vector<int> widths;         // twips; 0 hides a column
  // Each row's exam code; none on the headers, a section's caption and a blank row.
  std::vector<std::optional<QString>> exams;
  bool tinted = false;  // the body shows on the light red of a matrix with results
  int rows() const { return int(cells.size()); }
};

// The matrix of the rows in the order given (a section's rows together, an
// exam's together within it).
LabMatrix buildLabMatrix(const std::optional<LabPeriod>& period, const std::vector<LabMatrixRow>& rows);
// The result period of the rows, as the server's result-period procedure
// answers it for the same stay: from the day of the first dated result to
// the day of the last (the count of days between, plus one, and the first
// day at midnight); none when no row has a date.
std::optional<LabPeriod> labPeriodOf(const std::vector<LabMatrixRow>& rows);
// A result as a cell shows it: a number in invariant form without leading
// or trailing zeros, but always a digit before the point ("0.5", "-0.5",
// "12.5"), any other text trimmed, NULL as "".
QString labResultText(const QVariant& result);

// The body's colour of a matrix with results (0x00BBGGRR): red 255, green 192, blue 192.
inline constexpr quint32 kMatrixBackColor = 0xC0C0FF;

class clsLaboratoryTabularFormat {
public:
  QString AdmissionNumber;
  QString LabExamID;

  // Reads the stay's results on the connection, in one statement, and
  // rebuilds the grid from them and the period they span (its fixed
  // columns: the exam and its normal values).
  void Load_Results(sql::Connection& db, ui::FlexGridModel& Grid);
  // The exam code of a row of the grid last loaded; "" on a row of no exam
  // (or of an exam without a code).
  QString examOfRow(int row) const;
  // Whether the grid last loaded lists an exam.
  bool hasExams() const;
  // The matrix alone.
  LabMatrix build(sql::Connection& db) const;
  // The stay's results as the results procedure answers them.
  std::vector<LabMatrixRow> readRows(sql::Connection& db) const;

private:
  sql::Cursor readResults(sql::Connection& db) const;

  std::vector<std::optional<QString>> m_exams;
};

// Writes the matrix into the grid: shape, texts, widths.
void showLabMatrix(const LabMatrix& m, ui::FlexGridModel& grid);

}  // namespace resultreview
