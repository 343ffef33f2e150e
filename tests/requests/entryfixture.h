#pragma once
// A request screen without its window: the shared state on a fresh database,
// the code picker, the drug components and the revenue-code look-up answering
// from scripts, the line grid, its pricing and its entry, and a view that
// records what the screen would show. The view also lays the screens' own
// line editors over the grid, so a Save over an open cell settles it through
// the very editor the screens' Save settles (save()).

#include "components/clslistdrugs.h"
#include "support/qtprinters.h"
#include "core/appstate.h"
#include "lookup/clsrevenuecode.h"
#include "lookup/lookupfixture.h"
#include "requests/forms/lineeditors.h"
#include "requests/forms/requestgridview.h"
#include "requests/linepricing.h"
#include "requests/requestentry.h"
#include "support/scriptedpicker.h"
#include "support/testdb.h"

#include <QWidget>
#include <deque>
#include <memory>
#include <stdexcept>

namespace entrytest {

using ScriptedPicker = testsupport::ScriptedPicker;

// What every quantity box says of a number it cannot take, and of one that
// makes its line's amount beyond money.
inline const QString kQuantityTooLarge = QStringLiteral("Quantity is too large: it may be at most 922,337,203,685,477.");
inline const QString kAmountTooLarge = QStringLiteral("The amount of this line is too large. Please check the quantity and the amount.");

// What the screen shows, as the entry told it.
class FakeView : public requests::EntryView {
public:
  enum Shown { None, Text, Type };
  Shown shown = None;
  int row = -1, column = -1;
  QString text;      // txtEntry
  QString typeText;  // cboEntry
  QString total;     // txtGross
  bool saveEnabled = false, savePrintEnabled = false;
  bool package = false;
  int shows = 0;

  // The screens' editors, shown and hidden as the entry says.
  requests::forms::LineEditors* editors = nullptr;

  void showTextEditor(int r, int c, const QString& t) override {
    if (editors) editors->showTextEditor(r, c, t);
    shown = Text;
    row = r;
    column = c;
    text = t;
    ++shows;
  }
  void showTypeEditor(int r, int c, const QString& t) override {
    if (editors) editors->showTypeEditor(r, c, t);
    shown = Type;
    row = r;
    column = c;
    typeText = t;
    ++shows;
  }
  void hideEditors() override {
    if (editors) editors->hideEditors();
    shown = None;
  }
  void setEditorText(const QString& t) override {
    if (editors) editors->setEditorText(t);
    text = t;
  }
  void setTypeEditorText(const QString& t) override {
    if (editors) editors->setTypeEditorText(t);
    typeText = t;
  }
  void enableSave() override { saveEnabled = true; }
  void enableSavePrint() override { savePrintEnabled = true; }
  void showTotal(const QString& t) override { total = t; }
  bool packageTicked() const override { return package; }
};

// Master files every case can draw on.
inline void addExam(testsupport::TestDb& db, const QString& code, const QString& name, const QString& section,
                    const std::vector<int>& ratesAtoH, const QVariant& hmoRateA = QVariant(),
                    const QString& fixrate = QStringLiteral("Y")) {
  QVariantList v{code, section, name};
  for (int i = 0; i < 8; ++i) v << (i < int(ratesAtoH.size()) ? QVariant(ratesAtoH[size_t(i)]) : QVariant());
  v << hmoRateA << fixrate;
  db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue,"
                         " RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, HMORateA, Fixrate, Status)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')"),
          v);
}

inline void addRevenueCode(testsupport::TestDb& db, const QString& id, const QString& name, const QString& withItems = QStringLiteral("N"),
                           int searchInventory = 0, const QString& location = QString()) {
  db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, EndoActive, RecordStatus, LocationID,"
                         " WithItems, SearchInventory, InvCode) VALUES (?, ?, 'Y', 'A', ?, ?, ?, '')"),
          {id, name, location.isEmpty() ? QVariant() : QVariant(location), withItems, searchInventory});
}

inline void addDoctor(testsupport::TestDb& db, const QString& id, const QString& last, const QString& first) {
  db.exec(
      QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) VALUES (?, ?, ?, '', 'A')"),
      {id, last, first});
}

