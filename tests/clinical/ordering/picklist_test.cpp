// The pick lists' lines: what a catalogue row becomes, and what the
// handlers read back from it; which rows each list shows.
#include "orderingfixture.h"

#include "clinical/ordering/picklist.h"
#include "clinical/ordering/sendrequests.h"

#include <gtest/gtest.h>
#include <string_view>

using namespace ordering;

TEST(PickLines, BuildAndReadBack) {
  const QVariant null;
  const struct {
    QVariant description;
    QString deptField, code;
    bool lab;
    QString line, readDescription, readDept, readSection, readCode;
  } cases[] = {
      // Capitals become a capital and small letters, blank-filled to 45.
      {QStringLiteral("CBC WITH PLATELET COUNT"), QStringLiteral("XR "), QStringLiteral("12"), false,
       QStringLiteral("Cbc with platelet count") + QString(22, ' ') + QString(5, ' ') + QStringLiteral("XR   12"),
       QStringLiteral("Cbc with platelet count") + QString(22, ' '), QStringLiteral("XR"), QString(), QStringLiteral("  12")},
      // A null name is one blank; a one-character code stands at the end.
      {null, QStringLiteral("US "), QStringLiteral("7"), false, QString(50, ' ') + QStringLiteral("US    7"), QString(45, ' '),
       QStringLiteral("US"), QString(), QStringLiteral("   7")},
      // The laboratory's section and code.
      {QStringLiteral("FBS"), labDeptField(QStringLiteral(" CH ")), QStringLiteral("123"), true,
       QStringLiteral("Fbs") + QString(47, ' ') + QStringLiteral("LBCH  123"), QStringLiteral("Fbs") + QString(42, ' '),
       QStringLiteral("LB"), QStringLiteral("CH "), QStringLiteral(" 123")},
      // Codes longer than four characters are written and read whole.
      {QStringLiteral("Lipid"), labDeptField(null), QStringLiteral("LB0012"), true,
       QStringLiteral("Lipid") + QString(45, ' ') + QStringLiteral("LB   LB0012"), QStringLiteral("Lipid") + QString(40, ' '),
       QStringLiteral("LB"), QStringLiteral("   "), QStringLiteral("LB0012")},
      {QStringLiteral("x"), QStringLiteral("CT "), QStringLiteral("ABCDE"), false,
       QStringLiteral("X") + QString(49, ' ') + QStringLiteral("CT ABCDE"), QStringLiteral("X") + QString(44, ' '), QStringLiteral("CT"),
       QString(), QStringLiteral("ABCDE")},
      // A name longer than 45 characters is cut.
      {QString(60, 'A'), QStringLiteral("PT "), QStringLiteral("1234"), false,
       QStringLiteral("A") + QString(44, 'a') + QString(5, ' ') + QStringLiteral("PT 1234"), QStringLiteral("A") + QString(44, 'a'),
       QStringLiteral("PT"), QString(), QStringLiteral("1234")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    const QString line = buildPickLine(c.description, c.deptField, c.code);
    EXPECT_EQ(line, c.line);
    const PickLineParts p = parsePickLine(line, c.lab);
    EXPECT_EQ(p.description, c.readDescription);
    EXPECT_EQ(p.dept, c.readDept);
    EXPECT_EQ(p.section, c.readSection);
    EXPECT_EQ(p.code, c.readCode);
    EXPECT_EQ(p.code.trimmed(), c.code);
  }
  EXPECT_EQ(labDeptField(QStringLiteral("CHEM")), QStringLiteral("LBCHE"));
  EXPECT_EQ(buildOtherLine(QStringLiteral(" CT SCAN "), QStringLiteral("CT ")),
            QStringLiteral("CT SCAN") + QString(30, ' ') + QStringLiteral("CT"));
  EXPECT_EQ(buildOtherLine(null, null), QString(30, ' '));
}

TEST(PickLines, EachListShowsTheRowsItKeeps) {
  orderingtest::OrderingDb fixture;
  SendRequests send;
  send.orders().model().setTextMatrix(1, 1, QStringLiteral("LB"));
  send.Form_Initialize(fixture.db.conn(), 13000);
  const auto codes = [&](const char* list, bool lab) {
    QStringList out;
    ExamList& l = send.list(QLatin1String(list));
    for (int i = 0; i < l.count(); ++i) out << parsePickLine(l.text(i), lab).code.trimmed();
    return out;
  };
  // Active and common exams only, by name; the rest of the lines' layout is
  // the build's.
  EXPECT_EQ(codes("lstListLaboratory", true), (QStringList{"L5", "L1", "L2", "L4"}));
  EXPECT_EQ(codes("lstListXray", false), QStringList{"12"});
  EXPECT_EQ(codes("lstListUltra", false), (QStringList{"U2", "U1"}));
  ExamList& others = send.list(QStringLiteral("lstListOthers"));
  ASSERT_EQ(others.count(), 2);
  EXPECT_EQ(others.text(1), QStringLiteral("PHYSICAL THERAPY") + QString(30, ' ') + QStringLiteral("PT"));
  EXPECT_EQ(send.list(QStringLiteral("lstListPT")).count(), 0);
  // The orders grid starts empty, its hidden columns hidden.
  const ui::FlexGridModel& g = send.orders().model();
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 21);
  EXPECT_TRUE(g.TextMatrix(1, 1).isEmpty());
  EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("DESCRIPTION") + QString(38, ' '));
  EXPECT_EQ(g.ColWidth(1), 1500);
  EXPECT_EQ(g.ColWidth(8), 4000);
  for (int c = 9; c < 21; ++c) EXPECT_EQ(g.ColWidth(c), 0) << c;
}

