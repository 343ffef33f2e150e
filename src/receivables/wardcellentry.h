#pragma once
// What a key in the floating entry box of a ward item request does: the
// navigation keys move the grid's current cell; Enter validates the text of
// the current cell, fills the line from the drug, list and code-search
// components and moves on. It writes nothing to the database.

#include "platform/ui/cellsettle.h"
#include "receivables/warditemgrid.h"

#include <functional>

namespace core {
struct AppState;
}

namespace receivables {

class WardCellEntry {
public:
  using Outcome = ui::CellOutcome;

  WardCellEntry(core::AppState& app, WardItemGrid& lines);

  // The admission or visit number of the loaded patient (txtIdnum).
  void setIdNum(const QString& idNum) { m_idNum = idNum; }
  // The OPD option is selected (central supply prices by it).
  void setOutPatient(bool outPatient) { m_outPatient = outPatient; }
  // Every change of a line's quantity: the quantity and the amount it makes
  // at the line's price; false (the line unchanged) when that amount would
  // not fit in money.
  bool setQuantity(int row, vb::Quantity quantity);

  // The handler of a key going down in the box; box is the box's text, which
  // Enter may change.
  Outcome keyDown(int keyCode, QString& box);

  double StockOnHand() const { return m_stockOnHand; }
  int PNFAnswer() const { return m_pnfAnswer; }
  // The route the latest code took (for tests and the screen's prompt).
  CodeRoute lastRoute() const { return m_lastRoute; }

private:
  Outcome enterCode(QString& box);
  Outcome enterDosage(QString& box);
  Outcome enterQuantity(QString& box);
  Outcome accept();
  bool itemSearch(CodeRoute route, QString& box);
  bool requestChecks(const QString& code);

  core::AppState& m_app;
  WardItemGrid& m_lines;
  QString m_idNum;
  bool m_outPatient = true;
  bool m_useGeneric = false;
  double m_stockOnHand = 0.0;
  int m_pnfAnswer = 0;
  CodeRoute m_lastRoute = CodeRoute::TypedItemMode;
};

// The leading number of a text: its leading digits and decimal point, blanks
// ignored; 0 when it does not begin with a digit.
double leadingNumber(const QString& text);

}  // namespace receivables
