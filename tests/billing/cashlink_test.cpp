// The cash payments list: the receipts it offers, the patient key, what each
// kind of patient hands to its request screen, the rights and look-ups that
// keep it open, and a receipt chosen, posted in cash mode and gone.
#include "billingfixture.h"

#include "billing/cashlink.h"
#include "billing/forms/cashrequestopeners.h"
#include "billing/forms/frmlistcashcomm.h"
#include "billing/forms/supervisorscreens.h"
#include "lookup/lookupfixture.h"
#include "requests/entryfixture.h"
#include "requests/forms/requestscreens.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "requests/requestgrid.h"
#include "requests/requestposting.h"
#include "requests/screenfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <set>

using namespace billingtest;
using screentest::child;
using screentest::onModal;

namespace {

// A walk-in (T121), a regular patient (000105) and a confined one (admission
// 2618001), each with a paid receipt; a charged, an unpaid and another
// department's line that the list never offers.
struct CashDesk : SupervisorDesk {
  // Scripted look-ups: lists answers for walk-in and regular patients, picker for the in-patient
  // listing. A test queues the answers before the step that asks for them.
  lookuptest::ScriptedPickLists lists;
  entrytest::ScriptedPicker picker;

  CashDesk() {
    sql::Connection& c = db.conn();
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, Age)"
                             " VALUES ('T121', 'LIM', 'ANTONIO', 'SY', 'M', ?, '48')"),
              {QDateTime(QDate(1977, 4, 18), QTime(0, 0))});
    c.execute(
        QStringLiteral(
            "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) VALUES (?, ?, ?, ?, ?, ?)"),
        {"000105", "GARCIA", "JOSE", "RAMOS", "M", QDateTime(QDate(1970, 1, 5), QTime(0, 0))});
    c.execute(
        QStringLiteral(
            "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) VALUES (?, ?, ?, ?, ?, ?)"),
        {"000106", "DELA CRUZ", "MARIA", "REYES", "F", QDateTime(QDate(1995, 2, 28), QTime(0, 0))});
    // The admission ties 2618001 to hospital number 000106. The confined patient's id, room 402
    // and age 31 in the opening come from this row.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID, Age) VALUES ('2618001', '000106', '402', 31)"));
    addItem(c, QStringLiteral("EY"), QStringLiteral("EY001"), QVariant(), QStringLiteral("ESOPHAGOGASTRODUODENOSCOPY"),
            QStringLiteral("6500"));
    addItem(c, QStringLiteral("EY"), QStringLiteral("EY002"), QVariant(), QStringLiteral("COLONOSCOPY"), QStringLiteral("9000"));
    // The receipts are paid one minute apart, OR-1 at 10:00 up to OR-6 at 10:05, so newest first
    // has just one right order.
    const QDateTime paid(QDate(2026, 3, 2), QTime(10, 0));
    addLine("T121", "LIM, ANTONIO SY", "EY001", "6500", "OR-1", paid, "1");
    addLine("000105", "GARCIA, JOSE RAMOS", "EY002", "9000", "OR-2", paid.addSecs(60), "1");
    addLine("000106", "DELA CRUZ, MARIA REYES", "EY001", "6500", "OR-3", paid.addSecs(120), "1");
    // OR-4, OR-5 and OR-6 each miss one condition of an offered line: OR-4 is already charged,
    // OR-5 has an empty RecordStatus although it carries a paid date, and OR-6 belongs to section
    // LB. A list that dropped one of these checks would show exactly that receipt.
    addLine("000106", "DELA CRUZ, MARIA REYES", "EY002", "9000", "OR-4", paid.addSecs(180), "1", 1);
    addLine("000106", "DELA CRUZ, MARIA REYES", "EY002", "9000", "OR-5", paid.addSecs(240), "");
    addLine("000106", "DELA CRUZ, MARIA REYES", "EY002", "9000", "OR-6", paid.addSecs(300), "1", 0, "LB");
    // The in-patient look-up goes through app.RadiologySearch. With the scripted picker set, it
    // takes the queued answer and waits for no user.
    app.RadiologySearch = std::make_unique<Velkor::clsVelkor>();
    app.RadiologySearch->InitConnection(app.conEndo);
    app.RadiologySearch->setPicker(&picker);
  }
  // Writes one cash assessment line. The hospital number fills both HospNum and IDNum, so a
  // confined patient's line does not carry the admission. RevenueId is EY on each line, and only
  // SectionID tells another department's line apart.
  void addLine(const char* hosp, const char* name, const char* code, const char* amount, const char* orNum, const QDateTime& paid,
               const char* status, int charged = 0, const char* section = "EY") {
    db.exec(
        QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, AssessDate, Code, Amount, UserID, RevenueId,"
                       " SectionID, RequestDoctorID, RequestDoctor, Quantity, RecordStatus, ORNumber, PaidDate, Charged)"
                       " VALUES (?, ?, ?, ?, ?, ?, '1001', 'EY', ?, 'DR9', 'DR. BENIGNO AQUINO', 1, ?, ?, ?, ?)"),
        {hosp, hosp, name, paid, code, amount, section, status, orNum, paid, charged});
  }
};

