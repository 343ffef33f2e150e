// The chart tabs on the clinical screen, driven as a nurse does: a reading
// typed into the masks and saved, a half-typed one refused, letters kept out
// of the rate boxes; the allergy boxes' limit when clicked and when loaded;
// the stay's admission history on the profile tab; the confinement list and
// its summary by double-click and View; a failing load shown and read again
// on the next visit.
#include "chartfixture.h"

#include "clinical/screen/frmfinal.h"
#include "platform/ui/flexgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace charttest;

namespace {

// The order of the members matters: the nurse logs in on the database above it, and the form is
// built on the nurse's session. Destruction runs the other way, so the form goes while session and
// database still exist.
struct ChartTabsScreen {
  ChartDb d;
  Nurse n{d.db.info()};
  std::unique_ptr<clinicalscreen::frmFinal> form;
  // Extra rows go in before the form is built, so they are there for the screen's first read. An
  // empty function is skipped.
  explicit ChartTabsScreen(const std::function<void(sql::Connection&)>& more = {}) {
    if (more) more(d.db.conn());
    form = std::make_unique<clinicalscreen::frmFinal>(n.app);
    // Replaced by a function that does nothing, so the frame's call for processed requests loads
    // nothing during these tests.
    form->frame().hooks().Load_ProcessedRequests = [] {};
  }
  template <class W>
  W* find(const QString& name) {
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. A misspelt name is therefore reported, but the caller still
    // receives a null pointer.
    W* w = form->findChild<W*>(name);
    EXPECT_TRUE(w) << name.toStdString();
    return w;
  }
  // Defaults to the admission; a visit needs its own hospital number, its id and type "O". The
  // wait lets the window really appear before keys, focus and column widths are tested. A failed
  // ASSERT here leaves only this function, not the test that called it.
  void open(const char* hosp = "H1", const char* id = "2600001", const char* type = "I") {
    form->Form_Load({QString::fromLatin1(hosp), QString::fromLatin1(id), QString::fromLatin1(type)});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  // Goes through the tab widget as a click would. Setting the index that is already current
  // signals no change, so a test that wants a tab visited again must select another one in
  // between.
  void selectTab(int tab) { find<QTabWidget>(QStringLiteral("tabSSTab1"))->setCurrentIndex(tab); }
  ui::FlexGridModel& grid(const char* name) { return find<ui::FlexGrid>(QString::fromLatin1(name))->model(); }
};

}  // namespace

TEST(VitalSignsTab, ATypedReadingIsSavedListedAndClearedAndAHalfTypedOneIsRefused) {
  ChartTabsScreen s;
  s.open();
  s.selectTab(chart::ClinicalFrame::kVitalSigns);
  auto* bp = s.find<QLineEdit>(QStringLiteral("mskBloodP"));
  auto* temp = s.find<QLineEdit>(QStringLiteral("mskTemp"));
  auto* pulse = s.find<QLineEdit>(QStringLiteral("txtPulserate"));
  auto* rate = s.find<QLineEdit>(QStringLiteral("txtRespiratoryrate"));
  bp->setFocus();
  // The box has an input mask, so typing starts from its first place. The digits run past the
  // fixed slash: 12080 is listed as 120/80, and 375 in the temperature box as 37.5.
  bp->setCursorPosition(0);
  QTest::keyClicks(bp, QStringLiteral("12080"));
  temp->setCursorPosition(0);
  QTest::keyClicks(temp, QStringLiteral("375"));
  QTest::keyClicks(pulse, QStringLiteral("7a2x"));
  EXPECT_EQ(pulse->text(), QStringLiteral("72")) << "letters are kept out of the rate";
  QTest::keyClicks(rate, QStringLiteral("18"));
  s.find<QPushButton>(QStringLiteral("cmdSaveVitalSign"))->click();
  EXPECT_TRUE(s.n.messages.shown().empty()) << s.n.messages.prompts().join(QStringLiteral("; ")).toStdString();
  ui::FlexGridModel& history = s.grid("mshflexProcessed3");
  // Rows() counts the caption row, so two rows are the captions and one reading.
  ASSERT_EQ(history.Rows(), 2);
  // Columns 0 and 1 are left out, and the next check asks only that column 1 has text. The grid
  // shows the respiratory rate before the pulse, so 18 comes ahead of 72 although the pulse was
  // typed first. The last column is the logged-in employee's number.
  EXPECT_EQ(history.rowTexts(1).mid(2), QStringList({"120/80", "37.5", "18", "72", "1002"}));
  EXPECT_FALSE(history.TextMatrix(1, 1).isEmpty());
  EXPECT_EQ(pulse->text(), QString());
  // The slash belongs to the mask, so it is what an emptied box still shows.
  EXPECT_EQ(bp->text(), QStringLiteral("/"));

  // Systolic alone: refused, nothing more listed.
  bp->setCursorPosition(0);
  // Three digits fill the part before the slash and leave the rest blank, while the temperature is
  // complete, so the pressure alone causes the refusal.
  QTest::keyClicks(bp, QStringLiteral("120"));
  temp->setCursorPosition(0);
  QTest::keyClicks(temp, QStringLiteral("375"));
  s.find<QPushButton>(QStringLiteral("cmdSaveVitalSign"))->click();
  // The whole list is compared without clearing it first, which also confirms that the successful
  // save added no message.
  EXPECT_EQ(s.n.messages.prompts(), QStringList({"Can't Save Incomplete Vital Signs"}));
  // A plain box with the program's title: no failure's critical box.
  EXPECT_EQ(s.n.messages.last().style, vb::vbOKOnly);
  EXPECT_EQ(s.n.messages.last().title, vb::kApplicationTitle);
  EXPECT_EQ(history.Rows(), 2);
}

TEST(VitalSignsTab, ARateBoxTakesNoMoreThanItsColumnKeepsTypedOrPasted) {
  ChartTabsScreen s;
  s.open();
  s.selectTab(chart::ClinicalFrame::kVitalSigns);
  for (const char* name : {"txtPulserate", "txtRespiratoryrate"}) {
    SCOPED_TRACE(name);
    auto* rate = s.find<QLineEdit>(QString::fromLatin1(name));
    rate->setFocus();
    // Twelve digits are typed and the first ten stay.
    QTest::keyClicks(rate, QStringLiteral("123456789012"));
    EXPECT_EQ(rate->text(), QStringLiteral("1234567890"));
    rate->clear();
    // Thirteen characters with a letter at the end. The cut after ten leaves "98 7654321", so the
    // spaces count towards the limit, one inside the text is kept, and the letter falls in the
    // part dropped.
    QApplication::clipboard()->setText(QStringLiteral("98 7654321 0x"));
    rate->paste();
    EXPECT_EQ(rate->text(), QStringLiteral("98 7654321"));
  }
  // The reading with both rates at their longest is saved whole.
  auto* bp = s.find<QLineEdit>(QStringLiteral("mskBloodP"));
  bp->setFocus();
  bp->setCursorPosition(0);
  // One digit more than the first test types in each masked box, so these readings are longer too.
  // The rate boxes still hold the pasted text from the loop.
  QTest::keyClicks(bp, QStringLiteral("120080"));
  auto* temp = s.find<QLineEdit>(QStringLiteral("mskTemp"));
  temp->setCursorPosition(0);
  QTest::keyClicks(temp, QStringLiteral("3750"));
  s.find<QPushButton>(QStringLiteral("cmdSaveVitalSign"))->click();
  EXPECT_TRUE(s.n.messages.shown().empty()) << s.n.messages.prompts().join(QStringLiteral("; ")).toStdString();
  // Columns 4 and 5 are the respiratory rate and the pulse; both must come back with all ten
  // characters.
  EXPECT_EQ(s.grid("mshflexProcessed3").rowTexts(1).mid(4, 2), QStringList({"98 7654321", "98 7654321"}));
}

TEST(VitalSignsTab, EveryColumnShowsItsCaptionAndItsWidestReadingWhole) {
  // The widest reading of a column anywhere in the list (not the one of the
  // most letters), the date at midnight and not, and a list with no reading.
  ChartTabsScreen s([](sql::Connection& c) {
    // One reading every three hours from midnight on 1 March, so every eighth falls on midnight
    // again. The wide texts sit in the middle: a ten-character pulse at 23 and fifteen W's as
    // encoder at 31. The twenty i's at 5 are more letters but narrower, so sizing a column by
    // letter count would cut the W's short.
    for (int i = 0; i < 40; ++i)
      c.execute(QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IdNum, VitalDate, BloodPressure, Temperature, PulseRate,"
                               " RespiratoryRate, Encoder) VALUES ('2600001', ?, '90/60', '37', ?, '18', ?)"),
                {QDateTime(QDate(2026, 3, 1), QTime(0, 0)).addSecs(qint64(i) * 3 * 3600), i == 23 ? QStringLiteral("120 BPM IR") : QStringLiteral("72"),
                 i == 31 ? QString(15, QLatin1Char('W')) : i == 5 ? QString(20, QLatin1Char('i')) : QStringLiteral("1002")});
  });
  s.open();
  s.selectTab(chart::ClinicalFrame::kVitalSigns);
  auto* view = s.find<ui::FlexGrid>(QStringLiteral("mshflexProcessed3"));
  ASSERT_EQ(view->model().Rows(), 41);
  // Column 0 is left out. Each other column must be at least as wide as its caption needs and as
  // wide as the widest of its cells needs, with every row measured, not just those in view.
  for (int c = 1; c < view->model().Cols(); ++c) {
    SCOPED_TRACE(view->model().TextMatrix(0, c).toStdString());
    EXPECT_GE(view->columnWidth(c), view->horizontalHeader()->sectionSizeHint(c));
    for (int r = 0; r < view->model().rowCount(); ++r)
      EXPECT_GE(view->columnWidth(c), view->sizeHintForIndex(view->model().index(r, c)).width()) << "row " << r;
  }

