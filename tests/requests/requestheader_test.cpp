// What the request screens load when they open: the header of each patient
// kind, the room class, the ward nurse's lines, the paid lines of a receipt
// and the legend of department codes.
#include "nursefixture.h"
#include "packagefixture.h"
#include "requests/forms/frmoutrequest.h"
#include "requests/forms/frmrequest.h"
#include "requests/forms/requestscreens.h"
#include "screendriver.h"
#include "requests/inrequestload.h"
#include "requests/outrequestload.h"
#include "requests/revenuelegend.h"
#include "screenfixture.h"

#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace screentest;
using requests::RequestSession;
namespace col = requests::col;

TEST(OutRequestHeader, AVisitShowsItsPatientDoctorAccountAndRoom) {
  Desk d;
  entrytest::addCompany(d.db, QStringLiteral("12345"), QStringLiteral("N"), QStringLiteral("N"), QVariant(), QVariant());
  // The fixture already gives this visit its doctor and date, but no account or blood type, so
  // both are added before the load.
  d.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AccountNum = '12345' WHERE IdNum = '2600007B'"));
  d.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IdNum, BloodType) VALUES ('2600007B', 'O+')"));
  requests::OutRequestLoad load(d.app);
  RequestSession s;
  ASSERT_TRUE(load.loadHeader(QStringLiteral("2600007B"), s));
  const requests::RequestHeader& h = s.header;
  EXPECT_EQ(h.IdNum, "2600007B");
  EXPECT_EQ(h.HospNum, "H100");
  // The out-patient header keeps the time of day; the in-patient load shows an admission's date
  // alone.
  EXPECT_EQ(h.AdmDate, "03/02/2026 09:30:00 AM");
  EXPECT_EQ(h.DoctorID, "D01");
  EXPECT_EQ(h.Doctor, "DR. JOSE RIZAL");
  // The doctor's code is kept twice, in the header that is shown and in the session as the
  // requesting doctor, and the two must agree after a load.
  EXPECT_EQ(s.requestingDoctorId, "D01");
  EXPECT_EQ(s.accountNum, "12345");
  EXPECT_EQ(h.Company, "12345 INC.");
  EXPECT_EQ(h.LastName, "DELA CRUZ");
  EXPECT_EQ(h.FirstName, "JUAN");
  EXPECT_EQ(h.MiddleName, "P");
  EXPECT_EQ(h.Sex, "M");
  EXPECT_EQ(h.BirthDate, "01/15/1970");
  EXPECT_EQ(h.BloodType, "O+");
  EXPECT_EQ(h.Room, "OPD");
  EXPECT_TRUE(d.picker.requests.empty()) << "a doctor code on file is taken without the list";

  // The patient master's flag prices supplies as a senior citizen's.
  load.loadSeniorCitizen(s);
  // loadSeniorCitizen is given nothing but the session, so loadHeader has to have found the
  // patient first. With no flag set on the master the answer is false.
  EXPECT_FALSE(s.seniorCitizen);
  d.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET SeniorCitizen = 1 WHERE HospNum = 'H100'"));
  // The flag is not followed live: the session changes when the load is called again.
  load.loadSeniorCitizen(s);
  EXPECT_TRUE(s.seniorCitizen);
  // patientFacts hands on what the session holds, so it has to be asked after both loads.
  EXPECT_TRUE(s.patientFacts().seniorCitizen);
  EXPECT_EQ(s.patientFacts().accountNum, "12345");
}

TEST(OutRequestHeader, AVisitNotOnFileLeavesTheHeaderEmpty) {
  Desk d;
  requests::OutRequestLoad load(d.app);
  RequestSession s;
  // An unknown visit is reported by the return value and headerFound alone. No message appears,
  // and even the room, which reads OPD for a visit that is found, stays empty.
  EXPECT_FALSE(load.loadHeader(QStringLiteral("NOPE"), s));
  EXPECT_FALSE(s.headerFound);
  EXPECT_TRUE(s.header.HospNum.isEmpty());
  EXPECT_TRUE(s.header.Room.isEmpty());
  EXPECT_TRUE(s.requestingDoctorId.isEmpty());
  EXPECT_TRUE(d.messages.shown().empty());
}

