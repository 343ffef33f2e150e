// Going from patient to patient on the whole clinical screen (its chart
// tabs, ordering tabs and result pages together): the nurse opens a stay
// with something on every tab and page, picks its rows, types a reading she
// does not save, then opens a patient with nothing of the kind. No tab or
// page of the second shows anything of the first.
#include "clinical/results/reviewfixture.h"

#include "clinical/chart/clinicalframe.h"
#include "clinical/screen/clinicalscreens.h"
#include "clinical/screen/frmfinal.h"
#include "components/clsrequest.h"
#include "platform/ui/flexgrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

// The suite's files build as one: the fixture's names stay in here.
namespace patientchange {

using namespace reviewtest;

namespace {

// Every text the window shows as it stands: boxes, labels, the captions of
// ticked boxes and every cell of its lists. Hidden pages show nothing.
QStringList shownTexts(const QWidget& window) {
  QStringList out{window.windowTitle()};
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
      out << e->text();
    else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
      out << p->toPlainText();
    else if (const auto* t = qobject_cast<const QTextEdit*>(w))
      out << t->toPlainText();
    else if (const auto* l = qobject_cast<const QLabel*>(w))
      out << l->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
      if (b->isCheckable() && b->isChecked()) out << b->text();
    } else if (const auto* v = qobject_cast<const QAbstractItemView*>(w)) {
      const QAbstractItemModel* m = v->model();
      for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) out << m->index(r, c).data().toString();
    }
  }
  return out;
}

struct PatientChange {
  Review r;
  clinicalscreen::ClinicalScreens screens{r.n.app};
  clinicalscreen::frmFinal& form;

  PatientChange() : form((r.n.app.NurseRequests = std::make_unique<Caspen::clsRequest>(r.n.app.conEndo), screens.clinicalScreen())) {}

