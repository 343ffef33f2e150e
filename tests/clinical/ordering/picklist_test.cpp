// The pick lists' lines: what a catalogue row becomes, the fields the
// handlers read and the text the list shows; which rows each list shows.
#include "orderingfixture.h"

#include "clinical/ordering/picklist.h"
#include "clinical/ordering/sendrequests.h"

#include <gtest/gtest.h>

using namespace ordering;

namespace ordering {
// A line in a failure message.
void PrintTo(const PickLine& l, std::ostream* os) {
  *os << '[' << l.description.toStdString() << '|' << l.dept.toStdString() << '|' << l.section.toStdString() << '|' << l.code.toStdString() << ']';
}
}  // namespace ordering

TEST(PickLines, BuildAndReadBack) {
  const QVariant null;
  const struct {
    QVariant description;
    QString dept;
    QVariant section;
    QString code;
    bool lab;
    QString line, readDescription, readDept, readSection, readCode;
  } cases[] = {
      // Capitals become a capital and small letters, blank-filled to 45.
      {QStringLiteral("CBC WITH PLATELET COUNT"), QStringLiteral("XR"), null, QStringLiteral("12"), false,
       QStringLiteral("Cbc with platelet count") + QString(22, ' ') + QString(5, ' ') + QStringLiteral("XR   12"),
       QStringLiteral("Cbc with platelet count") + QString(22, ' '), QStringLiteral("XR"), QString(), QStringLiteral("  12")},
      // A null name is one blank; a one-character code stands at the end.
      {null, QStringLiteral("US"), null, QStringLiteral("7"), false, QString(50, ' ') + QStringLiteral("US    7"), QString(45, ' '),
       QStringLiteral("US"), QString(), QStringLiteral("   7")},
      // The laboratory's section and code.
      {QStringLiteral("FBS"), QStringLiteral("LB"), QStringLiteral(" CH "), QStringLiteral("123"), true,
       QStringLiteral("Fbs") + QString(47, ' ') + QStringLiteral("LBCH  123"), QStringLiteral("Fbs") + QString(42, ' '),
       QStringLiteral("LB"), QStringLiteral("CH "), QStringLiteral(" 123")},
      // Codes longer than four characters are written and read whole.
      {QStringLiteral("Lipid"), QStringLiteral("LB"), null, QStringLiteral("LB0012"), true,
       QStringLiteral("Lipid") + QString(45, ' ') + QStringLiteral("LB   LB0012"), QStringLiteral("Lipid") + QString(40, ' '),
       QStringLiteral("LB"), QStringLiteral("   "), QStringLiteral("LB0012")},
      {QStringLiteral("x"), QStringLiteral("CT"), null, QStringLiteral("ABCDE"), false,
       QStringLiteral("X") + QString(49, ' ') + QStringLiteral("CT ABCDE"), QStringLiteral("X") + QString(44, ' '), QStringLiteral("CT"),
       QString(), QStringLiteral("ABCDE")},
      // A name longer than 45 characters is cut.
      {QString(60, 'A'), QStringLiteral("PT"), null, QStringLiteral("1234"), false,
       QStringLiteral("A") + QString(44, 'a') + QString(5, ' ') + QStringLiteral("PT 1234"), QStringLiteral("A") + QString(44, 'a'),
       QStringLiteral("PT"), QString(), QStringLiteral("1234")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    const QString deptField = c.lab ? labDeptField(c.section) : c.dept + QLatin1Char(' ');
    EXPECT_EQ(buildPickLine(c.description, deptField, c.code), c.line);
    // The line is a value: its fields are read, never cut from its text.
    const PickLine v = c.lab ? labLine(c.description, c.section, c.code) : examLine(c.description, c.dept, c.code);
    EXPECT_EQ(v.text(), c.line);
    EXPECT_EQ(v.descriptionField(), c.readDescription);
    EXPECT_EQ(v.dept, c.readDept);
    EXPECT_EQ(v.sectionField(), c.readSection);
    EXPECT_EQ(v.codeField(), c.readCode);
    EXPECT_EQ(v.code, c.code);
  }
  // The name as a line shows it: a capital, then small letters, beyond
  // ASCII too, whatever case the catalogue wrote it in.
  const std::pair<QString, QString> shown[] = {
      {QStringLiteral("x-RAY OF Chest [PA]"), QStringLiteral("X-ray of chest [pa]")},
      {QStringLiteral("2D ECHO"), QStringLiteral("2d echo")},
      {QStringLiteral("PEÑA'S TEST"), QStringLiteral("Peña's test")},
      {QStringLiteral("ñandu"), QStringLiteral("Ñandu")},
      {QStringLiteral("ÉCHO DOPPLER"), QStringLiteral("Écho doppler")},
      {QString(), QStringLiteral(" ")},
      {QString(44, 'B') + QStringLiteral("CÉ"), QStringLiteral("B") + QString(43, 'b') + QStringLiteral("c")},
  };
  for (const auto& [name, expected] : shown) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(examLine(name, QStringLiteral("XR"), QStringLiteral("1")).description, expected);
    EXPECT_EQ(labLine(name, QVariant(), QStringLiteral("1")).description, expected);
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
  const auto codes = [&](const char* list, bool) {
    QStringList out;
    ExamList& l = send.list(QLatin1String(list));
    for (int i = 0; i < l.count(); ++i) out << l.line(i).code;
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
  // The orders grid starts empty and shows DEPT to REMARKS, nothing hidden.
  const ui::FlexGridModel& g = send.orders().model();
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 9);
  EXPECT_TRUE(g.TextMatrix(1, 1).isEmpty());
  EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("DESCRIPTION") + QString(38, ' '));
  EXPECT_EQ(g.ColWidth(1), 1500);
  EXPECT_EQ(g.ColWidth(8), 4000);
  for (int c = 1; c < g.Cols(); ++c) EXPECT_GT(g.ColWidth(c), 0) << c;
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
    for (int i = 0; i < list.count(); ++i) listed << list.line(i).code;
    EXPECT_EQ(listed, c.shown);
    QStringList whole;
    for (const sql::Record& r : db.conn().call(QLatin1String(source->catalogue))) whole << r.text(QStringLiteral("Code"));
    EXPECT_EQ(whole, (QStringList{"K1", "K2", "K3", "K4", "K5", "K6", "K7"}));
  }
}

