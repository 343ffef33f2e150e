/*
 * Prints a report either as a PDF file in the print folder or on a printer. Both ways share one
 * progress callback, which feeds the bar of a long report and carries a cancel back to the code
 * that draws the pages. The folder is looked at before any printer is, so with a folder set
 * neither the printer check nor the dialog is reached.
 */
#include "platform/reports/viewer/reportprinting.h"

#include "platform/reports/report.h"
#include "platform/reports/reporterror.h"

#include <QDateTime>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <memory>

namespace reports {

QString printFolder() { return qEnvironmentVariable("ENDO_PRINT_DIR"); }

namespace {

constexpr qint64 kLongReport = 2000;  // lines

QString pdfName(const Report& report) {
  QString base = report.title().isEmpty() ? QStringLiteral("report") : report.title();
  // Each run of other characters becomes one underscore: "Sales 2024/Q1" gives "Sales_2024_Q1".
  base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
  const QDir dir(printFolder());
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
  QString name = dir.filePath(QStringLiteral("%1-%2.pdf").arg(stamp, base));
  // Two prints of one title within the same millisecond would share a name; the later one gets
  // "-2", then "-3".
  for (int n = 2; QFile::exists(name); ++n) name = dir.filePath(QStringLiteral("%1-%2-%3.pdf").arg(stamp, base).arg(n));
  return name;
}

}  // namespace

bool printReport(Report& report, QWidget* parent, bool askUser) {
  // A long report shows how far it is and can be cancelled; a short one is
  // printed before a bar would be worth showing.
  const bool longReport = report.pages().unitsTotal() > kLongReport;  // a report that cannot run prints nothing
  std::unique_ptr<QProgressDialog> bar;
  if (longReport) {
    bar = std::make_unique<QProgressDialog>(QStringLiteral("Printing the report..."), QStringLiteral("Cancel"), 0, 1, parent);
    bar->setWindowModality(Qt::WindowModal);
    bar->setMinimumDuration(500);
    // Otherwise the dialog would reset itself as soon as its value reached the maximum, which
    // changes with the total reported.
    bar->setAutoReset(false);
    bar->setValue(0);
  }
  // Answering false asks for the printing to stop. Setting the value of a modal progress dialog
  // also handles waiting events, which is how a click on Cancel gets noticed. The counts are
  // capped because the bar takes an int.
  const Progress progress = [&bar](qint64 done, qint64 total) {
    if (!bar) return true;
    bar->setMaximum(int(std::min<qint64>(total, INT_MAX)));
    bar->setValue(int(std::min<qint64>(done, INT_MAX)));
    return !bar->wasCanceled();
  };
  if (!printFolder().isEmpty()) {
    QDir().mkpath(printFolder());
    return report.writePdf(pdfName(report), progress);
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!askUser && QPrinterInfo::availablePrinters().isEmpty()) throw ReportError(QStringLiteral("No printer is set up on this computer."));
  printer.setDocName(report.title());
  // Set before the dialog opens, so that the dialog starts from the report's own page setup.
  report.applyPageLayout(printer);
  if (askUser) {
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  if (report.paint(printer, progress)) return true;
  printer.abort();
  return false;
}

}  // namespace reports
