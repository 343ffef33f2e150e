// The out-patient request screen driven as a user would, offscreen: its
// three openings, typing a request into the lines, saving, printing the slip,
// the refusals and the closing question.
#include "core/forms/frmmainmenu.h"
#include "nursefixture.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/grid.h"
#include "platform/ui/listgrid.h"
#include "requests/forms/frmoutrequest.h"
#include "requests/forms/requestscreens.h"
#include "requests/requestentry.h"
#include "screendriver.h"
#include "screenfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace screentest;
using requests::forms::frmOutRequest;
namespace col = requests::col;

namespace {

const QString kSaved = QStringLiteral("Data Successfully Saved!");

struct OutDesk : Desk {
  frmOutRequest screen{app, lists};
  int afterPosting = 0;
  OutDesk() {
    screen.setAfterPosting([this] { ++afterPosting; });
  }

  void openVisit(const QString& idNumber, std::function<void(QWidget*)> step) {
    onModal(QStringLiteral("frmOutRequest"), [step](QWidget* w) {
      QApplication::processEvents();
      step(w);
    });
    core::OutRequestOpening opening;
    opening.IdNumber = idNumber;
    screen.openNormal(opening);
  }
  // The ward's request NR-7 for the visit, E001 at 5,000.00 then (unless
  // just the first) E002 at 3,000.00, opened as the ward's requests open it.
  void openWardRequest(bool bothLines = true, const QString& nurse = QString()) {
    nursetest::addRequest(db, {"2600007B", "O", "NR-7", "E001", "COLONOSCOPY", "5000", "D01", "", "", "EY", 0});
    if (bothLines) nursetest::addRequest(db, {"2600007B", "O", "NR-7", "E002", "GASTROSCOPY", "3000", "D01", "", "", "EY", 1});
    requests::OutPatientNurseOpening opening;
    opening.IdNumber = QStringLiteral("2600007B");
    opening.RequestingNurse = nurse;
    screen.openNurse(opening);
    QApplication::processEvents();
  }
  QStringList requestsPosted() {
    return rows(QStringLiteral("SELECT RequestNum, ItemID, Quantity, Amount, DoctorID, PatientType, RefNum, UserID"
                               " FROM CLINICAL_AREA..tbEndoMaster ORDER BY RequestNum"),
                {"RequestNum", "ItemID", "#Quantity", "#Amount", "DoctorID", "PatientType", "RefNum", "UserID"});
  }
};

}  // namespace

TEST(OutRequestScreen, ChargeEntryOpensOnTheVisitWithTheLinesReadyForTyping) {
  OutDesk d;
  bool ran = false;
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    ran = true;
    EXPECT_EQ(w->windowTitle(), "OutPatient Request Entry");
    EXPECT_EQ(text(w, "txtHospnum"), "H100");
    EXPECT_EQ(text(w, "txtIdnum"), "2600007B");
    EXPECT_EQ(text(w, "txtRoom"), "OPD");
    EXPECT_EQ(text(w, "txtDoctorID"), "D01");
    EXPECT_EQ(text(w, "txtDoctor"), "DR. JOSE RIZAL");
    EXPECT_EQ(text(w, "txtLname"), "DELA CRUZ");
    EXPECT_EQ(text(w, "txtGross"), "0.00");
    EXPECT_FALSE(child<QLineEdit>(w, "txtCompany")->isEnabled());
    EXPECT_FALSE(child<QLabel>(w, "lblSeniorCitizen")->isVisible());
    EXPECT_FALSE(child<QLineEdit>(w, "txtOrNo")->isVisible());
    EXPECT_EQ(child<QLabel>(w, "lblHelp")->text(), "F3 - Delete Line");
    EXPECT_TRUE(child<QLabel>(w, "lblCaption")->text().contains(QStringLiteral("EY- ENDOSCOPY\r\n")));
    for (const char* b : {"cmdSave", "cmdSavePrint", "cmdClose"}) EXPECT_TRUE(child<QPushButton>(w, b)->isEnabled()) << b;
    EXPECT_EQ(child<QPushButton>(w, "cmdPackage")->text(), " &View Packages");
    EXPECT_EQ(child<QCheckBox>(w, "chkStatFee")->text(), "Mark-up Fee");
    EXPECT_FALSE(child<QCheckBox>(w, "chkHoliday")->isVisible());

    // The focus is on the first cell of the lines; grdInput lies under them.
    auto* entry = child<QLineEdit>(w, "txtEntry");
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), entry);
    auto* lines = child<QTableView>(w, "grdPackage");
    auto* input = child<ui::EntryGrid>(w, "grdInput");
    EXPECT_EQ(input->geometry(), lines->geometry());
    const QPoint middle = lines->mapTo(w, lines->rect().center());
    EXPECT_TRUE(lines->isAncestorOf(w->childAt(middle)) || w->childAt(middle) == lines) << "the lines are in front";
    EXPECT_EQ(input->model().GetCellText(0, 3), "Examimantion Description");

    QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
  });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(d.screen.isVisible());
  EXPECT_TRUE(d.messages.shown().empty()) << "an ordinary opening closes without a question";
}

