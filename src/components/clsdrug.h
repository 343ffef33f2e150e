#pragma once
// The suite's drug price and stock component ("Pelgrin.clsDrug"). Its Drug
// object keeps the item of the latest successful SearchDrug and writes the
// stock-card lines of postings. It reads on the shared connection and writes
// in the save the caller hands it, so a posting that fails takes its
// stock-card lines and stock movements back with it.

#include "platform/sql/connection.h"
#include "platform/vb/money.h"

#include <QDateTime>

namespace sql {
class Save;
}

namespace Pelgrin {

// The 26 positional arguments of AppendStockCard, by name. Positions not named
// by the callers keep the values every caller passes; the component stores
// only what a stock card needs.
struct StockCardLine {
  QString HospNum;                           // 1  the patient's hospital number
  QString IdNum;                             // 2  admission, visit or walk-in number
  QString ItemID;                            // 3  item code, trimmed
  QDateTime TransDate;                       // 4  the posting's date-time (the old call sent "mm/dd/yyyy hh:mm:ss AM/PM")
  QString RefNum;                            // 5  charge-slip (or receipt) number
  double Quantity = 0;                       // 6  issued quantity; negative takes back an earlier issue
  int Reserved7 = 0;                         // 7  always 0
  vb::Money Amount;                          // 8  the line's amount
  QString UserID;                            // 9  employee code of the user posting
  QString Reserved10;                        // 10 always ""
  QString Reserved11;                        // 11 always ""
  QString LocationID;                        // 12 stock location the item is taken from
  QString Reserved13;                        // 13 always ""
  QString Room;                              // 14 the patient's room ("OPD" for out-patients)
  int Reserved15 = 1;                        // 15 always 1
  QString InventoryType;                     // 16 "CS" central supply, else "PH" pharmacy
  QString StockRevenueID;                    // 17 the same as 16
  QVariant Reserved18;                       // 18 omitted by every caller
  QString TransType;                         // 19 "D": a cancellation's line reversing an issue; "" an issue
  QVariant Reserved20;                       // 20 omitted
  QVariant Reserved21;                       // 21 omitted
  QString ChargeType = QStringLiteral("I");  // 22 "I": an issue to a patient; a reversal: the patient's kind
  QVariant Reserved23;                       // 23 omitted
  QVariant Reserved24;                       // 24 omitted
  QVariant Reserved25;                       // 25 omitted
  int Reserved26 = 0;                        // 26 always 0
};

struct clsInvent {
  vb::Money SellingPriceIn;   // in-patient selling price
  vb::Money SellingPriceOut;  // out-patient selling price
};

// The generic name an item may be asked by, with its drug classification.
class clsGeneric {
public:
  QString GenericName;
  QString ClassificationName;

  // True when the code is a generic name's code (kept at the location, when
  // one is given); it then becomes the current generic name. A failed search
  // leaves the current one as it was.
  bool Search(const QString& code, const QString& locationId = QString());

  void setConnection(sql::Connection* c) { m_connection = c; }

private:
  sql::Connection* m_connection = nullptr;
};

class clsDrugItem {
public:
  QString DrugCode;
  QString DrugName;
  QString GenericName;
  // "A" active, "I" inactive.
  QString Status;
  clsInvent Invent;
  clsGeneric generic;

  // True when the record is inactive.
  bool inactive() const { return Status.trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive) == 0; }

  // True when the item is on file and, with a location, kept at that
  // location; it then becomes the current item. A failed search leaves the
  // current item as it was.
  bool SearchDrug(const QString& code, const QString& locationId = QString());

  // Writes one stock-card line and takes the quantity off the stock on hand
  // at the line's location, in the caller's save. Throws sql::SqlError on
  // failure.
  void AppendStockCard(sql::Save& s, const StockCardLine& line);

  void setConnection(sql::Connection* c) {
    m_connection = c;
    generic.setConnection(c);
  }
  sql::Connection* Connection() const { return m_connection; }

private:
  sql::Connection& db() const;
  sql::Connection* m_connection = nullptr;
};

class clsDrug {
public:
  clsDrugItem Drug;

  void setConnection(sql::Connection* c) { Drug.setConnection(c); }
  sql::Connection* Connection() const { return Drug.Connection(); }
  // Takes the connection and answers whether the item, stock and stock-card
  // tables can be read there; start-up stops with a message when they cannot.
  bool InitConnect(sql::Connection* c);
};

}  // namespace Pelgrin
