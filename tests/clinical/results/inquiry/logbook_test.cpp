// The result inquiry's searches: which procedure a department and search
// type call with which arguments, what each log book answers for a last
// name, a hospital, admission or charge-slip number and a patient type, the
// kind of each line, and the exam lists' own procedures.
#include "inquiryfixture.h"

#include "clinical/results/logbooklist.h"
#include "clinical/results/resultinquiry.h"
#include "support/qtprinters.h"
#include "platform/sql/transaction.h"

#include <gtest/gtest.h>
#include <map>

using namespace inquirytest;
using resultinquiry::Criteria;

namespace {

QStringList lineIds(const std::vector<resultinquiry::LogBookLine>& lines) {
  QStringList out;
  for (const auto& l : lines) out << l.admissionNumber;
  return out;
}

}  // namespace

TEST(InquiryCalls, EachDepartmentAndSearchTypeCallsItsLogBookWithItsArguments) {
  // Boxes: last name, hospital number, admission number, charge slip, official receipt.
  const Criteria boxes{QStringLiteral(" dela "), QStringLiteral("H1 "), QStringLiteral(""), QStringLiteral(" CS1"), QStringLiteral("")};
  const struct {
    const char* dept;
    const char* searchType;
    int code;
    const char* procedure;
    QStringList args;
  } cases[] = {
      {"XR", "", 0, "RADIOLOGY..spRadio_LoadPatientsLogBook", {"CS1", "", "dela", "H1", "", "0", "XR"}},
      {"CT", "A", 3, "RADIOLOGY..spRadio_LoadPatientsLogBook", {"CS1", "", "dela", "H1", "", "3", "CT"}},
      {"US", "", 2, "RADIOLOGY..spRadio_LoadPatientsLogBook", {"CS1", "", "dela", "H1", "", "2", "US"}},
      {"LB", "", 1, "LABORATORY..sp_LabLoadPatients_WithExam2", {"dela", "H1", "", "1", "CS1"}},
      {"LB", "A", 3, "LABORATORY..sp_LabLoadPatients_Logbook", {"CS1", "", "dela", "H1", "", "3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dept) + "/" + c.searchType);
    const auto call = resultinquiry::logBookCall(QString::fromLatin1(c.dept), QString::fromLatin1(c.searchType), c.code, boxes);
    EXPECT_EQ(call.procedure, QString::fromLatin1(c.procedure));
    QStringList args;
    for (const QVariant& a : call.args) args << a.toString();
    EXPECT_EQ(args, c.args);
  }
}

TEST(InquiryKinds, TheAdmissionNumberThenAWalkInHospitalNumberDecideTheIcon) {
  const struct {
    const char *adm, *hosp, *kind;
  } cases[] = {
      {"2600001", "H1", "In"},   {" 2600001 ", "T77", "In"},  // a number whatever the hospital number
      {"2600101B", "H2", "Out"}, {"T0000124", "T0000124", "Cash"}, {"2600101B", "h2t", "Cash"}, {"", "", "Out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.adm) + "/" + c.hosp);
    EXPECT_EQ(resultinquiry::kindKey(QString::fromLatin1(c.adm), QString::fromLatin1(c.hosp)), QString::fromLatin1(c.kind));
  }
}

TEST(InquiryState, TheChargeSlipCodeStaysInForceUntilAPatientTypeIsClicked) {
  resultinquiry::InquiryState s;
  // Enter in the charge-slip box asks for every type; Search with a number
  // typed afterwards keeps it, also after the screen was closed.
  s.enterInBox(resultinquiry::kChargeSlipBox);
  s.searchStarts(1);
  EXPECT_EQ(s.PatientTypeCode, 3);
  s.examsOpened(QStringLiteral("2600001"), QStringLiteral("H1"));
  s.SearchType = QStringLiteral("A");
  s.closed();
  EXPECT_TRUE(s.SearchType.isEmpty());
  EXPECT_TRUE(s.Valid);
  s.enterInBox(resultinquiry::kLastNameBox);
  EXPECT_TRUE(s.AdmissionNumber.isEmpty());
  EXPECT_TRUE(s.HospNum.isEmpty());
  s.searchStarts(0);
  EXPECT_EQ(s.PatientTypeCode, 3);
  // A patient type clicked ends it; the selected option then rules.
  s.examsOpened(QStringLiteral("2600001"), QStringLiteral("H1"));
  s.patientTypeChosen(2);
  EXPECT_EQ(s.PatientTypeCode, 2);
  EXPECT_TRUE(s.AdmissionNumber.isEmpty());
  s.searchStarts(1);
  EXPECT_EQ(s.PatientTypeCode, 1);
  EXPECT_TRUE(s.Valid);  // never reset
}

TEST(InquirySort, EveryHeaderClickFlipsTheOrderAndMovesTheArrow) {
  lookup::BrowserSort sort;
  const struct {
    int column;
    QStringList icons;
  } clicks[] = {
      {2, {"Blank", "Blank", "ArrowDown", "Blank", "Blank"}},
      {2, {"Blank", "Blank", "ArrowUp", "Blank", "Blank"}},
      {0, {"ArrowDown", "Blank", "Blank", "Blank", "Blank"}},  // another column flips too
      {4, {"Blank", "Blank", "Blank", "Blank", "ArrowUp"}},
  };
  for (const auto& c : clicks) {
    sort.columnClick(c.column);
    EXPECT_EQ(resultinquiry::headerIcons(sort, 5), c.icons) << c.column;
  }
}

// The list sorted as header clicks ask: a column's texts compared exactly
// (case and punctuation count), lines that tie keeping the order they had,
// the line the user was on still current and every line still opening its
// own stay, not the texts of the row it left.
TEST(InquirySort, ASortMovesEachLineWithItsRowAndKeepsTheCurrentLine) {
  const auto line = [](const char* adm, const char* hosp, const char* last) {
    return resultinquiry::LogBookLine{QString::fromLatin1(adm), QString::fromLatin1(hosp), QString::fromLatin1(last), {}, {},
                                      resultinquiry::kindKey(QString::fromLatin1(adm), QString::fromLatin1(hosp))};
  };
  const struct {
    int column;  // clicked once after the load (descending), twice for ascending
    bool ascending;
    const char* current;  // admission number of the line made current before the sort
    QStringList ids;
    QStringList nextSearch;  // the next search's two lines, in the order still in force
  } cases[] = {
      // "_" after "N"; the two SANTOSes tie and keep their order either way.
      {2, false, "2600004", {"2600003", "2600004", "W41", "2600005"}, {"2600003", "2600004"}},
      {2, true, "2600003", {"2600005", "2600004", "W41", "2600003"}, {"2600004", "2600003"}},  // a prefix first
      {0, false, "W41", {"W41", "2600005", "2600004", "2600003"}, {"2600004", "2600003"}},
      {1, true, "2600005", {"W41", "2600003", "2600004", "2600005"}, {"2600003", "2600004"}},  // "" first, "h0" after "H4"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << (c.ascending ? " ascending" : " descending"));
    ui::FlexGridModel grid(1, 5, 1, 0);
    resultinquiry::LogBookList list(grid);
    list.load({line("2600003", "H3", "SA_LVADOR"), line("2600004", "H4", "SANTOS"), line("W41", "", "SANTOS"), line("2600005", "h0", "S")});
    for (int r = 0; r < list.size(); ++r)
      if (list.line(r)->admissionNumber == QLatin1String(c.current)) grid.setCurrentCell(grid.FixedRows() + r, 0);
    lookup::BrowserSort order;
    order.columnClick(c.column);
    if (c.ascending) order.columnClick(c.column);
    list.sort(order);
    QStringList ids, shown;
    for (int r = 0; r < list.size(); ++r) {
      ids << list.line(r)->admissionNumber;
      shown << grid.TextMatrix(grid.FixedRows() + r, 0);
      EXPECT_EQ(grid.CellValue(grid.FixedRows() + r, 0).toString(), list.line(r)->kind) << "the picture goes with its line";
    }
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(shown, c.ids);
    const int current = grid.Row() - grid.FixedRows();
    ASSERT_NE(list.line(current), nullptr);
    EXPECT_EQ(list.line(current)->admissionNumber, c.current);
    // The order stays in force for the next search.
    list.load({line("2600004", "H4", "SANTOS"), line("2600003", "H3", "SA_LVADOR")});
    EXPECT_EQ((QStringList{list.line(0)->admissionNumber, list.line(1)->admissionNumber}), c.nextSearch);
    EXPECT_EQ(grid.Row(), grid.FixedRows()) << "a search starts on its first line";
  }
}

TEST(InquirySplitter, TheBarStopsAt500AndTheLayoutKeeps750) {
  const int w = 18000;
  EXPECT_EQ(resultinquiry::splitterBarLeft(120, w), 500);
  EXPECT_EQ(resultinquiry::splitterBarLeft(17700, w), 17500);
  EXPECT_EQ(resultinquiry::splitterBarLeft(5000, w), 5000);
  const struct { int x, clamped; } cases[] = {{500, 750}, {17500, 17250}, {3900, 3900}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    const auto l = resultinquiry::sizeControls(c.x, w);
    EXPECT_EQ(l.x, c.clamped);
    EXPECT_EQ(l.bannerWidth, c.clamped - 60);
    EXPECT_EQ(l.boxWidth, c.clamped - 750);
    EXPECT_EQ(l.legendWidth, c.clamped - 750);
    EXPECT_EQ(l.panelWidth, c.clamped);
    EXPECT_EQ(l.handleLeft, c.clamped);
    EXPECT_EQ(l.listFrameLeft, c.clamped + 80);
    EXPECT_EQ(l.listFrameWidth, w - (c.clamped + 240));
    EXPECT_EQ(l.listWidth, l.listFrameWidth - 150);
  }
}

TEST(InquiryKeys, ApostrophesStayAndLettersAreUpperCase) {
  EXPECT_EQ(resultinquiry::searchText(QStringLiteral("o'neil'")), QStringLiteral("O'NEIL'"));
  EXPECT_EQ(resultinquiry::searchText(QStringLiteral("o`neil")), QStringLiteral("O`NEIL"));
  EXPECT_EQ(resultinquiry::searchText(QStringLiteral("dela cruz 2%_")), QStringLiteral("DELA CRUZ 2%_"));
}

struct LogBooks : ::testing::Test, Clerk {
  QStringList search(const char* dept, const char* searchType, int code, const Criteria& boxes) {
    return lineIds(resultinquiry::loadLogBook(
        conn(), resultinquiry::logBookCall(QString::fromLatin1(dept), QString::fromLatin1(searchType), code, boxes)));
  }
};

Criteria criterion(int box, const char* text) {
  Criteria c;
  c[size_t(box)] = QString::fromLatin1(text);
  return c;
}
Criteria byName(const char* name) { return criterion(resultinquiry::kLastNameBox, name); }
Criteria byHosp(const char* hosp) { return criterion(resultinquiry::kHospNumBox, hosp); }
Criteria byAdmission(const char* id) { return criterion(resultinquiry::kAdmissionBox, id); }
Criteria bySlip(const char* slip) { return criterion(resultinquiry::kChargeSlipBox, slip); }

TEST_F(LogBooks, EachCriterionAndPatientTypeFindsItsStays) {
  const struct {
    const char* dept;
    const char* searchType;
    int code;
    Criteria boxes;
    QStringList found;
  } cases[] = {
      {"XR", "", 0, byName("dela"), {"2600001"}},
      {"XR", "", 3, byName("S"), {"2600004", "2600003"}},  // name order, code points: "L" before "_"
      {"CT", "", 3, byName("SA_"), {"2600003"}},           // an underscore is a letter
      {"US", "", 3, byName("SA%"), {}},                    // and so is a percent sign
      {"US", "", 3, byName("O'NEIL"), {}},                 // an apostrophe is a value like any other
      {"XR", "", 3, byHosp("t0000124"), {"T0000124"}},
      {"CT", "", 3, bySlip("CS2"), {"2600101B"}},
      {"US", "", 0, byAdmission("2600001"), {"2600001"}},
      {"US", "", 1, byAdmission("2600001"), {}},
      {"US", "", 2, byAdmission("2600001"), {}},
      {"XR", "", 1, byName("GARCIA"), {"2600101B"}},
      {"XR", "", 2, byName("LIM"), {"T0000124"}},
      {"XR", "", 0, byName("LIM"), {}},
      {"LB", "", 2, byName("lim"), {"T0000124"}},
      {"LB", "", 3, byHosp("H2"), {"2600101B"}},
      {"LB", "", 3, bySlip("CS5"), {"2600004"}},
      {"LB", "A", 3, bySlip("CS1"), {"2600001"}},
      {"LB", "", 3, Criteria{}, {}},  // nothing to look for: nothing found
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dept) + c.searchType + " " + std::to_string(c.code) + " " + c.boxes[0].toStdString() +
                 c.boxes[1].toStdString() + c.boxes[2].toStdString() + c.boxes[3].toStdString());
    EXPECT_EQ(search(c.dept, c.searchType, c.code, c.boxes), c.found);
  }
}

TEST_F(LogBooks, ANameWithAnApostropheIsFoundByItWhicheverMarkIsOnFile) {
  addMarkedPatients(conn());
  const QStringList obrien{"2600040", "W41"};  // O'BRIEN, then O`BRIEN: code-point order
  const struct {
    const char* name;
    QStringList found;
  } cases[] = {
      {"O'B", obrien},
      {"o'brien", obrien},
      {"O`B", obrien},
      {"O'", obrien},
      {"O'BRIENS", {}},
      {"O'BX", {}},
      {"OB", {"2600042"}},                   // no mark typed: the name without one
      {"O", {"2600040", "2600042", "W41"}},  // "'" before the letters, "`" after them
      // Two marks, each found as either.
      {"D'ARC'Y", {"2600043"}},
      {"D`ARC`", {"2600043"}},
      {"D'ARCY", {}},
      {"D'ARC''", {}},
      {"'", {}},
  };
  for (const char* dept : {"XR", "LB"})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(dept) + " " + c.name);
      EXPECT_EQ(search(dept, "", 3, byName(c.name)), c.found);
    }
}

