#pragma once
// The package picker's rules: the ward packages on offer and their items, the
// user's tick or cross per item, the stock check and the copying of a
// package's items as lines of the request being entered.

#include "core/appstate.h"
#include "requests/packageitemslist.h"
#include "requests/packagestate.h"
#include "requests/requestgrid.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace requests {

inline const QString kPackageItemsNotSelected = QStringLiteral("Please select Package Items!");
inline const QString kPackageNoStocksSuffix = QStringLiteral(" has no stocks left. The system can't process the specified item.");
inline const QString kPackageExamSelectedSuffix =
    QStringLiteral(" is already on the request. The system can't process the specified item.");
inline const QString kPackageBadQuantitySuffix =
    QStringLiteral(" has no valid quantity in the package. The system can't process the specified item.");

// A package as offered: grid columns 1 .. n of the package list.
struct PackageRow {
  QString Code, Description, Gross;
  QStringList columns;  // every result column, in order
};

// One item of a package: grid columns 1 to 8 of the item list.
struct PackageItem {
  QString First;        // the result's first column, not read
  QString ItemID;       // 2
  QString RevenueID;    // 3
  QString Description;  // 4
  QString Quantity;     // 5
  QString Amount;       // 6
  QString LocationID;   // 7
  QString Status;       // 8: "1" ticked, "2" crossed, else undecided

  bool ticked() const { return Status.trimmed() == QLatin1String("1"); }
  bool crossed() const { return Status.trimmed() == QLatin1String("2"); }
};

class PackagePicker {
public:
  // The package it applies is the calling screen's own.
  PackagePicker(core::AppState& app, PackageState& package);

  // STATION..sp_Get_AdmPackages 16; the list as read (empty: nothing on offer).
  const std::vector<PackageRow>& Load_Packages();
  const std::vector<PackageRow>& packages() const { return m_packages; }

  // A click on a package: the package's code := its code, its items are read. Answers
  // whether the package has items (Accept is possible).
  bool choosePackage(int packageIndex);
  int chosenPackage() const { return m_chosen; }
  // Reads one package's items (empty when it has none).
  void Load_PackageItems(const QString& packageCode);
  const std::vector<PackageItem>& items() const { return m_items; }

  // A click on an item: the package's code is emptied; a ticked item becomes crossed,
  // anything else ticked.
  void toggleItem(int itemIndex);

  // True when no item is left uncrossed.
  bool Check_NoItemSelected() const;
  // True when the quantity asked for is more than the stock on hand.
  bool ValidateStockOnhand(const QString& LocationID, const QString& ItemID, const QString& Quantity) const;
  // The stock on hand as text; "0" when the item has no stock row there.
  QString Get_LocationOnHand(const QString& LocationID, const QString& ItemID) const;

  // The unit price of an item as the request line carries it (Amount / Quantity,
  // written by the runtime's number-to-text conversion); empty when the
  // quantity is 0 or not a number, since no price can be had from it.
  static std::optional<vb::Money> unitPrice(const PackageItem& item);

  enum class AcceptResult { Accepted, NothingSelected, NoStock, BadQuantity, ExamSelected };
  struct AcceptOutcome {
    AcceptResult result = AcceptResult::NothingSelected;
    QString message;  // the text to show; empty when accepted
    int style = 0;    // vb::MsgBoxStyle of the message
    QString title;    // the message's title; empty: the application's
  };
  // Checks the items and, when they pass, copies every item (crossed ones too)
  // as a request line into source and the crossed ones into packageItems.
  // An exam of the department already on the request (or twice in the
  // package) is refused as a typed one is ("Exam already selected.").
  // Nothing is written unless every check passed.
  AcceptOutcome Accept(RequestGrid& source, PackageItemsList* packageItems);

  // The closing steps that belong to the state: the package counts as applied.
  void close();
  // Leaving without Accept: a package only looked at is not the request's
  // package, so the package's code goes back to what it was when the picker opened
  // (the bills and stock cards of the save are stamped with it).
  void leaveWithoutApplying();

private:
  core::AppState& m_app;
  PackageState& m_package;
  QString m_packageIdBefore;
  std::vector<PackageRow> m_packages;
  std::vector<PackageItem> m_items;
  int m_chosen = -1;
};

}  // namespace requests
