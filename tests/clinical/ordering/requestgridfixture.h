#pragma once
// The department request grid on a nurse's workstation: the ordering
// fixture's exams, a laboratory profile P1 (FBS and lipid profile), exams a
// line may order more than one of (an x-ray procedure of at most 3, a
// laboratory procedure without a recorded maximum) and the code picker on
// the fixture's database; lines are priced for the admission in room 301.

#include "orderingfixture.h"
#include "support/scriptedpicker.h"

#include "clinical/ordering/nurserequest.h"
#include "clinical/ordering/sendrequests.h"
#include "components/clscodesearch.h"

#include <gtest/gtest.h>

namespace requestgridtest {

inline void addProfilesAndCaps(sql::Connection& c) {
  c.execute(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, SectionCode, RateA, RateC, Status, Common)"
                     " VALUES ('P1', 'SUGAR AND LIPIDS', 'CH', 1000, 1100, 'A', 'N')"));
  for (const char* member : {"L2", "L4"})
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLabProfile (ProfileID, LabExamID) VALUES ('P1', ?)"), {QLatin1String(member)});
  c.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoXrayExam SET Isprocedure = 1, Openquantity = 1, MaxQty = 3 WHERE XrayExamID = 'X2'"));
  c.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET Isprocedure = 1, Openquantity = 1 WHERE LabExamID = 'L5'"));
  c.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET Isprocedure = 0, Openquantity = 1, MaxQty = 5 WHERE LabExamID = 'L8'"));
}

// The details the request dialog answered are the order's (its STAT mark
// and remarks are checked by each test: the grid may have changed them).
inline void expectDetailsOf(const ordering::Order& o, const ordering::RequestDetails& d) {
  EXPECT_EQ(o.reason, d.ProcedureReason);
  EXPECT_EQ(o.specimen, d.SpecimenCode);
  EXPECT_EQ(o.transplant, d.TransplantID);
  EXPECT_EQ(o.dialysis, d.DialysisID);
  EXPECT_EQ(o.amPickUp, d.AMPickUp);
  EXPECT_EQ(o.portable, d.PortableMachine);
  EXPECT_EQ(o.previousSample, d.PreviousSample);
}

struct GridDb : orderingtest::OrderingDb {
  GridDb() { addProfilesAndCaps(db.conn()); }
};

struct Grid {
  GridDb fixture;
  orderingtest::Station nurse{fixture.db.info()};
  orderingtest::ScriptedDetails details;
  testsupport::ScriptedPicker picker;
  ordering::SendRequests send;
  ordering::ProfileList screenProfiles;
  chart::ClinicalContext ctx = orderingtest::admissionContext();
  ordering::NurseRequestEntry entry{nurse.app, details};

  explicit Grid(const QString& dept = QStringLiteral("LB")) {
    nurse.app.CodeSearch = std::make_unique<Tamsul::clsCodeSearch>();
    nurse.app.CodeSearch->setConnection(&nurse.conn());
    nurse.app.CodeSearch->setPicker(&picker);
    send.Form_Initialize(fixture.db.conn(), 13000);
    entry.setScreen(&ctx, &send, &screenProfiles);
    open(dept);
  }
  void open(const QString& dept) {
    entry.setDepartment(dept);
    entry.Form_Load(11295);
    entry.Form_Activate();
  }
  ordering::RequestLines& lines() { return entry.lines(); }
  requests::RequestGrid& g() { return entry.lines().grid(); }
  QString cell(int row, int col) { return g().TextMatrix(row, col); }
  // Enter with the box's text; answers the outcome, the box as left.
  ordering::NurseRequestEntry::Outcome enter(QString& box) { return entry.keyDown(13, box); }
  ordering::NurseRequestEntry::Outcome enter(const char* text) {
    QString box = QLatin1String(text);
    return enter(box);
  }
  // A code taken on the last (blank) line, its details answered.
  void take(const char* code, const QString& stat = QStringLiteral("N")) {
    g().setRow(g().Rows() - 1);
    g().setCol(ordering::rqcol::Code);
    details.answer(stat);
    enter(code);
  }
  QStringList shown() const { return nurse.messages.prompts(); }
};

}  // namespace requestgridtest
