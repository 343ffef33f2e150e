// The clinical screen's frame and header: what an opening loads and in which
// order, the one-shot tab flags, the header of each kind of stay with the
// edge cases a nurse meets, and nothing of an earlier patient surviving a
// new opening.
#include "chartfixture.h"

#include "clinical/chart/clinicalframe.h"

#include <gtest/gtest.h>
#include <utility>

using namespace charttest;
using chart::ClinicalContext;
using chart::ClinicalFrame;
using chart::ClinicalOpening;
using chart::PatientHeader;

namespace {

// Every hook writes its name down when it runs.
struct RecordedFrame {
  // Names in the order the hooks ran; declared before frame, so it is still alive while frame is
  // being destroyed.
  QStringList ran;
  ClinicalFrame frame;
  RecordedFrame() {
    chart::ClinicalHooks& h = frame.hooks();
    // Each closure holds a pointer to this RecordedFrame, so the object has to stay where it was
    // built: the hooks of a copy would still write into the first one's ran. The name is kept as a
    // bare pointer, which is fine for string literals.
    const auto record = [this](const char* name) { return [this, name] { ran << QString::fromLatin1(name); }; };
    h.showNewStay = {record("showNewStay")};
    h.Get_HospitalBillTotal = record("Get_HospitalBillTotal");
    h.Form_Initialize = record("Form_Initialize");
    h.Get_XrayResults = record("Get_XrayResults");
    h.Get_VitalSigns = record("Get_VitalSigns");
    h.Load_PatientProfile = record("Load_PatientProfile");
    h.Load_PersonalInfo = record("Load_PersonalInfo");
    h.initializetable = record("initializetable");
    h.SummaryOfMedicines = record("SummaryOfMedicines");
    h.Load_ProcessedRequests = record("Load_ProcessedRequests");
    h.Get_AccountName = record("Get_AccountName");
    h.startTimer = record("startTimer");
    h.stopTimer = record("stopTimer");
    h.Load_PatientHeader = record("Load_PatientHeader");
    h.selectFirstTab = record("selectFirstTab");
    h.selectFirstResultTab = record("selectFirstResultTab");
    h.focusBloodPressure = record("focusBloodPressure");
    h.showMeter = record("showMeter");
    h.hideMeter = record("hideMeter");
  }
  // Hands over the names and leaves the list empty, so each expectation covers just the calls made
  // since the previous take().
  QStringList take() { return std::exchange(ran, QStringList()); }
};

}  // namespace

// Form_Load and the tick are checked as two separate lists. Load_PatientHeader and
// Load_ProcessedRequests must be missing from the first, although startTimer already stands in its
// middle: starting the timer does not run the tick. SummaryOfMedicines is in neither list, as the
// medicines load on a click of their tab.
TEST(ClinicalFrame, AnOpeningLoadsTheTabsBeforeTheHeaderWhichFollowsAtTheFirstTick) {
  RecordedFrame f;
  f.frame.Form_Load();
  EXPECT_EQ(f.take(), QStringList({"showNewStay", "Get_HospitalBillTotal", "Form_Initialize", "startTimer", "Get_XrayResults", "Get_VitalSigns", "Load_PatientProfile",
                                   "Load_PersonalInfo", "initializetable", "Get_AccountName", "selectFirstTab"}));
  // The tick is called by hand, so no event loop is needed. Its first act is to stop the timer,
  // which keeps the header load to one tick per opening.
  f.frame.Timer1_Timer();
  EXPECT_EQ(f.take(),
            QStringList({"stopTimer", "Load_PatientHeader", "showMeter", "Load_ProcessedRequests", "hideMeter", "selectFirstResultTab"}));
  // A failing load of the tracking grids still takes the meter down.
  f.frame.hooks().Load_ProcessedRequests = [] { throw sql::SqlError(QStringLiteral("gone")); };
  // The error must reach the caller and not be swallowed by the clean-up that hides the meter.
  EXPECT_THROW(f.frame.Timer1_Timer(), sql::SqlError);
  // Load_ProcessedRequests is missing here because the throwing hook replaced the recording one,
  // not because it was skipped. selectFirstResultTab is missing because the error ended the tick
  // before it.
  EXPECT_EQ(f.take(), QStringList({"stopTimer", "Load_PatientHeader", "showMeter", "hideMeter"}));
}