TEST_F(LogBooks, ANumberWithLowerCaseLettersOnFileIsFoundAsTyped) {
  addMarkedPatients(conn());
  const struct {
    int code;
    Criteria boxes;
    QStringList found;
  } cases[] = {
      {3, byHosp("00T411"), {"00t411"}},
      {2, byHosp("00T411"), {"00t411"}},  // a walk-in: the cash patients' type finds it too
      {3, byHosp("00t411"), {"00t411"}},
      {3, byAdmission("00T411"), {"00t411"}},
      {3, byHosp("AB12"), {"2600555b"}},
      {3, byHosp("Ab12"), {"2600555b"}},
      {1, byAdmission("2600555B"), {"2600555b"}},
      {3, bySlip("CS77"), {"2600555b"}},
      {3, byHosp("AB1"), {}},  // still the whole number
      {3, byHosp("0T411"), {}},
  };
  for (const char* dept : {"XR", "LB"})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(dept) + " " + std::to_string(c.code) + " " + c.boxes[1].toStdString() + c.boxes[2].toStdString() +
                   c.boxes[3].toStdString());
      EXPECT_EQ(search(dept, "", c.code, c.boxes), c.found);
    }
  // The line's number opens the patient's exams, as shown or as typed.
  for (const char* hosp : {"00t411", "00T411"}) {
    SCOPED_TRACE(hosp);
    const sql::Rows xray =
        conn().call(QStringLiteral("RADIOLOGY..spRadio_GetResultByPatient"), {QStringLiteral("XR"), QString::fromLatin1(hosp)});
    ASSERT_EQ(xray.size(), 1u);
    EXPECT_EQ(xray[0].text(QStringLiteral("RequestNum")), QStringLiteral("XR-00t411"));
  }
}