// Each list's catalogue answers the exams the list shows and no other: the
// active ones (marks told case and all, the blanks after them aside), and for the
// screen's own three lists the common ones; asked for nothing, it still
// answers its whole master.
TEST(PickLines, EachCatalogueAnswersTheExamsItsListShows) {
  testsupport::TestDb db;
  const QVariant null;
  const struct {
    const char* list;
    const char* table;
    const char* key;
    const char* name;
    bool common;
    QStringList shown;
  } cases[] = {
      {"lstListLaboratory", "tbCoLabExam", "LabExamID", "LabExam", true, {"K1", "K7"}},
      {"lstListXray", "tbCoXrayExam", "XrayExamID", "XrayExam", true, {"K1", "K7"}},
      {"lstListUltra", "tbCoUltraExam", "UltraExamID", "UltraExam", true, {"K1", "K7"}},
      {"lstListPT", "tbCoPTExam", "PTExamID", "PTExam", false, {"K1", "K5", "K6", "K7"}},
      {"lstListCT", "tbCoCTExam", "CTExamID", "CTExam", false, {"K1", "K5", "K6", "K7"}},
      {"lstListRTS", "tbCoRTSExam", "RTSExamID", "RTSExam", false, {"K1", "K5", "K6", "K7"}},
      {"lstListAudio", "tbCoAudioExam", "AudioExamID", "AudioExam", false, {"K1", "K5", "K6", "K7"}},
      {"lstListHS", "tbCoHSExam", "HSExamID", "HSExam", false, {"K1", "K5", "K6", "K7"}},
      {"lstListNuclear", "tbCoNucExam", "NucExamID", "NucExam", false, {"K1", "K5", "K6", "K7"}},
  };
  // Status and common mark of each exam, listed by name (K1 first); K7's
  // marks get a blank after them below.
  const QVariantList marks[] = {{"A", "Y"}, {"I", "Y"}, {null, "Y"}, {"a", "Y"}, {"A", "N"}, {"A", null}, {"A", "Y"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    for (int k = 0; k < 7; ++k) {
      const QString code = QStringLiteral("K%1").arg(k + 1);
      const QString exam = QStringLiteral("EXAM ") + code;
      if (c.common)
        db.exec(QStringLiteral("INSERT INTO BUILD_FILE..%1 (%2, %3, Status, Common) VALUES (?, ?, ?, ?)")
                    .arg(QLatin1String(c.table), QLatin1String(c.key), QLatin1String(c.name)),
                {code, exam, marks[k][0], marks[k][1]});
      else
        db.exec(QStringLiteral("INSERT INTO BUILD_FILE..%1 (%2, %3, Status) VALUES (?, ?, ?)")
                    .arg(QLatin1String(c.table), QLatin1String(c.key), QLatin1String(c.name)),
                {code, exam, marks[k][0]});
    }
    // Written by another program: the server keeps a one-letter mark whole
    // and drops the blank, SQLite keeps both.
    db.exec(QStringLiteral("UPDATE BUILD_FILE..%1 SET Status = Status || ' ' WHERE %2 = 'K7'")
                .arg(QLatin1String(c.table), QLatin1String(c.key)));
    if (c.common)
      db.exec(QStringLiteral("UPDATE BUILD_FILE..%1 SET Common = Common || ' ' WHERE %2 = 'K7'")
                  .arg(QLatin1String(c.table), QLatin1String(c.key)));
    const ListSource* source = listSource(QLatin1String(c.list));
    ASSERT_NE(source, nullptr);
    ExamList list(QLatin1String(c.list));
    fillList(db.conn(), *source, list);
    QStringList listed;
    const bool lab = std::string_view(c.list) == "lstListLaboratory";
    for (int i = 0; i < list.count(); ++i) listed << parsePickLine(list.text(i), lab).code.trimmed();
    EXPECT_EQ(listed, c.shown);
    QStringList whole;
    for (const sql::Record& r : db.conn().call(QLatin1String(source->catalogue))) whole << r.text(QStringLiteral("Code"));
    EXPECT_EQ(whole, (QStringList{"K1", "K2", "K3", "K4", "K5", "K6", "K7"}));
  }
}
