#pragma once
// The department's period reports: which file each opens, on which database,
// with which values in which order, under which viewer title, and whether it
// asks for dates first. The main window runs them; tests read the lists.

#include "core/appstate.h"

#include <QVariantList>
#include <vector>

namespace core {

enum class PeriodReportId {
  Transaction,
  MonthlyByDate,
  MonthlyByExam,
  Statistical,
  DailyIncomeOPDIPD,
  DailyIncomeCash,
  PaidAssessments,
  UnpaidAssessments,
  StockOnHand,
  ListOfExams,
};

struct PeriodReport {
  PeriodReportId id;
  QString handler;   // the menu item's handler, for messages and tests
  QString file;      // below the Reports folder
  QString database;  // the database the report's tables log on to
  bool asksDates;
  bool testsFileFirst;  // the file is looked for before the date prompt
  QString title;        // of the viewer window
};

// What the date prompt handed back.
struct ReportDates {
  QString StartDate;
  QString enddate;
  QString ReportRevenueID;
};

class PeriodReports {
public:
  static const std::vector<PeriodReport>& catalogue();
  static const PeriodReport& report(PeriodReportId id);
  // The values in the order of the report's parameter fields.
  static QVariantList parameters(PeriodReportId id, const ReportDates& dates, const AppState& app);
  // The report file's full path inside the Reports folder.
  static QString path(const QString& reportsFolder, const PeriodReport& report);
  static QString missingFileMessage(const QString& path);
};

}  // namespace core
