// Procedures a posting runs for each request line: the request row, the ward
// records it settles or writes, the bill line, the cash-payment mark and the
// charge-slip print buffer. They run inside the posting's transaction and
// fail the call (so the posting rolls back) on anything they cannot store as
// given.
#include "server/nursestatus.h"
#include "server/procedures/procedure_args.h"
#include "server/procedures/ward_requests.h"
#include "server/registry.h"
#include "platform/sql/save.h"

namespace server {

namespace {

using sql::Connection;
using sql::Params;
using sql::Rows;

const QString kAddRequest = QStringLiteral("sp_Endo_AddRequest");
const QString kAddNurseLogBook = QStringLiteral("spGlobal_AddNurseLogBook");
const QString kAddBill = QStringLiteral("spGlobal_AddBill");
const QString kUpdateCash = QStringLiteral("spGlobal_UpdateCash");
const QString kDumpChargeSlip = QStringLiteral("sp_Endo_DumpChargeSlip");

QVariant money(const vb::Money& m) { return QVariant::fromValue(m); }

// Department revenue id, hospital number, admission number, request number,
// code, amount, doctor, patient type, reference (charge slip or receipt),
// user, nurse request number, (unused), quantity, doctor-line flag,
// department, the posting's time.
Rows addRequest(sql::Save& s, const Params& a) {
  requireArgCount(kAddRequest, a, {16});
  const QString requestNum = argText(a, 3), code = argText(a, 4), ref = argText(a, 8);
  if (requestNum.isEmpty()) throw sql::SqlError(QStringLiteral("A request line needs a request number."));
  if (code.isEmpty()) throw sql::SqlError(QStringLiteral("A request line needs an item code."));
  const vb::Money amount = decimalArg(kAddRequest, a, 5);
  const vb::Money quantity = decimalArg(kAddRequest, a, 12, vb::Money::fromInt(1));
  // Paid at the cashier first: the reference is the receipt of a paid
  // assessment. Tested inside the insert, so a line costs one statement.
  s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoMaster (RequestNum, RevenueID, HospNum, IdNum, ItemID, Amount, Quantity,"
                        " DoctorID, PatientType, RefNum, UserID, NurseRequestNum, DoctorLineFlag, Department, RequestDate, CashBasis)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                        " CASE WHEN EXISTS (SELECT 1 FROM BILLING..tbCashAssessment WHERE ORNumber = ? AND RecordStatus = '1')"
                        " THEN 1 ELSE 0 END)"),
         {requestNum, argText(a, 0), argText(a, 1), argText(a, 2), code, money(amount), money(quantity), argText(a, 6), argText(a, 7), ref,
          argText(a, 9), argText(a, 10), argText(a, 13), argText(a, 14), dateTimeArg(kAddRequest, a, 15),
          // No reference is no receipt, whatever a row without one holds.
          ref.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(ref)});
  return {};
}

// The lines of one request and item in a ward's communication file or log
// book (the table and its key are constants): those of the section, and those
// the ward wrote without a department (the supplies asked with an exam),
// which the request screens load with it. The first argument "0" asks for the
// pending lines a posting settles; "1" for the lines a posting processed,
// which a cancellation revokes (the caller picks the one of its slip by
// referencenum).
Rows nurseLines(Connection& c, const QString& form, const QString& table, const QString& columns, const QString& patientClass,
                const QString& section, const QString& code, const QString& idNum, const QString& requestNum) {
  const QString status =
      form == QLatin1String("1") ? QStringLiteral("RecordStatus = '") + nursestatus::kProcessed + QLatin1Char('\'') : pendingStatus();
  return c.query(QStringLiteral("SELECT ") + columns +
                     QStringLiteral(", IdNum, HospNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount, RequestNum,"
                                    " RecordStatus, referencenum FROM ") +
                     table +
                     QStringLiteral(" WHERE IdNum = ? AND ItemID = ? AND RequestNum = ?"
                                    " AND (RevenueID = ? OR DepartmentID = ? OR DepartmentID IS NULL)"
                                    " AND COALESCE(PatientType, ?) = ? AND ") +
                     status + QStringLiteral(" ORDER BY 1"),
                 {idNum, code, requestNum, section, section, patientClass, patientClass});
}

// "0" or "1", patient class, section, code, admission number, nurse request number.
Rows checkNurseCommunicationFile(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("spGlobal_CheckNurseCommunicationFile"), a, {6});
  return nurseLines(c, argText(a, 0), QStringLiteral("STATION..tbNurseCommunicationFile"), QStringLiteral("CommID"), argText(a, 1),
                    argText(a, 2), argText(a, 3), argText(a, 4), argText(a, 5));
}

// "0" or "1", patient class, admission number, section, code, nurse request number.
Rows checkNurseLogBook(Connection& c, const Params& a) {
  requireArgCount(QStringLiteral("spGlobal_CheckNurseLogBook"), a, {6});
  return nurseLines(c, argText(a, 0), QStringLiteral("STATION..tbNurseLogBook"), QStringLiteral("LogID, processby, processdate"),
                    argText(a, 1), argText(a, 3), argText(a, 4), argText(a, 2), argText(a, 5));
}