// A list read again (after every save) is written over the lines it let go
// earlier: each reading shows the catalogue as it is then, longer or shorter
// than before, and a line an order kept stays as it was picked.
TEST(PickLines, AListReadAgainShowsTheCatalogueAsItIsNow) {
  orderingtest::OrderingDb fixture;
  sql::Connection& c = fixture.db.conn();
  SendRequests send;
  const auto lab = [&]() -> ExamList& { return send.list(QStringLiteral("lstListLaboratory")); };
  send.Form_Initialize(c, 13000);
  const PickLine kept = lab().line(0);
  const PickLine keptCopy = PickLine{kept.kind, QString(kept.description.constData(), kept.description.size()), kept.dept, kept.section,
                                     kept.code};
  const struct {
    const char* change;
    std::vector<QVariantList> updates;  // LabExam, SectionCode, Status, Common of LabExamID
    std::vector<PickLine> shown;
  } rounds[] = {
      {"as filled",
       {},
       {{PickLine::Kind::Laboratory, QStringLiteral("Blood culture"), QStringLiteral("LB"), QStringLiteral("MB"), QStringLiteral("L5")},
        {PickLine::Kind::Laboratory, QStringLiteral("Cbc with platelet count"), QStringLiteral("LB"), QStringLiteral("HE"), QStringLiteral("L1")},
        {PickLine::Kind::Laboratory, QStringLiteral("Fasting blood sugar"), QStringLiteral("LB"), QStringLiteral("CH"), QStringLiteral("L2")},
        {PickLine::Kind::Laboratory, QStringLiteral("Lipid profile"), QStringLiteral("LB"), QStringLiteral("CH"), QStringLiteral("L4")}}},
      {"renamed longer and beyond ASCII, one more common",
       {{"CBC WITH PLATELET COUNT AND DIFFERENTIAL COUNT, MANUAL", "HE", "A", "Y", "L1"},
        {"AZÚCAR EN AYUNAS", "CHEMISTRY", "A", "Y", "L2"},
        {"HBA1C", "CH", "A", "Y", "L8"}},
       {{PickLine::Kind::Laboratory, QStringLiteral("Azúcar en ayunas"), QStringLiteral("LB"), QStringLiteral("CHE"), QStringLiteral("L2")},
        {PickLine::Kind::Laboratory, QStringLiteral("Blood culture"), QStringLiteral("LB"), QStringLiteral("MB"), QStringLiteral("L5")},
        {PickLine::Kind::Laboratory, QStringLiteral("Cbc with platelet count and differential coun"), QStringLiteral("LB"),
         QStringLiteral("HE"), QStringLiteral("L1")},
        {PickLine::Kind::Laboratory, QStringLiteral("Hba1c"), QStringLiteral("LB"), QStringLiteral("CH"), QStringLiteral("L8")},
        {PickLine::Kind::Laboratory, QStringLiteral("Lipid profile"), QStringLiteral("LB"), QStringLiteral("CH"), QStringLiteral("L4")}}},
      {"two made inactive, one renamed shorter",
       {{"LIPID PROFILE", "CH", "I", "Y", "L4"}, {"BLOOD CULTURE", "MB", "I", "Y", "L5"}, {"CBC", "HE", "A", "Y", "L1"}},
       {{PickLine::Kind::Laboratory, QStringLiteral("Azúcar en ayunas"), QStringLiteral("LB"), QStringLiteral("CHE"), QStringLiteral("L2")},
        {PickLine::Kind::Laboratory, QStringLiteral("Cbc"), QStringLiteral("LB"), QStringLiteral("HE"), QStringLiteral("L1")},
        {PickLine::Kind::Laboratory, QStringLiteral("Hba1c"), QStringLiteral("LB"), QStringLiteral("CH"), QStringLiteral("L8")}}},
  };
  for (const auto& r : rounds) {
    SCOPED_TRACE(r.change);
    for (const QVariantList& u : r.updates)
      c.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET LabExam = ?, SectionCode = ?, Status = ?, Common = ? WHERE LabExamID = ?"),
                u);
    // Twice: the second reading writes over the lines of the one before.
    for (int reading = 0; reading < 2; ++reading) {
      send.Form_Initialize(c, 13000);
      std::vector<PickLine> shown;
      for (int i = 0; i < lab().count(); ++i) {
        shown.push_back(lab().line(i));
        EXPECT_FALSE(lab().ticked(i));
      }
      EXPECT_EQ(shown, r.shown);
      if (!shown.empty()) {
        EXPECT_EQ(lab().text(0), r.shown.front().text());
      }
    }
  }
  EXPECT_EQ(kept, keptCopy);
  EXPECT_EQ(kept.description, QStringLiteral("Blood culture"));
}
