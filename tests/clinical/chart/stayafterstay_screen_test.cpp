// Five patients in a row on one clinical screen, as a nurse goes down her
// ward: a patient with years of records, one with none, a visit, an
// admission and a discharged admission. On each she goes over every tab and
// result page, picks rows, orders an exam and types what she never saves.
// Every tab and page of each then shows exactly what a screen never opened
// before shows for that patient: nothing of the patients before survives.
#include "clinical/ordering/orderingscreenfixture.h"
#include "clinical/results/reviewfixture.h"

#include "clinical/chart/clinicalframe.h"
#include "clinical/ordering/forms/examlistview.h"
#include "clinical/ordering/forms/orderingscreens.h"
#include "clinical/results/resultpage.h"
#include "clinical/screen/clinicalscreens.h"
#include "clinical/screen/frmfinal.h"
#include "components/clsresults.h"
#include "components/clsvelkor.h"
#include "components/labresultviewer.h"
#include "platform/ui/flexgrid.h"
#include "support/screendriving.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

// The suite's files build as one: the fixture's names stay in here.
namespace stayafterstay {

using chart::ClinicalFrame;
using namespace resultreview;
using reviewtest::at;

// Each of the five, and the rows of its records.
struct Patient {
  // Used in the failure trace alone; the other three fields are what Form_Load is given.
  const char* name;
  const char* hospNum;
  const char* idNum;
  const char* type;
};
// The order matters: the patient with the fullest records comes first and one with almost none
// follows, so anything left on the screen has blank places to show up in. The last shares hospital
// number H1 with the first but has another stay, which catches data kept by patient where it
// should go by stay.
const Patient kPatients[] = {
    {"years of records", "H1", "2600001", "I"},
    {"no records", "H3", "2600003", "I"},
    {"a visit", "H2", "2600101B", "O"},
    {"an admission", "H4", "2600004", "I"},
    {"a discharged admission", "H1", "2500001", "I"},
};

void addRecords(sql::Connection& c) {
  charttest::addPastStays(c);  // H1's discharged 2500001, with medicines and radiology
  // Runs one statement once for each row of values, so a row must hold as many values as the
  // statement has question marks, in the same order.
  const auto run = [&](const char* sql, const std::vector<QVariantList>& rows) {
    for (const QVariantList& r : rows) c.execute(QString::fromLatin1(sql), r);
  };
  run("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, Town) VALUES (?, ?, ?, "
      "?, ?, ?, ?, ?)",
      {{"H3", "SANTOS", "MARIA", "LOPEZ", "F", QDateTime(QDate(2001, 7, 9), QTime(0, 0)), 1, "Pasig"},
       {"H4", "REYES", "PEDRO", "", "M", QDateTime(QDate(1970, 1, 20), QTime(0, 0)), 2, "Quezon City"}});
  // This stay gets no account, room or doctor, and nothing below adds to it: it is the patient
  // with no records.
  run("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate) VALUES (?, ?, ?)", {{"2600003", "H3", at(5, 7)}});
  run("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, AccountNum, AdmDate, RoomID, AttendingDr) VALUES (?, ?, ?, ?, ?, ?)",
      {{"2600004", "H4", "CASH", at(6, 10), "301", "D07"}});
  run("INSERT INTO PATIENT_DATA..tbPatientHistory (IdNum, AdmittingDiagnosis, ChiefComplaint, AdmittingImpression, HowAdmitted) VALUES (?, "
      "?, ?, ?, ?)",
      {{"2600004", "DYSPHAGIA", "DIFFICULTY SWALLOWING", "R/O ESOPHAGEAL STRICTURE", "OPD"}});
  // H1's current stay: a profile, allergies, a pending request, a
  // medicine and a result on every page.
  c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Allergy1 = 'F1' WHERE HospNum = 'H1'"));
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterAllergies (Hospnum, AllergyID1, Others) VALUES ('H1', 'M1', 'LATEX GLOVES')"));
  run("INSERT INTO STATION..tbNurseProfile (Hospnum, IDNum, PH1, FH1, briefhistory, PEskin) VALUES (?, ?, ?, ?, ?, ?)",
      {{"H1", "2600001", "3", "5", "TWO DAYS OF MELENA", "PALE CONJUNCTIVAE"}, {"H4", "2600004", "2", "", "SOLIDS STICK", ""}});
  // The first stay has two readings, the visit and the fourth patient's admission one each, and
  // 2600003 none, so a list that is not refilled shows the wrong number of rows.
  run("INSERT INTO STATION..tbNurseVitalSigns (IdNum, VitalDate, BloodPressure, Temperature, PulseRate, RespiratoryRate, Encoder)"
      " VALUES (?, ?, ?, ?, ?, ?, '1002')",
      {{"2600001", at(3, 8), "147/93", "38.6", "104", "22"},
       {"2600001", at(3, 16), "130/85", "37.9", "96", "20"},
       {"2600101B", at(2, 10), "110/70", "36.8", "72", "16"},
       {"2600004", at(6, 12), "120/80", "37.0", "80", "18"}});
  run("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, ItemID, Description, Quantity, RequestDate, RecordStatus) VALUES "
      "(?, ?, 'PH', ?, ?, ?, ?, 'X')",
      {{"H1", "2600001", "OME40", "OMEPRAZOLE 40MG VIAL", 3, at(2, 9)}, {"H4", "2600004", "PCM500", "PARACETAMOL 500MG TABLET", 6, at(6, 13)}});
  charttest::addPendingRequest(c, QStringLiteral("2600001"), QStringLiteral("FERRITIN ASSAY"));
  charttest::addPendingRequest(c, QStringLiteral("2600101B"), QStringLiteral("URINALYSIS"));
  // Exam code, dates and radiologist are the same for each row; the department, request number,
  // exam name and reading tell the results apart.
  const auto radiology = [&](const char* dept, const char* request, const char* id, const char* exam, const char* reading) {
    c.execute(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamCode, ExamName, ExamDate,"
                             " ResultDate, Interpretation, RadiologistID) VALUES (?, ?, 'H1', ?, 'X1', ?, ?, ?, ?, 'D06')"),
              {QString::fromLatin1(dept), QString::fromLatin1(request), QString::fromLatin1(id), QString::fromLatin1(exam), at(2, 13),
               at(2, 14), QString::fromLatin1(reading)});
  };
  radiology("XR", "R7", "2600001", "KUB X-RAY", "DILATED BOWEL LOOPS");
  radiology("US", "U7", "2600001", "HEPATOBILIARY ULTRASOUND", "MULTIPLE GALLSTONES");
  radiology("CT", "C7", "2600001", "CRANIAL CT", "NO INTRACRANIAL BLEED");
  radiology("XR", "R8", "2600004", "ESOPHAGOGRAM", "DISTAL NARROWING");
  // The remaining result pages get one result each for the first stay. Their names and readings
  // differ from page to page, so a leftover line in a failure tells where it came from.
  reviewtest::addLab(c, QStringLiteral("2600001"), QStringLiteral("L7"), QStringLiteral("CS7"), QStringLiteral("HEMATOLOGY"),
                     QStringLiteral("LB1"), QStringLiteral("HEMOGLOBIN"), QStringLiteral("98"), at(3, 8));
  reviewtest::addHeart(c, QStringLiteral("2600001"), QStringLiteral("H-7"), QStringLiteral("A"), QStringLiteral("2D ECHOCARDIOGRAPHY"),
                       at(3, 9));
  reviewtest::addDeptResult(c, QStringLiteral("PT"), QStringLiteral("2600001"), QStringLiteral("PT-7"), QStringLiteral("P-7"),
                            QStringLiteral("GAIT TRAINING"), at(4, 8), QStringLiteral("D01"), QStringLiteral("REHAB SEVEN"));
  reviewtest::addDeptResult(c, QStringLiteral("NU"), QStringLiteral("2600001"), QString(), QStringLiteral("N-7"),
                            QStringLiteral("THYROID SCAN"), at(4, 10), QStringLiteral("D02"), QStringLiteral("NUCLEAR SEVEN"));
  reviewtest::addDeptResult(c, QStringLiteral("PA"), QStringLiteral("2600001"), QString(), QStringLiteral("A-7"),
                            QStringLiteral("SPIROMETRY"), at(4, 9), QStringLiteral("D01"), QStringLiteral("PULMO SEVEN"));
}

