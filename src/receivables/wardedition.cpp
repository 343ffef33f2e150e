/*
 * Builds the two sets of values that make one ward request screen act as the pharmacy's or the
 * central supply's. Each set is filled in once, on the first call to its function, and handed out
 * by reference from then on. The grid layout, the patient search and the save take their
 * differences from the set they are given. A field not assigned here keeps its default from
 * WardEdition.
 */
#include "receivables/wardedition.h"

namespace receivables {

// Static because WardItemGrid and WardPatientSearch keep a reference to the edition, not a copy,
// so it has to outlive them.
const WardEdition& pharmacyEdition() {
  static const WardEdition e = [] {
    WardEdition w;
    w.kind = WardKind::Pharmacy;
    w.formName = QStringLiteral("frmPHEntry");
    w.caption = QStringLiteral("Pharmacy Request Entry");
    w.dept = QStringLiteral("PH");
    w.location = QStringLiteral("20");
    // Code, Freq., Quantity and Amount: a medicine without a frequency is an incomplete line and
    // holds back the whole save.
    w.completeColumns = {1, 3, 4, 5};
    w.exemptOnCode = {{1, 2}};
    w.listTitle = QStringLiteral("List Of Medicines");
    w.listTitleOnEveryRoute = false;
    w.listActiveOnly = true;
    //                                                 at location, inactive, PNF, stock
    w.routes[int(CodeRoute::TypedGenericFallback)] = {false, true, false, false};
    w.routes[int(CodeRoute::ListGenericFallback)] = {true, true, false, false};
    w.routes[int(CodeRoute::TypedItemMode)] = {false, false, true, true};
    w.routes[int(CodeRoute::ListItemMode)] = {false, false, true, true};
    w.unitPriceOut = false;
    w.duplicateMessage = QStringLiteral("Can't Request the Same Medicine!");
    w.optOpdAtOpening = true;
    w.refuseClosedPharmacyAccount = true;
    w.arg8 = QStringLiteral(" ");
    w.arg12 = QStringLiteral(" ");
    w.arg17 = QStringLiteral("Y");
    w.logLine = true;
    w.successMessage = QStringLiteral("Data Successfully Saved!");
    w.saveErrorPrefix = QStringLiteral("Error While Saving Pharmacy Requests  ");
    return w;
  }();
  return e;
}

const WardEdition& centralSupplyEdition() {
  static const WardEdition e = [] {
    WardEdition w;
    w.kind = WardKind::CentralSupply;
    w.formName = QStringLiteral("frmCSEntry");
    w.caption = QStringLiteral("CSS Request Entry");
    w.dept = QStringLiteral("CS");
    w.location = QStringLiteral("21");
    // Only Code and Quantity are required: wardLayout gives Freq. and Amount no width in this
    // edition, so a blank there must not stop a save.
    w.completeColumns = {1, 4};
    w.exemptOnCode = {{1, 2}, {2, 3}, {3, 5}};
    w.listTitle = QStringLiteral("List Of Supplies");
    w.listTitleOnEveryRoute = true;
    w.listActiveOnly = false;
    w.genericSearchAtLocationAfterList = true;
    w.routes[int(CodeRoute::TypedGenericFallback)] = {true, false, false, true};
    w.routes[int(CodeRoute::ListGenericFallback)] = {true, true, false, false};
    w.routes[int(CodeRoute::TypedItemMode)] = {true, false, false, true};
    w.routes[int(CodeRoute::ListItemMode)] = {true, true, false, true};
    w.unitPriceOut = true;
    w.confinedPayInPrice = true;
    w.duplicateMessage = QStringLiteral("Can't Request the Same Supply!");
    w.quantityMessageNamesItem = true;
    w.quantityRefusalClearsBox = true;
    w.optOpdAtOpening = false;
    w.checkOpdRevoked = true;
    // Makes WardSave::patientType take the letter from the option selected, not from whether the
    // number is numeric.
    w.patientTypeByOption = true;
    w.arg8 = QStringLiteral("CS");
    w.arg12 = QString();
    w.arg17 = QStringLiteral("N");
    w.logLine = false;
    w.successMessage = QStringLiteral("Data Successfully Saved.");
    w.saveErrorPrefix = QStringLiteral("Error While Saving Supply Requests  ");
    return w;
  }();
  return e;
}

}  // namespace receivables
