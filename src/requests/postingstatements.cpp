/*
 * Turns a posting's header and one grid line into the values its statements are given; nothing
 * here runs a statement. readLine builds the line first. nurseRecordsFor, chargesFor and
 * billFormFor then decide which records the line needs, and the Args functions lay out the
 * matching parameters. These lists are positional, so a value moved, added or dropped shifts the
 * meaning of those after it. Reference, posting date and request number come from the header and
 * line passed in, and must be set beforehand.
 */
#include "requests/postingstatements.h"

#include "requests/requestgrid.h"

#include "platform/sql/samesave.h"
#include "platform/vb/runtime.h"

namespace requests {

using vb::Trim;

namespace {

const QString kOpd = QStringLiteral("OPD");

// The kind on the request row and on the ward's rows alike: a cancellation
// finds those rows by the request's kind.
QString classOf(const PostingHeader& h) { return h.inPatient() ? QStringLiteral("I") : QStringLiteral("O"); }

}  // namespace

// The counter is not padded: 123 with the suffix A gives C123A.
QString chargeSlipNumber(qint64 counter, const QString& suffix) { return QStringLiteral("C") + QString::number(counter) + suffix; }

QString plainNumber(double value) { return vb::decimalText(value); }

QString plainNumber(const vb::Money& value) { return vb::plainText(value); }

// Reads one grid row into a posting line. The request number is not in the grid and is left unset
// here, though addRequestArgs and addNurseLogBookArgs later read it.
PostingLine readLine(const RequestGrid& grid, int row, const PostingHeader& h) {
  PostingLine l;
  PostedLine& p = l.posted;
  p.row = row;
  p.department = grid.TextMatrix(row, col::Department);
  p.code = Trim(grid.TextMatrix(row, col::Code));
  p.description = Trim(grid.TextMatrix(row, col::Particular));
  // A quantity cell that holds no quantity is posted as 1.
  p.quantity = grid.quantityAt(row, col::Quantity).value_or(vb::Quantity::fromInt(1));
  p.amount = grid.money(row, col::Amount);
  // A doctor's fee has no unit price of its own; a line without a price was
  // priced as a whole.
  const auto price = grid.moneyAt(row, col::Price);
  // moneyAt tells a blank price from a zero one, and only the blank falls back to the amount. A
  // line of quantity 2 with amount 500.00 and no price gets the price 500.00, not 250.00.
  p.price = (p.department == kDoctorFee || !price) ? p.amount : *price;
  p.location = Trim(grid.TextMatrix(row, col::Location));
  // A ward request's loaded lines carry the nurse's request number; several
  // requests may be posted at once, so the line's own number wins.
  const QString own = h.nurseCommunication() ? Trim(grid.TextMatrix(row, col::NurseRequestNum)) : QString();
  // fromWard depends on the line's own number alone; a line that borrows the header's number is
  // not marked as coming from the ward.
  l.nurseRequestNum = own.isEmpty() ? Trim(h.in.nurseRequestNum) : own;
  l.fromWard = !own.isEmpty();
  return l;
}

// Gathers what identifies a posting, so that two can be compared. The reference and posting date
// are not put in. A new header or line value that changes what is posted belongs here too, or two
// different postings would look the same.
sql::SameSave samePosting(const PostingHeader& h, const RequestGrid& grid) {
  const PostingInput& in = h.in;
  sql::SameSaveOf same;
  same << in.patientClass << in.patientKind << int(in.mode) << int(in.opening) << in.hospNum << in.idNum << in.room << in.doctorId
       << in.doctorName << in.lastName << in.firstName << in.patIdNum << in.requestingDoctorId << in.cashOrNum << in.nurseRequestNum
       << in.markupValue << in.package.applied << in.package.packageId << in.keptChargeSlipNo << in.receivable << h.sectionCode
       << h.deptRevenueId << h.employeeCode << h.packageId;
  for (int row = 1; row < grid.Rows(); ++row) {
    // Rows without a code are skipped, but the row number of the others is included, so the same
    // lines in other rows give a different result.
    if (Trim(grid.TextMatrix(row, col::Code)).isEmpty()) continue;
    const PostingLine l = readLine(grid, row, h);
    const PostedLine& p = l.posted;
    same << p.row << p.department << p.code << p.description << p.quantity << p.price << p.amount << p.location << l.nurseRequestNum
         << l.fromWard;
  }
  return same.done();
}

NurseRecords nurseRecordsFor(const PostingHeader& h, const PostingLine& line) {
  // Every line posted from a ward request settles the ward's records, the
  // supplies she asked with the exam too: a line left pending would be
  // loaded with the next opening and charged a second time.
  if (h.nurseCommunication()) return NurseRecords::MarkWardRequest;
  // From here on the request did not come from a ward. Only the section's own lines, and E3 lines
  // for an in-patient, reach the nurse's log book.
  const bool own = line.department() == h.sectionCode || (h.inPatient() && line.department() == kE3);
  if (!own) return NurseRecords::None;
  // The out-patient screen leaves the nurse's book alone for a cash posting;
  // the in-patient screen records the cash line as a new log-book line.
  if (h.cash()) return h.inPatient() ? NurseRecords::NewLogBookLine : NurseRecords::None;
  return h.nurseCommunication() ? NurseRecords::MarkWardRequest : NurseRecords::NewLogBookLine;
}

// Order matters: cash is settled before the department is looked at, and an own-section or
// in-patient E3 line is billed even when it has a stock location. Only another department's line
// with a location goes to the stock card.
Charges chargesFor(const PostingHeader& h, const PostingLine& line) {
  if (h.cash()) return Charges::Cash;
  if (line.department() == h.sectionCode || (h.inPatient() && line.department() == kE3)) return Charges::Bill;
  return Trim(line.posted.location).isEmpty() ? Charges::Bill : Charges::StockCard;
}

// The section's own code is tested first, so a section that is itself E3 gets the OwnSection form.
BillForm billFormFor(const PostingHeader& h, const PostingLine& line) {
  if (line.department() == h.sectionCode) return BillForm::OwnSection;
  if (h.inPatient() && line.department() == kE3) return BillForm::E3;
  return BillForm::OtherDepartment;
}

sql::Params addRequestArgs(const PostingHeader& h, const PostingLine& line) {
  const PostedLine& p = line.posted;
  const bool cash = h.cash();
  // A cash request names the requesting doctor, a charged one the header's doctor.
  QString doctor = cash ? h.in.requestingDoctorId : h.in.doctorId;
  QString nurseNum;
  // Without a ward request, a charged line repeats its own request number as the nurse's number,
  // and a cash line leaves it empty.
  if (h.nurseCommunication())
    nurseNum = line.nurseRequestNum;
  else if (!cash)
    nurseNum = p.requestNum;
  // The in-patient screen's cash requests carry no doctor's-fee flag.
  const QString flag = (cash && h.inPatient()) ? QString() : (line.doctorFee(h) ? QStringLiteral("1") : QStringLiteral("0"));
  return {h.deptRevenueId, Trim(h.in.hospNum), Trim(h.in.idNum), p.requestNum, p.code,    plainNumber(p.amount), doctor,
          classOf(h),      h.reference,        h.employeeCode,   nurseNum,     QString(), p.quantity.toString(), flag,
          p.department,    h.postingDate};
}

// Looks the ward's request up by patIdNum, whereas checkNurseLogBookArgs uses idNum and puts it
// before the section code. The two lists are not interchangeable.
sql::Params checkNurseCommunicationArgs(const PostingHeader& h, const PostingLine& line) {
  return {QStringLiteral("0"), classOf(h), h.sectionCode, line.code(), h.in.patIdNum, line.nurseRequestNum};
}

sql::Params checkNurseLogBookArgs(const PostingHeader& h, const PostingLine& line) {
  return {QStringLiteral("0"), classOf(h), h.in.idNum, h.sectionCode, line.code(), line.nurseRequestNum};
}

// The employee code fills two positions on purpose of the layout, and the section code near the
// end is sent for out-patients only.
sql::Params addNurseLogBookArgs(const PostingHeader& h, const PostingLine& line) {
  const PostedLine& p = line.posted;
  return {h.in.hospNum,
          h.in.patIdNum,
          p.code,
          p.description,
          plainNumber(p.amount),
          h.employeeCode,
          h.employeeCode,
          h.reference,
          h.sectionCode,
          classOf(h),
          p.requestNum,
          p.quantity.toString(),
          h.inPatient() ? QString() : h.sectionCode,
          h.postingDate};
}

// The list's length depends on the form. All forms share 14 values. OwnSection adds markup and
// package for 16, E3 adds markup for 15 unless the posting is a receivable, and OtherDepartment
// stays at 14 or is cut to 12 for a receivable.
sql::Params addBillArgs(const PostingHeader& h, const PostingLine& line) {
  const PostedLine& p = line.posted;
  const BillForm form = billFormFor(h, line);
  const QString kind = line.doctorFee(h) ? QStringLiteral("P") : QStringLiteral("D");
  const QString room = h.inPatient() ? h.in.room : kOpd;
  // A receivable takes its letter from the id number, not the patient's class: 12345 gives I, and
  // an id that is not numeric gives O.
  const QString letter = h.in.receivable ? (vb::IsNumeric(Trim(h.in.idNum)) ? QStringLiteral("I") : QStringLiteral("O")) : classOf(h);
  sql::Params a{letter,
                h.in.idNum,
                h.postingDate,
                h.reference,
                p.code,
                plainNumber(p.amount),
                form == BillForm::OwnSection ? h.sectionCode : p.department,
                h.employeeCode,
                p.quantity.toString(),
                form == BillForm::OwnSection ? QString() : h.sectionCode,
                kind,
                room,
                h.in.doctorId,
                h.in.doctorName};
  // The out-patient screen's bills carry no markup of their own.
  const QString markup = h.inPatient() ? h.in.markupValue.toString() : QStringLiteral("0");
  if (form == BillForm::OwnSection) a << markup << h.packageId;
  if (h.in.receivable) {
    // Drops the last two values, the doctor's code and name, so anything added to the shared list
    // must keep them at its end.
    if (form == BillForm::OtherDepartment) a.resize(12);
    return a;
  }
  if (form == BillForm::E3) a << markup;
  return a;
}

// The first matching case wins. The section's own lines leave the fourth value empty, as do
// in-patient SB lines; out-patient lines send their own department, and the remaining in-patient
// lines go under the doctor's-fee code.
sql::Params updateCashArgs(const PostingHeader& h, const PostingLine& line) {
  const QString& dept = line.department();
  if (dept == h.sectionCode) return {h.in.cashOrNum, line.code(), h.sectionCode, QString(), h.postingDate};
  if (!h.inPatient()) return {h.in.cashOrNum, line.code(), dept, h.sectionCode, h.postingDate};
  if (dept == QLatin1String("SB")) return {h.in.cashOrNum, line.code(), dept, QString(), h.postingDate};
  return {h.in.cashOrNum, line.code(), kDoctorFee, h.sectionCode, h.postingDate};
}

Pelgrin::StockCardLine stockCardLine(const PostingHeader& h, const PostingLine& line, const QString& inventoryType) {
  const PostedLine& p = line.posted;
  Pelgrin::StockCardLine s;
  s.HospNum = h.in.hospNum;
  s.IdNum = h.in.idNum;
  s.ItemID = p.code;
  // The posting's own clock, as every other row of the posting.
  s.TransDate = h.postingDate;
  s.RefNum = h.reference;
  s.Quantity = p.quantity.toDouble();
  s.Amount = p.amount;
  s.UserID = h.employeeCode;
  s.LocationID = p.location;
  s.Room = h.in.room;
  // Only the type C maps to CS; anything else, an empty type included, becomes PH. The stock
  // revenue code below repeats the result, so both change together.
  s.InventoryType = inventoryType == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH");
  s.StockRevenueID = s.InventoryType;
  s.ChargeType = QStringLiteral("I");
  return s;
}

// Uses the header's package code, the same one that addBillArgs puts on an own-section bill.
sql::Params markPackageArgs(const PostingHeader& h, const PostingLine& line) { return {h.packageId, line.code(), h.reference, h.in.idNum}; }

// For reference R1 and code X5 the text ends in ( R1 - X5 ), after the patient's last and first
// name joined by a comma without a blank.
QString auditText(const PostingHeader& h, const PostingLine& line) {
  return QStringLiteral("Save Charges for Patient: ") + h.in.lastName + QLatin1Char(',') + h.in.firstName + QStringLiteral(" ( ") +
         h.reference + QStringLiteral(" - ") + line.code() + QStringLiteral(" ) ");
}

}  // namespace requests