TEST(OutRequestScreen, ATypedRequestIsPostedAndTheNextOpeningStartsClean) {
  OutDesk d;
  d.addSecondVisit();
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    typeExamLine(w, d, QStringLiteral("E001"), "2");
    // No account number: the exam's rate B, times the quantity.
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Amount), "9,000.00");
    EXPECT_EQ(text(w, "txtGross"), "9,000.00");
    EXPECT_EQ(d.screen.lines().Row(), 2) << "Enter on the quantity opened the next line";
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
  });
  EXPECT_FALSE(d.screen.isVisible());
  EXPECT_EQ(d.messages.prompts(), QStringList{kSaved});
  EXPECT_EQ(d.requestsPosted(), QStringList{"5001|E001|2|9000|D01|O|C1234Y|1001"});
  EXPECT_EQ(d.rows(QStringLiteral("SELECT IdNum, RefNum, ItemID, Amount, DoctorID, DoctorName FROM BILLING..tbBillDetail"),
                   {"IdNum", "RefNum", "ItemID", "#Amount", "DoctorID", "DoctorName"}),
            QStringList{"2600007B|C1234Y|E001|9000|D01|DR. JOSE RIZAL"});
  EXPECT_EQ(d.counters(), "1235/5002");
  EXPECT_TRUE(d.screen.PostingCompleted());
  EXPECT_EQ(d.screen.ChargeSlipNo(), "C1234Y");
  EXPECT_EQ(d.afterPosting, 1);

  // Whatever the last request left, the next patient starts from nothing.
  d.messages.clear();
  d.openVisit(QStringLiteral("2600008B"), [&](QWidget* w) {
    EXPECT_EQ(text(w, "txtHospnum"), "H200");
    EXPECT_TRUE(text(w, "txtDoctorID").isEmpty());
    EXPECT_TRUE(text(w, "txtDoctor").isEmpty());
    EXPECT_TRUE(d.screen.session().requestingDoctorId.isEmpty());
    EXPECT_TRUE(d.screen.session().accountNum.isEmpty());
    EXPECT_EQ(d.screen.lines().Rows(), 2);
    EXPECT_TRUE(d.screen.lines().TextMatrix(1, col::Code).isEmpty());
    EXPECT_EQ(text(w, "txtGross"), "0.00");
    EXPECT_FALSE(d.screen.session().package.applied);
    EXPECT_TRUE(d.screen.session().package.packageId.isEmpty());
    EXPECT_FALSE(d.screen.PostingCompleted());
    w->close();
  });
  EXPECT_TRUE(d.messages.shown().empty());
}

// Closing the screen with the quantity editor open must not leave that
// editor's line and quantity behind: the next request is another patient's.
TEST(OutRequestScreen, AnEditorLeftOpenAtClosingWritesNothingIntoTheNextRequest) {
  OutDesk d;
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    typeExamLine(w, d, QStringLiteral("E001"), "7");
    auto* lines = child<QTableView>(w, "grdPackage");
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualRect(lines->model()->index(0, col::Quantity)).center());
    ASSERT_TRUE(child<QLineEdit>(w, "txtEntry")->isVisible()) << "the quantity editor is open on the first line";
    d.messages.answer(vb::vbYes);  // the typed line may go
    QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
  });
  ASSERT_FALSE(d.screen.isVisible());
  d.messages.clear();

  d.openWardRequest();
  auto* lines = child<QTableView>(&d.screen, "grdPackage");
  // The user moves about the ward's lines and saves them.
  QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualRect(lines->model()->index(1, col::Particular)).center());
  EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Quantity), "1");
  QTest::mouseClick(child<QPushButton>(&d.screen, "cmdSave"), Qt::LeftButton);
  EXPECT_EQ(d.messages.prompts(), QStringList{kSaved});
  EXPECT_EQ(d.requestsPosted(), (QStringList{"5001|E001|1|5000|D01|O|C1234Y|1001", "5002|E002|1|3000|D01|O|C1234Y|1001"}));
}

