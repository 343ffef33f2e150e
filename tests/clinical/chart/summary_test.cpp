// The clinical summary tab's rules: the patient's stays and visits up to the
// screen's own, and the summary of a past admission and of a past visit
// against checked-in texts (each run with its style), CT results apart from
// ultrasound, revoked medicines left out, the screen's patient left where it
// was, and the centring of the hospital's heading.
#include "chartfixture.h"

#include "clinical/chart/clinicalsummary.h"
#include "clinical/chart/confinements.h"
#include "platform/ui/resultcells.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace charttest;
using chart::ClinicalSummary;
using chart::ConfinementRow;
using chart::Confinements;
using chart::Stay;

namespace {

QString summarySourceDir() { return QFileInfo(QStringLiteral(__FILE__)).dir().absolutePath(); }

// The checked-in text; when it differs, what came out is left beside the
// test program to compare.
QString expectedText(const QString& name, const QString& actual) {
  QFile f(summarySourceDir() + QStringLiteral("/../../fixtures/clinical/") + name);
  const QString expected = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(missing %1)").arg(f.fileName());
  if (expected != actual) {
    QFile out(QDir::current().absoluteFilePath(QString(name).replace(QStringLiteral(".expected."), QStringLiteral(".actual."))));
    if (out.open(QIODevice::WriteOnly)) out.write(actual.toUtf8());
  }
  return expected;
}

// One line per run: its style, then its text with each line break shown as ¶.
// The patient's age is today's, so it is shown as {AGE} once checked to be a
// number.
QString dump(std::vector<chart::SummaryRun> runs) {
  for (size_t i = 0; i + 1 < runs.size(); ++i)
    if (runs[i].text == QStringLiteral(" Age         :")) {
      bool number = false;
      runs[i + 1].text.trimmed().toInt(&number);
      EXPECT_TRUE(number) << runs[i + 1].text.toStdString();
      EXPECT_EQ(runs[i + 1].text.size(), 11);
      runs[i + 1].text = QStringLiteral(" {AGE}");
    }
  QString out;
  for (const chart::SummaryRun& r : runs) {
    QString text = r.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\u00b6"));
    out += QStringLiteral("[%1 %2 %3%4] %5\n")
               .arg(r.font)
               .arg(r.size)
               .arg(r.color == ClinicalSummary::kBlue ? QStringLiteral("blue")
                    : r.color == 0                    ? QStringLiteral("black")
                                                      : QString::number(r.color))
               .arg(r.emphasis ? QStringLiteral(" bold") : QString())
               .arg(text);
  }
  return out;
}

}  // namespace

TEST(ConfinementList, ListsThePatientsStaysAndVisitsUpToTheScreensOwnNewestFirst) {
  ChartDb d;
  addPastStays(d.db.conn());
  Nurse n{d.db.info()};
  // Another patient made current elsewhere does not change whose stays list.
  ASSERT_TRUE(n.app.PatientSearch->ValidateAdmission(QStringLiteral("2700001")));
  const sql::Rows rows = Confinements(n.app).list(Stay{QStringLiteral("2600001"), QStringLiteral("H1"), true});
  QStringList keys;
  for (const sql::Record& r : rows) keys << r.text(QStringLiteral("Admision No."));
  EXPECT_EQ(keys, QStringList({"2600001", "2500101B", "2500001"}));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(ui::resultTexts(rows[2]), QStringList({"2500001", "06/01/2025 10:15:00 AM", "06/05/2025 02:00:00 PM", "301"}));
  EXPECT_EQ(rows[1].text(QStringLiteral("Room")), QStringLiteral("OPD"));
  EXPECT_EQ(rows[1].text(QStringLiteral("Discharged Date/Time")), QString());
  // A patient with no stay lists nothing.
  EXPECT_TRUE(Confinements(n.app).list(Stay{QStringLiteral("2600101B"), QStringLiteral("H9"), false}).empty());
}

TEST(ClinicalSummary, APastAdmissionReadsAsTheCheckedInText) {
  ChartDb d;
  addPastStays(d.db.conn());
  Nurse n{d.db.info()};
  ASSERT_TRUE(n.app.PatientSearch->ValidateAdmission(QStringLiteral("2600001")));
  ClinicalSummary s(n.app);
  std::vector<int> meter;
  s.progress = [&](int p) { meter.push_back(p); };
  const QString text =
      dump(s.build({QStringLiteral("2500001"), QStringLiteral("06/01/2025 10:15:00 AM"), QStringLiteral("06/05/2025 02:00:00 PM")},
                   QStringLiteral("H1")));
  EXPECT_EQ(text, expectedText(QStringLiteral("ClinicalSummaryAdmission.expected.txt"), text));
  // The screen's own admission is still the one the search holds.
  EXPECT_EQ(n.app.PatientSearch->Admission().IdNumber, QStringLiteral("2600001"));
  EXPECT_EQ(meter.back(), 100);
}

TEST(ClinicalSummary, APastVisitReadsAsTheCheckedInText) {
  ChartDb d;
  addPastStays(d.db.conn());
  Nurse n{d.db.info()};
  ClinicalSummary s(n.app);
  const QString text =
      dump(s.build({QStringLiteral("2500101B  "), QStringLiteral("09/10/2025 09:00:00 AM"), QString()}, QStringLiteral("H1")));
  EXPECT_EQ(text, expectedText(QStringLiteral("ClinicalSummaryVisit.expected.txt"), text));
}

TEST(ClinicalSummary, AStayNoLookUpFindsStillListsItsSections) {
  ChartDb d;
  addPastStays(d.db.conn());
  d.db.exec(QStringLiteral("UPDATE RADIOLOGY..tbRadioResult SET IdNum = '2599999' WHERE DepartmentID = 'CT'"));
  Nurse n{d.db.info()};
  const QString text = dump(ClinicalSummary(n.app).build({QStringLiteral("2599999"), QString(), QString()}, QStringLiteral("H1")));
  EXPECT_FALSE(text.contains(QStringLiteral("Lastname")));
  EXPECT_FALSE(text.contains(QStringLiteral("Ultrasound Examinations")));
  EXPECT_TRUE(text.contains(QStringLiteral("CT-Scan Examinations :")));
  EXPECT_TRUE(text.contains(QStringLiteral("CHEST PLAIN")));
}

TEST(ClinicalSummary, TheHeadingIsCentredOnColumnFortyAndNeverGoesBelowNoBlanks) {
  struct Case {
    int length, blanks;
  } cases[] = {{0, 40}, {20, 30}, {25, 28}, {27, 26}, {79, 0}, {80, 0}, {81, 0}, {82, 0}, {120, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(ClinicalSummary::centringBlanks(c.length), c.blanks);
  }
  ChartDb d;
  Nurse n{d.db.info()};
  n.app.HospitalName = QStringLiteral("  ") + QString(90, QLatin1Char('H')) + QStringLiteral(" ");
  const std::vector<chart::SummaryRun> runs = ClinicalSummary(n.app).build({QStringLiteral("2699999"), {}, {}}, QStringLiteral("H1"));
  ASSERT_GT(runs.size(), 2u);
  EXPECT_EQ(runs[1].text, QString(90, QLatin1Char('H')) + QStringLiteral("\r\n"));
}

TEST(ClinicalSummary, AVisitKeyEndsInACapitalB) {
  struct Case {
    const char* key;
    bool visit;
  } cases[] = {{"2500101B", true}, {"2500101B  ", true}, {" 2500101B", true}, {"2500101b", false}, {"2500001", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ClinicalSummary::isVisit(QString::fromLatin1(c.key)), c.visit);
  }
}