// The whole screen: chart tabs, ordering tabs and result pages.
struct Screen {
  orderingtest::Station& nurse;
  // Declared before the form, so it is built first and destroyed last: the form the ordering is
  // attached to goes while the ordering still exists.
  ordering::forms::OrderingScreens ordering{nurse.app};
  clinicalscreen::frmFinal form{nurse.app};

  Screen(orderingtest::Station& n, charttest::ScriptedApproval& approval, orderingtest::ScriptedDetails& details) : nurse(n) {
    orderingtest::attachOrdering(ordering, form, approval, details);
    clinicalscreen::attachResultPages(nurse.app, form);
  }
  // Hides the form while all the members still exist, in case a failure kept leave from closing
  // it.
  ~Screen() { form.hide(); }

  template <class W>
  W* find(const char* name) {
    // A name the form does not have is recorded as a failure and comes back null, which pick
    // checks for.
    W* w = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
  }
  void open(const Patient& p) {
    form.Form_Load({QString::fromLatin1(p.hospNum), QString::fromLatin1(p.idNum), QString::fromLatin1(p.type)});
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Called directly, so that its work is done before the first view is read instead of whenever
    // the timer would fire.
    form.Timer1_Timer();
  }
  // Exit, answered Yes: whatever was typed or ordered goes.
  void leave() {
    // The answer is queued before the click because the question is asked, and must be answered,
    // inside cmdExit_Click.
    nurse.messages.answer(vb::vbYes);
    form.cmdExit_Click();
    EXPECT_TRUE(form.isHidden());
  }
  // A click on a list's first row, as the nurse picks it.
  void pick(const char* grid) {
    QAbstractItemView* view = find<ui::FlexGrid>(grid);
    // An empty list is left alone, so the same steps serve the patient with no records.
    if (!view || view->model()->rowCount() == 0) return;
    // The third column is clicked, or the last when there are fewer: five columns give index 2,
    // two columns give index 1.
    const int column = std::min(2, view->model()->columnCount() - 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, column)).center());
  }
  void show(int tab, int page) {
    find<QTabWidget>("tabSSTab1")->setCurrentIndex(tab);
    // A page of -1 leaves the results' strip as it was, since the tab being shown does not use it.
    if (page >= 0) find<QTabWidget>("tabSSTab2")->setCurrentIndex(page);
    // Lets the events queued by the change of tab run before the screen is read or acted on.
    QCoreApplication::processEvents();
  }
};