  template <class W>
  W* find(const char* name) {
    W* w = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
  }
  void open(const char* hosp, const char* id, const char* type) {
    form.Form_Load({QString::fromLatin1(hosp), QString::fromLatin1(id), QString::fromLatin1(type)});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Timer1_Timer();
  }
  // Leaves by Exit, as the nurse does, answering Yes.
  void exit() {
    r.n.messages.answer(vb::vbYes);
    form.cmdExit_Click();
    EXPECT_FALSE(form.isVisible());
  }
  void show(int tab, int page) {
    find<QTabWidget>("tabSSTab1")->setCurrentIndex(tab);
    if (page >= 0) find<QTabWidget>("tabSSTab2")->setCurrentIndex(page);
  }
  // A click on a row of a list, as the nurse picks it.
  void pick(const char* grid, int row) {
    auto* view = find<ui::FlexGrid>(grid);
    const QRect cell = view->visualRect(view->model().index(row, 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  }
};

// H1's stay 2600001 with something on every tab and page.
void fillFirstPatient(sql::Connection& c) {
  addPastStays(c);
  c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Allergy1 = 'F1' WHERE HospNum = 'H1'"));
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterAllergies (Hospnum, AllergyID1, AllergyID7, Others)"
                           " VALUES ('H1', 'M1', 'O2', 'LATEX GLOVES')"));
  c.execute(QStringLiteral("INSERT INTO STATION..tbNurseProfile (Hospnum, IDNum, PH1, FH1, PSH1, briefhistory, PEskin, FMOthers)"
                           " VALUES ('H1', '2600001', '3', '5', '1', 'TWO DAYS OF MELENA', 'PALE CONJUNCTIVAE', 'GOUT IN FATHER')"));
  c.execute(QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IdNum, VitalDate, BloodPressure, Temperature, PulseRate,"
                           " RespiratoryRate, Encoder) VALUES ('2600001', ?, '147/93', '38.6', '104', '22', '1002')"),
            {at(3, 8)});
  c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, RevenueID, ItemID, Description, Quantity, RequestDate,"
                           " RecordStatus) VALUES ('H1', '2600001', 'PH', 'OME40', 'OMEPRAZOLE 40MG VIAL', 3, ?, 'X')"),
            {at(2, 9)});
  addPendingRequest(c, QStringLiteral("2600001"), QStringLiteral("FERRITIN ASSAY"));
  const auto radiology = [&](const char* dept, const char* request, const char* exam, const char* reading) {
    c.execute(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (DepartmentID, RequestNum, HospNum, IdNum, ExamCode, ExamName, ExamDate,"
                             " ResultDate, Interpretation, RadiologistID) VALUES (?, ?, 'H1', '2600001', 'X1', ?, ?, ?, ?, 'D06')"),
              {QString::fromLatin1(dept), QString::fromLatin1(request), QString::fromLatin1(exam), at(2, 13), at(2, 14),
               QString::fromLatin1(reading)});
  };
  radiology("XR", "R7", "KUB X-RAY", "DILATED BOWEL LOOPS");
  radiology("US", "U7", "HEPATOBILIARY ULTRASOUND", "MULTIPLE GALLSTONES");
  radiology("CT", "C7", "CRANIAL CT", "NO INTRACRANIAL BLEED");
  addLab(c, QStringLiteral("2600001"), QStringLiteral("L7"), QStringLiteral("CS7"), QStringLiteral("HEMATOLOGY"), QStringLiteral("LB1"),
         QStringLiteral("HEMOGLOBIN"), QStringLiteral("98"), at(3, 8));
  addHeart(c, QStringLiteral("2600001"), QStringLiteral("H-7"), QStringLiteral("A"), QStringLiteral("2D ECHOCARDIOGRAPHY"), at(3, 9));
  addDeptResult(c, QStringLiteral("PT"), QStringLiteral("2600001"), QStringLiteral("PT-7"), QStringLiteral("P-7"),
                QStringLiteral("GAIT TRAINING"), at(4, 8), QStringLiteral("D01"), QStringLiteral("REHAB SEVEN"));
  addDeptResult(c, QStringLiteral("NU"), QStringLiteral("2600001"), QString(), QStringLiteral("N-7"), QStringLiteral("THYROID SCAN"),
                at(4, 10), QStringLiteral("D02"), QStringLiteral("NUCLEAR SEVEN"));
  addDeptResult(c, QStringLiteral("PA"), QStringLiteral("2600001"), QString(), QStringLiteral("A-7"), QStringLiteral("SPIROMETRY"),
                at(4, 9), QStringLiteral("D01"), QStringLiteral("PULMO SEVEN"));
}

}  // namespace

