/*
 * Fills a request screen from the database: the patient's header fields, then grid lines from
 * either a ward request or an official receipt. The loaders write into the caller's header and
 * grid and keep no state of their own. The lines they place are what the posting later reads back
 * from the grid.
 */
#include "requests/requestload.h"

#include "components/clspatientsearch.h"
#include "core/appstate.h"
#include "platform/sql/connection.h"
#include "platform/sql/record.h"
#include "platform/vb/runtime.h"

namespace requests {

PatientFacts RequestSession::patientFacts() const {
  PatientFacts f;
  f.idNum = header.IdNum.trimmed();
  f.hospNum = header.HospNum.trimmed();
  f.accountNum = accountNum;
  f.roomClassCode = roomClassCode;
  f.seniorCitizen = seniorCitizen;
  return f;
}

QString dateBoxText(const QDateTime& value) {
  if (!value.isValid()) return QString();
  return vb::CStr(QVariant(value));
}

// HospNum must already be in the header, as both look-ups use it. When either finds nothing, its
// fields keep their earlier values; the room becomes OPD regardless.
void loadVisitPerson(sql::Connection& db, const QString& idNum, RequestHeader& h) {
  Quindar::clsPatientRecord master(&db);
  if (master.LoadPatient(h.HospNum)) {
    h.LastName = master.LastName;
    h.FirstName = master.FirstName;
    h.MiddleName = master.MiddleName;
    h.Age = QString::number(master.Age);
    h.Sex = master.Sex;
    h.BirthDate = dateBoxText(master.BirthDate);
  }
  Quindar::clsOutPatient visit(&db);
  if (visit.OpenOutPatient(idNum, h.HospNum)) h.BloodType = visit.OPDHistory.BloodType;
  h.Room = QStringLiteral("OPD");
}

int loadNurseLines(sql::Connection& db, const QString& procedure, const QString& idNum, RequestGrid& grid, QString& nurseRequestNum) {
  const sql::Rows rows = db.call(procedure, {idNum});
  if (rows.empty()) return 0;
  // The column names come from the first row, so an empty result has to return before this point.
  QStringList names;
  for (int i = 0; i < rows.front().count(); ++i) names << rows.front().name(i);
  std::vector<QStringList> lines;
  lines.reserve(rows.size());
  for (const sql::Record& r : rows) {
    QStringList cells;
    for (int i = 0; i < r.count(); ++i) {
      const QString name = r.name(i);
      // Prices, quantities and amounts go in as their exact values.
      static const QStringList values{QStringLiteral("price"), QStringLiteral("quantity"), QStringLiteral("amount")};
      // A null value takes the text path instead of being converted to money.
      if (values.contains(name, Qt::CaseInsensitive) && !r.value(i).isNull())
        cells << vb::Money::fromVariant(r.value(i)).toString();
      else
        cells << sql::fieldText(r, name);
    }
    lines.push_back(cells);
  }
  nurseRequestNum = rows.front().text(QStringLiteral("RequestNum"));
  grid.loadNurseCommunication(lines, names);
  return int(lines.size());
}

vb::Money loadCashLines(core::AppState& app, const QString& orNum, RequestGrid& grid) {
  const sql::Rows rows = app.db().call(QStringLiteral("CLINICAL_AREA..sp_Endo_getcashexam"), {app.DeptRevenueID, orNum});
  vb::Money total;
  int row = 1;
  for (const sql::Record& r : rows) {
    // Lines fill the grid from row 1, writing over what is there; a row is added only once the
    // existing ones run out.
    if (row >= grid.Rows()) grid.appendRow();
    const vb::Money amount = r.money(QStringLiteral("Amount"));
    const vb::Quantity paid = vb::Quantity::fromVariant(r.value(QStringLiteral("Quantity")));
    // A missing, zero or negative quantity counts as 1, so the unit price always has a positive
    // divisor. An amount of 300 with quantity 3 gives a price of 100; with quantity 0 it gives
    // 300.
    const vb::Quantity quantity = paid > vb::Quantity() ? paid : vb::Quantity::fromInt(1);
    const QString revenue = r.text(QStringLiteral("RevenueID")).trimmed();
    // A line without a revenue code falls to this department, because the posting refuses a coded
    // line whose department is empty.
    grid.setTextMatrix(row, col::Department, revenue.isEmpty() ? app.DeptRevenueID : revenue);
    grid.setTextMatrix(row, col::Code, r.text(QStringLiteral("ItemID")));
    grid.setTextMatrix(row, col::Particular, r.text(QStringLiteral("Exam")));
    grid.setQuantity(row, col::Quantity, quantity);
    // The unit price the receipt was paid at, so the line shows price x quantity.
    grid.setMoney(row, col::Price, vb::unitPrice(amount, quantity));
    grid.setMoney(row, col::Amount, amount);
    total += amount;
    ++row;
  }
  // A receipt with no lines leaves the grid and its current cell untouched, and the total returned
  // is zero.
  if (!rows.empty()) {
    grid.appendRow();
    grid.setRow(grid.Rows() - 1);
    grid.setCol(col::Department);
  }
  return total;
}

}  // namespace requests