  // A second screen with a database of its own, where the patient has no readings.
  ChartTabsScreen empty;
  empty.open();
  empty.selectTab(chart::ClinicalFrame::kVitalSigns);
  auto* none = empty.find<ui::FlexGrid>(QStringLiteral("mshflexProcessed3"));
  // An empty list keeps one blank row under the captions, so its count is the same as with a
  // single reading. Here only the captions have to fit.
  ASSERT_EQ(none->model().Rows(), 2);
  for (int c = 1; c < none->model().Cols(); ++c) EXPECT_GE(none->columnWidth(c), none->horizontalHeader()->sectionSizeHint(c)) << c;
}

TEST(ProfileTab, TheAllergyBoxesStopAtFiveWhenClickedAndWhenLoaded) {
  ChartTabsScreen s([](sql::Connection& c) {
    // Three codes on the master row and three on the allergy row make six, one over the limit.
    // LATEX is free text and takes none of the five places.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Allergy1 = 'F1', Allergy2 = 'F2', Allergy3 = 'F3' WHERE HospNum = 'H1'"));
    c.execute(
        QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterAllergies (Hospnum, AllergyID1, AllergyID2, AllergyID3, Others)"
                       " VALUES ('H1', 'M1', 'M2', 'M3', 'LATEX')"));
  });
  s.open();
  // Six codes: the opening's load refused the last.
  EXPECT_EQ(s.n.messages.prompts(), QStringList({"Choose only Five"}));
  EXPECT_FALSE(s.find<QCheckBox>(QStringLiteral("chkAllergy_9"))->isChecked());
  EXPECT_TRUE(s.find<QCheckBox>(QStringLiteral("chkAllergy_8"))->isChecked());
  // Drops the prompt from the load, so that the next one can only come from the click.
  s.n.messages.clear();
  // The boxes are locked until Edit is pressed; without it the clicks below would change nothing.
  s.find<QPushButton>(QStringLiteral("cmdEdit"))->click();
  auto* pollens = s.find<QCheckBox>(QStringLiteral("chkAllergy_10"));
  pollens->click();
  EXPECT_FALSE(pollens->isChecked());
  EXPECT_EQ(s.n.messages.prompts(), QStringList({"Choose only Five"}));
  // Unticking one frees a place.
  s.find<QCheckBox>(QStringLiteral("chkAllergy_0"))->click();
  pollens->click();
  EXPECT_TRUE(pollens->isChecked());
  // Still the one prompt from the refused click: the second try was accepted silently.
  EXPECT_EQ(s.n.messages.prompts().size(), 1);
  // Saved and read back: the row holds the five ticked.
  s.find<QPushButton>(QStringLiteral("cmdSaveprofile"))->click();
  EXPECT_EQ(s.n.messages.last().prompt, QStringLiteral("Patient Profile successfully save.."));
  const auto row = s.d.db.conn().first(
      QStringLiteral("SELECT AllergyID1, AllergyID5, Others FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = 'H1'"));
  // With F1 unticked the remaining codes move up: F2, F3, M1 and M2 take the first four places and
  // the newly ticked O1 the fifth. LATEX must survive the save unchanged.
  EXPECT_EQ(row->text(QStringLiteral("AllergyID1")), QStringLiteral("F2"));
  EXPECT_EQ(row->text(QStringLiteral("AllergyID5")), QStringLiteral("O1"));
  EXPECT_EQ(row->text(QStringLiteral("Others")), QStringLiteral("LATEX"));
  EXPECT_FALSE(s.find<QWidget>(QStringLiteral("Frame9"))->isEnabled()) << "the save locks the tab again";
}