TEST_F(LogBooks, ALineCarriesThePatientsNamesFromEitherFileAndOneLinePerStay) {
  addRadio(conn(), QStringLiteral("XR"), QStringLiteral("XR-9"), QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("CS9"),
           at(5, 8));
  addRadio(conn(), QStringLiteral("XR"), QStringLiteral("XR-10"), QStringLiteral("H1"), QStringLiteral("2500001"), QStringLiteral("CS10"),
           at(5, 9));
  for (const Criteria& boxes : {byName("DELA CRUZ"), byHosp("H1")}) {
    const auto lines = resultinquiry::loadLogBook(conn(), resultinquiry::logBookCall(QStringLiteral("XR"), QString(), 3, boxes));
    ASSERT_EQ(lineIds(lines), (QStringList{"2500001", "2600001"}));
    EXPECT_EQ(lines[1].lastName, QStringLiteral("DELA CRUZ "));  // as stored, not trimmed
    EXPECT_EQ(lines[1].firstName, QStringLiteral("JUAN"));
    EXPECT_EQ(lines[1].kind, QStringLiteral("In"));
  }
  const auto walkIn = resultinquiry::loadLogBook(conn(), resultinquiry::logBookCall(QStringLiteral("CT"), QString(), 3, bySlip("CS3")));
  ASSERT_EQ(walkIn.size(), 1u);
  EXPECT_EQ(resultinquiry::lineTexts(walkIn[0]), (QStringList{"T0000124", "T0000124", "LIM", "ANTONIO", ""}));  // a NULL middle name: empty
  EXPECT_EQ(walkIn[0].kind, QStringLiteral("Cash"));
}