TEST(InRequestHeader, EachPatientKindFillsItsOwnBoxes) {
  Desk d;
  lookuptest::addWalkIn(d.db, QStringLiteral("T500"), QStringLiteral("LIM"), QStringLiteral("ROSA"));
  requests::InRequestLoad load(d.app);
  // A fixed day keeps the walk-in's date predictable. The admission below still shows its own
  // date, 03/01/2026, and not this one.
  const QDate today(2026, 4, 9);

  RequestSession admission;
  ASSERT_TRUE(load.loadHeader(QStringLiteral("I"), QStringLiteral("2600007"), admission, today));
  EXPECT_EQ(admission.header.HospNum, "H100");
  EXPECT_EQ(admission.header.IdNum, "2600007");
  EXPECT_EQ(admission.header.AdmDate, "03/01/2026");
  EXPECT_EQ(admission.header.Room, "R201");
  EXPECT_EQ(admission.header.LastName, "DELA CRUZ");
  EXPECT_EQ(admission.header.DoctorID, "D02");
  EXPECT_EQ(admission.header.Doctor, "DR. ANA MAGTANGGOL SANTOS");
  EXPECT_EQ(admission.requestingDoctorId, "D02");
  // The class comes from the room file, where the fixture lists R201 under class C.
  EXPECT_EQ(admission.admissionRoomClass, "C");
  // Neither an account number nor a company: a personal account.
  EXPECT_EQ(admission.accountNum, " - ");
  EXPECT_EQ(admission.header.Company, "Personal");

  RequestSession visit;
  ASSERT_TRUE(load.loadHeader(QStringLiteral("O"), QStringLiteral("2600007B"), visit, today));
  EXPECT_EQ(visit.header.HospNum, "H100");
  EXPECT_EQ(visit.header.DoctorID, "D01");
  // For a visit this load fills in the doctor's code but not the name, whereas OutRequestLoad
  // gives both for the same visit.
  EXPECT_TRUE(visit.header.Doctor.isEmpty());
  EXPECT_EQ(visit.header.Room, "OPD");
  EXPECT_EQ(visit.header.FirstName, "JUAN");

  RequestSession walkIn;
  ASSERT_TRUE(load.loadHeader(QStringLiteral("W"), QStringLiteral("T500"), walkIn, today));
  EXPECT_EQ(walkIn.header.HospNum, "T500");
  // A walk-in has no separate visit number, so T500 serves as both the hospital number and the
  // request's number.
  EXPECT_EQ(walkIn.header.IdNum, "T500");
  EXPECT_EQ(walkIn.header.AdmDate, "04/09/2026") << "the day the screen opened";
  EXPECT_EQ(walkIn.header.LastName, "LIM");
  EXPECT_EQ(walkIn.header.Room, "OPD");
  EXPECT_TRUE(walkIn.header.DoctorID.isEmpty());
  EXPECT_TRUE(walkIn.header.Company.isEmpty());

  // 2600007 is a valid admission, so it is the kind that makes the load fail here, both for an
  // unknown letter and for an empty one.
  for (const char* kind : {"X", ""}) {
    RequestSession other;
    EXPECT_FALSE(load.loadHeader(QString::fromLatin1(kind), QStringLiteral("2600007"), other, today)) << kind;
    EXPECT_TRUE(other.header.HospNum.isEmpty());
  }
  RequestSession missing;
  EXPECT_FALSE(load.loadHeader(QStringLiteral("I"), QStringLiteral("NOPE"), missing, today));
}

TEST(InRequestHeader, AnAdmissionWithAnAccountShowsNumberAndCompany) {
  Desk d;
  entrytest::addCompany(d.db, QStringLiteral("HMO9"), QStringLiteral("Y"), QStringLiteral("N"), QVariant(), QVariant());
  d.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = 'HMO9' WHERE IdNum = '2600007'"));
  requests::InRequestLoad load(d.app);
  RequestSession s;
  ASSERT_TRUE(load.loadHeader(QStringLiteral("I"), QStringLiteral("2600007"), s));
  // The in-patient box joins number and company with a dash, where the out-patient header shows
  // the company alone, as in 12345 INC.
  EXPECT_EQ(s.header.Company, "HMO9 - HMO9 INC.");
}

