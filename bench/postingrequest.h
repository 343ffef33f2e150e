#pragma once
// The request the posting benchmarks post: 20 lines of a department's own
// exams, doctors' fees, supplies from stock and another section's items, on
// the out-patient, the in-patient or the receivable screen, and the master
// files it draws on.

#include "core/appstate.h"
#include "core/drugcomponents.h"
#include "platform/sql/transaction.h"
#include "requests/requestgrid.h"
#include "requests/requestposting.h"
#include "platform/sql/connection.h"
#include "platform/vb/runtime.h"

#include <memory>
#include <utility>
#include <vector>

namespace benchposting {

constexpr int kLines = 20;

// The screen a request is posted from.
enum Kind { Out, In, Receivable };

// The stays the requests charge: an open admission and visit of patient BH1,
// and a billed admission for the receivable entry.
inline const QString kAdmission = QStringLiteral("2690001");
inline const QString kVisit = QStringLiteral("2690001B");
inline const QString kBilledAdmission = QStringLiteral("2690002");

inline void addStays(sql::Connection& c) {
  if (c.first(QStringLiteral("SELECT IdNum FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"), {kAdmission})) return;
  sql::Transaction tx(c);
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('BH1', 'DELA CRUZ', 'JUAN')"));
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID) VALUES (?, 'BH1', 'R201')"), {kAdmission});
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IdNum, HospNum, RoomID, BillingDate) VALUES (?, 'BH1', 'R201', ?)"),
            {kBilledAdmission, QDateTime(QDate(2026, 1, 5), QTime(9, 0))});
  c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum) VALUES (?, 'BH1')"), {kVisit});
  tx.commit();
}

inline void addMasterFiles(sql::Connection& c) {
  if (!c.first(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA..tbEndoSlip")))
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoSlip (chargeslip, requestnum) VALUES (1, 1)"));
  addStays(c);
  if (c.first(QStringLiteral("SELECT LocationID FROM INVENTORY..tbInvLocation WHERE LocationID = 'BPH01'"))) return;
  sql::Transaction tx(c);
  for (const auto& [id, location] :
       {std::pair{"BEY", ""}, std::pair{"BMD", ""}, std::pair{"BPH", "BPH01"}, std::pair{"BXR", ""}, std::pair{"E3", ""}})
    if (!c.first(QStringLiteral("SELECT RevenueID FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?"), {QString::fromLatin1(id)}))
      c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus, LocationID)"
                               " VALUES (?, ?, 'Y', 'A', ?)"),
                {QString::fromLatin1(id), QString::fromLatin1(id), *location ? QVariant(QString::fromLatin1(location)) : QVariant()});
  c.execute(
      QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, LocationName, InventoryType) VALUES ('BPH01', 'PHARMACY', 'D')"));
  for (int i = 0; i < 6; ++i) {
    const QString item = QStringLiteral("BSUP%1").arg(i);
    c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName) VALUES (?, ?)"), {item, item});
    c.execute(QStringLiteral("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES (?, 'BPH01', 1000000)"), {item});
  }
  tx.commit();
}

// A workstation of the department "BEY" on the connection, as the posting
// reads it.
inline std::unique_ptr<core::AppState> workstation(sql::Connection& c) {
  auto app = std::make_unique<core::AppState>();
  app->conEndo = &c;
  app->SectionCode = QStringLiteral("BEY");
  app->DeptRevenueID = QStringLiteral("BEY");
  app->ChargeSlipSuffix = QStringLiteral("Y");
  core::CreateDrugComponents(*app, &c);
  return app;
}

struct Line {
  QString dept, code, location;
  double quantity;
  vb::Money amount;
};

// 8 own exams, 2 doctors' fees, 6 supplies from stock, 4 items of a section
// without stock; in-patient and receivable: 2 of the own exams are "E3"
// lines; receivable: the fees are "MD" and "FN".
inline std::vector<Line> lines(Kind kind) {
  std::vector<Line> out;
  for (int i = 0; i < kLines; ++i) {
    Line l;
    if (i < 8) {
      l = {kind != Out && i >= 6 ? QStringLiteral("E3") : QStringLiteral("BEY"), QStringLiteral("BEX%1").arg(i), QString(), 1,
           vb::Money::fromInt(6500 + i)};
    } else if (i < 10) {
      const QString fee = kind != Receivable ? QStringLiteral("BMD") : i == 8 ? QStringLiteral("MD") : QStringLiteral("FN");
      l = {fee, QStringLiteral("BDR%1").arg(i), QString(), 1, vb::Money::fromInt(2000)};
    } else if (i < 16) {
      l = {QStringLiteral("BPH"), QStringLiteral("BSUP%1").arg(i - 10), QStringLiteral("BPH01"), 2, vb::Money::fromUnits(250000)};
    } else {
      l = {QStringLiteral("BXR"), QStringLiteral("BXR%1").arg(i), QString(), 1, vb::Money::fromInt(350)};
    }
    out.push_back(l);
  }
  return out;
}

inline requests::PostingInput input(Kind kind) {
  const bool in = kind != Out;
  requests::PostingInput p;
  p.receivable = kind == Receivable;
  p.patientClass = in ? QStringLiteral("I") : QStringLiteral("O");
  p.hospNum = QStringLiteral("BH1");
  // Each from its own opening, whose rule the posting asks again under the
  // stay's hold.
  p.opening = kind == Out  ? core::RequestOpening::ChargeEntry
              : kind == In ? core::RequestOpening::InPatientList
                           : core::RequestOpening::BilledList;
  p.idNum = kind == Out ? kVisit : kind == In ? kAdmission : kBilledAdmission;
  p.patIdNum = p.idNum;
  p.room = in ? QStringLiteral("R201") : QStringLiteral("OPD");
  p.doctorId = QStringLiteral("D01");
  p.doctorName = QStringLiteral("DR. REYES");
  p.lastName = QStringLiteral("DELA CRUZ");
  p.firstName = QStringLiteral("JUAN");
  p.markupValue = kind == In ? vb::Quantity::fromUnits(12500) : vb::Quantity();
  return p;
}

inline std::unique_ptr<requests::RequestGrid> gridOf(Kind kind) {
  auto g = std::make_unique<requests::RequestGrid>();
  requests::RequestGrid& grid = *g;
  grid.Initialize_PackageGrid(kind == Out  ? requests::Screen::OutPatient
                              : kind == In ? requests::Screen::InPatient
                                           : requests::Screen::Receivable);
  grid.setRows(kLines + 2);
  int row = 1;
  for (const Line& l : lines(kind)) {
    grid.setTextMatrix(row, requests::col::Department, l.dept);
    grid.setTextMatrix(row, requests::col::Code, l.code);
    grid.setTextMatrix(row, requests::col::Particular, l.code + QStringLiteral(" DESCRIPTION"));
    grid.setTextMatrix(row, requests::col::Quantity, vb::decimalText(l.quantity));
    grid.setTextMatrix(row, requests::col::Amount, requests::RequestGrid::totalText(l.amount));
    grid.setTextMatrix(row, requests::col::Location, l.location);
    ++row;
  }
  return g;
}

}  // namespace benchposting