// What the nurse sees of the screen as it stands: every shown box, label,
// button, list (its cells, current cell and column widths) and strip, each
// enabled or not, and the window's caption.
QStringList seen(QWidget& window) {
  QStringList out{window.windowTitle()};
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    // Visibility is asked relative to the window, which leaves out widgets on tabs and pages that
    // are not in front. Each view therefore records its own tab and whatever lies outside the
    // strips.
    if (!w->isVisibleTo(&window)) continue;
    QString line = w->metaObject()->className() + QLatin1Char(' ') + w->objectName() + (w->isEnabled() ? QString() : QStringLiteral(" off"));
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
      line += QStringLiteral(": ") + e->displayText();
    else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
      line += QStringLiteral(": ") + p->toPlainText();
    else if (const auto* t = qobject_cast<const QTextEdit*>(w))
      line += QStringLiteral(": ") + t->toPlainText();
    else if (const auto* l = qobject_cast<const QLabel*>(w))
      line += QStringLiteral(": ") + l->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
      line += QStringLiteral(": ") + b->text() + (b->isChecked() ? QStringLiteral(" [x]") : QString());
    else if (const auto* s = qobject_cast<const QTabWidget*>(w))
      line += QStringLiteral(": tab %1").arg(s->currentIndex());
    else if (const auto* v = qobject_cast<const QAbstractItemView*>(w)) {
      const QAbstractItemModel* m = v->model();
      // A list with no current cell reads as -1,-1, so a selection left over from an earlier
      // patient shows as a difference even when the rows agree.
      line += QStringLiteral(": current %1,%2").arg(v->currentIndex().row()).arg(v->currentIndex().column());
      // Column widths exist only on table views; a hidden column is written as -1 so that it
      // cannot pass for a narrow one.
      if (const auto* table = qobject_cast<const QTableView*>(v))
        for (int c = 0; c < m->columnCount(); ++c) line += QStringLiteral(" w%1").arg(table->isColumnHidden(c) ? -1 : table->columnWidth(c));
      // Each pass first puts out the line before it and then starts its own, and the push after
      // the branches puts out the last. A list of two rows gives three lines: the list itself,
      // then row 0 and row 1.
      for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
        out << line;
        line = QStringLiteral("  | ") + cells.join(QLatin1Char('|'));
      }
    }
    out << line;
  }
  return out;
}

