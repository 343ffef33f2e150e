#pragma once
// The charge-slip reprint: the department's charges to a stay
// (sp_Endo_ChargesbyPatient), and the reprint of one slip of them as a
// "REPRINT COPY" on "ChargeSlipNew.rpt", its lines put into this
// workstation's rows of the print buffer through the slips' shared fill.

#include "platform/vb/money.h"
#include "platform/vb/quantity.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace core {
struct AppState;
}

namespace billing {

// One charge as the grid shows it (REF. #, DATE, CODE, DESCRIPTION, QTY,
// AMOUNT, ENCODER) and what its slip line needs besides.
struct ChargeRow {
  QString RefNum;
  QDateTime TransDate;
  QString ItemID, Description;
  vb::Quantity Quantity;
  vb::Money Amount;
  QString UserID, RevenueID;
  QString RequestDoctor;  // the doctor who requested it, by name

  // The grid's texts: "mm/dd/yyyy hh:mmAM/PM"; quantity and amount empty at 0.
  QString dateText() const;
  QString quantityText() const;
  QString amountText() const;
};

// What the slip's header shows of the stay (the doctor comes from the slip).
struct ReprintPatient {
  QString IdNum, HospNum, LastName, FirstName, MiddleName, RoomID;
};

class ChargeSlipReprint {
public:
  explicit ChargeSlipReprint(core::AppState& app) : m_app(app) {}

  std::vector<ChargeRow> charges(const QString& idNum);

  // Empties this workstation's buffer rows, writes the lines of every row
  // with exactly that REF. # in order, and opens the report. Answers whether
  // the report is open (a missing file has shown its message). Throws
  // sql::SqlError when the buffer cannot be filled (nothing of it stays).
  bool print(const std::vector<ChargeRow>& rows, const QString& refNum, const QString& idNumText, const ReprintPatient& patient);

private:
  core::AppState& m_app;
};

}  // namespace billing