TEST(OutRequestScreen, SaveRefusesAMissingDoctorAZeroTotalAndARequestWithoutLines) {
  OutDesk d;
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    auto* save = child<QPushButton>(w, "cmdSave");
    child<QLineEdit>(w, "txtDoctor")->setText(QStringLiteral("   "));
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_EQ(d.messages.shown().size(), 1u);
    EXPECT_EQ(d.messages.last().prompt, "Please enter requesting doctor before saving");
    EXPECT_EQ(d.messages.last().style, vb::vbInformation);
    EXPECT_EQ(d.messages.last().title, vb::kApplicationTitle);

    child<QLineEdit>(w, "txtDoctor")->setText(QStringLiteral("DR. JOSE RIZAL"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(d.messages.last().prompt, "You cannot saved zero amount. Please check your entry before proceeding!");
    EXPECT_EQ(d.messages.last().style, vb::vbCritical);
    EXPECT_EQ(d.messages.last().title, "Important!");

    // The total is the lines' own: the clerk cannot type one, and only the
    // lines write it (the markup panel's road is the mark-up test's).
    EXPECT_TRUE(child<QLineEdit>(w, "txtGross")->isReadOnly());
    EXPECT_EQ(text(w, "txtGross"), "0.00");
    EXPECT_TRUE(w->isVisible());

    // The only line, its department changed under it, is named as any line
    // would be: the total of nothing is not what the clerk has to mend.
    typeExamLine(w, d, QStringLiteral("E001"), "1");
    screendriver::clickCell(child<QTableView>(w, "grdPackage"), 0, col::Department);
    auto* entry = child<QLineEdit>(w, "txtEntry");
    ASSERT_TRUE(entry->isVisible());
    QTest::keyClicks(entry, "xr");
    QTest::keyClick(entry, Qt::Key_Return);
    ASSERT_EQ(text(w, "txtGross"), "0.00");
    d.messages.clear();
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(d.messages.prompts(),
              QStringList{"Line 1 (XR) has no item code. Please enter its code, or remove the line with F3, before saving."});
    EXPECT_EQ(d.messages.last().style, vb::vbExclamation);
    d.messages.answer(vb::vbYes);  // the line typed may go
    w->close();
  });
  EXPECT_EQ(d.counters(), "1234/5001");
  EXPECT_TRUE(d.requestsPosted().isEmpty());
  EXPECT_FALSE(d.messages.prompts().contains(kSaved));
}

// A name put into the name box without a key the box looks up (pasted)
// names no doctor on file: the code of the doctor it replaced must not be
// posted with it.
TEST(OutRequestScreen, APastedDoctorsNameDoesNotTravelWithTheCodeOfAnotherDoctor) {
  OutDesk d;
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    typeExamLine(w, d, QStringLiteral("E001"), "1");
    auto* name = child<QLineEdit>(w, "txtDoctor");
    EXPECT_EQ(name->text(), "DR. JOSE RIZAL");
    // What the box's Paste (its menu, or a drop) does: the text goes in as
    // the user's edit, without a key of its own.
    name->setFocus();
    name->selectAll();
    name->insert(QStringLiteral("DR. ANA SANTOS"));
    EXPECT_EQ(name->text(), "DR. ANA SANTOS");
    EXPECT_TRUE(text(w, "txtDoctorID").isEmpty());
    EXPECT_TRUE(d.screen.session().requestingDoctorId.isEmpty());
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(d.messages.last().prompt, "Please enter requesting doctor before saving");
    d.messages.answer(vb::vbYes);  // the lines entered may go
    w->close();
  });
  EXPECT_TRUE(d.requestsPosted().isEmpty());
}

TEST(OutRequestScreen, AFailedPostingShowsTheDatabasesMessageAndKeepsTheLinesForAnotherTry) {
  OutDesk d;
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    typeExamLine(w, d, QStringLiteral("E001"), "1");
    d.db.exec(QStringLiteral("ALTER TABLE BILLING..tbBillDetail RENAME TO tbBillDetailGone"));
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    ASSERT_EQ(d.messages.shown().size(), 1u);
    EXPECT_NE(d.messages.last().prompt, kSaved);
    EXPECT_FALSE(d.messages.last().prompt.isEmpty());
    EXPECT_EQ(d.messages.last().style, vb::vbCritical);
    EXPECT_TRUE(w->isVisible()) << "the screen stays with its lines";
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Code), "E001");
    EXPECT_FALSE(d.screen.PostingCompleted());

    // Put right, the same lines post.
    d.db.exec(QStringLiteral("ALTER TABLE BILLING..tbBillDetailGone RENAME TO tbBillDetail"));
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
  });
  EXPECT_EQ(d.messages.prompts().last(), kSaved);
  EXPECT_EQ(d.requestsPosted(), QStringList{"5001|E001|1|4500|D01|O|C1234Y|1001"}) << "the failed try took no number";
  EXPECT_EQ(d.counters(), "1235/5002");
}

