/*
 * Posts request slips through requests::RequestPosting, picks one posted item as a
 * billing::ChargedItem, and reads the billing, stock, request, nurse and cash tables back as lists
 * of text rows. A test posts first and keeps the reference it gets back, because item and the
 * readers that take a slip find their rows by it. The remaining readers take whole tables, so they
 * also show changes to rows of other slips. Posting and looking up run on the application state of
 * the one workstation, and the readers query through its connection.
 */
#pragma once
// A posted request to revoke: requests::RequestPosting writes it as the
// request screens do, then the cancellation takes one item of its slip as
// the cancellation list shows it.

#include "requests/posting_fixture.h"

#include "billing/cancellationposting.h"
#include "billing/requestmaster.h"

#include <gtest/gtest.h>

namespace cancellationtest {

using postingtest::GridLine;
using postingtest::rowsOf;

struct CancellationDesk : postingtest::PostingDb {
  postingtest::Workstation ws{db.info()};
  sql::Connection& c() { return ws.conn(); }

  // Posts the lines (the in-patient or out-patient screen) and answers the slip.
  QString post(bool inPatient, const std::vector<GridLine>& lines, requests::PostingMode mode = requests::PostingMode::Normal,
               bool package = false, const QString& idNum = QString()) {
    requests::RequestGrid grid;
    postingtest::fillGrid(grid, inPatient ? requests::Screen::InPatient : requests::Screen::OutPatient, lines);
    requests::PostingInput in = postingtest::postingInput(inPatient, mode);
    // The given number replaces both idNum and patIdNum, so the slip and its patient stay on one
    // stay. An empty number keeps what postingInput filled in.
    if (!idNum.isEmpty()) in.idNum = in.patIdNum = idNum;
    if (package) {
      in.package.applied = true;
      in.package.packageId = QStringLiteral("PK9");
    }
    return requests::RequestPosting(ws.app, in).post(grid).reference;
  }

  // Posts the lines as the receivable entry does, for the stay given.
  QString postReceivable(const std::vector<GridLine>& lines, const QString& idNum) {
    requests::RequestGrid grid;
    postingtest::fillGrid(grid, requests::Screen::Receivable, lines);
    requests::PostingInput in = postingtest::receivablePostingInput();
    in.idNum = in.patIdNum = idNum;
    return requests::RequestPosting(ws.app, in).post(grid).reference;
  }

  // The slip's item with this code, as the cancellation list gives it.
  requests::ChargedItem item(const QString& idNum, const QString& slip, const QString& code) {
    // The first row with this exact code is taken, so a slip holding the same code twice yields
    // only the first one slipItems returns. H100 is passed for whichever stay is asked.
    for (const sql::Record& r : billing::RequestMaster(ws.app).slipItems(idNum, slip))
      if (r.text(QStringLiteral("ItemID")) == code) return billing::chargedItemOf(r, QStringLiteral("H100"), idNum, slip);
    // A missing code marks the test failed but does not stop it: the caller goes on with an empty
    // item.
    ADD_FAILURE() << "no item " << code.toStdString() << " on " << slip.toStdString();
    return {};
  }

  // One row per item with its amounts summed. A charge of 1500 and a later line of -1500 leave a
  // row of 0, not a missing row.
  QStringList netCharges(const QString& slip) {
    return rowsOf(
        c(),
        QStringLiteral("SELECT ItemID, SUM(Amount) AS Amount FROM BILLING..tbBillDetail WHERE RefNum = ? GROUP BY ItemID ORDER BY ItemID"),
        {"ItemID", "#Amount"}, {slip});
  }
  // The lines stay apart in BillID order, unlike in netCharges, so a line added later can be
  // checked column by column.
  QStringList bills(const QString& slip) {
    return rowsOf(
        c(), QStringLiteral("SELECT * FROM BILLING..tbBillDetail WHERE RefNum = ? ORDER BY BillID"),
        {"PatientType", "IdNum", "ItemID", "#Amount", "RevenueID", "UserID", "#Quantity", "RequestingSection", "ChargeType", "RoomID"},
        {slip});
  }
  QStringList stockCards(const QString& slip) {
    return rowsOf(c(), QStringLiteral("SELECT * FROM INVENTORY..tbInvStockCard WHERE RefNum = ? ORDER BY StockCardID"),
                  {"ItemID", "LocationID", "#Quantity", "#Amount", "Room", "InventoryType", "TransType", "ChargeType"}, {slip});
  }
  QStringList onHand() { return rowsOf(c(), QStringLiteral("SELECT * FROM INVENTORY..tbinvent ORDER BY ItemID"), {"ItemID", "#OnHand"}); }
  QStringList requestStatus(const QString& slip) {
    return rowsOf(c(), QStringLiteral("SELECT ItemID, RequestStatus FROM CLINICAL_AREA..tbEndoMaster WHERE RefNum = ? ORDER BY RequestNum"),
                  {"ItemID", "RequestStatus"}, {slip});
  }
  QStringList nurseRows() {
    QStringList out;
    // Rows of the first table come before those of the second, and no row names its table, so
    // expected lists must keep this order.
    for (const char* table : {"STATION..tbNurseCommunicationFile", "STATION..tbNurseLogBook"})
      out << rowsOf(
          c(), QStringLiteral("SELECT ItemID, RecordStatus, referencenum FROM %1 ORDER BY ItemID, RequestNum").arg(QLatin1String(table)),
          {"ItemID", "RecordStatus", "referencenum"});
    return out;
  }
  QStringList cashMarks() {
    return rowsOf(c(), QStringLiteral("SELECT Code, Charged FROM BILLING..tbCashAssessment ORDER BY AssessID"), {"Code", "Charged"});
  }
  // Everything a cancellation may touch, to compare before and after.
  QStringList everything() {
    // The results are joined into one flat list in a fixed order, so two snapshots compare with a
    // single equality. A change in a column not selected here goes unnoticed.
    return QStringList() << rowsOf(
                                c(),
                                QStringLiteral("SELECT RefNum, ItemID, RequestStatus FROM CLINICAL_AREA..tbEndoMaster ORDER BY RequestNum"),
                                {"RefNum", "ItemID", "RequestStatus"})
                         << rowsOf(c(), QStringLiteral("SELECT RefNum, ItemID, Amount FROM BILLING..tbBillDetail ORDER BY BillID"),
                                   {"RefNum", "ItemID", "#Amount"})
                         << rowsOf(c(),
                                   QStringLiteral("SELECT RefNum, ItemID, Quantity FROM INVENTORY..tbInvStockCard ORDER BY StockCardID"),
                                   {"RefNum", "ItemID", "#Quantity"})
                         << onHand() << nurseRows() << cashMarks();
  }
};

}  // namespace cancellationtest