// Hospital number, admission number, code, description, amount, user (who
// asked), user (who processed), charge slip, section, patient class, request
// number, quantity, department (the section when empty), the posting's time:
// a log-book line the department has already processed.
Rows addNurseLogBook(sql::Save& s, const Params& a) {
  requireArgCount(kAddNurseLogBook, a, {14});
  const QString section = argText(a, 8);
  const QString department = argText(a, 12).isEmpty() ? section : argText(a, 12);
  const QDateTime now = dateTimeArg(kAddNurseLogBook, a, 13);
  s.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity,"
                        " Amount, RequestNum, RequestBy, RequestDate, RecordStatus, referencenum, processby, processdate, DepartmentID)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X', ?, ?, ?, ?)"),
         {argText(a, 0), argText(a, 1), argText(a, 9), section, argText(a, 2), argText(a, 3),
          money(decimalArg(kAddNurseLogBook, a, 11, vb::Money::fromInt(1))), money(decimalArg(kAddNurseLogBook, a, 4)), argText(a, 10),
          argText(a, 5), now, argText(a, 7), argText(a, 6), now, department});
  return {};
}

// Patient class, admission number, date, reference, code, amount, revenue id,
// user, quantity, requesting section, charge kind, room, doctor id, doctor
// name; the own section's form adds the markup and the package (16), the
// department "E3" only the markup (15).
Rows addBill(sql::Save& s, const Params& a) {
  requireArgCount(kAddBill, a, {12, 14, 15, 16});
  const QString idNum = argText(a, 1), code = argText(a, 4);
  if (idNum.isEmpty()) throw sql::SqlError(QStringLiteral("A bill line needs an admission number."));
  if (code.isEmpty()) throw sql::SqlError(QStringLiteral("A bill line needs an item code."));
  const QVariant markup = a.size() >= 15 ? money(decimalArg(kAddBill, a, 14)) : QVariant();
  const QVariant package = a.size() >= 16 ? QVariant(argText(a, 15)) : QVariant();
  s.exec(QStringLiteral("INSERT INTO BILLING..tbBillDetail (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID,"
                        " Quantity, RequestingSection, ChargeType, RoomID, DoctorID, DoctorName, Markup, PackageID)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {argText(a, 0), idNum, dateTimeArg(kAddBill, a, 2), argText(a, 3), code, money(decimalArg(kAddBill, a, 5)), argText(a, 6),
          argText(a, 7), money(decimalArg(kAddBill, a, 8, vb::Money::fromInt(1))), argText(a, 9), argText(a, 10), argText(a, 11),
          argText(a, 12), argText(a, 13), markup, package});
  return {};
}

// Receipt number, code, revenue id, section, the posting's time: marks one
// paid line of that receipt and code as charged, the first not yet charged; a
// receipt that paid
// the item on two rows is charged once per posted line. A line already
// charged (by another workstation too) or never paid fails the posting
// instead of being charged twice or free.
Rows updateCash(sql::Save& s, const Params& a) {
  requireArgCount(kUpdateCash, a, {5});
  const QString orNumber = argText(a, 0), code = argText(a, 1);
  const QString uncharged = QStringLiteral("ORNumber = ? AND Code = ? AND RecordStatus = '1' AND Charged = 0");
  const int changed = s.exec(QStringLiteral("UPDATE BILLING..tbCashAssessment SET Charged = 1, ChargedDate = ? WHERE ") + uncharged +
                                 QStringLiteral(" AND AssessID = (SELECT MIN(AssessID) FROM BILLING..tbCashAssessment WHERE ") + uncharged +
                                 QStringLiteral(")"),
                             {dateTimeArg(kUpdateCash, a, 4), orNumber, code, orNumber, code});
  if (changed == 0) throw sql::SqlError(QStringLiteral("Receipt %1 has no paid item %2 that is not yet charged.").arg(orNumber, code));
  return {};
}

// Code, description, quantity, price, amount, user, department, slip key: one
// line of the workstation's charge slip in the print buffer.
Rows dumpChargeSlip(sql::Save& s, const Params& a) {
  requireArgCount(kDumpChargeSlip, a, {8});
  const QString key = argText(a, 7);
  if (key.isEmpty()) throw sql::SqlError(QStringLiteral("A charge-slip line needs the workstation's slip key."));
  s.exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbEndoChargeSlip (SlipKey, ItemID, Description, Quantity, Price, Amount, UserID,"
                        " RevenueID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
         {key, argText(a, 0), argText(a, 1), money(decimalArg(kDumpChargeSlip, a, 2, vb::Money::fromInt(1))),
          money(decimalArg(kDumpChargeSlip, a, 3)), money(decimalArg(kDumpChargeSlip, a, 4)), argText(a, 5), argText(a, 6)});
  return {};
}

}  // namespace

void registerPostingProcedures(sql::ProcedureRegistry& r) {
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_Endo_AddRequest"), addRequest);
  r.add(QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseCommunicationFile"), checkNurseCommunicationFile);
  r.add(QStringLiteral("CLINICAL_AREA..spGlobal_CheckNurseLogBook"), checkNurseLogBook);
  r.addWriting(QStringLiteral("CLINICAL_AREA..spGlobal_AddNurseLogBook"), addNurseLogBook);
  r.addWriting(QStringLiteral("CLINICAL_AREA..spGlobal_AddBill"), addBill);
  r.addWriting(QStringLiteral("CLINICAL_AREA..spGlobal_UpdateCash"), updateCash);
  r.addWriting(QStringLiteral("CLINICAL_AREA..sp_Endo_DumpChargeSlip"), dumpChargeSlip);
}

}  // namespace server
