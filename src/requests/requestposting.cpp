#include "requests/requestposting.h"

#include "platform/sql/save.h"
#include "requests/postingstatements.h"
#include "requests/requestentry.h"
#include "requests/requestgrid.h"

#include "core/appstate.h"
#include "core/dbhelpers.h"
#include "platform/vb/runtime.h"

namespace requests {

namespace {

const QString kAuditModule = QStringLiteral("EY");

// A counter procedure answers the value it took; without an answer the
// counter row is missing and nothing may be numbered.
qint64 taken(const sql::Rows& rows, const QString& column, const QString& procedure) {
  if (rows.empty() || !rows.front().has(column) || rows.front().isNull(column))
    throw sql::SqlError(QStringLiteral("%1 gave no %2: the counter row is missing.").arg(procedure, column), procedure);
  return rows.front().integer(column);
}

void appendStockCard(core::AppState& app, const PostingHeader& h, const PostingLine& line) {
  // On any other connection the stock card would land outside the posting's
  // transaction, and stay when the posting rolls back.
  if (!app.DrugInfo || app.DrugInfo->Connection() != app.conEndo)
    throw sql::SqlError(
        QStringLiteral("The stock card of %1 cannot be written: the drug component is not on the shared connection.").arg(line.code()));
  app.DrugInfo->Drug.AppendStockCard(stockCardLine(h, line, core::GetInventoryType(app, line.posted.location)));
}

QString statusOf(const sql::Record& r) { return r.text(QStringLiteral("RecordStatus")); }

// The ward's rows of one posted line are settled once: a row the check found
// pending must still be so when it is marked, and a line loaded from the
// ward must find its rows pending at all. Otherwise another workstation has
// charged or revoked the request since this screen loaded it, and the whole
// posting is refused (the transaction rolls back).
void settleWardRequest(sql::Connection& db, const PostingHeader& h, const PostingLine& line) {
  bool settled = false;
  const auto comm = db.call(stmt::CheckNurseCommunication, checkNurseCommunicationArgs(h, line));
  if (!comm.empty()) {
    const sql::Record& r = comm.front();
    if (db.execute(stmt::MarkCommunication, {h.reference, r.value(QStringLiteral("CommID")), statusOf(r)}) != 1)
      throw PostingRefused(wardRequestTakenText(line.posted.row, line.code(), line.nurseRequestNum));
    settled = true;
  }
  const auto log = db.call(stmt::CheckNurseLogBook, checkNurseLogBookArgs(h, line));
  if (!log.empty()) {
    const sql::Record& r = log.front();
    if (db.execute(stmt::MarkLogBook, {h.reference, h.employeeCode, h.postingDate, r.value(QStringLiteral("LogID")), statusOf(r)}) != 1)
      throw PostingRefused(wardRequestTakenText(line.posted.row, line.code(), line.nurseRequestNum));
    settled = true;
  }
  if (!settled && line.fromWard) throw PostingRefused(wardRequestTakenText(line.posted.row, line.code(), line.nurseRequestNum));
}

bool hasCode(const RequestGrid& grid, int row) { return !vb::Trim(grid.TextMatrix(row, col::Code)).isEmpty(); }

// "Line 3 (D01): ", before why a coded line cannot be posted.
QString lineName(const RequestGrid& grid, int row) {
  return QStringLiteral("Line %1 (%2): ").arg(row).arg(vb::Trim(grid.TextMatrix(row, col::Code)));
}

}  // namespace

QString noLineToPostText() { return QStringLiteral("There is no item to save. Please enter the items of the request before saving."); }

QString zeroTotalText() { return QStringLiteral("You cannot saved zero amount. Please check your entry before proceeding!"); }

QString wardRequestTakenText(int row, const QString& code, const QString& requestNum) {
  return QStringLiteral(
             "Line %1 (%2): the ward request %3 was already charged or revoked on another workstation."
             " Nothing was saved. Please close this screen and open the ward's requests again.")
      .arg(row)
      .arg(code, requestNum);
}

QString noDepartmentText() {
  return QStringLiteral("This item has no department. Please enter the line's department and its code again, or remove the line with F3, before saving.");
}

QString amountZeroText() {
  return QStringLiteral("A receivable cannot be charged at zero. Please enter its amount, or remove the line with F3, before saving.");
}

QString notAnInPatientText() { return QStringLiteral("This request cannot be saved here: the patient is not an in-patient."); }

RequestPosting::RequestPosting(core::AppState& app, PostingInput input) : m_app(app), m_input(std::move(input)) {}

QString RequestPosting::refusal(const RequestGrid& grid) const {
  const QString& cls = m_input.patientClass;
  if (cls != QLatin1String("O") && cls != QLatin1String("I")) return notAnInPatientText();
  if (cls == QLatin1String("I") && !m_input.patientKind.isEmpty() && m_input.patientKind != QLatin1String("I")) return notAnInPatientText();
  bool anyLine = false;
  for (int row = 1; row < grid.Rows(); ++row) {
    if (const QString why = lineRefusal(grid, row); !why.isEmpty()) return why;
    // A receivable of nothing would stand on the patient's slip for good:
    // its revocation refuses a bill that is already zero.
    if (m_input.receivable && hasCode(grid, row) && grid.money(row, col::Amount).isZero()) return lineName(grid, row) + amountZeroText();
    anyLine = anyLine || hasCode(grid, row);
  }
  if (m_input.refusesZeroTotal && grid.totalAmount() <= vb::Money()) return zeroTotalText();
  return anyLine ? QString() : noLineToPostText();
}

QString lineRefusal(const RequestGrid& grid, int row) {
  const auto amount = grid.moneyAt(row, col::Amount);
  if (!hasCode(grid, row)) {
    const QString line = QStringLiteral("Line %1").arg(row);
    // Only lines with a code are posted: a department or an amount on any
    // other line would be on the screen and not in the charges. A wholly
    // empty line holds nothing to post.
    const bool hasAmount = amount && !amount->isZero();
    const QString department = vb::Trim(grid.TextMatrix(row, col::Department));
    if (!hasAmount && department.isEmpty()) return QString();
    return line + (department.isEmpty() ? QString() : QStringLiteral(" (") + department + QStringLiteral(")")) +
           (hasAmount ? QStringLiteral(" has an amount but no item code.") : QStringLiteral(" has no item code.")) +
           QStringLiteral(" Please enter its code, or remove the line with F3, before saving.");
  }
  // A code is charged under the department it was looked up for; without one
  // it would be billed to no section and logged nowhere.
  if (vb::Trim(grid.TextMatrix(row, col::Department)).isEmpty()) return lineName(grid, row) + noDepartmentText();
  const auto quantity = grid.quantityAt(row, col::Quantity);
  if (quantity && !(*quantity > vb::Quantity())) return lineName(grid, row) + quantityNotPositiveText();
  if (amount && *amount < vb::Money()) return lineName(grid, row) + amountNegativeText();
  return QString();
}

PostingResult RequestPosting::post(const RequestGrid& grid) {
  if (const QString why = refusal(grid); !why.isEmpty()) throw PostingRefused(why);
  try {
    return postInTransaction(grid);
  } catch (const PostingRefused&) {
    throw;
  } catch (const sql::SqlError&) {
    throw;
  } catch (const std::exception& e) {
    // A value the runtime cannot convert stops the posting like a failed
    // statement: rolled back, and said to the user.
    throw sql::SqlError(QString::fromUtf8(e.what()));
  }
}

PostingResult RequestPosting::postInTransaction(const RequestGrid& grid) {
  sql::Connection& db = m_app.db();
  PostingHeader header;
  header.in = m_input;
  header.sectionCode = m_app.SectionCode;
  header.deptRevenueId = m_app.DeptRevenueID;
  header.employeeCode = m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString();
  header.packageId = m_input.package.packageId;

  // The same lines saved again after a posting whose answer was lost are
  // told the numbers that posting took, if it was stored.
  return sql::runSave(db, samePosting(header, grid), [&](sql::Save& s) {
    // Each run starts afresh: the numbers, the time, the lines it posted.
    PostingHeader h = header;
    PostingResult result;
    // The stay is held and read again before any counter is taken: a stay
    // closed at another desk since the screen opened is refused as its opening
    // refuses it, with nothing numbered; and a closing that comes later waits
    // for this posting. A counter row is every desk's: holding it while
    // waiting for a stay would stall them all.
    if (const auto closed = core::holdRequestStay(db, m_input.idNum, m_input.opening)) throw PostingRefused(*closed);
    h.postingDate = s.now();
    if (h.cash()) {
      // A cash posting is numbered by its official receipt.
      result.chargeSlipNo = m_input.keptChargeSlipNo;
      h.reference = m_input.cashOrNum;
    } else {
      const qint64 slip = taken(s.call(stmt::IncRefNum), QStringLiteral("chargeslip"), stmt::IncRefNum);
      result.chargeSlipNo = chargeSlipNumber(slip, m_app.ChargeSlipSuffix);
      h.reference = result.chargeSlipNo;
    }

    for (int row = 1; row < grid.Rows(); ++row) {
      if (!hasCode(grid, row)) continue;
      PostingLine line = readLine(grid, row, h);
      if (m_input.package.applied) {
        // A package's items are taken from their section's own store.
        line.posted.location = core::GetRevenueStockLocation(m_app, line.department()).value_or(QString());
      }
      line.posted.requestNum = QString::number(taken(s.call(stmt::IncRequestNum), QStringLiteral("requestnum"), stmt::IncRequestNum));
      s.call(stmt::AddRequest, addRequestArgs(h, line));

      switch (nurseRecordsFor(h, line)) {
        case NurseRecords::None: break;
        case NurseRecords::MarkWardRequest: settleWardRequest(db, h, line); break;
        case NurseRecords::NewLogBookLine: s.call(stmt::AddNurseLogBook, addNurseLogBookArgs(h, line)); break;
      }

      switch (chargesFor(h, line)) {
        case Charges::Bill: s.call(stmt::AddBill, addBillArgs(h, line)); break;
        case Charges::StockCard:
          appendStockCard(m_app, h, line);
          db.execute(stmt::MarkPackage, markPackageArgs(h, line));
          break;
        case Charges::Cash: s.call(stmt::UpdateCash, updateCashArgs(h, line)); break;
      }

      m_app.Globals().SaveAuditTrail_UserLogFile(kAuditModule, h.employeeCode, auditText(h, line), h.postingDate);
      result.requestNumbers << line.posted.requestNum;
      result.lines.push_back(line.posted);
    }

    result.reference = h.reference;
    result.postingDate = h.postingDate;
    result.stoppedRow = grid.Rows() - 1;
    return result;
  });
}

}  // namespace requests