// Reduces rows to their receipt numbers in list order. A row too short for that column gives an
// empty text instead of failing.
QStringList receipts(const std::vector<QStringList>& rows) {
  QStringList out;
  for (const QStringList& r : rows) out << r.value(billing::kColOrNumber);
  return out;
}

}  // namespace

TEST(CashLinkRules, ThePatientKeyIsTheNameUpToItsFirstComma) {
  // Only the first comma cuts, and blanks around the rest are dropped: " DELA CRUZ , MARIA" gives
  // "DELA CRUZ". A cell that begins with a comma or is empty gives an empty key.
  const struct {
    const char *cell, *key;
  } cases[] = {{"LIM", "LIM"}, {" DELA CRUZ , MARIA", "DELA CRUZ"}, {"GARCIA, JOSE, JR.", "GARCIA"}, {",MARIA", ""}, {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(billing::patientKey(QString::fromLatin1(c.cell)), QString::fromLatin1(c.key));
  }
  // Walk-in and regular patients share right 2 because both open frmOutRequest; a confined patient
  // opens frmRequest under right 3.
  EXPECT_EQ(billing::rightFor(billing::CashPatientKind::WalkIn), "2");
  EXPECT_EQ(billing::rightFor(billing::CashPatientKind::Regular), "2");
  EXPECT_EQ(billing::rightFor(billing::CashPatientKind::Confined), "3");
}

TEST(CashLinkList, OffersTheDepartmentsPaidLinesNotYetChargedNewestFirst) {
  CashDesk d;
  billing::CashLinkList list(d.app, d.lists);
  const auto all = list.Load_PatientList(QString());
  EXPECT_EQ(receipts(all), (QStringList{"OR-3", "OR-2", "OR-1"}));
  // Calling back() on an empty vector is undefined, so the test has to stop here when nothing was
  // listed.
  ASSERT_FALSE(all.empty());
  // OR-1 is the oldest receipt and so the last row. Its first cell is blank, the item code appears
  // as its description, and 6500 reads 6,500.00.
  EXPECT_EQ(all.back(), (QStringList{"", "OR-1", "LIM, ANTONIO SY", "ESOPHAGOGASTRODUODENOSCOPY", "03/02/2026 10:00:00 AM", "6,500.00",
                                     "1001", "DR9", "DR. BENIGNO AQUINO"}));
  // A search matches the patient's name or the receipt number without regard to case. "or-4" finds
  // nothing because that receipt is charged, so searching does not widen what is offered. The
  // signs % and _ stand for themselves: as a wildcard, "G_RCIA" would have matched GARCIA.
  const struct {
    const char* search;
    QStringList found;
  } cases[] = {{"LIM", {"OR-1"}}, {"dela", {"OR-3"}}, {"OR-2", {"OR-2"}},           {"or-4", {}},
               {"%", {}},         {"G_RCIA", {}},     {"LIM, ANTONIO SY", {"OR-1"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.search);
    EXPECT_EQ(receipts(list.Load_PatientList(QString::fromLatin1(c.search))), c.found);
  }
}

TEST(CashLinkList, EachKindOfPatientHandsItsHeaderToItsRequestScreen) {
  CashDesk d;
  billing::CashLinkList list(d.app, d.lists);
  const auto rows = list.Load_PatientList(QString());
  // Finds a listed row by its receipt number. An unlisted number gives an empty row, which then
  // fails in the assertions on the opening.
  auto rowOf = [&](const char* orNum) {
    for (const QStringList& r : rows)
      if (r.value(billing::kColOrNumber) == QLatin1String(orNum)) return r;
    return QStringList();
  };
  // Answers are used up in the order queued, so the walk-in case must run before the regular one.
  // The confined case draws on the picker's own queue.
  d.lists.answers.push_back(lookuptest::picked(QStringLiteral("T121")));
  d.lists.answers.push_back(lookuptest::picked(QStringLiteral("000105")));
  d.picker.answers.push_back(QStringLiteral("2618001"));
  const struct {
    billing::CashPatientKind kind;
    const char* orNum;
    QStringList header;  // patient type, hosp, id, age, room, sex, first, last, middle
  } cases[] = {
      {billing::CashPatientKind::WalkIn, "OR-1", {"", "T121", "T121", "48", "OPD", "M", "ANTONIO", "LIM", "SY"}},
      {billing::CashPatientKind::Regular, "OR-2", {"", "000105", "000105", "", "OPD", "M", "JOSE", "GARCIA", "RAMOS"}},
      {billing::CashPatientKind::Confined, "OR-3", {"I", "000106", "2618001", "31", "402", "F", "MARIA", "DELA CRUZ", "REYES"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orNum);
    const auto o = list.opening(c.kind, rowOf(c.orNum));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->CashOrNum, c.orNum);
    EXPECT_TRUE(o->CashBasis);
    // The regular patient's age is left out of the comparison: the fixture stores a birth date for
    // that patient but no age. The walk-in's 48 and the admission's 31 are stored values and can
    // be compared.
    QStringList header{o->PatientType, o->txtHospnum, o->txtIdnum, c.kind == billing::CashPatientKind::Regular ? QString() : o->txtAge,
                       o->txtRoom,     o->txtSex,     o->txtFname, o->txtLname,
                       o->txtMname};
    EXPECT_EQ(header, c.header);
    EXPECT_FALSE(o->txtBdate.isEmpty());
    EXPECT_EQ(o->txtDoctorID, "DR9");
    EXPECT_EQ(o->txtDoctor, "DR. BENIGNO AQUINO");
    for (const QString& empty : {o->txtBloodType, o->txtCompany, o->txtWeight}) EXPECT_TRUE(empty.isEmpty());
  }
  // Two of the three cases open a pick list, each searched by the surname before the comma. The
  // confined patient goes to the in-patient listing instead, with the key "DELA CRUZ".
  ASSERT_EQ(d.lists.patientLists.size(), 2u);
  EXPECT_EQ(d.lists.patientLists[0].PatientRecord, "LIM");
  EXPECT_EQ(d.lists.patientLists[1].PatientRecord, "GARCIA");
  EXPECT_EQ(d.lists.patientLists[1].ListCaption, "Regular Patients");
  ASSERT_EQ(d.picker.requests.size(), 1u);
  EXPECT_EQ(d.picker.requests.front().text, "DELA CRUZ");
}

namespace {

// Runs the cash list as the main menu opens it, with openers that record which request screen was
// asked for. Both rights are granted at the start; a test erases one to have the access refused.
struct CashScreens : CashDesk {
  std::set<QString> rights{QStringLiteral("2"), QStringLiteral("3")};
  QStringList opened;
  // Stands in for what the request screen does once open, such as posting. It runs after the
  // opening is recorded, and may be left unset.
  std::function<void(const billing::CashRequestOpening&)> onOpen;
  billing::forms::SupervisorScreens screens{app};
  core::MainMenuScreens menu;

  CashScreens() {
    // Builds an opener for one screen name. Keeping the bare pointer is enough because the names
    // passed are string literals, which live as long as the program.
    auto record = [this](const char* screen) {
      return [this, screen](const billing::CashRequestOpening& o) {
        // The list is gone before the request screen shows.
        EXPECT_FALSE(screens.cashList().isVisible());
        // One entry reads screen, receipt and hospital number, for example
        // "frmOutRequest:OR-1:T121".
        opened << QString::fromLatin1(screen) + QLatin1Char(':') + o.CashOrNum + QLatin1Char(':') + o.txtHospnum;
        if (onOpen) onOpen(o);
      };
    };
    // The order matters: the first opener serves walk-in and regular patients, the second confined
    // ones.
    screens.setCashRequestOpeners({record("frmOutRequest"), record("frmRequest")});
    // The set is looked up when a right is asked for, not copied, so a test may erase a right
    // after the desk is built.
    screens.setRights([this](const QString& right) { return rights.count(right) > 0; });
    screens.setPickLists(&lists);
    screens.addTo(menu);
  }
  // Shows the list, runs the step on it, and answers whether it was still open after.
  void run(const std::function<void(QWidget*)>& step) {
    // Shows that the step really ran. Without it, a list that did not open would let the
    // expectations inside the step pass unseen.
    bool ran = false;
    // The handler must be in place before the menu call, because the list is modal and the call
    // comes back only once it is closed.
    onModal(QStringLiteral("frmListCashComm"), [&](QWidget* w) {
      ran = true;
      step(w);
      // A refused or abandoned choice leaves the list open, so it is closed here to let the menu
      // call return. After a successful choice it is already gone.
      if (w->isVisible()) w->close();
    });
    ASSERT_TRUE(menu.frmListCashComm);
    menu.frmListCashComm(app, nullptr);
    EXPECT_TRUE(ran);
  }
};

// Does what the clerk does: picks the kind of patient, goes to the receipt's row and presses
// Select.
void choose(QWidget* w, int option, const char* orNum) {
  child<QRadioButton>(w, QStringLiteral("optType_%1").arg(option).toLatin1().constData())->setChecked(true);
  auto* grid = child<ui::ListGrid>(w, "grdTable");
  // A receipt that is not listed leaves the current row as it was, and Select then acts on that
  // row.
  for (int r = 0; r < grid->rowCount(); ++r)
    if (ui::cellText(grid, r, billing::kColOrNumber) == QLatin1String(orNum)) grid->setCurrentCell(r, 1);
  QTest::mouseClick(child<QPushButton>(w, "cmdSelect"), Qt::LeftButton);
}

}  // namespace

TEST(CashLinkScreen, SelectAsksTheRightOfTheScreenItOpens) {
  const struct {
    int option;
    const char* orNum;
    const char* right;
    const char* opens;
    const char* picked;  // in the patient's pick list
  } cases[] = {{0, "OR-1", "2", "frmOutRequest:OR-1:T121", "T121"},
               {1, "OR-2", "2", "frmOutRequest:OR-2:000105", "000105"},
               {2, "OR-3", "3", "frmRequest:OR-3:000106", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orNum);
    for (const bool granted : {false, true}) {
      // A new desk for each pass keeps rights, queued answers, recorded openings and messages from
      // carrying over.
      CashScreens d;
      if (!granted) d.rights.erase(QString::fromLatin1(c.right));
      // Both look-ups get an answer although a case uses one at most; the other simply stays in
      // its queue.
      d.lists.answers.push_back(lookuptest::picked(QString::fromLatin1(c.picked)));
      d.picker.answers.push_back(QStringLiteral("2618001"));
      bool openAfter = false;
      d.run([&](QWidget* w) {
        choose(w, c.option, c.orNum);
        // Read inside the step, since run closes a list that is still open afterwards.
        openAfter = w->isVisible();
      });
      if (granted) {
        EXPECT_FALSE(openAfter);
        EXPECT_EQ(d.opened, QStringList{QString::fromLatin1(c.opens)});
        EXPECT_TRUE(d.messages.prompts().isEmpty());
      } else {
        // A refusal keeps the list open and shows one critical message. The right is asked before
        // the patient is looked up, so neither look-up may have been called.
        EXPECT_TRUE(openAfter);
        EXPECT_TRUE(d.opened.isEmpty());
        EXPECT_EQ(d.messages.prompts(), QStringList{"Access denied"});
        EXPECT_EQ(d.messages.last().style, vb::vbCritical);
        EXPECT_EQ(d.lists.shown() + int(d.picker.requests.size()), 0) << "no look-up for a screen that will not open";
      }
    }
  }
}

TEST(CashLinkScreen, ALookUpThatFindsNobodyOrAnEmptyChoiceLeavesTheListOpen) {
  CashScreens d;
  d.lists.answers.push_back({});             // the walk-in list closed
  d.picker.answers.push_back(std::nullopt);  // the in-patient listing closed
  d.run([&](QWidget* w) {
    choose(w, 0, "OR-1");
    EXPECT_TRUE(w->isVisible());
    choose(w, 2, "OR-3");
    EXPECT_TRUE(w->isVisible());
    // A search that finds nothing keeps the rows; a row without a name does nothing.
    auto* search = child<QLineEdit>(w, "txtSearch");
    // The search box turns typing into capitals. All three rows remain after a search without a
    // match, so the clerk does not lose the list.
    QTest::keyClicks(search, "nobody");
    QTest::keyClick(search, Qt::Key_Return);
    auto* grid = child<ui::ListGrid>(w, "grdTable");
    EXPECT_EQ(search->text(), "NOBODY");
    EXPECT_EQ(grid->rowCount(), 3);
    // The two calls count rows differently: setTextMatrix includes the fixed heading rows, while
    // setCurrentCell starts at the first data row. Both therefore address the same row, whose name
    // is now blank and gives no patient key.
    grid->grid().setTextMatrix(grid->grid().FixedRows(), billing::kColPatientName, QString());
    grid->setCurrentCell(0, 1);
    QTest::mouseClick(child<QPushButton>(w, "cmdSelect"), Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
  });
  EXPECT_TRUE(d.opened.isEmpty());
  EXPECT_TRUE(d.messages.prompts().isEmpty());
}

TEST(CashLinkScreen, AnEmptyListSelectsNothing) {
  CashDesk d;
  // With all lines charged, none is left to offer, so the list loads empty.
  d.db.exec(QStringLiteral("UPDATE BILLING..tbCashAssessment SET Charged = 1"));
  bool called = false;
  // The form is built directly and not shown, so its handlers are called by hand, Form_Load first.
  // Each right is granted, which leaves the empty list as the only thing that can hold Select
  // back.
  billing::forms::frmListCashComm list(d.app, d.lists, {[&](const auto&) { called = true; }, [&](const auto&) { called = true; }},
                                       [](const QString&) { return true; });
  list.Form_Load();
  list.cmdSelect_Click();
  EXPECT_FALSE(called);
  EXPECT_EQ(d.lists.shown(), 0);
}

TEST(CashLinkScreen, AReceiptChosenIsPostedInCashModeAndLeavesTheList) {
  CashScreens d;
  // The request screen's part, as its cash opening posts: the receipt's exam
  // on the out-patient screen's rules.
  d.onOpen = [&](const billing::CashRequestOpening& o) {
    requests::RequestGrid grid;
    postingtest::fillGrid(grid, requests::Screen::OutPatient, {{"EY", "EY002", "COLONOSCOPY", "9000", "1", "9000"}});
    requests::PostingInput in;
    in.patientClass = QStringLiteral("O");
    in.mode = requests::PostingMode::Cash;
    in.hospNum = o.txtHospnum;
    in.idNum = o.txtIdnum;
    in.patIdNum = o.txtIdnum;
    in.room = o.txtRoom;
    in.doctorId = o.txtDoctorID;
    in.doctorName = o.txtDoctor;
    in.lastName = o.txtLname;
    in.firstName = o.txtFname;
    in.requestingDoctorId = o.txtDoctorID;
    // The slip takes the receipt number as its reference: the row checked below has RefNum OR-2.
    in.cashOrNum = o.CashOrNum;
    requests::RequestPosting(d.app, in).post(grid);
  };
  d.lists.answers.push_back(lookuptest::picked(QStringLiteral("000105")));
  d.run([&](QWidget* w) { choose(w, 1, "OR-2"); });
  EXPECT_EQ(d.opened, QStringList{"frmOutRequest:OR-2:000105"});
  EXPECT_EQ(d.rows(QStringLiteral("SELECT RefNum, HospNum, ItemID, CashBasis FROM CLINICAL_AREA..tbEndoMaster"),
                   {"RefNum", "HospNum", "ItemID", "CashBasis"}),
            QStringList{"OR-2|000105|EY002|1"});
  // The list is opened a second time and loads anew. Posting has marked OR-2 as charged, so only
  // the other two remain, still newest first.
  d.run([&](QWidget* w) {
    auto* grid = child<ui::ListGrid>(w, "grdTable");
    QStringList shown;
    for (int r = 0; r < grid->rowCount(); ++r) shown << ui::cellText(grid, r, billing::kColOrNumber);
    EXPECT_EQ(shown, (QStringList{"OR-3", "OR-1"}));
  });
}

TEST(CashLinkScreen, AConfinedPatientsReceiptIsChargedToTheAdmissionTheListingFixed) {
  CashScreens d;
  requests::forms::RequestScreens requestScreens(d.app);
  // The real request screens replace the recording openers, so d.opened stays empty in this test.
  // requestScreens has to stay in scope while the list runs.
  d.screens.setCashRequestOpeners(billing::forms::cashRequestOpeners(requestScreens));
  d.picker.answers.push_back(QStringLiteral("2618001"));
  bool saved = false;
  d.run([&](QWidget* w) {
    // Pressing Select opens frmRequest from within the list's own step, so its handler has to be
    // registered before choose is called.
    onModal(QStringLiteral("frmRequest"), [&](QWidget* request) {
      // Lets events still waiting on the newly opened screen run before its boxes are read.
      QApplication::processEvents();
      EXPECT_EQ(screentest::text(request, "txtHospNum"), "000106");
      EXPECT_EQ(screentest::text(request, "txtIdNum"), "2618001");
      QTest::mouseClick(child<QPushButton>(request, "cmdSave"), Qt::LeftButton);
      saved = true;
    });
    choose(w, 2, "OR-3");
  });
  EXPECT_TRUE(saved);
  // The stay's bill is kept by its admission: the request is charged there.
  EXPECT_EQ(d.rows(QStringLiteral("SELECT RefNum, HospNum, IdNum, ItemID, PatientType, CashBasis FROM CLINICAL_AREA..tbEndoMaster"),
                   {"RefNum", "HospNum", "IdNum", "ItemID", "PatientType", "CashBasis"}),
            QStringList{"OR-3|000106|2618001|EY001|I|1"});
  // The receipt was written with 000106 as its IDNum, while the request went to admission 2618001.
  // The line is marked charged all the same.
  EXPECT_EQ(
      d.rows(QStringLiteral("SELECT ORNumber, Charged FROM BILLING..tbCashAssessment WHERE ORNumber = 'OR-3'"), {"ORNumber", "Charged"}),
      QStringList{"OR-3|1"});
}
