// The receivable entry driven as a user would, offscreen: opened by the
// billed patients' list for an admission, an exam, a doctor's fee and a
// supply entered, saved and printed to PDF; the refusals; a posting that
// fails and keeps the screen, which asks before its lines are dropped; a slip
// that fails after the posting.
#include "lookup/forms/lookupscreens.h"
#include "receivables/forms/frmreceivableentry.h"
#include "receivables/forms/receivablescreens.h"
#include "requests/screenfixture.h"
#include "support/cellways.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace screentest;
using receivables::forms::frmReceivableEntry;
namespace col = requests::col;

namespace {

const QString kSaved = QStringLiteral("Data Successfully Saved!");

struct ReceivableDesk : Desk {
  receivables::forms::ReceivableScreens screens{app};
  frmReceivableEntry& screen = screens.receivableEntry();
  QTemporaryDir printed;

  ReceivableDesk() {
    if (qEnvironmentVariableIsEmpty("ENDO_REPORTS_DIR"))
      qputenv("ENDO_REPORTS_DIR",
              QDir(QFileInfo(QStringLiteral(__FILE__)).dir().absolutePath() + QStringLiteral("/../../reports")).absolutePath().toUtf8());
    qputenv("ENDO_PRINT_DIR", printed.path().toUtf8());
    // The admission is billed; the pharmacy's items are searched in stock.
    db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, BillingDate = ? WHERE IdNum = '2600007'"),
            {QDateTime(QDate(2026, 3, 3), QTime(9, 0)), QDateTime(QDate(2026, 3, 3), QTime(10, 0))});
    db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoRevenueCode SET SearchInventory = 1 WHERE RevenueID = 'PH'"));
    entrytest::addItem(db, QStringLiteral("3001"), QStringLiteral("SYRINGE 10CC"), QStringLiteral("12.50"), QStringLiteral("15.00"),
                       QStringLiteral("PH01"), 100);
  }
  ~ReceivableDesk() { qunsetenv("ENDO_PRINT_DIR"); }

  // The billed patients' list picked admission 2600007.
  void openFromList(std::function<void(QWidget*)> step) {
    onModal(QStringLiteral("frmReceivableEntry"), [step](QWidget* w) {
      QApplication::processEvents();
      step(w);
      if (QApplication::activeModalWidget() == w) w->close();
    });
    lookup::ReceivableEntryOpening o;
    o.IDNum = o.txtIdnum = QStringLiteral("2600007");
    o.txtHospnum = QStringLiteral("H100");
    o.txtLname = QStringLiteral("DELA CRUZ");
    o.txtFname = QStringLiteral("JUAN");
    o.txtMname = QStringLiteral("P");
    o.txtRoom = QStringLiteral("R201");
    o.txtBdate = QStringLiteral("01/15/1970");
    o.txtAge = QStringLiteral("56");
    o.txtCompany = QStringLiteral("MEDICARD PHILIPPINES");
    screens.receivableEntryOpener()(o);
  }
  void pickDoctor(QWidget* w) {
    picker.answers.push_back(QStringLiteral("D01"));
    QTest::mouseClick(child<QPushButton>(w, "cmdDoctor"), Qt::LeftButton);
  }
  // An exam (rate B), the fee of doctor D02 and twelve syringes.
  void typeLines(QWidget* w, const char* fee = "1500") {
    typeExamLine(w, *this, QStringLiteral("E001"), "2");
    auto* entry = child<QLineEdit>(w, "txtEntry");
    ASSERT_TRUE(entry->isVisible());
    QTest::keyClicks(entry, "md");
    picker.answers.push_back(QStringLiteral("D02"));
    QTest::keyClick(entry, Qt::Key_Return);
    QTest::keyClick(entry, Qt::Key_Return);  // the picked doctor: on to the fee
    ASSERT_EQ(screen.lines().Col(), col::Amount);
    QTest::keyClicks(entry, fee);
    QTest::keyClick(entry, Qt::Key_Return);
    QTest::keyClicks(entry, "ph");
    QTest::keyClick(entry, Qt::Key_Return);
    ASSERT_EQ(screen.lines().Col(), col::Code);
    QTest::keyClicks(entry, "3001");
    QTest::keyClick(entry, Qt::Key_Return);
    QTest::keyClick(child<QComboBox>(w, "cboEntry")->lineEdit(), Qt::Key_Return);
    QTest::keyClicks(entry, "12");
    QTest::keyClick(entry, Qt::Key_Return);
  }
  QStringList requestsPosted() {
    return rows(QStringLiteral("SELECT RequestNum, ItemID, Quantity, Amount, DoctorID, PatientType, RefNum, Department"
                               " FROM CLINICAL_AREA..tbEndoMaster ORDER BY RequestNum"),
                {"RequestNum", "ItemID", "#Quantity", "#Amount", "DoctorID", "PatientType", "RefNum", "Department"});
  }
};

}  // namespace

