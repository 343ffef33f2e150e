#pragma once
// A logged-in workstation with what the request screens open on: the posting
// fixture's sections, stock and patient (H100 with admission 2600007 in room R201
// and visit 2600007B), two exams, two doctors, the code picker and the revenue-code
// search answering from scripts, and helpers to drive modal screens.

#include "entryfixture.h"
#include "posting_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>
#include "support/screendriving.h"

namespace screentest {

using testsupport::child;
using testsupport::onModal;

struct Desk : postingtest::PostingDb {
  // Where the workstation reaches the database (a relay in front of the
  // server, say); the test's database itself by default.
  using Route = std::function<sql::ConnectionInfo(const sql::ConnectionInfo&)>;

  postingtest::Workstation ws;
  core::AppState& app = ws.app;
  vb::ScriptedMessages& messages = ws.messages;
  // The code picker's list (exams, doctors) and the supply list share it.
  entrytest::ScriptedPicker picker;
  // The revenue-code search dialog.
  lookuptest::ScriptedPickLists lists;

  explicit Desk(const Route& route = {}) : ws(route ? route(db.info()) : db.info()) {
    app.CodeSearch = std::make_unique<Tamsul::clsCodeSearch>();
    app.CodeSearch->setConnection(app.conEndo);
    app.CodeSearch->setPicker(&picker);
    entrytest::addExam(db, QStringLiteral("E001"), QStringLiteral("COLONOSCOPY"), QStringLiteral("EY"),
                       {5000, 4500, 4000, 3500, 3000, 2500, 2000, 6000});
    entrytest::addExam(db, QStringLiteral("E002"), QStringLiteral("GASTROSCOPY"), QStringLiteral("EY"),
                       {3000, 2800, 2600, 2400, 2200, 2000, 1800, 3500}, QVariant(), QStringLiteral("N"));
    entrytest::addDoctor(db, QStringLiteral("D01"), QStringLiteral("RIZAL"), QStringLiteral("JOSE"));
    db.exec(
        QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status)"
                       " VALUES ('D02', 'SANTOS', 'ANA', 'MAGTANGGOL', 'A')"));
    db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, Description) VALUES ('R201', 'C', 'WARD C')"));
    db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DoctorID = 'D01', AdmDate = ? WHERE IdNum = '2600007B'"),
            {QDateTime(QDate(2026, 3, 2), QTime(9, 30))});
    db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDr = 'D02', AdmDate = ? WHERE IdNum = '2600007'"),
            {QDateTime(QDate(2026, 3, 1), QTime(0, 0))});
    db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET MiddleName = 'P', Sex = 'M', BirthDate = ? WHERE HospNum = 'H100'"),
            {QDateTime(QDate(1970, 1, 15), QTime(0, 0))});
  }

  // A second out-patient visit of another patient, without a doctor.
  void addSecondVisit() {
    db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('H200', 'REYES', 'LINA')"));
    db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum) VALUES ('2600008B', 'H200')"));
  }
  // A paid receipt's lines for the department.
  void addPaidLine(const QString& orNum, const QString& code, const QString& quantity, const QString& amount) {
    db.exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, AssessDate, Code, Amount, RevenueId, SectionID,"
                           " Quantity, RecordStatus, ORNumber) VALUES ('H100', '2600007B', ?, ?, ?, 'EY', 'EY', ?, '1', ?)"),
            {QDateTime(QDate(2026, 3, 2), QTime(10, 0)), code, amount, quantity, orNum});
  }
  QStringList rows(const QString& select, const QStringList& columns, const sql::Params& params = {}) {
    return postingtest::rowsOf(db.conn(), select, columns, params);
  }
  QString counters() { return postingtest::counters(db.conn()); }
};

// Types a department line on a request screen as the user does: "ey" and
// Enter in Department (the exam list opens and the exam is picked), Enter on
// the code, Enter on the type, then the quantity and Enter.
inline void typeExamLine(QWidget* w, Desk& d, const QString& exam, const char* quantity) {
  auto* entry = child<QLineEdit>(w, "txtEntry");
  auto* type = child<QComboBox>(w, "cboEntry");
  ASSERT_TRUE(entry->isVisible()) << "the editor is open on the department";
  QTest::keyClicks(entry, "ey");
  d.picker.answers.push_back(exam);
  QTest::keyClick(entry, Qt::Key_Return);
  ASSERT_TRUE(entry->isVisible());
  EXPECT_EQ(entry->text(), exam) << "the editor moved on to the picked code";
  QTest::keyClick(entry, Qt::Key_Return);
  ASSERT_TRUE(type->isVisible()) << "then to the type";
  QTest::keyClick(type->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(entry->isVisible());
  EXPECT_EQ(entry->text(), "1") << "a quantity starts from 1";
  QTest::keyClicks(entry, quantity);
  QTest::keyClick(entry, Qt::Key_Return);
}

inline QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }

// A way the user leaves a screen, by name.
using CloseWay = std::pair<const char*, std::function<void()>>;

// The screen's close button, Esc and the window's close box.
inline std::vector<CloseWay> closingWays(QWidget* w, const char* closeButton) {
  return {{"the close button", [=] { QTest::mouseClick(child<QPushButton>(w, closeButton), Qt::LeftButton); }},
          {"Esc", [=] { QTest::keyClick(w, Qt::Key_Escape); }},
          {"the close box", [=] { w->close(); }}};
}

// Each way of leaving a screen with typed lines asks first, and No keeps the
// screen; kept checks that its lines are still there.
inline void expectEachWayAsksAndNoKeeps(QWidget* w, vb::ScriptedMessages& messages, const std::vector<CloseWay>& ways,
                                        const std::function<void()>& kept) {
  for (const auto& [way, close] : ways) {
    SCOPED_TRACE(way);
    messages.clear();
    messages.answer(vb::vbNo);
    close();
    EXPECT_EQ(messages.prompts(), QStringList{"Are you Sure you want to Exit ?"});
    EXPECT_EQ(messages.last().style, vb::vbYesNo | vb::vbQuestion);
    EXPECT_TRUE(w->isVisible());
    kept();
  }
}

}  // namespace screentest