TEST(ProfileTab, TheStaysAdmissionHistoryShowsFromTheFirstShowingOn) {
  // The admission has all four; a visit keeps only a chief complaint and its
  // manner of admission, and the admission's other two do not stay.
  struct Case {
    const char* hosp;
    const char* id;
    const char* type;
    QStringList shown;  // impression, chief complaints, admitting diagnosis, manner of admission
  } cases[] = {
      {"H1", "2600001", "I", {"R/O PEPTIC ULCER", "VOMITING OF BLOOD", "UPPER GI BLEEDING", "EMERGENCY ROOM"}},
      {"H2", "2600101B", "O", {"", "EPIGASTRIC PAIN", "", "WALK-IN"}},
  };
  // One screen serves both cases, in this order, so the visit's blank boxes prove that the
  // admission's texts were cleared and not merely never filled.
  ChartTabsScreen s;
  // Reads the boxes in the order of Case::shown; the two lists must be changed together.
  const auto boxes = [&s] {
    QStringList texts;
    for (const char* name : {"txtImpression", "txtChiefComplaints", "txtADMDiagnosis", "txtMannerOfAdmission"})
      texts << s.find<QLineEdit>(QString::fromLatin1(name))->text();
    return texts;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    s.open(c.hosp, c.id, c.type);
    // The header is read at the timer's first tick, after the profile.
    s.form->Timer1_Timer();
    EXPECT_EQ(boxes(), c.shown);
    // The profile's own load, on the tab's every visit, keeps them.
    s.selectTab(chart::ClinicalFrame::kProfile);
    EXPECT_EQ(boxes(), c.shown);
    // Leaves the profile tab, so that selecting it in the next case is a real change of tab and
    // loads it again.
    s.selectTab(chart::ClinicalFrame::kSendRequests);
  }
}