TEST_F(LogBooks, TheLaboratorysListWithExamsSkipsStaysWithoutAResultTheWholeLogBookDoesNot) {
  addInquiryLab(conn(), QStringLiteral("L-9"), QStringLiteral("H1"), QStringLiteral("2500001"), QStringLiteral("CS9"),
                QStringLiteral("CBC"), QVariant(), at(6, 8));
  EXPECT_EQ(search("LB", "", 3, byHosp("H1")), (QStringList{"2600001"}));
  EXPECT_EQ(search("LB", "A", 3, byHosp("H1")), (QStringList{"2500001", "2600001"}));
}

TEST_F(LogBooks, AWrongNumberOfArgumentsFailsTheCall) {
  for (const char* p :
       {"RADIOLOGY..spRadio_LoadPatientsLogBook", "LABORATORY..sp_LabLoadPatients_WithExam2", "LABORATORY..sp_LabLoadPatients_Logbook",
        "RADIOLOGY..spRadio_GetResultByPatient", "PATIENT_DATA..sp_AOPD_ViewLabExams"}) {
    SCOPED_TRACE(p);
    EXPECT_THROW(conn().call(QString::fromLatin1(p), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}), sql::SqlError);
  }
}

TEST_F(LogBooks, TheExamListsAnswerThePatientsSectionAndTheStaysResults) {
  addRadio(conn(), QStringLiteral("CT"), QStringLiteral("CT-9"), QStringLiteral("H1"), QStringLiteral("2500001"), QStringLiteral("CS9"),
           at(1, 8));
  const sql::Rows ct = conn().call(QStringLiteral("RADIOLOGY..spRadio_GetResultByPatient"), {QStringLiteral("CT"), QStringLiteral("H1")});
  ASSERT_EQ(ct.size(), 2u);
  EXPECT_EQ(ct[0].text(QStringLiteral("RequestNum")), QStringLiteral("CT-9"));  // oldest result first, any stay
  EXPECT_EQ(ct[1].text(QStringLiteral("RequestNum")), QStringLiteral("CT-1"));
  EXPECT_EQ(ct[1].text(QStringLiteral("IDNum")), QStringLiteral("2600001"));
  EXPECT_EQ(ct[1].text(QStringLiteral("RefNum")), QStringLiteral("CS1"));
  EXPECT_EQ(ct[1].text(QStringLiteral("Code")), QStringLiteral("X1"));
  EXPECT_EQ(ct[1].text(QStringLiteral("Exam")), QStringLiteral("CHEST PA"));

  addInquiryLab(conn(), QStringLiteral("L-9"), QStringLiteral("H1"), QStringLiteral("2600001"), QStringLiteral("CS9"),
                QStringLiteral("CBC"), QVariant(), at(6, 8));
  const sql::Rows lab = conn().call(QStringLiteral("PATIENT_DATA..sp_AOPD_ViewLabExams"), {QStringLiteral("2600001 ")});
  ASSERT_EQ(lab.size(), 1u);  // the exam still without a result is not listed
  EXPECT_EQ(lab[0].text(QStringLiteral("RequestNum")), QStringLiteral("L-1"));
  EXPECT_EQ(lab[0].text(QStringLiteral("LabExamID")), QStringLiteral("LB1"));
  EXPECT_EQ(lab[0].text(QStringLiteral("SectionName")), QStringLiteral("HEMATOLOGY"));
  EXPECT_EQ(lab[0].text(QStringLiteral("RefNum")), QStringLiteral("CS1"));
}