TEST(ReceivableEntryScreen, FromTheListAnExamAFeeAndASupplySavedAndPrintedOnTheCostCenterSlip) {
  ReceivableDesk d;
  d.openFromList([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Receivable Entry");
    EXPECT_EQ(child<QLabel>(w, "lblHeading")->text(), "Receivable Entry");
    EXPECT_EQ(text(w, "txtIdnum"), "2600007");
    EXPECT_EQ(text(w, "txtCompany"), "MEDICARD PHILIPPINES");
    EXPECT_EQ(text(w, "txtAmount"), ".00");
    EXPECT_EQ(text(w, "txtDoctorID"), "");
    EXPECT_EQ(d.app.DeptRevenueID, d.app.SectionCode);
    d.pickDoctor(w);
    EXPECT_EQ(text(w, "txtDoctorID"), "D01");
    d.typeLines(w);
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Price), "4,500.00") << "the exam's rate B";
    EXPECT_EQ(d.screen.lines().TextMatrix(3, col::Quantity), "12") << "the whole quantity";
    EXPECT_EQ(text(w, "txtGross"), "10,650.00");
    QTest::mouseClick(child<QPushButton>(w, "cmdSavePrint"), Qt::LeftButton);
  });
  EXPECT_FALSE(d.screen.isVisible());
  EXPECT_EQ(d.messages.prompts(), QStringList{kSaved});
  EXPECT_EQ(d.requestsPosted(),
            QStringList({"5001|E001|2|9000|D01|I|C1234Y|EY", "5002|D02|1|1500|D01|I|C1234Y|MD", "5003|3001|12|150|D01|I|C1234Y|PH"}));
  EXPECT_EQ(d.rows(QStringLiteral("SELECT PatientType, ItemID, ChargeType FROM BILLING..tbBillDetail ORDER BY BillID"),
                   {"PatientType", "ItemID", "ChargeType"}),
            QStringList({"I|E001|D", "I|D02|P"}));
  EXPECT_EQ(d.counters(), "1235/5004");
  const QStringList pdfs = QDir(d.printed.path()).entryList({QStringLiteral("*.pdf")});
  EXPECT_EQ(pdfs.size(), 1) << "printed directly, without a viewer";
}

TEST(ReceivableEntryScreen, RefusalsKeepTheScreenAndAFailedPostingKeepsTheLines) {
  ReceivableDesk d;
  d.openFromList([&](QWidget* w) {
    // No requesting doctor.
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(d.messages.prompts(), QStringList{"Please enter requesting doctor before saving"});
    // No coded line.
    d.pickDoctor(w);
    d.messages.clear();
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(d.messages.prompts(), QStringList{requests::noLineToPostText()});
    ASSERT_TRUE(w->isVisible());

    // Request number 5002 is taken: the second line fails, nothing stays.
    d.db.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, ItemID, RequestDate) VALUES ('5002', 'OLD', ?)"),
              {QDateTime(QDate(2025, 1, 1), QTime(8, 0))});
    d.typeLines(w);
    d.messages.clear();
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    ASSERT_EQ(d.messages.shown().size(), 1u);
    EXPECT_EQ(d.messages.last().style & vb::vbCritical, vb::vbCritical);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(d.screen.lines().TextMatrix(2, col::Code), "D02");
    EXPECT_EQ(d.counters(), "1234/5001");
    EXPECT_EQ(d.requestsPosted(), QStringList{"5002|OLD||||||"});
    // The lines kept are the clerk's work: Exit, Esc and the close box ask
    // before dropping them, and No keeps them.
    expectEachWayAsksAndNoKeeps(w, d.messages, closingWays(w, "cmdClose"),
                                [&] { EXPECT_EQ(d.screen.lines().TextMatrix(2, col::Code), "D02"); });
    d.messages.answer(vb::vbYes);
    QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
  });
  // The next opening starts clean: no doctor, no lines.
  d.openFromList([&](QWidget* w) {
    EXPECT_EQ(text(w, "txtDoctorID"), "");
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Code), "");
    EXPECT_EQ(d.screen.session().package.packageId, "");
  });
}

