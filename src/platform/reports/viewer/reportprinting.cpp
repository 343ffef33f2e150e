#include "platform/reports/viewer/reportprinting.h"

#include "platform/reports/report.h"
#include "platform/reports/reporterror.h"

#include <QDateTime>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace reports {

QString printFolder() { return qEnvironmentVariable("ENDO_PRINT_DIR"); }

namespace {

QString pdfName(const Report& report) {
  QString base = report.title().isEmpty() ? QStringLiteral("report") : report.title();
  base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
  const QDir dir(printFolder());
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
  QString name = dir.filePath(QStringLiteral("%1-%2.pdf").arg(stamp, base));
  for (int n = 2; QFile::exists(name); ++n) name = dir.filePath(QStringLiteral("%1-%2-%3.pdf").arg(stamp, base).arg(n));
  return name;
}

}  // namespace

bool printReport(Report& report, QWidget* parent, bool askUser) {
  report.document();  // a report that cannot run prints nothing
  if (!printFolder().isEmpty()) {
    QDir().mkpath(printFolder());
    report.writePdf(pdfName(report));
    return true;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!askUser && QPrinterInfo::availablePrinters().isEmpty())
    throw ReportError(QStringLiteral("No printer is set up on this computer."));
  printer.setDocName(report.title());
  report.applyPageLayout(printer);
  if (askUser) {
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  report.paint(printer);
  return true;
}

}  // namespace reports
