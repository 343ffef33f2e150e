#pragma once
// The clinical screen's ordering on a nurse's workstation: the chart's two
// stays (admission 2600001 in room 301 of class C, visit 2600101B), a few
// exams of each list with their rates, specimens (CBC one, FBS none, blood
// culture two), a STAT-only and a routine-only laboratory exam, and request
// details answered from a script.

#include "../chart/chartfixture.h"

#include "clinical/chart/clinicalcontext.h"
#include "clinical/ordering/ordersgrid.h"
#include "clinical/ordering/requestdetails.h"
#include "components/clsrequest.h"

#include <deque>

namespace orderingtest {

inline void addCatalogues(sql::Connection& c) {
  const QVariant null;
  const auto run = [&](const char* sql, const std::vector<QVariantList>& rows) {
    for (const QVariantList& r : rows) c.execute(QString::fromLatin1(sql), r);
  };
  run("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, SectionCode, RateA, RateC, Status, Common, Stat) VALUES (?, ?, ?, ?, ?, ?, "
      "?, ?)",
      {{"L1", "CBC WITH PLATELET COUNT", "HE", "300", "450", "A", "Y", null},
       {"L2", "FASTING BLOOD SUGAR", "CH", "180", "220", "A", "Y", ""},
       {"L4", "LIPID PROFILE", "CH", "900", "1000", "A", "Y", "N"},
       {"L5", "BLOOD CULTURE", "MB", "1500", "1700", "A", "Y", "Y"},
       {"L8", "HBA1C", "CH", "850", "950", "A", "N", null},
       {"L9", "STOOL EXAM", "CM", "100", "120", "I", "Y", null}});
  run("INSERT INTO STATION..tbNurseLabSpecimen (LabExamID, SpecimenCode, Description) VALUES (?, ?, ?)",
      {{"L1", "S01", "WHOLE BLOOD (EDTA)"}, {"L5", "S04", "BLOOD, AEROBIC"}, {"L5", "S05", "BLOOD, ANAEROBIC"}});
  run("INSERT INTO BUILD_FILE..tbCoXrayExam (XrayExamID, XrayExam, RateA, RateC, Status, Common) VALUES (?, ?, ?, ?, ?, ?)",
      {{"12", "CHEST PA", "450", "550", "A", "Y"}, {"X2", "SKULL", "700", "800", "A", "N"}});
  run("INSERT INTO BUILD_FILE..tbCoUltraExam (UltraExamID, UltraExam, RateA, RateC, Status, Common) VALUES (?, ?, ?, ?, ?, ?)",
      {{"U1", "WHOLE ABDOMEN", "1800", "2200", "A", "Y"}, {"U2", "PELVIC", "1300", null, "A", "Y"}});
  run("INSERT INTO STATION..tbNurseOtherExams (RevenueID, ItemName) VALUES (?, ?)", {{"CT", "CT SCAN"}, {"PT", "PHYSICAL THERAPY  "}});
}

struct OrderingDb : charttest::ChartDb {
  OrderingDb() { addCatalogues(db.conn()); }
};

// The screen's context of a stay, as its header leaves it.
inline chart::ClinicalContext admissionContext() {
  chart::ClinicalContext ctx;
  ctx.open({QStringLiteral("2600001"), QStringLiteral("H1"), true});
  ctx.header.txtPatient = QStringLiteral("DELA CRUZ ,JUAN SANTOS");
  ctx.header.txtRoom = QStringLiteral("301");
  ctx.header.txtAge = QStringLiteral("68");
  ctx.header.txtSex = QStringLiteral("M");
  ctx.header.txtDoctor1 = QStringLiteral("DOC1, ANA");
  ctx.RoomClass = QStringLiteral("C");
  ctx.RoomClassID = QStringLiteral("C");
  ctx.DoctorID1 = QStringLiteral("D01");
  return ctx;
}

inline chart::ClinicalContext visitContext() {
  chart::ClinicalContext ctx;
  ctx.open({QStringLiteral("2600101B"), QStringLiteral("H2"), false});
  ctx.header.txtPatient = QStringLiteral("GARCIA ,JOSE RAMOS");
  ctx.header.txtRoom = QStringLiteral("OPD");
  ctx.RoomClass = QStringLiteral("A");
  ctx.DoctorID1 = QStringLiteral("D01");
  return ctx;
}

// A nurse's workstation with the nurse-activity requests on its session.
struct Station : charttest::Nurse {
  explicit Station(const sql::ConnectionInfo& info) : charttest::Nurse(info) {
    app.NurseRequests = std::make_unique<Caspen::clsRequest>(app.conEndo);
  }
};

// The request details answered in turn: an answer, or nothing (cancelled).
struct ScriptedDetails : ordering::RequestDetailsAsker {
  std::deque<std::optional<ordering::RequestDetails>> answers;
  std::vector<ordering::DetailsRequest> asked;
  void answer(const QString& stat = QStringLiteral("N"), const QString& remarks = QString()) {
    ordering::RequestDetails d;
    d.StatCode = stat;
    d.Remarks = remarks;
    d.SpecimenCode = QStringLiteral("0");
    d.TransplantID = d.DialysisID = QStringLiteral("0");
    answers.push_back(d);
  }
  void cancel() { answers.push_back(std::nullopt); }
  std::optional<ordering::RequestDetails> ask(const ordering::DetailsRequest& r) override {
    asked.push_back(r);
    if (answers.empty()) throw std::logic_error("details were asked that the test did not script");
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

// select names its one column N.
inline int countOf(sql::Connection& c, const QString& select, const sql::Params& p = {}) {
  return int(c.first(select, p)->integer(QStringLiteral("N")));
}

// The catalogue's CBC (L1) as the grid holds it once chosen, routine.
inline ordering::Order cbcOrder() {
  ordering::Order cbc;
  cbc.dept = QStringLiteral("LB");
  cbc.code = QStringLiteral("L1");
  cbc.description = QStringLiteral("CBC WITH PLATELET COUNT");
  cbc.amount = vb::Money::fromInt(450);
  cbc.stat = QStringLiteral("N");
  cbc.section = QStringLiteral("HE");
  return cbc;
}

}  // namespace orderingtest