TEST(InRequestHeader, TheRoomShownDecidesTheRateClass) {
  Desk d;
  // Filing a room called OPD under class A tells a looked-up class from the fallback: a room on
  // file gives A, while an unknown or empty room gives the text OPD itself.
  d.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID) VALUES ('OPD', 'A')"));
  requests::InRequestLoad load(d.app);
  EXPECT_EQ(load.roomClass(QStringLiteral("R201")), "C");
  EXPECT_EQ(load.roomClass(QStringLiteral("OPD")), "A");
  EXPECT_EQ(load.roomClass(QStringLiteral("R999")), "OPD") << "a room not on file";
  EXPECT_EQ(load.roomClass(QString()), "OPD");
}

TEST(NurseLines, AWardRequestBecomesTheLinesWithOneEmptyCurrentLine) {
  Desk d;
  // The visit and the admission get the same three ward lines, so one set of expectations can
  // serve both loaders.
  for (auto [id, type] : {std::pair{"2600007B", "O"}, std::pair{"2600007", "I"}}) {
    nursetest::addRequest(d.db, {id, type, "NR-7", "E001", "COLONOSCOPY", "5000", "D01", "", "", "EY", 0});
    nursetest::addRequest(d.db, {id, type, "NR-7", "E002", "GASTROSCOPY", "3000", "D01", "", "", "EY", 1});
    nursetest::addRequest(d.db, {id, type, "NR-7", "SYR5", "SYRINGE 5CC", "25", "D01", "", "", "PH", 2});
  }
  // The ward asks the supply of the pharmacy with the exam, of this department.
  d.db.exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET DepartmentID = 'EY' WHERE ItemID = 'SYR5'"));
  struct Case {
    const char* name;
    std::function<int(requests::RequestGrid&, RequestSession&)> load;
  };
  requests::OutRequestLoad out(d.app);
  requests::InRequestLoad in(d.app);
  const Case cases[] = {
      {"out-patient", [&](requests::RequestGrid& g, RequestSession& s) { return out.loadNurseLines(QStringLiteral("2600007B"), g, s); }},
      {"in-patient", [&](requests::RequestGrid& g, RequestSession& s) { return in.loadNurseLines(QStringLiteral("2600007"), g, s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    requests::RequestGrid g;
    // Both cases start from the normal layout, and a load that finds ward lines replaces it. That
    // is why the WithItems column holds the ward request number further down.
    g.Initialize_PackageGrid(requests::Screen::OutPatient);
    RequestSession s;
    ASSERT_EQ(c.load(g, s), 3);
    // The heading, three ward lines and the empty line make five rows.
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.Row(), 4) << "the empty line after the nurse's lines is current";
    EXPECT_TRUE(g.TextMatrix(4, col::Code).isEmpty());
    EXPECT_EQ(g.TextMatrix(1, col::Code), "E001");
    EXPECT_EQ(g.TextMatrix(1, col::Department), "EY");
    EXPECT_EQ(g.TextMatrix(1, col::Amount), "5,000.00");
    // The line shows PH although DepartmentID was just set to EY: the department column follows
    // the item's own section, not the department the request was sent to.
    EXPECT_EQ(g.TextMatrix(3, col::Department), "PH");
    EXPECT_EQ(g.TextMatrix(3, col::Location), "PH01") << "another section's line carries its stock location";
    EXPECT_EQ(g.TextMatrix(1, col::WithItems), "NR-7") << "each line carries its ward request number";
    EXPECT_EQ(s.nurseRequestNum, "NR-7");
    // Lines brought in by the load count as work that could be lost, so closing the screen has to
    // ask even before anything is typed.
    EXPECT_TRUE(s.askOnExit);
    EXPECT_FALSE(g.ColumnLocked(col::Amount));
    // 5,000 + 3,000 + 25 = 8,025; the empty line adds nothing.
    EXPECT_EQ(g.totalAmount(), vb::Money::fromInt(8025));
  }

  // No pending request: the normal layout stays and closing asks nothing.
  requests::RequestGrid g;
  g.Initialize_PackageGrid(requests::Screen::OutPatient);
  // A new session is needed here, since the earlier ones already have askOnExit and a ward request
  // number set.
  RequestSession s;
  d.addSecondVisit();
  EXPECT_EQ(out.loadNurseLines(QStringLiteral("2600008B"), g, s), 0);
  // The heading and the one empty line from the layout are still all there is.
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_FALSE(s.askOnExit);
  EXPECT_TRUE(s.nurseRequestNum.isEmpty());
}

TEST(CashLines, TheReceiptsPaidLinesBecomeTheLinesThatArePosted) {
  Desk d;
  d.addPaidLine(QStringLiteral("OR-1"), QStringLiteral("E001"), QStringLiteral("2"), QStringLiteral("9000"));
  d.addPaidLine(QStringLiteral("OR-1"), QStringLiteral("E002"), QStringLiteral("1"), QStringLiteral("2800"));
  d.addPaidLine(QStringLiteral("OR-2"), QStringLiteral("E002"), QStringLiteral("1"), QStringLiteral("1"));
  // Charges just the 2,800 line, picked out by its amount because OR-1 gets a second E002 line for
  // 2,600 that must stay uncharged.
  d.db.exec(QStringLiteral("UPDATE BILLING..tbCashAssessment SET Charged = 1 WHERE Amount = 2800"));
  d.addPaidLine(QStringLiteral("OR-1"), QStringLiteral("E002"), QStringLiteral("1"), QStringLiteral("2600"));
  requests::RequestGrid g;
  g.Initialize_PackageGrid(requests::Screen::OutPatient);
  // 9,000 + 2,600 = 11,600. The 2,800 line is left out as already charged, and the line for 1
  // belongs to receipt OR-2.
  const vb::Money total = requests::loadCashLines(d.app, QStringLiteral("OR-1"), g);
  EXPECT_EQ(total, vb::Money::fromInt(11600));
  ASSERT_EQ(g.Rows(), 4);
  // The paid lines are stored with a quantity and an amount but no unit price, so the price is
  // worked out: 9,000 / 2 = 4,500 for E001 and 2,600 / 1 = 2,600 for E002.
  const QStringList expected[] = {{"EY", "E001", "COLONOSCOPY", "4,500.00", "2", "9,000.00"},
                                  {"EY", "E002", "GASTROSCOPY", "2,600.00", "1", "2,600.00"}};
  for (int r = 1; r <= 2; ++r) {
    const QStringList line{g.TextMatrix(r, col::Department), g.TextMatrix(r, col::Code),     g.TextMatrix(r, col::Particular),
                           g.TextMatrix(r, col::Price),      g.TextMatrix(r, col::Quantity), g.TextMatrix(r, col::Amount)};
    EXPECT_EQ(line, expected[r - 1]);
  }
  EXPECT_EQ(g.Row(), 3);
  EXPECT_TRUE(g.TextMatrix(3, col::Code).isEmpty());
  EXPECT_EQ(g.totalAmount(), total);

  requests::RequestGrid none;
  none.Initialize_PackageGrid(requests::Screen::OutPatient);
  // A receipt without lines is no error: the total is zero and the grid keeps its heading and one
  // empty line.
  EXPECT_EQ(requests::loadCashLines(d.app, QStringLiteral("OR-9"), none), vb::Money());
  EXPECT_EQ(none.Rows(), 2);
}

TEST(RevenueLegend, OneLinePerActiveCodeInCodeOrder) {
  Desk d;
  // Each added code fails one condition only: LB is an active record but not marked for endoscopy,
  // and OX is marked but its record is inactive. Neither may appear in the legend.
  d.db.exec(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus) VALUES"
                     " ('LB', 'LABORATORY', 'N', 'A'), ('OX', 'OXYGEN', 'Y', 'I')"));
  // Every line, the last included, ends in a carriage return and line feed, so text added after
  // the legend starts on a line of its own.
  EXPECT_EQ(requests::loadRevenueLegend(d.db.conn()),
            "CS- CENTRAL SUPPLY\r\nE3- ENDOSCOPY 3\r\nEY- ENDOSCOPY\r\nMD- DOCTORS FEES\r\nPH- PHARMACY\r\nXR- RADIOLOGY\r\n");
  d.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoRevenueCode SET EndoActive = 'N'"));
  // With no code marked, the result is an empty text, without a stray line break.
  EXPECT_EQ(requests::loadRevenueLegend(d.db.conn()), "");
}