namespace {

// A line as the list shows it: admission, hospital number and the names.
QStringList lineRows(const std::vector<resultinquiry::LogBookLine>& lines) {
  QStringList out;
  for (const auto& l : lines) out << resultinquiry::lineTexts(l).join(QLatin1Char('|'));
  return out;
}

// A stay's x-ray and its laboratory result.
void addStay(sql::Connection& c, const QString& hosp, const QString& id) {
  addRadio(c, QStringLiteral("XR"), QStringLiteral("XR-") + id, hosp, id, QStringLiteral("CS-") + id, at(7, 8));
  addInquiryLab(c, QStringLiteral("L-") + id, hosp, id, QStringLiteral("CS-") + id, QStringLiteral("CBC"), QStringLiteral("140"), at(7, 9));
}

void addNamed(sql::Connection& c, const char* file, const char* hosp, const char* last, const char* first, const char* middle) {
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..") + QString::fromLatin1(file) +
                QStringLiteral(" (HospNum, LastName, FirstName, MiddleName, Sex) VALUES (?, ?, ?, ?, ?)"),
            {QString::fromLatin1(hosp), QString::fromLatin1(last), QString::fromLatin1(first),
             middle ? QVariant(QString::fromLatin1(middle)) : QVariant(), QStringLiteral("F")});
}

}  // namespace

