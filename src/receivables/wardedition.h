#pragma once
// The two editions of the ward item request screen: the pharmacy's
// (frmPHEntry, medicines from location "20") and the central supply's
// (frmCSEntry, supplies from location "21"). One screen class and one set of
// rules serve both; everything that differs between them is a value here.

#include <QString>
#include <vector>

namespace receivables {

enum class WardKind { Pharmacy, CentralSupply };

// How a code typed or picked in the Code column is looked up.
enum class CodeRoute { TypedGenericFallback = 0, ListGenericFallback = 1, TypedItemMode = 2, ListItemMode = 3 };

struct RouteSteps {
  bool searchAtLocation = false;  // SearchDrug with the edition's location
  bool inactiveCheck = false;
  bool pnfQuestion = false;
  bool stockCheck = false;
};

struct WardEdition {
  WardKind kind = WardKind::Pharmacy;
  QString formName;  // the screen's objectName
  QString caption;   // window caption
  QString dept;      // request type and department of the request checks: "PH" / "CS"
  QString location;  // stock location
  // Columns that must all hold text for a row to be complete.
  std::vector<int> completeColumns;
  // ExemptCols entries set by the first code entry: {entry, column}.
  std::vector<std::pair<int, int>> exemptOnCode;
  QString listTitle;
  bool listTitleOnEveryRoute = false;
  bool listActiveOnly = true;
  bool genericSearchAtLocationAfterList = false;
  RouteSteps routes[4];
  // Column 8 holds the out-patient price (central supply) or the in-patient one.
  bool unitPriceOut = false;
  // Confined patients pay the in-patient price (central supply only).
  bool confinedPayInPrice = false;
  QString duplicateMessage;
  bool quantityMessageNamesItem = false;
  bool quantityRefusalClearsBox = false;
  // Patient rules.
  bool optOpdAtOpening = true;
  bool refuseClosedPharmacyAccount = false;
  bool checkOpdRevoked = false;
  bool patientTypeByOption = false;
  // Save.
  QString arg8, arg12, arg17;
  bool logLine = false;
  QString successMessage;
  QString saveErrorPrefix;  // before the database's message when a save fails

  bool pharmacy() const { return kind == WardKind::Pharmacy; }
};

const WardEdition& pharmacyEdition();
const WardEdition& centralSupplyEdition();

}  // namespace receivables