// A ward's out-patient request is open (without waiting) when the user opens
// the in-patient screen for another patient and closes it: the package the
// first screen applied is still its own when it posts.
TEST(RequestSessionState, APackageAppliedOnOneScreenSurvivesTheOtherScreensOpeningAndClosing) {
  Desk d;
  // Both screens come from one RequestScreens over the same application state, so a package kept
  // there instead of in each screen's own session would be lost when the other screen opens or
  // closes.
  requests::forms::RequestScreens screens{d.app};
  packagetest::addPackage(d.db, QStringLiteral("PK05"), QStringLiteral("GASTRO PACKAGE"), QStringLiteral("3025"));
  packagetest::addItems(d.db, QStringLiteral("PK05"),
                        {{"E002", "EY", "GASTROSCOPY", "1", "3000.00", "", "1"}, {"SYR5", "PH", "SYRINGE 5CC", "2", "25.00", "", "1"}});
  requests::forms::frmOutRequest& out = screens.outRequest();
  requests::OutPatientNurseOpening opening;
  opening.IdNumber = QStringLiteral("2600007B");
  out.openNurse(opening);
  QApplication::processEvents();
  ASSERT_TRUE(out.isVisible());
  // The picker stands in the screen's window, its button's step waiting on it.
  QTest::mouseClick(child<QPushButton>(&out, "cmdPackage"), Qt::LeftButton);
  QWidget* picker = out.findChild<QDialog*>(QStringLiteral("frmEndoPackage"));
  ASSERT_TRUE(picker && picker->isVisible());
  screendriver::clickCell(child<QTableView>(picker, "mshflexPackage"), 0, 2);
  QTest::mouseClick(child<QPushButton>(picker, "cmdOption_1"), Qt::LeftButton);
  ASSERT_EQ(out.lines().TextMatrix(2, col::Code), "SYR5");
  ASSERT_TRUE(out.session().package.applied);

  bool opened = false;
  // The step has to be registered before open is called: the in-patient screen is modal, so its
  // closing must come from inside while open is still waiting.
  onModal(QStringLiteral("frmRequest"), [&](QWidget* w) {
    opened = true;
    QApplication::processEvents();
    w->close();
  });
  requests::forms::InRequestProperties in;
  in.PatIdNum = QStringLiteral("2600007");
  screens.inRequest().open(in, true);
  // Without this check the test could pass although the second screen never appeared.
  ASSERT_TRUE(opened);
  EXPECT_TRUE(out.session().package.applied);
  EXPECT_EQ(out.session().package.packageId, "PK05");

  // Posting happens after the other screen has come and gone, so the package stamped on the rows
  // below is the one the session still held. The success message must be the only one.
  out.cmdSave_Click();
  EXPECT_EQ(d.messages.prompts(), QStringList{"Data Successfully Saved!"});
  // The package's syringe came out of the pharmacy's stock, stamped with it.
  EXPECT_EQ(d.rows(QStringLiteral("SELECT ItemID, LocationID, Quantity, PackageID FROM INVENTORY..tbInvStockCard"),
                   {"ItemID", "LocationID", "#Quantity", "PackageID"}),
            QStringList{"SYR5|PH01|2|PK05"});
  // The exam alone reaches the bill detail; the syringe is found on the stock card. Both carry
  // PK05.
  EXPECT_EQ(d.rows(QStringLiteral("SELECT ItemID, PackageID FROM BILLING..tbBillDetail"), {"ItemID", "PackageID"}),
            QStringList{"E002|PK05"});
  // Closing ended the request: the next opening has no package.
  out.openNurse(opening);
  QApplication::processEvents();
  // The same visit is opened again on the same screen object, so an applied flag or package number
  // left over from the posted request would show here.
  EXPECT_FALSE(out.session().package.applied);
  EXPECT_TRUE(out.session().package.packageId.isEmpty());
  out.close();
}
