#pragma once
// Ward packages, their items and stock, written straight into the tables the
// package procedures read; and the shared state the picker works on.

#include "core/appstate.h"
#include "requests/packagestate.h"
#include "support/testdb.h"

namespace packagetest {

inline void addPackage(testsupport::TestDb& db, const QString& code, const QString& description, const QString& gross, int module = 16) {
  db.exec(QStringLiteral("INSERT INTO STATION..tbPackage (PackageCode, Description, Gross, ModuleID, Status) VALUES (?, ?, ?, ?, 'A')"),
          {code, description, gross, module});
}

struct Item {
  const char* item;
  const char* revenue;
  const char* description;
  const char* quantity;  // nullptr: NULL
  const char* amount;
  const char* location;
  const char* status;
};

inline QVariant textOrNull(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }

inline void addItems(testsupport::TestDb& db, const QString& package, std::initializer_list<Item> items) {
  for (const Item& i : items)
    db.exec(QStringLiteral("INSERT INTO STATION..tbPackageItems (PackageCode, ItemID, RevenueID, Description, Quantity, Amount,"
                           " LocationID, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {package, QString::fromUtf8(i.item), QString::fromUtf8(i.revenue), QString::fromUtf8(i.description), textOrNull(i.quantity),
             textOrNull(i.amount), QString::fromUtf8(i.location), QString::fromUtf8(i.status)});
}

inline void addStock(testsupport::TestDb& db, const QString& item, const QString& location, const QString& onHand) {
  db.exec(QStringLiteral("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES (?, ?, ?)"), {item, location, onHand});
}

// The ward's colonoscopy package: a used exam, a crossed-out supply and an
// undecided supply with stock at PH01.
inline void addColonoscopyPackage(testsupport::TestDb& db) {
  addPackage(db, QStringLiteral("PK01"), QStringLiteral("COLONOSCOPY PACKAGE"), QStringLiteral("250.50"));
  addItems(db, QStringLiteral("PK01"),
           {{"E001", "EY", "COLONOSCOPY", "1", "150.00", "", "1"},
            {"S010", "PH", "LIDOCAINE JELLY", "3", "100", "PH01", "2"},
            {"S011", "PH", "GAUZE PAD", "2", "0.50", "PH01", ""}});
  addStock(db, QStringLiteral("S011"), QStringLiteral("PH01"), QStringLiteral("10"));
}

struct PackageApp {
  testsupport::TestDb db;
  vb::ScriptedMessages messages;
  core::AppState app;
  requests::PackageState package;  // the calling screen's
  PackageApp() {
    app.ui = &messages;
    app.SectionCode = QStringLiteral("EY");
    app.conEndo = &db.conn();
    app.AllowZeroOnHand = true;
  }
};

}  // namespace packagetest