TEST(ClinicalFrame, TabsLoadOncePerOpeningOrEveryTimeAsTheirFlagsSay) {
  RecordedFrame f;
  f.frame.Form_Load();
  // Drops the opening's own calls. Get_XrayResults was among them, yet the first click on the
  // results tab below loads it again: the load at the opening does not count as the tab's one
  // read.
  f.take();
  struct Step {
    int tab;
    QStringList loads;
  };
  // The steps run in order on one frame, and each pair clicks the same tab twice. An empty second
  // list means a flag held the load back; a repeated list means the tab reloads at each click. The
  // last two tabs call no recorded hook even at their first click.
  const Step steps[] = {
      {ClinicalFrame::kResults, {"Get_XrayResults"}},
      {ClinicalFrame::kResults, {}},  // once per opening
      {ClinicalFrame::kVitalSigns, {"Get_VitalSigns", "focusBloodPressure"}},
      {ClinicalFrame::kVitalSigns, {"Get_VitalSigns", "focusBloodPressure"}},  // every time
      {ClinicalFrame::kProfile, {"Load_PatientProfile"}},
      {ClinicalFrame::kProfile, {"Load_PatientProfile"}},
      {ClinicalFrame::kClinicalSummary, {"Load_PersonalInfo"}},
      {ClinicalFrame::kClinicalSummary, {}},
      {ClinicalFrame::kMedicines, {"SummaryOfMedicines"}},
      {ClinicalFrame::kMedicines, {"SummaryOfMedicines"}},
      {ClinicalFrame::kSendRequests, {}},
      {ClinicalFrame::kNursesActivity, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tab);
    f.frame.tabSSTab1_Click(s.tab);
    EXPECT_EQ(f.take(), s.loads);
  }
  // Clicking the results tab marks entry 0 alone.
  EXPECT_TRUE(f.frame.stay().read.results[0]);
  EXPECT_FALSE(f.frame.stay().read.results[1]) << "the other result tabs mark their own flags";
  // The next opening is a new stay: no tab has read it.
  f.frame.Form_Load();
  f.take();
  f.frame.tabSSTab1_Click(ClinicalFrame::kResults);
  f.frame.tabSSTab1_Click(ClinicalFrame::kClinicalSummary);
  EXPECT_EQ(f.take(), QStringList({"Get_XrayResults", "Load_PersonalInfo"}));
  EXPECT_FALSE(f.frame.stay().read.results[7]);
}

TEST(ClinicalOpening, TheBrowsersColumnDecidesTheKindAndTheNumberOnlyWithoutIt) {
  const struct {
    const char *id, *type;
    bool inPatient;
  } cases[] = {{"2600001", "I", true},  {"2600101B", "O", false}, {"2600001", "O", false},  // the browser's column wins
               {"2600101B", "I", true}, {"2600001", "", true},    {"2600101B", "", false}, {" 2600001 ", " I ", true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.id) + "/" + k.type);
    EXPECT_EQ(chart::stayOf({QStringLiteral("H1"), QString::fromLatin1(k.id), QString::fromLatin1(k.type)}).inPatient, k.inPatient);
  }
}

namespace {

// The members build on each other from top to bottom: the nurse needs the database's connection
// info and the header needs the nurse's app, so their order must stay. GoogleTest makes a new
// fixture for each test, but within one test the database and ctx carry over from one open() to
// the next.
struct HeaderTest : ::testing::Test {
  ChartDb d;
  Nurse n{d.db.info()};
  PatientHeader header{n.app};
  ClinicalContext ctx;
  // An opening as frmFinal makes it: the context cleared, the account, then the header.
  void open(const char* hospNum, const char* idNum, const char* type) {
    // This has to come first, because it fills txtId, which the account lookup on the next line
    // reads.
    ctx.open(chart::stayOf({QString::fromLatin1(hospNum), QString::fromLatin1(idNum), QString::fromLatin1(type)}));
    header.Get_AccountName(ctx, ctx.header.txtId);
    header.Load_PatientHeader(ctx);
  }
};

}  // namespace