// The visit billed at another desk while the clerk types: the save is
// refused in the box Charge Entry refuses a billed visit with, nothing is
// posted or numbered, and the lines stay; opened again, the bill takes them.
TEST(OutRequestScreen, AVisitBilledWhileTheClerkTypesIsRefusedAsChargeEntryRefusesItAndTheLinesStay) {
  OutDesk d;
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    typeExamLine(w, d, QStringLiteral("E001"), "2");
    d.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = ?, BillingDate = ? WHERE IdNum = '2600007B'"),
              {QDateTime(QDate(2026, 3, 9), QTime(16, 0)), QDateTime(QDate(2026, 3, 9), QTime(16, 0))});
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    ASSERT_EQ(d.messages.shown().size(), 1u);
    EXPECT_EQ(d.messages.last().prompt,
              "Cannot post charges because the patient's account has already been closed. \n"
              "Please contact BILLING DEPARTMENT for further instructions.");
    EXPECT_EQ(d.messages.last().style, vb::vbExclamation);
    EXPECT_EQ(d.messages.last().title, "Closed Bill");
    EXPECT_TRUE(w->isVisible()) << "the screen stays with its lines";
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Code), "E001");
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Quantity), "2");
    EXPECT_FALSE(d.screen.PostingCompleted());
    EXPECT_TRUE(d.requestsPosted().isEmpty());
    EXPECT_EQ(d.counters(), "1234/5001");

    d.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = NULL, BillingDate = NULL WHERE IdNum = '2600007B'"));
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
  });
  EXPECT_EQ(d.messages.prompts().last(), kSaved);
  EXPECT_EQ(d.requestsPosted(), QStringList{"5001|E001|2|9000|D01|O|C1234Y|1001"});
}

// Another workstation holds the embedded database past the busy timeout: the
// clerk reads what happened and what to do, and the typed request stays to
// save again.
TEST(OutRequestScreen, ABusyDatabaseAtAnotherWorkstationIsRefusedInPlainWordsAndTheLinesStay) {
  OutDesk d;
  if (d.db.backend() != sql::Backend::SQLite) GTEST_SKIP() << "the server queues writers on their rows";
  // A short wait: the workstation's own is 10 seconds.
  d.app.conEndo->query(QStringLiteral("PRAGMA busy_timeout = 100"));
  auto other = d.db.openAnother();
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    typeExamLine(w, d, QStringLiteral("E001"), "2");
    other->execute(QStringLiteral("BEGIN IMMEDIATE"));
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    ASSERT_EQ(d.messages.shown().size(), 1u);
    EXPECT_EQ(d.messages.last().prompt, "The database is busy at another workstation; nothing was saved. Try again.");
    EXPECT_EQ(d.messages.last().style, vb::vbCritical);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Code), "E001");
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Quantity), "2");
    EXPECT_FALSE(d.screen.PostingCompleted());
    other->execute(QStringLiteral("ROLLBACK"));
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
  });
  EXPECT_EQ(d.messages.prompts().last(), kSaved);
  EXPECT_EQ(d.requestsPosted(), QStringList{"5001|E001|2|9000|D01|O|C1234Y|1001"}) << "the refused try took no number";
  EXPECT_EQ(d.counters(), "1235/5002");
}

TEST(OutRequestScreen, SaveAndPrintShowsTheNumberedSlipOfThePostedLines) {
  OutDesk d;
  QString slip;
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    typeExamLine(w, d, QStringLiteral("E001"), "2");
    typeExamLine(w, d, QStringLiteral("E002"), "1");
    onModal(QStringLiteral("frmReportViewer"), [&](QWidget* viewer) {
      EXPECT_EQ(viewer->windowTitle(), "Charge Slip Printing");
      slip = d.app.Report ? d.app.Report->toPlainText() : QString();
      viewer->close();
    });
    QTest::mouseClick(child<QPushButton>(w, "cmdSavePrint"), Qt::LeftButton);
  });
  EXPECT_FALSE(d.screen.isVisible());
  EXPECT_EQ(d.messages.prompts(), QStringList{kSaved});
  EXPECT_TRUE(slip.contains(QStringLiteral("C1234Y"))) << slip.toStdString();
  EXPECT_TRUE(slip.contains(QStringLiteral("COLONOSCOPY")));
  EXPECT_TRUE(slip.contains(QStringLiteral("GASTROSCOPY"))) << "the last line is on the slip too";
  EXPECT_TRUE(slip.contains(QStringLiteral("ORIGINAL COPY")));
  EXPECT_EQ(d.requestsPosted().size(), 2);
}

