#pragma once
// The mark-up panel of the request screens: the active mark-ups listed for a
// pick, a picked mark-up raising the department's own lines, and the boxes'
// untick putting every line back to the amount it had before. The panel holds
// no widget; the screen shows rows(), visible() and grossText() after each call.
//
// The total shown is always the exact sum of the amounts, so what is posted is
// what the user saw.

#include "requests/requestgrid.h"

#include "platform/vb/money.h"
#include "platform/vb/quantity.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace sql {
class Connection;
}

namespace requests {

// One active mark-up as grdMarkup lists it.
struct MarkupRow {
  QString MarkupID;
  QString Markup;  // the value as stored, e.g. "25.0000"
  QString Description;
  QString Status;
  QString Operation;  // "*" a percentage of the price, "+" an amount added to it
  // The five cells in table order, as the grid's columns 1 to 5 show them.
  QStringList cells() const { return {MarkupID, Markup, Description, Status, Operation}; }
};

// The active mark-ups in the order the server gives them.
std::vector<MarkupRow> loadActiveMarkups(sql::Connection& db);

// Raises every line of the section (exact department code) that has a price
// from its own amount: by the percentage ("*") or by the value added to each
// unit ("+"); the other lines keep their amount. Nothing
// changes and nothing is answered when the value is not a number or the
// operation is not "*" or "+". Answers the new total (the sum of the amounts).
std::optional<vb::Money> applyMarkup(RequestGrid& grid, const QString& markup, const QString& operation,
                                     const QString& sectionCode = QStringLiteral("EY"));
// Puts every marked-up line back to exactly the amount it had before its
// mark-up; the other lines keep theirs. Answers the total.
vb::Money removeMarkups(RequestGrid& grid);

class MarkupPanel {
public:
  // grdMarkup's column widths, columns 0 to 5 (twips).
  static constexpr std::array<int, 6> kColumnWidths{1, 1, 1000, 2500, 1, 1};

  MarkupPanel(sql::Connection& db, RequestGrid& grid, const QString& sectionCode = QStringLiteral("EY"));

  // Reloads the active mark-ups; with none the list keeps what it showed.
  void Get_Markup();
  const std::vector<MarkupRow>& rows() const { return m_rows; }

  // Ticked: shows the panel with the current total and lists the mark-ups. Unticked: puts the amounts
  // back; chkHoliday leaves the panel as it is and shows the total as "0.00",
  // chkStatFee hides the panel and shows the total with digit grouping.
  void chkHoliday_Click(bool ticked);
  void chkStatFee_Click(bool ticked);
  // A click on grdMarkup's row (1 = the first mark-up; 0 is the caption row).
  // Applies that mark-up, shows the total and hides the panel; answers False and
  // changes nothing for a row without a numeric mark-up or a known operation.
  bool grdMarkup_Click(int row);
  // The panel's close button: hides the panel and ticks chkStatFee.
  void ToolbarButton1_Click();

  bool visible() const { return m_visible; }
  bool statFeeTicked() const { return m_statFeeTicked; }
  // The value of the mark-up clicked last (0 before any).
  vb::Quantity markupValue() const { return m_markupValue; }
  // The text txtGross shows after the last call; empty before any total.
  const QString& grossText() const { return m_grossText; }
  vb::Money total() const { return m_total; }

private:
  void showPanel();

  sql::Connection& m_db;
  RequestGrid& m_grid;
  QString m_section;
  std::vector<MarkupRow> m_rows;
  bool m_visible = false;
  bool m_statFeeTicked = false;
  vb::Quantity m_markupValue;
  vb::Money m_total;
  QString m_grossText;
};

}  // namespace requests
