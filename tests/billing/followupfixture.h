#pragma once
// A clerk's workstation (employee 1001) on a fresh database with a request
// posted to admission 2600007 by the request posting itself: the
// department's exam and a doctor's fee billed, a pharmacy supply issued on a
// stock card, an x-ray item billed for its section; and the same clerk at
// the follow-up screens.

#include "requests/posting_fixture.h"

#include "billing/forms/followupscreens.h"
#include "components/clsvelkor.h"
#include "requests/requestposting.h"
#include "support/scriptedpicker.h"

namespace followuptest {

struct Clerk : postingtest::PostingDb {
  postingtest::Workstation ws{db.info()};
  core::AppState& app = ws.app;
  vb::ScriptedMessages& messages = ws.messages;
  requests::RequestGrid grid;

  Clerk() {
    db.exec(
        QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue) VALUES"
                       " ('EY001', 'EY', 'UPPER GI ENDOSCOPY')"));
    db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('DR01', 'CRUZ', 'ANA')"));
    db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D01', 'RIZAL', 'JOSE')"));
    db.exec(QStringLiteral("UPDATE INVENTORY..tbInvMaster SET ItemName = 'SYRINGE 5CC' WHERE ItemID = 'SYR5'"));
  }

  // Posts the lines for the in-patient (the slip "C" + counter + "Y").
  requests::PostingResult post(const std::vector<postingtest::GridLine>& lines) {
    postingtest::fillGrid(grid, requests::Screen::InPatient, lines);
    return requests::RequestPosting(app, postingtest::postingInput(true)).post(grid);
  }
  requests::PostingResult postMixed() {
    return post({{"EY", "EY001", "UPPER GI ENDOSCOPY", "6,500.00", "1", "6,500.00"},
                 {"MD", "DR01", "DOCTOR'S FEE", "", "1", "2,000.00"},
                 {"PH", "SYR5", "SYRINGE 5CC", "12.50", "2", "25.00", "PH01"},
                 {"XR", "XR01", "CHEST X-RAY", "350.00", "1", "350.00"}});
  }
  QStringList rows(const QString& select, const QStringList& columns, const sql::Params& params = {}) {
    return postingtest::rowsOf(db.conn(), select, columns, params);
  }
};

// The clerk at the follow-up screens, the patient listing answering from a
// script.
struct FollowUpDesk : Clerk {
  billing::forms::FollowUpScreens screens{app};
  testsupport::ScriptedPicker picker;
  FollowUpDesk() {
    app.RadiologySearch = std::make_unique<Velkor::clsVelkor>();
    app.RadiologySearch->InitConnection(app.conEndo);
    app.RadiologySearch->setPicker(&picker);
  }
  // A ward's discharge notice for the admission.
  void notice(const char* idNum, const char* status = "F") {
    db.exec(QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IDNum, DischargeNurse, NoticeDate, RecordStatus, Remarks)"
                           " VALUES (?, 'BAUTISTA, ROSALIE', ?, ?, 'FOR HOME')"),
            {QString::fromLatin1(idNum), QDateTime(QDate(2026, 3, 5), QTime(10, 15)), QString::fromLatin1(status)});
  }
};

}  // namespace followuptest