TEST(OutRequestScreen, ANurseRequestLoadsItsLinesAndAsksBeforeClosingUnposted) {
  OutDesk d;
  d.openWardRequest(true, QStringLiteral("NURSE JOY"));
  ASSERT_TRUE(d.screen.isVisible()) << "shown without waiting";
  EXPECT_FALSE(d.screen.isModal());
  EXPECT_EQ(d.screen.RequestingNurse(), "NURSE JOY");
  EXPECT_EQ(d.screen.lines().Rows(), 4);
  EXPECT_EQ(d.screen.lines().Row(), 3);
  EXPECT_EQ(text(&d.screen, "txtGross"), "8,000.00");
  EXPECT_TRUE(d.screen.AskOnExit());

  // Another opening while this one is in hand is refused, the patient kept.
  EXPECT_TRUE(d.screen.refuseWhileOpen());
  EXPECT_EQ(d.messages.last().style, vb::vbExclamation);
  EXPECT_EQ(d.screen.IdNumber(), "2600007B");

  d.messages.clear();
  d.messages.answer(vb::vbNo);
  QTest::mouseClick(child<QPushButton>(&d.screen, "cmdClose"), Qt::LeftButton);
  EXPECT_EQ(d.messages.last().prompt, "Are you Sure you want to Exit ?");
  EXPECT_EQ(d.messages.last().style, vb::vbYesNo | vb::vbQuestion);
  EXPECT_TRUE(d.screen.isVisible());
  EXPECT_EQ(d.screen.lines().TextMatrix(2, col::Code), "E002");
  d.messages.answer(vb::vbYes);
  QTest::mouseClick(child<QPushButton>(&d.screen, "cmdClose"), Qt::LeftButton);
  EXPECT_FALSE(d.screen.isVisible());

  // The question belonged to that request: an ordinary opening does not ask.
  d.messages.clear();
  d.openVisit(QStringLiteral("2600007B"), [](QWidget* w) { w->close(); });
  EXPECT_TRUE(d.messages.shown().empty());
}

TEST(OutRequestScreen, ANurseRequestIsPostedAgainstTheWardsRecords) {
  OutDesk d;
  d.openWardRequest(false);
  QTest::mouseClick(child<QPushButton>(&d.screen, "cmdSave"), Qt::LeftButton);
  EXPECT_EQ(d.messages.prompts(), QStringList{kSaved}) << "a posted request closes without a question";
  EXPECT_FALSE(d.screen.isVisible());
  EXPECT_EQ(
      d.rows(QStringLiteral("SELECT RecordStatus, referencenum FROM STATION..tbNurseCommunicationFile"), {"RecordStatus", "referencenum"}),
      QStringList{"X|C1234Y"});
  EXPECT_EQ(d.rows(QStringLiteral("SELECT NurseRequestNum FROM CLINICAL_AREA..tbEndoMaster"), {"NurseRequestNum"}), QStringList{"NR-7"});
}