TEST(SummaryTab, TheListedStaysOpenTheirSummaryByDoubleClickAndByView) {
  ChartTabsScreen s(addPastStays);
  s.open();
  s.selectTab(chart::ClinicalFrame::kClinicalSummary);
  ui::FlexGridModel& list = s.grid("mshflexClin");
  // The captions and three stays, newest first: the open admission of March 2026, the visit of
  // September 2025 and the admission of June 2025. The 2027 admission is not listed.
  ASSERT_EQ(list.Rows(), 4);
  EXPECT_EQ(list.TextMatrix(3, 1), QStringLiteral("2500001"));
  auto* view = s.find<QPushButton>(QStringLiteral("cmdClinical_0"));
  EXPECT_TRUE(view->isEnabled());
  auto* box = s.find<QTextEdit>(QStringLiteral("rtbClinical"));
  // The signal carries no position, so the row to open must be made the current cell before it is
  // emitted.
  list.setCurrentCell(3, 1);
  Q_EMIT s.find<ui::FlexGrid>(QStringLiteral("mshflexClin"))->DblClick();
  const QString summary = box->toPlainText();
  EXPECT_TRUE(summary.contains(QStringLiteral("Admission Number : 2500001")));
  EXPECT_TRUE(summary.contains(QStringLiteral("CT-Scan Examinations :")));
  EXPECT_TRUE(summary.contains(QStringLiteral("Consolidation, right lower lobe.")));
  // Row 2 is the earlier outpatient visit. View works from the current cell as well, and the
  // ER/OPD text shows that the box now holds this stay's summary.
  list.setCurrentCell(2, 1);
  view->click();
  EXPECT_TRUE(box->toPlainText().contains(QStringLiteral("ER/OPD")));
  EXPECT_EQ(s.n.app.PatientSearch->Admission().IdNumber, QStringLiteral("2600001")) << "the screen's patient stays current";
  EXPECT_TRUE(s.n.messages.shown().empty());
}

TEST(SummaryTab, AFailingLoadIsShownAndReadAgainOnTheNextVisit) {
  ChartTabsScreen s;
  // With the visits' table renamed, the query for the confinement list fails. It is renamed before
  // the screen opens, so no earlier load can have succeeded.
  s.d.db.exec(QStringLiteral("ALTER TABLE PATIENT_DATA..tbOutPatient RENAME TO tbOutPatientAway"));
  s.open();
  // Whatever the opening itself reported is dropped, so the count below covers the tab's own load
  // only.
  s.n.messages.clear();
  s.selectTab(chart::ClinicalFrame::kClinicalSummary);
  ASSERT_EQ(s.n.messages.shown().size(), 1u);
  EXPECT_FALSE(s.find<QPushButton>(QStringLiteral("cmdClinical_0"))->isEnabled());
  s.d.db.exec(QStringLiteral("ALTER TABLE PATIENT_DATA..tbOutPatientAway RENAME TO tbOutPatient"));
  // Another tab has to come in between, since selecting the current one again would signal
  // nothing. The list then appears and View is enabled, so a failed load is not remembered as
  // done.
  s.selectTab(chart::ClinicalFrame::kVitalSigns);
  s.selectTab(chart::ClinicalFrame::kClinicalSummary);
  EXPECT_EQ(s.grid("mshflexClin").TextMatrix(1, 1), QStringLiteral("2600001"));
  EXPECT_TRUE(s.find<QPushButton>(QStringLiteral("cmdClinical_0"))->isEnabled());
}
