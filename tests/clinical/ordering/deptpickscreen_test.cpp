// The others list and a department's pick list on the clinical screen,
// offscreen: CT through the others list into the orders grid and saved with
// the screen's Save; Close unticks the department's line; a refused
// department opens nothing; a save unloads the pick lists but the heart
// station's.
#include "orderingscreenfixture.h"

#include "clinical/ordering/forms/frmdeptpicklist.h"
#include "clinical/ordering/forms/otherdeptscreens.h"
#include "support/screendriving.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace ordering;
using ordering::forms::ExamListView;
using ordering::forms::frmDeptPickList;

namespace {

void addPickListRows(sql::Connection& c) {
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoCTExam (CTExamID, CTExam, RateA, RateC, RateF, Status) VALUES"
                     " ('C1', 'CT BRAIN PLAIN', 4500, 5000, 4000, 'A'), ('C2', 'CT CHEST', 6500, 7000, 6000, 'A')"));
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoHSExam (HSExamID, HSExam, RateA, RateC, RateF, Status) VALUES"
                     " ('H1', 'ECG 12 LEADS', 350, 400, 300, 'A')"));
  c.execute(QStringLiteral("INSERT INTO STATION..tbNurseOtherExams (RevenueID, ItemName) VALUES ('HS', 'HEART STATION')"));
}

struct PickListScreen : orderingtest::OrderingScreen {
  PickListScreen() : OrderingScreen(addPickListRows) {}
  ExamListView* others() { return final.findChild<ExamListView*>(QStringLiteral("lstListOthers")); }
  static int lineOf(ExamListView* view, const QString& ending) {
    for (int i = 0; i < view->count(); ++i)
      if (view->item(i)->text().endsWith(ending)) return i;
    return -1;
  }
  bool othersTicked(const char* code) { return others()->item(lineOf(others(), QLatin1String(code)))->checkState() == Qt::Checked; }
  // Ticks the department on the others list; step runs on its pick list.
  // The tick's step waits on the list and goes on once it closes: the
  // screen's state is read after that.
  void openFromOthers(const char* code, const char* form, std::function<void(QWidget*)> step) {
    auto ran = std::make_shared<bool>(false);
    testsupport::onModal(QLatin1String(form), [ran, step = std::move(step)](QWidget* w) {
      step(w);
      *ran = true;
    });
    testsupport::clickListRow(others(), lineOf(others(), QLatin1String(code)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return *ran; })) << form;
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
  }
};

}  // namespace

TEST(DeptPickScreen, OthersListToTheCtListToTheOrdersAndSaved) {
  PickListScreen s;
  ASSERT_NE(s.others(), nullptr);
  EXPECT_TRUE(s.others()->isEnabled());

  s.details.answer(QStringLiteral("Y"), QStringLiteral("WITH SEDATION"));
  bool shown = false;
  s.openFromOthers("CT", "frmCTfile", [&](QWidget* w) {
    shown = true;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("CT Scan Examinations"));
    // The department's line stays ticked while its list is up.
    EXPECT_TRUE(s.othersTicked("CT"));
    auto* list = testsupport::child<ExamListView>(w, "lstListCT");
    testsupport::clickListRow(list, PickListScreen::lineOf(list, QStringLiteral("C1")));
    testsupport::child<QPushButton>(w, "cmdCtexit")->click();
  });
  EXPECT_TRUE(shown);
  // Close unticked the department's line; the exam is on the grid.
  EXPECT_FALSE(s.othersTicked("CT"));
  EXPECT_TRUE(s.nurse.messages.shown().empty()) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
  const std::vector<Order> rows = s.ordering.sendRequests().orders().rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].dept, QStringLiteral("CT"));
  EXPECT_EQ(rows[0].code, QStringLiteral("C1"));
  EXPECT_EQ(rows[0].amount, vb::Money::fromInt(5000));
  EXPECT_EQ(rows[0].stat, QStringLiteral("Y"));

  // Shown again: the tick is as it was left. Esc leaves as Close does.
  s.openFromOthers("CT", "frmCTfile", [&](QWidget* w) {
    auto* list = testsupport::child<ExamListView>(w, "lstListCT");
    EXPECT_EQ(list->item(PickListScreen::lineOf(list, QStringLiteral("C1")))->checkState(), Qt::Checked);
    QTest::keyClick(w, Qt::Key_Escape);
  });
  EXPECT_FALSE(s.othersTicked("CT"));

  // The heart station's list, opened and closed: it stays loaded through a save.
  s.openFromOthers("HS", "frmHeart", [&](QWidget* w) { testsupport::child<QPushButton>(w, "cmdHSexit")->click(); });
  ASSERT_NE(s.final.findChild<frmDeptPickList*>(QStringLiteral("frmCTfile")), nullptr);

  s.approval.answer(QStringLiteral("NURSE"));
  s.final.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
  EXPECT_TRUE(s.nurse.messages.shown().empty()) << s.nurse.messages.prompts().join(QLatin1Char('|')).toStdString();
  sql::Connection& c = s.fixture.db.conn();
  EXPECT_EQ(orderingtest::countOf(c, QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseLogBook WHERE IdNum = '2600001'"
                                                    " AND RevenueID = 'CT' AND ItemID = 'C1' AND Amount = 5000 AND StatFlag = 'Y'")),
            1);
  EXPECT_EQ(s.ordering.tracking().grid(track::Pending).TextMatrix(1, track::DESCRIPTION), QStringLiteral("Ct brain plain"));
  EXPECT_EQ(s.final.findChild<frmDeptPickList*>(QStringLiteral("frmCTfile")), nullptr);
  EXPECT_NE(s.final.findChild<frmDeptPickList*>(QStringLiteral("frmHeart")), nullptr);
  // The list starts afresh; the exam is now pending there.
  s.openFromOthers("CT", "frmCTfile", [&](QWidget* w) {
    auto* list = testsupport::child<ExamListView>(w, "lstListCT");
    EXPECT_EQ(list->item(PickListScreen::lineOf(list, QStringLiteral("C1")))->checkState(), Qt::Unchecked);
    testsupport::clickListRow(list, PickListScreen::lineOf(list, QStringLiteral("C1")));
    EXPECT_EQ(list->item(PickListScreen::lineOf(list, QStringLiteral("C1")))->checkState(), Qt::Unchecked);
    testsupport::child<QPushButton>(w, "cmdCtexit")->click();
  });
  EXPECT_TRUE(s.nurse.messages.last().prompt.startsWith(QStringLiteral("Item is already requested. Time: ")));
  EXPECT_TRUE(s.ordering.sendRequests().orders().empty());

  // The screen opened anew unloads every pick list.
  s.final.Form_Load({QStringLiteral("H2"), QStringLiteral("2600101B"), QStringLiteral("O")});
  EXPECT_EQ(s.final.findChild<frmDeptPickList*>(QStringLiteral("frmHeart")), nullptr);
  EXPECT_EQ(s.final.findChild<frmDeptPickList*>(QStringLiteral("frmCTfile")), nullptr);
}