// A ward nurse's request N-7 (E001, E002). On her line 2 the clerk types
// another code, or another department, and leaves it by Enter or by Save over
// the open cell: refused in words, naming the request, the cell put back, and
// the next Save posts her request as she made it. Her E002 taken off with F3
// and E003 typed on a line of its own is posted too, and E002 stays pending.
TEST(OutRequestScreen, AWardLineKeepsTheNursesItemAndAnotherItemIsALineOfItsOwn) {
  enum Way { CodeEnter, CodeSave, DepartmentEnter, DepartmentSave, F3AndANewLine };
  const struct {
    const char* name;
    Way way;
    const char* posted;   // the request rows
    const char* pending;  // the ward's lines after the posting: X charged, - pending
  } cases[] = {
      {"another code, Enter", CodeEnter, "E001|NR-7,E002|NR-7", "E001|X,E002|X"},
      {"another code, Save", CodeSave, "E001|NR-7,E002|NR-7", "E001|X,E002|X"},
      {"another department, Enter", DepartmentEnter, "E001|NR-7,E002|NR-7", "E001|X,E002|X"},
      {"another department, Save", DepartmentSave, "E001|NR-7,E002|NR-7", "E001|X,E002|X"},
      {"F3, then a line of its own", F3AndANewLine, "E001|NR-7,E003|NR-7", "E001|X,E002|-"},
  };
  const QString refused = requests::wardItemText(2, QStringLiteral("E002"), QStringLiteral("NR-7"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OutDesk d;
    entrytest::addExam(d.db, QStringLiteral("E003"), QStringLiteral("ERCP"), QStringLiteral("EY"), {800, 800, 800, 800, 800, 800, 800, 800});
    d.openWardRequest();
    QWidget* w = &d.screen;
    auto* entry = child<QLineEdit>(w, "txtEntry");
    auto* grid = child<QTableView>(w, "grdPackage");
    const bool department = c.way == DepartmentEnter || c.way == DepartmentSave;
    screendriver::clickCell(grid, 1, department ? col::Department : col::Code);
    ASSERT_TRUE(entry->isVisible());
    if (c.way == F3AndANewLine) {
      QTest::keyClick(entry, Qt::Key_F3);
      ASSERT_EQ(d.screen.lines().Rows(), 3);
      screendriver::clickCell(grid, 1, col::Department);
      typeExamLine(w, d, QStringLiteral("E003"), "1");
    } else {
      entry->selectAll();
      QTest::keyClicks(entry, department ? "xr" : "E003");
      if (c.way == CodeEnter || c.way == DepartmentEnter) QTest::keyClick(entry, Qt::Key_Return);
      if (c.way == CodeSave || c.way == DepartmentSave) QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
      EXPECT_EQ(d.messages.prompts(), QStringList{refused});
      EXPECT_EQ(d.screen.lines().TextMatrix(2, col::Department) + "|" + d.screen.lines().TextMatrix(2, col::Code), "EY|E002");
      EXPECT_EQ(entry->text(), department ? "EY" : "E002") << "the editor over the cell put back";
      EXPECT_EQ(text(w, "txtGross"), "8,000.00");
      d.messages.clear();
    }
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(d.messages.prompts(), QStringList{kSaved});
    EXPECT_EQ(d.rows(QStringLiteral("SELECT ItemID, NurseRequestNum FROM CLINICAL_AREA..tbEndoMaster ORDER BY RequestNum"),
                     {"ItemID", "NurseRequestNum"})
                  .join(','),
              QString::fromLatin1(c.posted));
    EXPECT_EQ(d.rows(QStringLiteral("SELECT ItemID, COALESCE(RecordStatus, '-') AS RecordStatus FROM STATION..tbNurseCommunicationFile"
                                    " ORDER BY ItemID"),
                     {"ItemID", "RecordStatus"})
                  .join(','),
              QString::fromLatin1(c.pending));
    if (w->isVisible()) {
      d.messages.answer(vb::vbYes);
      w->close();
    }
  }
}

TEST(OutRequestScreen, ACashReceiptsPaidLinesArePostedAndMarkedCharged) {
  OutDesk d;
  d.addPaidLine(QStringLiteral("OR-1"), QStringLiteral("E001"), QStringLiteral("1"), QStringLiteral("4500"));
  d.addPaidLine(QStringLiteral("OR-1"), QStringLiteral("E002"), QStringLiteral("1"), QStringLiteral("2800"));
  requests::forms::OutCashOpening cash;
  cash.CashOrNum = QStringLiteral("OR-1");
  cash.HospNum = QStringLiteral("H100");
  cash.LastName = QStringLiteral("DELA CRUZ");
  cash.FirstName = QStringLiteral("JUAN");
  cash.DoctorID = QStringLiteral("D01");
  cash.Doctor = QStringLiteral("DR. JOSE RIZAL");
  onModal(QStringLiteral("frmOutRequest"), [&](QWidget* w) {
    QApplication::processEvents();
    EXPECT_EQ(text(w, "txtIdnum"), "H100");
    EXPECT_EQ(text(w, "txtRoom"), "OPD");
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Code), "E001");
    EXPECT_EQ(d.screen.lines().TextMatrix(2, col::Code), "E002");
    EXPECT_EQ(text(w, "txtGross"), "7,300.00");
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(w, "cmdSavePrint"));
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
  });
  d.screen.openCash(cash);
  EXPECT_EQ(d.messages.prompts(), QStringList{kSaved});
  EXPECT_EQ(d.rows(QStringLiteral("SELECT Code, Charged FROM BILLING..tbCashAssessment ORDER BY AssessID"), {"Code", "Charged"}),
            (QStringList{"E001|1", "E002|1"}));
  EXPECT_EQ(d.requestsPosted(), (QStringList{"5001|E001|1|4500|D01|O|OR-1|1001", "5002|E002|1|2800|D01|O|OR-1|1001"}));
  EXPECT_EQ(d.counters(), "1234/5003") << "a cash posting takes no slip number";
  EXPECT_TRUE(d.rows(QStringLiteral("SELECT BillID FROM BILLING..tbBillDetail"), {"BillID"}).isEmpty());
}

