// The item procedures of the master-file database that the supervisor's exam
// master file runs: a section's list, one item, the section's last number,
// whether a number is taken, and adding and changing an item.
#include "server/buildfileitems.h"
#include "server/procedures/procedure_args.h"
#include "server/registry.h"
#include "platform/sql/save.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

const QString kInsert = QStringLiteral("sp_Bui_Insert_Item");
const QString kUpdate = QStringLiteral("sp_Bui_Update_Item_Details");

QVariant money(const vb::Money& m) { return QVariant::fromValue(m); }

// The list's columns, in the order the screen shows them.
Rows findRevenueCenterItems(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT '' AS dumm, OtherRevenue, OtherRevenueID, OtherSectionID AS NucSectionID, RateA, RateB, RateC,"
                                " RateD, RateE, Fixrate, Status FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = ?"
                                " ORDER BY OtherRevenue, OtherRevenueID"),
                 {argText(a, 0)});
}

// Codes are stored in upper case.
Rows showItemDetails(Connection& c, const Params& a) {
  return c.query(QStringLiteral("SELECT OtherRevenueID, OtherRevenue, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, Common,"
                                " Status, Fixrate FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = ? AND OtherRevenueID = ?"),
                 {argText(a, 0), argText(a, 1).toUpper()});
}

// The section's row of last numbers, made from its items the first time.
void ensureLastNumberRow(sql::Save& s, const QString& section) {
  s.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoItemLastNumber (OtherSectionID, lastnumber)"
                        " SELECT ?, COALESCE(MAX(ItemNumber), 0) FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = ?"
                        " ON CONFLICT (OtherSectionID) DO NOTHING"),
         {section, section});
}

const QString kNoSection = QStringLiteral("An item needs its section.");

// Rewriting the row locks it to the end of the caller's transaction: a second
// supervisor adding to the section waits here, then reads what the first left.
// Without a section there is no row to count on, and none is made.
Rows findLastItemNumber(sql::Save& s, const Params& a) {
  const QString section = argText(a, 0);
  if (section.isEmpty()) throw sql::SqlError(kNoSection);
  ensureLastNumberRow(s, section);
  return s.query(QStringLiteral("UPDATE BUILD_FILE..tbCoItemLastNumber SET lastnumber = lastnumber WHERE OtherSectionID = ?"
                                " RETURNING lastnumber"),
                 {section});
}

qint64 itemNumberArg(const QString& procedure, const Params& a, int i) {
  bool ok = false;
  const qint64 n = argText(a, i).toLongLong(&ok);
  if (!ok || n <= 0 || n > kMaxItemNumber)
    throw sql::SqlError(QStringLiteral("%1: \"%2\" is not an item number.").arg(procedure, argText(a, i)));
  return n;
}

// A number is taken when an item holds it, or holds the code made from it.
Rows findItemNumber(Connection& c, const Params& a) {
  const QString section = argText(a, 0);
  const qint64 n = itemNumberArg(QStringLiteral("sp_Bui_Find_Item_Number"), a, 1);
  return c.query(QStringLiteral("SELECT OtherRevenueID FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = ?"
                                " AND (ItemNumber = ? OR OtherRevenueID = ?)"),
                 {section, n, itemCode(section, n)});
}

// Description, eight rates, fixed-rate and status flags, and the common flag
// (argument 16); argument 15 carries a flag of the suite's other master files
// that these items do not keep.
QVariantList itemValues(const QString& procedure, const Params& a) {
  QVariantList v{argText(a, 3)};
  for (int i = 4; i < 12; ++i) v << money(decimalArg(procedure, a, i));
  v << argText(a, 12) << argText(a, 13) << argText(a, 15);
  return v;
}

Rows insertItem(sql::Save& s, const Params& a) {
  requireArgCount(kInsert, a, {16});
  const QString section = argText(a, 0);
  if (section.isEmpty()) throw sql::SqlError(kNoSection);
  const qint64 n = itemNumberArg(kInsert, a, 1);
  QVariantList values{itemCode(section, n), section, n};
  values << itemValues(kInsert, a);
  s.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, ItemNumber, OtherRevenue, RateA,"
                        " RateB, RateC, RateD, RateE, RateF, RateG, RateH, Fixrate, Status, Common)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         values);
  ensureLastNumberRow(s, section);
  s.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoItemLastNumber SET lastnumber = ? WHERE OtherSectionID = ? AND lastnumber < ?"),
         {n, section, n});
  return {};
}

Rows updateItemDetails(sql::Save& s, const Params& a) {
  requireArgCount(kUpdate, a, {16});
  const QString section = argText(a, 0), code = argText(a, 2);
  QVariantList values = itemValues(kUpdate, a);
  values << section << code;
  const int changed = s.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET OtherRevenue = ?, RateA = ?, RateB = ?, RateC = ?,"
                                            " RateD = ?, RateE = ?, RateF = ?, RateG = ?, RateH = ?, Fixrate = ?, Status = ?, Common = ?"
                                            " WHERE OtherSectionID = ? AND OtherRevenueID = ?"),
                             values);
  if (changed == 0) throw sql::SqlError(QStringLiteral("No item \"%1\" is on file in section %2.").arg(code, section));
  return {};
}

}  // namespace

void registerBuildFileProcedures(sql::ProcedureRegistry& r) {
  r.add(QStringLiteral("BUILD_FILE..sp_Bui_Find_Revenue_Center_Items"), findRevenueCenterItems);
  r.add(QStringLiteral("BUILD_FILE..sp_Bui_Show_Item_Details"), showItemDetails);
  r.addWriting(QStringLiteral("BUILD_FILE..sp_Bui_Find_Last_Item_Number"), findLastItemNumber);
  r.add(QStringLiteral("BUILD_FILE..sp_Bui_Find_Item_Number"), findItemNumber);
  r.addWriting(QStringLiteral("BUILD_FILE..sp_Bui_Insert_Item"), insertItem);
  r.addWriting(QStringLiteral("BUILD_FILE..sp_Bui_Update_Item_Details"), updateItemDetails);
}

}  // namespace server