TEST(ReceivableEntryScreen, AFeeOfZeroIsRefusedNamingItsLineAndNothingIsWritten) {
  for (const char* fee : {"0", "0.00", "0.004"}) {
    SCOPED_TRACE(fee);
    ReceivableDesk d;
    d.openFromList([&](QWidget* w) {
      d.pickDoctor(w);
      d.typeLines(w, fee);
      EXPECT_EQ(d.screen.lines().TextMatrix(2, col::Amount), "0.00");
      d.messages.clear();
      QTest::mouseClick(child<QPushButton>(w, "cmdSavePrint"), Qt::LeftButton);
      EXPECT_EQ(d.messages.prompts(), QStringList{"Line 2 (D02): " + requests::amountZeroText()});
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(d.screen.lines().TextMatrix(2, col::Code), "D02");
      d.messages.answer(vb::vbYes);  // closing drops the typed lines
    });
    EXPECT_EQ(d.counters(), "1234/5001");
    EXPECT_EQ(d.requestsPosted(), QStringList());
    EXPECT_EQ(d.rows(QStringLiteral("SELECT ItemID FROM BILLING..tbBillDetail"), {"ItemID"}), QStringList());
    EXPECT_TRUE(QDir(d.printed.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
  }
}

TEST(ReceivableEntryScreen, ASlipFailingAfterThePostingIsSaidAndTheChargeStaysPostedOnce) {
  ReceivableDesk d;
  QTemporaryDir noReports;
  const QByteArray reports = qgetenv("ENDO_REPORTS_DIR");
  qputenv("ENDO_REPORTS_DIR", noReports.path().toUtf8());
  d.openFromList([&](QWidget* w) {
    d.pickDoctor(w);
    typeExamLine(w, d, QStringLiteral("E001"), "1");
    QTest::mouseClick(child<QPushButton>(w, "cmdSavePrint"), Qt::LeftButton);
  });
  qputenv("ENDO_REPORTS_DIR", reports);
  EXPECT_FALSE(d.screen.isVisible());
  ASSERT_EQ(d.messages.prompts().size(), 2);
  EXPECT_EQ(d.messages.prompts().at(0), kSaved);
  EXPECT_TRUE(d.messages.prompts().at(1).contains(QStringLiteral("Chargeslip.RPT"))) << d.messages.prompts().at(1).toStdString();
  EXPECT_EQ(d.requestsPosted(), QStringList{"5001|E001|1|4500|D01|I|C1234Y|EY"});
  EXPECT_EQ(d.counters(), "1235/5002");
}

// Line 2 is E001; its code is clicked, E003 typed over it, and the cell left
// by each way out before Save: Enter or Save over the open cell charges E003
// at its own price, any other way E001 at E001's, and a new department takes
// the line's exam off: the save names the line and stores nothing.
TEST(ReceivableEntryScreen, ACodeRetypedIsChargedAtItsOwnPriceOrNotAtAll) {
  using testsupport::CellOutcome;
  for (const auto& k : testsupport::cellWays()) {
    SCOPED_TRACE(k.name);
    ReceivableDesk d;
    entrytest::addExam(d.db, QStringLiteral("E003"), QStringLiteral("ERCP"), QStringLiteral("EY"), {800, 800, 800, 800, 800, 800, 800, 800});
    d.openFromList([&](QWidget* w) {
      d.pickDoctor(w);
      typeExamLine(w, d, QStringLiteral("E002"), "1");
      typeExamLine(w, d, QStringLiteral("E001"), "1");
      ASSERT_NO_FATAL_FAILURE(testsupport::retypeAndLeave(k, child<QLineEdit>(w, "txtEntry"), child<QTableView>(w, "grdPackage"),
                                                          {1, 0, col::Department}, col::Code, "E003", "E001"));
      QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
      if (w->isVisible()) {
        d.messages.answer(vb::vbYes);
        w->close();
      }
    });
    // A line whose item was taken off stops the save, named; nothing is dropped unsaid.
    EXPECT_EQ(d.messages.prompts().contains(kSaved), k.outcome != CellOutcome::ItemTakenOff);
    EXPECT_EQ(d.messages.prompts().contains(
                  "Line 2 (XR) has no item code. Please enter its code, or remove the line with F3, before saving."),
              k.outcome == CellOutcome::ItemTakenOff);
    QStringList expected;
    if (k.outcome != CellOutcome::ItemTakenOff) expected << "EY|E002|2800";
    if (k.outcome == CellOutcome::Taken) expected << "EY|E003|800";
    if (k.outcome == CellOutcome::PutBack) expected << "EY|E001|4500";
    EXPECT_EQ(d.rows(QStringLiteral("SELECT RevenueID, ItemID, Amount FROM BILLING..tbBillDetail ORDER BY BillID"), {"RevenueID", "ItemID", "#Amount"}),
              expected);
  }
}

// A STAT pressed in a line's Type box reprices the line at once (it is
// charged by its type), but it is the line's only when Enter or the Save
// takes it: any other way out gives the line back its ROUTINE and its price,
// so what is charged is what the line showed before the box opened.
TEST(ReceivableEntryScreen, ATypeChosenIsChargedByItOrPutBackWithItsPrice) {
  using testsupport::CellOutcome;
  for (const auto& k : testsupport::cellWays()) {
    if (k.throughDepartment() || k.way == testsupport::CellWay::RefusedCode) continue;
    SCOPED_TRACE(k.name);
    ReceivableDesk d;
    d.openFromList([&](QWidget* w) {
      d.pickDoctor(w);
      typeExamLine(w, d, QStringLiteral("E002"), "1");
      typeExamLine(w, d, QStringLiteral("E001"), "1");
      auto* grid = child<QTableView>(w, "grdPackage");
      QWidget* type = child<QComboBox>(w, "cboEntry")->lineEdit();
      ASSERT_NO_FATAL_FAILURE(testsupport::clickGridCell(grid, 1, col::Type));
      ASSERT_TRUE(type->isVisible());
      QTest::keyClick(type, Qt::Key_S);
      // The editor's until it is taken: the line keeps its type and price.
      EXPECT_EQ(d.screen.lines().TextMatrix(2, col::Type), "ROUTINE");
      EXPECT_EQ(d.screen.lines().TextMatrix(2, col::Price), "4,500.00");
      if (!testsupport::pressCellWay(k.way, type) && k.way == testsupport::CellWay::ClickAnotherLine)
        testsupport::clickGridCell(grid, 0, col::Department);
      const bool taken = k.outcome == CellOutcome::Taken;
      if (k.way != testsupport::CellWay::ScreenSave) {
        EXPECT_EQ(d.screen.lines().TextMatrix(2, col::Type), taken ? "STAT" : "ROUTINE");
        EXPECT_EQ(d.screen.lines().TextMatrix(2, col::Price), taken ? "5,625.00" : "4,500.00");
        EXPECT_EQ(text(w, "txtGross"), taken ? "8,425.00" : "7,300.00");
      }
      QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
      if (w->isVisible()) {
        d.messages.answer(vb::vbYes);
        w->close();
      }
    });
    EXPECT_TRUE(d.messages.prompts().contains(kSaved));
    EXPECT_EQ(d.rows(QStringLiteral("SELECT ItemID, Amount FROM BILLING..tbBillDetail ORDER BY BillID"), {"ItemID", "#Amount"}),
              (QStringList{"E002|2800", k.outcome == CellOutcome::Taken ? "E001|5625" : "E001|4500"}));
  }
}