TEST(OutRequestScreen, AMarkupRaisesTheDepartmentsLinesAndUntickingPutsThemBack) {
  OutDesk d;
  d.db.exec(
      QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMarkupsettings (MarkupID, Markup, Description, Status, Operation)"
                     " VALUES (1, 25, 'HOLIDAY', 'A', '*'), (2, 100, 'INACTIVE', 'I', '+')"));
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    typeExamLine(w, d, QStringLiteral("E001"), "2");
    auto* panel = child<QFrame>(w, "pctMarkup");
    auto* stat = child<QCheckBox>(w, "chkStatFee");
    EXPECT_FALSE(panel->isVisible());
    stat->click();
    EXPECT_TRUE(panel->isVisible());
    auto* markups = child<ui::ListGrid>(w, "grdMarkup");
    ASSERT_EQ(markups->rowCount(), 1) << "only the active mark-ups";
    EXPECT_EQ(ui::cellText(markups, 0, 3), "HOLIDAY");
    QTest::mouseClick(markups->viewport(), Qt::LeftButton, {}, markups->visualRect(markups->grid().index(0, 3)).center());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Amount), "11,250.00");
    EXPECT_EQ(text(w, "txtGross"), "11,250.00");
    stat->click();
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Amount), "9,000.00");
    EXPECT_EQ(text(w, "txtGross"), "9,000.00");

    // A line typed while the panel stands open counts when the panel closes:
    // the box shows the lines as they are, never the total the panel saw.
    stat->click();
    ASSERT_TRUE(panel->isVisible());
    typeExamLine(w, d, QStringLiteral("E002"), "1");
    EXPECT_EQ(text(w, "txtGross"), "11,800.00");
    QTest::mouseClick(child<QToolButton>(w, "ToolbarButton1"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(text(w, "txtGross"), "11,800.00");
    d.messages.answer(vb::vbYes);  // the lines entered may go
    w->close();
  });
}

TEST(OutRequestScreen, TheMainWindowsChargeEntryOpensItAndShowsTheNextSlipAfterAPosting) {
  Desk d;
  requests::forms::RequestScreens requestScreens(d.app);
  core::MainMenuScreens screens;
  requestScreens.addTo(screens);
  ASSERT_TRUE(screens.frmOutRequest && screens.frmCommunication && screens.frmMarkupSettings);
  screens.OutPatientSearch = [](core::AppState&, QWidget*) {
    return std::optional(core::OutPatientPick{QStringLiteral("2600007B"), QString()});
  };
  screens.WithRights = [](const QString&) { return true; };
  core::frmMainMenu main(d.app, screens);
  main.cmdMainMenu_Click(0);
  // The screen's revenue-code look-ups use the program's own lists; an exact
  // code needs none.
  onModal(QStringLiteral("frmOutRequest"), [&](QWidget* w) {
    QApplication::processEvents();
    EXPECT_EQ(text(w, "txtIdnum"), "2600007B");
    typeExamLine(w, d, QStringLiteral("E001"), "1");
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
  });
  main.fltSubMenu_Click(1);
  EXPECT_EQ(d.messages.prompts(), QStringList{kSaved});
  EXPECT_EQ(main.lblChargeslip()->text(), "1235");
}

// Save while the quantity editor is open: the typed quantity is taken as
// Enter takes it, with its amount, before anything is posted.
TEST(OutRequestScreen, SaveOverAnOpenQuantityPostsTheQuantityTypedWithItsAmount) {
  OutDesk d;
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    auto* entry = child<QLineEdit>(w, "txtEntry");
    auto* type = child<QComboBox>(w, "cboEntry");
    QTest::keyClicks(entry, "ey");
    d.picker.answers.push_back(QStringLiteral("E001"));
    QTest::keyClick(entry, Qt::Key_Return);
    QTest::keyClick(entry, Qt::Key_Return);
    QTest::keyClick(type->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(d.screen.lines().Col(), col::Quantity);
    QTest::keyClicks(entry, "3");
    EXPECT_EQ(text(w, "txtGross"), "4,500.00") << "one exam until the quantity is entered";
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
  });
  EXPECT_EQ(d.messages.prompts(), QStringList{kSaved});
  EXPECT_EQ(d.requestsPosted(), QStringList{"5001|E001|3|13500|D01|O|C1234Y|1001"});
  EXPECT_EQ(d.rows(QStringLiteral("SELECT ItemID, Quantity, Amount FROM BILLING..tbBillDetail"), {"ItemID", "#Quantity", "#Amount"}),
            QStringList{"E001|3|13500"});
}

// An exam saved right after it was picked, before its type and quantity.
TEST(OutRequestScreen, AnExamSavedBeforeItsQuantityIsPostedAsOneAtItsPrice) {
  OutDesk d;
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    auto* entry = child<QLineEdit>(w, "txtEntry");
    QTest::keyClicks(entry, "ey");
    d.picker.answers.push_back(QStringLiteral("E001"));
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(text(w, "txtGross"), "4,500.00");
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
  });
  EXPECT_EQ(d.messages.prompts(), QStringList{kSaved});
  EXPECT_EQ(d.requestsPosted(), QStringList{"5001|E001|1|4500|D01|O|C1234Y|1001"});
}