TEST_F(LogBooks, APatientInBothFilesGivesOneLinePerStayUnlessTheNamesDiffer) {
  // H20 under the very same names in both files, H22 too with no middle name;
  // H21 with another middle name as a walk-in.
  const struct {
    const char *hosp, *last, *first, *masterMiddle, *walkInMiddle;
  } patients[] = {{"H20", "ZYA", "JOSE", "M", "M"}, {"H21", "ZYB", "ANA", "B", "C"}, {"H22", "ZYC", "LUZ", nullptr, nullptr}};
  for (const auto& p : patients) {
    addNamed(conn(), "tbMaster", p.hosp, p.last, p.first, p.masterMiddle);
    addNamed(conn(), "tbCashPatient", p.hosp, p.last, p.first, p.walkInMiddle);
    for (const char* stay : {"-1", "-2"}) addStay(conn(), QString::fromLatin1(p.hosp), QString::fromLatin1(p.hosp) + QLatin1String(stay));
  }
  const QStringList all{"H20-1|H20|ZYA|JOSE|M", "H20-2|H20|ZYA|JOSE|M", "H21-1|H21|ZYB|ANA|B", "H21-1|H21|ZYB|ANA|C",
                        "H21-2|H21|ZYB|ANA|B",  "H21-2|H21|ZYB|ANA|C",  "H22-1|H22|ZYC|LUZ|",  "H22-2|H22|ZYC|LUZ|"};
  const struct {
    const char *dept, *searchType, *name;
    QStringList lines;
  } cases[] = {
      {"XR", "", "zy", all},
      {"LB", "", "ZY", all},
      {"LB", "A", "ZY", all},
      {"XR", "", "ZYB", all.mid(2, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dept) + c.searchType + " " + c.name);
    EXPECT_EQ(lineRows(resultinquiry::loadLogBook(
                  conn(), resultinquiry::logBookCall(QString::fromLatin1(c.dept), QString::fromLatin1(c.searchType), 3, byName(c.name)))),
              c.lines);
  }
}

TEST_F(LogBooks, ANameSearchStopsAtTheListsRowsWhereverTheyEnd) {
  // In name order: ZXA with 300 stays, ZXAB with none, the walk-in ZXB with
  // 150 and ZXC with 100, each of ZXC's stays with a second x-ray. The list
  // ends inside ZXC's stays.
  const struct {
    const char *file, *hosp, *last;
    int stays;
  } patients[] = {{"tbMaster", "H30", "ZXA", 300},
                  {"tbMaster", "H33", "ZXAB", 0},
                  {"tbCashPatient", "T31", "ZXB", 150},
                  {"tbMaster", "H32", "ZXC", 100}};
  std::map<std::string, QStringList> staysOf;
  {
    sql::Transaction tx(conn());
    for (const auto& p : patients) {
      addNamed(conn(), p.file, p.hosp, p.last, "ANA", nullptr);
      for (int i = 0; i < p.stays; ++i) {
        const QString hosp = QString::fromLatin1(p.hosp), id = hosp + QStringLiteral("-%1").arg(i, 3, 10, QLatin1Char('0'));
        addStay(conn(), hosp, id);
        if (hosp == QLatin1String("H32"))
          addRadio(conn(), QStringLiteral("XR"), QStringLiteral("XR2-") + id, hosp, id, QStringLiteral("CS2-") + id, at(8, 8));
        staysOf[p.last] << id;
      }
    }
    tx.commit();
  }
  const QStringList zx = staysOf["ZXA"] + staysOf["ZXB"] + staysOf["ZXC"].mid(0, 50);
  const struct {
    const char *dept, *name;
    QStringList ids;
  } cases[] = {
      {"XR", "ZX", zx}, {"LB", "ZX", zx}, {"XR", "ZXB", staysOf["ZXB"]}, {"XR", "ZXC", staysOf["ZXC"]}, {"LB", "ZXAB", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dept) + " " + c.name);
    EXPECT_EQ(search(c.dept, "", 3, byName(c.name)), c.ids);
  }
}