TEST_F(HeaderTest, AnAdmissionShowsItsPatientHistoryRoomDoctorsDietAndAccount) {
  open("H1", "2600001", "I");
  const chart::HeaderBoxes& h = ctx.header;
  EXPECT_EQ(h.txtPatient, QStringLiteral("DELA CRUZ ,JUAN SANTOS")) << "a blank before the comma, none after";
  EXPECT_EQ(h.txtSex, "M");
  EXPECT_EQ(h.txtStatus, "Married");
  EXPECT_EQ(h.txtDob, "03/14/1958");
  EXPECT_EQ(h.txtBloodType, "O+");
  EXPECT_EQ(h.txtDiagnosis, "UPPER GI BLEEDING");
  EXPECT_EQ(h.txtADMDiagnosis, "UPPER GI BLEEDING");
  EXPECT_EQ(h.txtChiefComplaints, "VOMITING OF BLOOD");
  EXPECT_EQ(h.txtImpression, "R/O PEPTIC ULCER");
  EXPECT_EQ(h.txtMannerOfAdmission, "EMERGENCY ROOM");
  EXPECT_EQ(h.txtRoom, "301");
  EXPECT_EQ(h.txtDateAdmitted, "03/01/2026");
  EXPECT_EQ(h.txtDoctor1, "DR. ANA DOC1");
  EXPECT_EQ(h.txtDoctor2, "DR. ANA M DOC2");
  EXPECT_EQ(h.txtAdiet, "SOFT DIET");
  EXPECT_EQ(h.txtPxAccount, "MEDICARD");
  EXPECT_EQ(ctx.DoctorID1, "D01");
  EXPECT_EQ(ctx.RoomClass, "C");
  EXPECT_EQ(ctx.RoomClassID, "C");
  EXPECT_EQ(ctx.AccountCompany, "MEDICARD");
  EXPECT_EQ(ctx.PatientAccountNum, "HMO1");
  // The address parts are joined by a comma and a blank.
  EXPECT_EQ(ctx.CompleteAddress, "12 Mabini St., Poblacion, Marikina, Metro Manila");
  // An admission's dates are the header's boxes; the statement's two are a visit's.
  EXPECT_EQ(ctx.AdmissionDate, QString());
  EXPECT_EQ(ctx.DischargeDate, QString());
}

TEST_F(HeaderTest, AVisitShowsOpdRoomClassAItsDoctorAndNoDischargeDateWhileOpen) {
  open("H2", "2600101B", "O");
  const chart::HeaderBoxes& h = ctx.header;
  EXPECT_EQ(h.txtPatient, QStringLiteral("GARCIA ,JOSE RAMOS"));
  EXPECT_EQ(h.txtRoom, "OPD");
  EXPECT_EQ(h.txtDoctor1, "DR. ANA DOC1");
  EXPECT_EQ(h.txtDoctor2, QString());
  EXPECT_EQ(h.txtChiefComplaints, "EPIGASTRIC PAIN");
  EXPECT_EQ(h.txtMannerOfAdmission, "WALK-IN");
  EXPECT_EQ(h.txtWt, "58");
  EXPECT_EQ(h.txtDateAdmitted, "03/02/2026");
  EXPECT_EQ(ctx.RoomClass, "A");
  EXPECT_EQ(ctx.DoctorID1, "D01");
  // The statement's date carries the time on a twelve-hour clock, while the header's box above
  // shows the day alone.
  EXPECT_EQ(ctx.AdmissionDate, "03/02/2026 09:30:00 AM");
  EXPECT_EQ(ctx.DischargeDate, QString());
  EXPECT_EQ(ctx.PatientAccountNum, "CASH");
  EXPECT_EQ(ctx.CompleteAddress, "3 Sampaguita St., Valenzuela");
  // Discharged: the date shows.
  n.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = ? WHERE IdNum = '2600101B'"), {kVisited.addSecs(5400)});
  open("H2", "2600101B", "O");
  // The visit began at 09:30 and 5400 seconds are 90 minutes, which gives 11:00. The new value
  // shows because the stay was opened again after the update.
  EXPECT_EQ(ctx.DischargeDate, "03/02/2026 11:00:00 AM");
}

// The Discharged box shows the stay's discharge date, of an admission as of
// a visit, and stays empty while the stay is open.
TEST_F(HeaderTest, TheDischargedBoxShowsADischargedStaysDate) {
  // The time of day is set so that the test proves the box drops it, and 12/11 proves the month
  // comes first.
  const QDateTime discharged(QDate(2026, 12, 11), QTime(14, 30));
  const struct {
    const char* name;
    const char *hosp, *id, *type, *table;
    bool discharged;
  } cases[] = {
      {"an admission in the ward", "H1", "2600001", "I", "tbPatient", false},
      {"a discharged admission", "H1", "2600001", "I", "tbPatient", true},
      {"an open visit", "H2", "2600101B", "O", "tbOutPatient", false},
      {"a discharged visit", "H2", "2600101B", "O", "tbOutPatient", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The table name is put into the text because a bound parameter cannot stand for a table; the
    // values are bound. An empty QVariant writes NULL, so each case sets its own state whatever
    // the case before left.
    n.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..%1 SET DcrDate = ? WHERE IdNum = ?").arg(QString::fromLatin1(c.table)),
                     {c.discharged ? QVariant(discharged) : QVariant(), QString::fromLatin1(c.id)});
    open(c.hosp, c.id, c.type);
    // Shows that the stay was really loaded; otherwise an empty discharge box would also pass for
    // a stay that was never found.
    EXPECT_FALSE(ctx.header.txtDateAdmitted.isEmpty());
    EXPECT_EQ(ctx.header.txtDateDischarged, c.discharged ? QStringLiteral("12/11/2026") : QString());
  }
}