// A doctor's fee, then a line of another section whose amount was typed
// without any code: the total shown would not be what is charged.
TEST(OutRequestScreen, AnAmountOnALineWithoutACodeIsRefusedAtSaveNamingTheLine) {
  OutDesk d;
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    auto* entry = child<QLineEdit>(w, "txtEntry");
    QTest::keyClicks(entry, "md");
    d.picker.answers.push_back(QStringLiteral("D02"));
    QTest::keyClick(entry, Qt::Key_Return);
    QTest::keyClick(entry, Qt::Key_Return);
    ASSERT_EQ(d.screen.lines().Col(), col::Amount);
    QTest::keyClicks(entry, "2000");
    QTest::keyClick(entry, Qt::Key_Return);
    QTest::keyClicks(entry, "xr");
    QTest::keyClick(entry, Qt::Key_Return);
    ASSERT_EQ(d.screen.lines().Col(), col::Code) << "a section without items goes to its code";
    // The doctor's fee opened Amount on every line: the clerk clicks it.
    screendriver::clickCell(child<QTableView>(w, "grdPackage"), 1, col::Amount);
    ASSERT_TRUE(entry->isVisible());
    QTest::keyClicks(entry, "500");
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(text(w, "txtGross"), "2,500.00");
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(d.messages.last().prompt,
              "Line 2 (XR) has an amount but no item code. Please enter its code, or remove the line with F3, before saving.");
    EXPECT_TRUE(w->isVisible());
    d.messages.answer(vb::vbYes);
    w->close();
  });
  EXPECT_EQ(d.counters(), "1234/5001");
}

// Lines typed and not posted are the user's work: closing asks first, whether
// by Close, Esc or the window's close box; No keeps them.
TEST(OutRequestScreen, ClosingWithTypedLinesAsksBeforeDroppingThem) {
  OutDesk d;
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    typeExamLine(w, d, QStringLiteral("E001"), "2");
    d.messages.clear();
    d.messages.answer(vb::vbNo);
    QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
    EXPECT_EQ(d.messages.prompts(), QStringList{"Are you Sure you want to Exit ?"});
    EXPECT_TRUE(w->isVisible());
    d.messages.answer(vb::vbNo);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(d.screen.lines().TextMatrix(1, col::Code), "E001");
    d.messages.answer(vb::vbYes);
    w->close();
  });
  EXPECT_FALSE(d.screen.isVisible());
  EXPECT_EQ(d.messages.prompts().size(), 3);
  EXPECT_TRUE(d.requestsPosted().isEmpty());
}

// Tab leaves the lines for the next field: the cell closes as a click
// elsewhere closes it, and no editor stays open behind.
TEST(OutRequestScreen, TabLeavesTheLines) {
  OutDesk d;
  d.openVisit(QStringLiteral("2600007B"), [&](QWidget* w) {
    auto* entry = child<QLineEdit>(w, "txtEntry");
    auto* lines = child<QTableView>(w, "grdPackage");
    ASSERT_TRUE(entry->isVisible());
    QTest::keyClick(entry, Qt::Key_Tab);
    EXPECT_FALSE(entry->isVisible());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_FALSE(focus == lines || lines->isAncestorOf(focus) || focus == child<QWidget>(w, "grdInput"))
        << focus->objectName().toStdString();
    w->close();
  });
}

// Quit ends the program: a ward request left open closes with the main
// window, asking about its lines as its own Close does, and none stays to post
// after the main window is gone.
TEST(OutRequestScreen, AWardRequestLeftOpenClosesWithTheMainWindow) {
  OutDesk d;
  nursetest::addRequest(d.db, {"2600007B", "O", "NR-7", "E001", "COLONOSCOPY", "5000", "D01", "", "", "EY", 0});
  auto* main = new core::frmMainMenu(d.app, core::MainMenuScreens{});
  QPointer<core::frmMainMenu> alive(main);
  main->setAttribute(Qt::WA_DeleteOnClose);
  main->show();
  requests::OutPatientNurseOpening opening;
  opening.IdNumber = QStringLiteral("2600007B");
  d.screen.openNurse(opening);
  QApplication::processEvents();
  ASSERT_TRUE(d.screen.isVisible());
  d.messages.clear();

  d.messages.answer(vb::vbNo);
  main->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(d.messages.prompts(), QStringList{"Are you Sure you want to Exit ?"});
  ASSERT_FALSE(alive.isNull()) << "the request kept stays with its main window";
  EXPECT_TRUE(d.screen.isVisible());

  d.messages.answer(vb::vbYes);
  main->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_FALSE(d.screen.isVisible());
  EXPECT_TRUE(d.requestsPosted().isEmpty());
}
