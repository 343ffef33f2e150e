// Leaving a cell of the request lines on both request screens, offscreen: a
// code retyped and left without Enter is never posted beside the old code's
// description and price.
#include "requests/forms/frmoutrequest.h"
#include "requests/forms/frmrequest.h"
#include "requests/forms/requestscreens.h"
#include "screendriver.h"
#include "screenfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace screentest;
namespace col = requests::col;

namespace {

struct LinesDesk : Desk {
  requests::forms::RequestScreens screens{app};

  LinesDesk() {
    entrytest::addExam(db, QStringLiteral("E003"), QStringLiteral("ERCP"), QStringLiteral("EY"), {800, 800, 800, 800, 800, 800, 800, 800});
  }

  // The charge entry on the out-patient visit, or the in-patient screen on the admission.
  void open(bool inPatient, const std::function<void(QWidget*)>& step) {
    onModal(QString::fromLatin1(inPatient ? "frmRequest" : "frmOutRequest"), [step](QWidget* w) {
      QApplication::processEvents();
      step(w);
    });
    if (inPatient) {
      lookup::InPatientRequestOpening opening;
      opening.PatIdNum = QStringLiteral("2600007");
      screens.inPatientRequestOpener()(opening);
    } else {
      core::OutRequestOpening opening;
      opening.IdNumber = QStringLiteral("2600007B");
      screens.outRequest().openNormal(opening);
    }
  }
  requests::RequestGrid& lines(bool inPatient) {
    return inPatient ? screens.inRequest().lines() : screens.outRequest().lines();
  }
  // What was charged: the bill's lines, and the nurse's log-book lines with
  // the description each was posted under.
  QStringList billed() {
    return rows(QStringLiteral("SELECT ItemID, Amount FROM BILLING..tbBillDetail ORDER BY BillID"), {"ItemID", "#Amount"});
  }
  // Closes the screen, answering Yes when it asks about typed lines.
  void close(bool inPatient, QWidget* w) {
    if (lines(inPatient).hasTypedLines()) messages.answer(vb::vbYes);
    w->close();
  }
  QStringList logged() {
    return rows(QStringLiteral("SELECT ItemID, Description, Amount FROM STATION..tbNurseLogBook ORDER BY LogID"),
                {"ItemID", "Description", "#Amount"});
  }
};

QTableView* linesOf(QWidget* w) { return child<QTableView>(w, "grdPackage"); }

}  // namespace

// Line 2 is E001; its code is clicked, E003 typed over it, and the cell left
// without Enter before Save. Left by a key, a click or Tab, the line keeps
// E001 with its description and price; Save over the open cell takes E003
// as Enter would, with E003's.
TEST(LeavingACell, ACodeRetypedAndLeftWithoutEnterIsNeverPostedAtTheOldCodesPrice) {
  const struct {
    const char* way;
    std::function<void(QWidget*)> leave;
    bool retyped;  // the line is posted as E003
  } ways[] = {
      {"Down", [](QWidget* w) { QTest::keyClick(child<QLineEdit>(w, "txtEntry"), Qt::Key_Down); }, false},
      {"Page Down", [](QWidget* w) { QTest::keyClick(child<QLineEdit>(w, "txtEntry"), Qt::Key_PageDown); }, false},
      {"Up", [](QWidget* w) { QTest::keyClick(child<QLineEdit>(w, "txtEntry"), Qt::Key_Up); }, false},
      {"Tab", [](QWidget* w) { QTest::keyClick(child<QLineEdit>(w, "txtEntry"), Qt::Key_Tab); }, false},
      {"a click on another line", [](QWidget* w) { screendriver::clickCell(linesOf(w), 0, col::Department); }, false},
      {"Save", [](QWidget*) {}, true},
  };
  for (const bool inPatient : {false, true}) {
    // Rate B at the visit without an account, rate C in room class C.
    const QString e002 = inPatient ? "2600" : "2800", e001 = inPatient ? "4000" : "4500";
    for (const auto& k : ways) {
      SCOPED_TRACE(std::string(inPatient ? "in-patient request, " : "charge entry, ") + k.way);
      LinesDesk d;
      d.open(inPatient, [&](QWidget* w) {
        typeExamLine(w, d, QStringLiteral("E002"), "1");
        typeExamLine(w, d, QStringLiteral("E001"), "1");
        screendriver::clickCell(linesOf(w), 1, col::Code);
        auto* entry = child<QLineEdit>(w, "txtEntry");
        ASSERT_TRUE(entry->isVisible());
        QTest::keyClicks(entry, "E003");
        k.leave(w);
        if (!k.retyped) EXPECT_EQ(d.lines(inPatient).TextMatrix(2, col::Code), "E001") << "the cell shows the line's code again";
        QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
        if (w->isVisible()) d.close(inPatient, w);
      });
      EXPECT_EQ(d.messages.prompts().back(), "Data Successfully Saved!");
      if (k.retyped) {
        EXPECT_EQ(d.billed(), (QStringList{"E002|" + e002, "E003|800"}));
        EXPECT_EQ(d.logged(), (QStringList{"E002|GASTROSCOPY|" + e002, "E003|ERCP|800"}));
      } else {
        EXPECT_EQ(d.billed(), (QStringList{"E002|" + e002, "E001|" + e001}));
        EXPECT_EQ(d.logged(), (QStringList{"E002|GASTROSCOPY|" + e002, "E001|COLONOSCOPY|" + e001}));
      }
    }
  }
}

// A code the look-up refused, then left: the line is its own exam again,
// and choosing its type prices it by that exam, not at nothing.
TEST(LeavingACell, ACodeRefusedThenLeftLeavesTheLinePricedByItsOwnExam) {
  LinesDesk d;
  d.open(false, [&](QWidget* w) {
    typeExamLine(w, d, QStringLiteral("E001"), "1");
    auto* entry = child<QLineEdit>(w, "txtEntry");
    screendriver::clickCell(linesOf(w), 0, col::Code);
    QTest::keyClicks(entry, "XXXX");
    d.picker.answers.push_back(std::nullopt);
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(d.messages.prompts().back(), "Invalid Code.");
    QTest::keyClick(entry, Qt::Key_Down);
    screendriver::clickCell(linesOf(w), 0, col::Type);
    QTest::keyClick(child<QComboBox>(w, "cboEntry")->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(d.lines(false).Col(), col::Quantity);
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(d.lines(false).TextMatrix(1, col::Price), "4,500.00");
    QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    if (w->isVisible()) d.close(false, w);
  });
  EXPECT_EQ(d.billed(), QStringList{"E001|4500"});
}

// A department typed over the line's and left without Enter is not the
// line's either: the exam stays under the department it was priced for.
TEST(LeavingACell, ADepartmentRetypedAndLeftWithoutEnterGoesBackToTheLines) {
  LinesDesk d;
  d.open(false, [&](QWidget* w) {
    typeExamLine(w, d, QStringLiteral("E001"), "1");
    screendriver::clickCell(linesOf(w), 0, col::Department);
    QTest::keyClicks(child<QLineEdit>(w, "txtEntry"), "md");
    QTest::keyClick(child<QLineEdit>(w, "txtEntry"), Qt::Key_Down);
    EXPECT_EQ(d.lines(false).TextMatrix(1, col::Department), "EY");
    d.close(false, w);
  });
}