TEST_F(HeaderTest, EdgeCasesOfThePatientsRecords) {
  struct Case {
    const char* what;
    // Left null when the case needs no change to the data. Changes are not undone between cases,
    // so a later case also sees the rows deleted or added by the earlier ones.
    std::function<void(sql::Connection&)> change;
    const char *hosp, *id, *type;
    std::function<void(const ClinicalContext&)> check;
  };
  const Case cases[] = {
      {"an admission without a tbPatient2 row has no diet",
       [](sql::Connection& c) { c.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient2")); }, "H1", "2600001", "I",
       [](const ClinicalContext& c) {
         EXPECT_EQ(c.header.txtAdiet, QString());
         EXPECT_EQ(c.header.txtPatient, QStringLiteral("DELA CRUZ ,JUAN SANTOS"));
       }},
      {"a visit whose patient record does not load keeps name and doctors empty, its history filled",
       [](sql::Connection& c) {
         c.execute(QStringLiteral(
                       "INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, DoctorID) VALUES ('2600102B', 'H9', ?, 'D03')"),
                   {kVisited});
         c.execute(
             QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IdNum, ChiefComplaint, HowAdmitted, Weight) VALUES"
                            " ('2600102B', 'COUGH', 'WALK-IN', '70')"));
       },
       "H9", "2600102B", "O",
       [](const ClinicalContext& c) {
         EXPECT_EQ(c.header.txtPatient, QString());
         // Even the OPD text stays out when the patient record does not load, unlike an ordinary
         // visit.
         EXPECT_EQ(c.header.txtRoom, QString());
         EXPECT_EQ(c.header.txtDoctor1, QString());
         EXPECT_EQ(c.header.txtChiefComplaints, "COUGH");
         EXPECT_EQ(c.header.txtWt, "70");
         EXPECT_EQ(c.header.txtDateAdmitted, "03/02/2026");
         // The doctor's ID is still taken over although the doctor's name box above stays empty.
         EXPECT_EQ(c.DoctorID1, "D03");
       }},
      {"a stay not on file leaves the boxes as the opening filled them", nullptr, "H1", "2600099", "I",
       [](const ClinicalContext& c) {
         // Number and hospital number come from the opening itself, before any table is read.
         EXPECT_EQ(c.header.txtId, "2600099");
         EXPECT_EQ(c.header.txtPno, "H1");
         EXPECT_EQ(c.header.txtPatient, QString());
         EXPECT_EQ(c.header.txtPxAccount, QString()) << "no account row changes nothing";
       }},
      {"an admission the browser listed as an out-patient loads as no visit", nullptr, "H1", "2600001", "O",
       [](const ClinicalContext& c) {
         EXPECT_FALSE(c.stay.inPatient);
         // The listed type sends the load down the visit's path, where this admission's number
         // finds nothing.
         EXPECT_EQ(c.header.txtPatient, QString());
         EXPECT_EQ(c.header.txtPxAccount, "MEDICARD") << "the account is read by the number";
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Calling an empty std::function would throw std::bad_function_call.
    if (k.change) k.change(n.conn());
    open(k.hosp, k.id, k.type);
    k.check(ctx);
  }
}

// The visit goes first because it fills values an admission leaves empty, such as AdmissionDate
// and the weight; in the reverse order leftovers of that sort could not show.
TEST_F(HeaderTest, ANewOpeningKeepsNothingOfTheLastPatient) {
  open("H2", "2600101B", "O");
  // These two checks stop the test if the visit left nothing behind, since the empty values
  // expected later would then prove nothing.
  ASSERT_EQ(ctx.RoomClass, "A");
  ASSERT_FALSE(ctx.AdmissionDate.isEmpty());
  // Without an account of its own, the admission would reveal a CASH left over from the visit.
  n.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = NULL WHERE IdNum = '2600001'"));
  open("H1", "2600001", "I");
  EXPECT_EQ(ctx.AdmissionDate, QString()) << "a visit's date never reaches an admission's statement";
  EXPECT_EQ(ctx.header.txtWt, QString());
  EXPECT_EQ(ctx.header.txtDoctor3, QString());
  EXPECT_EQ(ctx.PatientAccountNum, QString());
  // Here the old value A must be replaced, not just cleared.
  EXPECT_EQ(ctx.RoomClass, "C");
}
