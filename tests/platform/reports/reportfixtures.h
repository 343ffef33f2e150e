/*
 * Supplies the report tests with input and reads their output back. File paths start from this
 * header's own location, so report files and expected texts are found in the source tree.
 * addCharges must run before a report that reads its tables, and once per database, since a second
 * CREATE TABLE would fail. pdfText reports trouble through its error string instead of failing the
 * test, so callers check that before the text.
 */
#pragma once
// The report fixtures: the report files under tests/fixtures/reports and the
// two small tables they read, made in the test's own fresh database.

#include "support/testdb.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace reportfixtures {

inline QString folder() { return QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../fixtures/reports")); }

// cleanPath folds the ".." steps away, giving tests/fixtures/reports/Charges.rpt for Charges.rpt.
inline QString path(const QString& fileName) { return QDir::cleanPath(folder() + QLatin1Char('/') + fileName); }

inline QString readText(const QString& fileName) {
  QFile f(path(fileName));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

// Seven charges in two departments (one outside March 2024) and one bill.
inline void addCharges(testsupport::TestDb& db) {
  db.conn().executeDdl(
      QStringLiteral("CREATE TABLE CLINICAL_AREA..tbTestCharges (Dept VARCHAR(10), Code VARCHAR(10), Description VARCHAR(100),"
                     " Amount NUMERIC(19,4), ChargeDate TIMESTAMP)"));
  db.conn().executeDdl(
      QStringLiteral("CREATE TABLE BILLING..tbTestBill (IdNum VARCHAR(10), PatientName VARCHAR(60), Balance NUMERIC(19,4))"));
  // The tests spell out sums of these rows: in March EY comes to 20,000.75 and MD to 4,250.75. A
  // changed amount or date changes those figures and the expected page.
  const struct {
    const char *dept, *code, *description, *amount, *date;
  } rows[] = {
      {"EY", "EGD", "ESOPHAGOGASTRODUODENOSCOPY", "4500.00", "2024-03-01 08:15:00"},
      {"EY", "COLO", "COLONOSCOPY", "12500.50", "2024-03-15 10:00:00"},
      {"EY", "SIG", "SIGMOIDOSCOPY", "3000.25", "2024-03-31 23:59:00"},  // last minute of the end day
      {"MD", "DRF1", "DOCTOR'S FEE, DR. SANTOS", "2000.00", "2024-03-02 09:00:00"},
      {"MD", "DRF2", "DOCTOR'S FEE, DR. REYES", "1500.00", "2024-03-20 14:30:00"},
      {"MD", "DRF3", "ANESTHESIA", "750.75", "2024-03-20 15:00:00"},
      {"EY", "ERCP", "ERCP", "9999.00", "2024-04-01 00:00:00"},  // after the period
  };
  for (const auto& r : rows)
    db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbTestCharges (Dept, Code, Description, Amount, ChargeDate) VALUES (?, ?, ?, ?, ?)"),
            {QString::fromUtf8(r.dept), QString::fromUtf8(r.code), QString::fromUtf8(r.description), QString::fromUtf8(r.amount),
             QString::fromUtf8(r.date)});
  db.exec(QStringLiteral("INSERT INTO BILLING..tbTestBill (IdNum, PatientName, Balance) VALUES (?, ?, ?)"),
          {QStringLiteral("IP1"), QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("1234.5")});
}

// The text of a PDF through poppler's pdftotext (scripts/setup.sh installs it).
inline QString pdfText(const QString& pdf, QString* error) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) {
    *error = QStringLiteral("pdftotext is missing: install poppler-utils (scripts/setup.sh does)");
    return QString();
  }
  QProcess p;
  // -layout keeps the columns side by side, so a label and its amount stay on one line; the final
  // "-" sends the text to standard output.
  p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // A tool that cannot start or runs past 30 seconds makes waitForFinished return false.
  if (!p.waitForFinished(30000) || p.exitCode() != 0) {
    *error = QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString();
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace reportfixtures