// Each tab and result page, and what the nurse does there before she goes on.
struct View {
  int tab;
  int page;  // of the results' strip; -1 none
  // Run after the view has been recorded, so its effects can show only in later views.
  std::function<void(Screen&)> act;
};
// Built anew on each call but always in the same order, which lets the test match a recorded view
// to its tab and page by position.
std::vector<View> views() {
  std::vector<View> v{
      {ClinicalFrame::kSendRequests, -1,
       [](Screen& s) {
         // An exam ordered and never sent.
         auto* lab = s.find<ordering::forms::ExamListView>("lstListLaboratory");
         // The exam is found by the end of its text, L2, rather than by a row number, so the list
         // may grow or be reordered without breaking this step.
         for (int i = 0; i < lab->list().count(); ++i)
           if (lab->list().text(i).trimmed().endsWith(QLatin1String("L2"))) testsupport::clickListRow(lab, i);
       }},
      {ClinicalFrame::kNursesActivity, -1, [](Screen& s) { s.pick("mshflexProcessed_1"); }},
      {ClinicalFrame::kVitalSigns, -1, [](Screen& s) { QTest::keyClicks(s.find<QLineEdit>("txtPulserate"), QStringLiteral("88")); }},
      {ClinicalFrame::kProfile, -1, [](Screen& s) { s.find<QPushButton>("cmdEdit")->click(); }},
      {ClinicalFrame::kClinicalSummary, -1,
       [](Screen& s) {
         s.pick("mshflexClin");
         s.find<QPushButton>("cmdClinical_0")->click();
       }},
      {ClinicalFrame::kMedicines, -1, [](Screen& s) { QTest::keyClicks(s.find<ui::FlexGrid>("flxSummary"), QStringLiteral("Z")); }},
  };
  // Indexed by the page constants, so the names must stand in the order of the result tabs from
  // XrayTab to PulmoTab.
  const char* grids[] = {"mshflexXray", "mshflexUltra", "mshflexCT", "mshflexLab", "mshflexHeart", "mshflexPT", "mshflexNuclear", "mshflexPulmo"};
  // The grid's name is copied into each action, because the array is gone once this function
  // returns and the actions run later.
  for (int page = XrayTab; page <= PulmoTab; ++page)
    v.push_back({ClinicalFrame::kResults, page, [grid = grids[page], page](Screen& s) {
                   s.pick(grid);
                   // The lab page has one more step: the tabular button is pressed, but only where
                   // the screen has enabled it for this patient.
                   if (page == LabTab)
                     if (auto* tabular = s.find<QPushButton>("cmdTabular"); tabular->isEnabled()) tabular->click();
                 }});
  return v;
}