inline void addItem(testsupport::TestDb& db, const QString& id, const QString& name, const QString& priceIn, const QString& priceOut,
                    const QString& location, const QVariant& onHand) {
  db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName, GenericName, SellingPriceIn, SellingPriceOut, Status)"
                         " VALUES (?, ?, ?, ?, ?, 'A')"),
          {id, name, name, priceIn, priceOut});
  db.exec(QStringLiteral("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES (?, ?, ?)"), {id, location, onHand});
}

inline void addCompany(testsupport::TestDb& db, const QString& account, const QString& hmo, const QString& international,
                       const QVariant& markupIn, const QVariant& markupOut) {
  db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company, MarkupIn, MarkupOut, InterNational, HMO)"
                         " VALUES (?, ?, ?, ?, ?, ?)"),
          {account, QString(account + QStringLiteral(" INC.")), markupIn, markupOut, international, hmo});
}

// One stay: an admission ("I") or an out-patient visit ("O").
inline void addStay(testsupport::TestDb& db, const QString& kind, const QString& id, const QString& account) {
  const QString table =
      kind == QStringLiteral("I") ? QStringLiteral("PATIENT_DATA..tbPatient") : QStringLiteral("PATIENT_DATA..tbOutPatient");
  db.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (IdNum, HospNum, AccountNum) VALUES (?, ?, ?)"),
          {id, QString(QStringLiteral("H-") + id), account.isEmpty() ? QVariant() : QVariant(account)});
}

// The screen's parts, wired as a request screen wires them.
struct Entry {
  explicit Entry(testsupport::TestDb& db, requests::Screen screen = requests::Screen::OutPatient) {
    app.ui = &messages;
    app.conEndo = &db.conn();
    app.SectionCode = app.DeptRevenueID = QStringLiteral("EY");
    app.CodeSearch = std::make_unique<Tamsul::clsCodeSearch>();
    app.CodeSearch->setConnection(&db.conn());
    app.CodeSearch->setPicker(&codePicker);
    app.DrugInfo = std::make_unique<Pelgrin::clsDrug>();
    app.DrugInfo->setConnection(&db.conn());
    app.ListDrugs = std::make_unique<Zorbel::clsListDrugs>();
    app.ListDrugs->setConnection(&db.conn());
    app.ListDrugs->setPicker(&drugPicker);
    grid.Initialize_PackageGrid(screen);
    revenue = std::make_unique<lookup::clsRevenueCode>(db.conn(), revenueLists, messages);
    pricing = std::make_unique<requests::LinePricing>(app, grid);
    entry = std::make_unique<requests::RequestEntry>(app, grid, *pricing, *revenue, view);
    editors = std::make_unique<requests::forms::LineEditors>(new requests::forms::RequestGridView(grid, &host), QStringLiteral("white"),
                                                             *entry, messages);
    view.editors = editors.get();
  }
  ~Entry() { view.editors = nullptr; }

  // Types the text into the current cell's editor, as the user would.
  void type(const QString& text) {
    editors->setEditorText(text);
    entry->txtEntry_Change(text);
  }
  void enter() {
    int key = requests::RequestEntry::kEnter;
    entry->txtEntry_KeyDown(key, 0);
    key = requests::RequestEntry::kEnter;
    entry->txtEntry_KeyPress(key);
  }
  void typeAndEnter(const QString& text) {
    type(text);
    enter();
  }
  // Save or Accept pressed over the open cell, as the screens' Save starts:
  // false when the cell's step refused it and the save stops there.
  bool save() { return editors->cells().settle(); }
  // Clicks a cell: the grid leaves the old cell, then enters the new one.
  void click(int row, int column) {
    entry->grdPackage_LeaveCell();
    grid.setRow(row);
    grid.setCol(column);
    entry->grdPackage_Click();
  }
  QString cell(int row, int column) const { return grid.TextMatrix(row, column); }

  vb::ScriptedMessages messages;
  core::AppState app;
  ScriptedPicker codePicker;
  ScriptedPicker drugPicker;
  lookuptest::ScriptedPickLists revenueLists;
  requests::RequestGrid grid;
  FakeView view;
  std::unique_ptr<lookup::clsRevenueCode> revenue;
  std::unique_ptr<requests::LinePricing> pricing;
  std::unique_ptr<requests::RequestEntry> entry;
  QWidget host;
  std::unique_ptr<requests::forms::LineEditors> editors;
};

}  // namespace entrytest
