#pragma once
// A logged-in workstation with what the ward item requests draw on: a
// confined patient (admission 2618001) and an out-patient (visit 1801B),
// the pharmacy ("20") and central supply ("21") stocked with items, an
// inactive item and one without stock at each, dosages, generic names, one
// doctor, and pickers and messages answered from scripts.

#include "support/qtprinters.h"
#include "requests/entryfixture.h"
#include "requests/posting_fixture.h"

#include "receivables/wardcellentry.h"
#include "receivables/wardsave.h"

#include <functional>
#include <gtest/gtest.h>

namespace wardtest {

inline void addWardMasterFiles(sql::Connection& c) {
  const auto run = [&](const char* sql, const std::vector<QVariantList>& rows) {
    for (const QVariantList& r : rows) c.execute(QString::fromLatin1(sql), r);
  };
  run("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES (?, ?, ?, ?)",
      {{"H1", "GARCIA", "LORNA", "S"}, {"H2", "RAMOS", "EDGAR", "L"}});
  run("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID) VALUES (?, ?, ?)", {{"2618001", "H1", "301"}});
  run("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum) VALUES (?, ?)", {{"1801B", "H2"}});
  run("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, Description) VALUES (?, ?, ?)", {{"301", "C", "PRIVATE"}});
  run("INSERT INTO INVENTORY..tbInvLocation (LocationID, LocationName, InventoryType) VALUES (?, ?, ?)",
      {{"20", "PHARMACY", "D"}, {"21", "CENTRAL SUPPLY", "C"}});
  run("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName, GenericName, SellingPriceIn, SellingPriceOut, Status) VALUES (?, ?, ?, ?, ?, "
      "?)",
      {{"10001", "AMOXIL", "AMOXICILLIN", "18.50", "17", "A"},
       {"10002", "BIOGESIC", "PARACETAMOL", "4.75", "4.50", "A"},
       {"10003", "LOSEC", "OMEPRAZOLE", "42", "40", "A"},
       {"10004", "OLD ANTACID", "ANTACID", "3", "3", "I"},
       {"20001", "GAUZE PAD", "GAUZE", "6.25", "6", "A"},
       {"20002", "SYRINGE", "SYRINGE", "12", "11", "A"},
       {"20003", "CANNULA", "CANNULA", "85", "80", "A"},
       {"20004", "OLD COTTON", "COTTON", "30", "30", "I"}});
  run("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES (?, ?, ?)", {{"10001", "20", 10},
                                                                                        {"10002", "20", 500},
                                                                                        {"10003", "20", 0},
                                                                                        {"10004", "20", 40},
                                                                                        {"20001", "21", 30},
                                                                                        {"20002", "21", 150},
                                                                                        {"20003", "21", 0},
                                                                                        {"20004", "21", 25}});
  run("INSERT INTO INVENTORY..tbInvGeneric (GenericID, GenericName, ClassificationName) VALUES (?, ?, ?)",
      {{"90001", "AMOXICILLIN", "ANTIBIOTIC"}, {"90003", "GAUZE", "DRESSING"}});
  run("INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Dosage, Frequency, Status) VALUES (?, ?, ?, 'A')",
      {{"TID", "THREE TIMES A DAY", 3}, {"BID", "TWICE A DAY", 2}});
  run("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) VALUES (?, ?, ?, ?, 'A')",
      {{"DR9", "AQUINO", "BENIGNO", "C"}});
}

// The database with its settings, the user ENDO (employee 1001) and the
// ward's master files.
struct WardDb {
  testsupport::TestDb db;
  WardDb() {
    db.addSettings();
    db.addUser(QStringLiteral("ENDO"), QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA"), QStringLiteral("pw"));
    addWardMasterFiles(db.conn());
  }
};

// A workstation on it with a code picker (doctors, dosages, the drug list).
struct WardDesk : WardDb {
  // Where the workstation reaches the database (a relay in front of the
  // server, say); the test's database itself by default.
  using Route = std::function<sql::ConnectionInfo(const sql::ConnectionInfo&)>;

  postingtest::Workstation ws;
  core::AppState& app = ws.app;
  vb::ScriptedMessages& messages = ws.messages;
  entrytest::ScriptedPicker picker;

  explicit WardDesk(const Route& route = {}) : ws(route ? route(db.info()) : db.info()) {
    app.CodeSearch = std::make_unique<Tamsul::clsCodeSearch>();
    app.CodeSearch->setConnection(app.conEndo);
    app.CodeSearch->setPicker(&picker);
    app.RadiologySearch = std::make_unique<Velkor::clsVelkor>();
    app.RadiologySearch->InitConnection(app.conEndo);
    app.RadiologySearch->setPicker(&picker);
  }
  QStringList rows(const QString& select, const QStringList& columns, const sql::Params& params = {}) {
    return postingtest::rowsOf(db.conn(), select, columns, params);
  }
  // The log book's lines, in the order written.
  QStringList logBook() {
    return rows(QStringLiteral("SELECT IdNum, PatientType, ItemID, RevenueID, RequestDeptID, DosageID, RequestNum, ByGeneric,"
                               " COALESCE(RecordStatus, '') AS RecordStatus, Quantity, Amount FROM STATION..tbNurseLogBook ORDER BY LogID"),
                {"IdNum", "PatientType", "ItemID", "RevenueID", "RequestDeptID", "DosageID", "RequestNum", "ByGeneric", "RecordStatus",
                 "#Quantity", "#Amount"});
  }
};

// One line of a grid: code, description, freq, quantity, amount, remarks,
// generic flag, unit price.
struct Line {
  const char *code, *description, *freq, *quantity, *amount, *remarks = "", *generic = "0", *price = "";
};

inline void fill(receivables::WardItemGrid& g, const std::vector<Line>& lines) {
  g.Form_Load(11000);
  g.grid().setRows(int(lines.size()) + 1);
  int row = 1;
  for (const Line& l : lines) {
    const char* cells[] = {l.code, l.description, l.freq, l.quantity, l.amount, l.remarks, l.generic, l.price};
    for (int c = 0; c < 8; ++c) g.setCell(row, c + 1, QString::fromLatin1(cells[c]));
    ++row;
  }
}

}  // namespace wardtest