struct StayAfterStay : ::testing::Test {
  // Declared before the nurse, who connects with this database's info. Both passes of the test
  // share the two of them; only the screen is new for the fresh pass.
  orderingtest::OrderingDb fixture;
  orderingtest::Station nurse{fixture.db.info()};
  orderingtest::ScriptedDetails details;
  charttest::ScriptedApproval approval;

  StayAfterStay() {
    // The records and the result services are in place before a test builds its first screen, and
    // are not set up again between screens.
    addRecords(fixture.db.conn());
    reviewtest::useTreeReports();
    nurse.app.NurseResults = std::make_unique<Caspen::clsResults>(nurse.app.conEndo);
    nurse.app.LabResultViewer = std::make_unique<Drumlin::labresultviewer>();
    nurse.app.RadiologySearch = std::make_unique<Velkor::clsVelkor>();
    // The search object is created without a connection and is given the nurse's here.
    nurse.app.RadiologySearch->InitConnection(nurse.app.conEndo);
  }

  // The patient opened on the screen, each view seen as it shows, then
  // acted on; the screen left.
  std::vector<QStringList> goOver(Screen& s, const Patient& p) {
    std::vector<QStringList> shown;
    s.open(p);
    // Each action also touches the views that follow for the same patient. That does no harm to
    // the comparison, because the fresh screen goes through the same views and actions in the same
    // order.
    for (const View& v : views()) {
      s.show(v.tab, v.page);
      shown.push_back(seen(s.form));
      // An answer is scripted in case the action asks for details, and whatever was not used is
      // cleared straight after, so it cannot answer a question raised by a later view.
      details.answer();
      v.act(s);
      details.answers.clear();
    }
    s.leave();
    return shown;
  }
};

// The lines of two sightings that differ, each with its neighbours' names.
std::string differences(const QStringList& got, const QStringList& fresh) {
  std::string out;
  for (qsizetype i = 0; i < std::max(got.size(), fresh.size()); ++i) {
    const QString a = got.value(i, QStringLiteral("(none)")), b = fresh.value(i, QStringLiteral("(none)"));
    if (a != b) out += "\n  line " + std::to_string(i) + "\n    after others: " + a.toStdString() + "\n    fresh:        " + b.toStdString();
  }
  return out;
}

TEST_F(StayAfterStay, EveryTabOfEachPatientShowsWhatAFreshScreenShows) {
  // Indexed by patient and then by view, as the loops below read it.
  std::vector<std::vector<QStringList>> inARow;
  {
    // The inner block ends this screen's life before the first fresh one is built, so two screens
    // never stand at once.
    Screen s(nurse, approval, details);
    for (const Patient& p : kPatients) inARow.push_back(goOver(s, p));
  }
  const std::vector<View> each = views();
  for (size_t k = 0; k < std::size(kPatients); ++k) {
    // A new screen for each patient, so the sightings it gives have no earlier patient behind
    // them.
    Screen fresh(nurse, approval, details);
    const std::vector<QStringList> first = goOver(fresh, kPatients[k]);
    for (size_t v = 0; v < each.size(); ++v) {
      SCOPED_TRACE(QStringLiteral("%1, tab %2 page %3").arg(QLatin1String(kPatients[k].name)).arg(each[v].tab).arg(each[v].page).toStdString());
      const std::string differ = differences(inARow[k][v], first[v]);
      EXPECT_TRUE(differ.empty()) << differ;
    }
  }
  // Each of the ten visits, five in a row and five fresh, queues one Yes for Exit. An answer left
  // over means that a screen closed without asking.
  EXPECT_TRUE(nurse.messages.allAnswersUsed());
}

}  // namespace stayafterstay