TEST(DeptPickScreen, ARefusedDepartmentOpensNothingAndKeepsItsLine) {
  PickListScreen s;
  s.fixture.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyPT = 0 WHERE IdNum = '2600001'"));
  const int before = s.others()->count();
  const QString line = s.others()->item(PickListScreen::lineOf(s.others(), QStringLiteral("PT")))->text();
  testsupport::clickListRow(s.others(), PickListScreen::lineOf(s.others(), QStringLiteral("PT")));
  ASSERT_EQ(s.nurse.messages.shown().size(), 1u);
  EXPECT_TRUE(s.nurse.messages.last().prompt.contains(QStringLiteral("for ( Physical Therapy Charges ) by the Billing Officer. ")));
  EXPECT_EQ(s.final.findChild<frmDeptPickList*>(QStringLiteral("frmPTFile")), nullptr);
  // The same line, in its place, unticked.
  EXPECT_EQ(s.others()->count(), before);
  EXPECT_EQ(s.others()->item(PickListScreen::lineOf(s.others(), QStringLiteral("PT")))->text(), line);
  EXPECT_FALSE(s.othersTicked("PT"));
}

TEST(DeptPickScreen, DepartmentsWithoutAListOfTheirOwnGoToTheRequestGrid) {
  PickListScreen s;
  s.fixture.db.exec(
      QStringLiteral("INSERT INTO STATION..tbNurseOtherExams (RevenueID, ItemName) VALUES ('MR', 'MRI'), ('NE', 'NEUROLOGY')"));
  s.ordering.Form_Initialize();
  std::vector<std::pair<QString, QString>> opened;
  bool tickedWhileOpen = false;
  s.ordering.otherDepts()->setRequestGridOpener([&](const QString& caption, const QString& dept) {
    opened.emplace_back(caption, dept);
    tickedWhileOpen = s.othersTicked(qPrintable(dept));
  });
  testsupport::clickListRow(s.others(), PickListScreen::lineOf(s.others(), QStringLiteral("MR")));
  testsupport::clickListRow(s.others(), PickListScreen::lineOf(s.others(), QStringLiteral("NE")));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], std::make_pair(QStringLiteral("MRI Request Entry"), QStringLiteral("MR")));
  EXPECT_EQ(opened[1], std::make_pair(QString(QStringLiteral("NEUROLOGY") + QString(30, QLatin1Char(' '))), QStringLiteral("NE")));
  EXPECT_TRUE(tickedWhileOpen);
  // Unticked when the grid closes.
  EXPECT_FALSE(s.othersTicked("MR"));
  EXPECT_FALSE(s.othersTicked("NE"));
  EXPECT_TRUE(s.nurse.messages.shown().empty());
}

TEST(DeptPickScreen, TheMriLineOpensTheClinicalScreensRequestGridForItsDepartment) {
  PickListScreen s;
  s.fixture.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseOtherExams (RevenueID, ItemName) VALUES ('MR', 'MRI')"));
  s.ordering.Form_Initialize();
  QString caption, dept;
  s.openFromOthers("MR", "frmNurseActivityRequest", [&](QWidget* w) {
    caption = w->windowTitle();
    dept = testsupport::child<QLineEdit>(w, "txtDept")->text();
    w->close();
  });
  EXPECT_EQ(caption, "MRI Request Entry");
  EXPECT_EQ(dept, "MR");
  EXPECT_FALSE(s.othersTicked("MR"));
}