TEST(PatientChange, NoTabOrPageShowsAnythingOfTheLastPatient) {
  PatientChange s;
  fillFirstPatient(s.r.conn());
  using chart::ClinicalFrame;
  using namespace resultreview;
  // Each tab and page, what the first patient shows on it, and what the
  // nurse does there before she moves on.
  struct Page {
    int tab;
    int page;
    QStringList first;
    std::function<void(PatientChange&)> act;
  };
  const Page pages[] = {
      {ClinicalFrame::kSendRequests, -1, {}, {}},
      {ClinicalFrame::kNursesActivity, -1, {"FERRITIN ASSAY"}, {}},
      {ClinicalFrame::kVitalSigns,
       -1,
       {"147/93", "1234.5"},
       [](PatientChange& s) { QTest::keyClicks(s.find<QLineEdit>("txtPulserate"), QStringLiteral("1234.5")); }},
      {ClinicalFrame::kProfile,
       -1,
       {"LATEX GLOVES", "Fish (tuna)", "Penicillin", "House Dust", "Mumps", "Diabetes", "Smoking", "TWO DAYS OF MELENA",
        "PALE CONJUNCTIVAE", "GOUT IN FATHER", "R/O PEPTIC ULCER", "VOMITING OF BLOOD", "EMERGENCY ROOM"},
       // The ward keeps the profile read-only; opened for editing, it is
       // read-only again for the next patient.
       [](PatientChange& s) { s.find<QPushButton>("cmdEdit")->click(); }},
      {ClinicalFrame::kClinicalSummary,
       -1,
       {"2500001", "Mabini", "COMMUNITY ACQUIRED PNEUMONIA"},
       [](PatientChange& s) {
         s.find<ui::FlexGrid>("mshflexClin")->model().setCurrentCell(3, 1);
         s.find<QPushButton>("cmdClinical_0")->click();
       }},
      {ClinicalFrame::kMedicines, -1, {"OMEPRAZOLE 40MG VIAL"}, {}},
      {ClinicalFrame::kResults, XrayTab, {"KUB X-RAY", "DILATED BOWEL LOOPS"}, [](PatientChange& s) { s.pick("mshflexXray", 1); }},
      {ClinicalFrame::kResults,
       UltraTab,
       {"HEPATOBILIARY ULTRASOUND", "MULTIPLE GALLSTONES"},
       [](PatientChange& s) { s.pick("mshflexUltra", 1); }},
      {ClinicalFrame::kResults, CTTab, {"CRANIAL CT", "NO INTRACRANIAL BLEED"}, [](PatientChange& s) { s.pick("mshflexCT", 1); }},
      {ClinicalFrame::kResults, LabTab, {"HEMOGLOBIN"}, [](PatientChange& s) { s.pick("mshflexLab", 1); }},
      {ClinicalFrame::kResults, HeartTab, {"2D ECHOCARDIOGRAPHY", "H-7"}, [](PatientChange& s) { s.pick("mshflexHeart", 1); }},
      {ClinicalFrame::kResults, PTTab, {"GAIT TRAINING", "REHAB SEVEN"}, [](PatientChange& s) { s.pick("mshflexPT", 1); }},
      {ClinicalFrame::kResults, NuclearTab, {"THYROID SCAN", "NUCLEAR SEVEN"}, [](PatientChange& s) { s.pick("mshflexNuclear", 1); }},
      {ClinicalFrame::kResults, PulmoTab, {"SPIROMETRY", "PULMO SEVEN"}, [](PatientChange& s) { s.pick("mshflexPulmo", 1); }},
  };
  // The header stands above every tab.
  const QStringList header{"DELA CRUZ", "2600001", "MEDICARD", "SOFT DIET", "UPPER GI BLEEDING"};
  QStringList everything = header;
  for (const Page& p : pages) everything << p.first;

  s.open("H1", "2600001", "I");
  for (const Page& p : pages) {
    SCOPED_TRACE(QStringLiteral("first patient, tab %1 page %2").arg(p.tab).arg(p.page).toStdString());
    s.show(p.tab, p.page);
    if (p.act) p.act(s);
    const QString shown = shownTexts(s.form).join(QLatin1Char('\n'));
    for (const QString& text : header + p.first) EXPECT_TRUE(shown.contains(text)) << text.toStdString();
  }
  s.exit();

  // The visit of another patient, with nothing on any tab or page.
  s.r.n.messages.clear();
  s.open("H2", "2600101B", "O");
  for (const Page& p : pages) {
    SCOPED_TRACE(QStringLiteral("next patient, tab %1 page %2").arg(p.tab).arg(p.page).toStdString());
    s.show(p.tab, p.page);
    const QString shown = shownTexts(s.form).join(QLatin1Char('\n'));
    for (const QString& text : everything) EXPECT_FALSE(shown.contains(text)) << text.toStdString();
  }
  EXPECT_FALSE(s.find<QGroupBox>("Frame9")->isEnabled());
  EXPECT_TRUE(s.r.n.messages.shown().empty()) << s.r.n.messages.prompts().join('|').toStdString();
  s.exit();
}

}  // namespace patientchange
