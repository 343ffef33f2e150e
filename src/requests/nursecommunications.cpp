/*
 * Works the list of ward nurses' requests: loads it, colours its rows, opens the matching request
 * screen, prints the form and marks or revokes a request. The other methods take a row as
 * Load_CommunicationList made it and find its cells by the commcol positions, so the column order
 * of the list procedure matters throughout. Marking and revoking go through a keyed save that also
 * writes a user log entry. Printing by itself marks nothing; MarkPrinted is a separate call.
 */
#include "requests/nursecommunications.h"

#include "core/reporthelpers.h"
#include "platform/sql/connection.h"
#include "platform/sql/samesave.h"
#include "platform/vb/runtime.h"
#include "platform/ui/resultcells.h"

#include <QDir>

namespace requests {

namespace {

const QString kList = QStringLiteral("CLINICAL_AREA..sp_EndoCommunication");
const QString kOutPatientCheck = QStringLiteral("CLINICAL_AREA..sp_pulmosearchoutpatient");
const QString kMarkPrinted = QStringLiteral("CLINICAL_AREA..sp_PulmoSavePrinted");
const QString kMarkRecognized = QStringLiteral("CLINICAL_AREA..sp_PulmoSavePrinted_Recognize");
const QString kRevoke = QStringLiteral("CLINICAL_AREA..spEndo_RevokeNurseRequest");
const QString kLogUser = QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate");
const QString kRecognizeClient = QStringLiteral("WQS");
const QString kOtherDoctor = QStringLiteral("00");

// The list's captions are the procedure's column names; results hand them
// back folded, so the known ones get their own spelling again.
QString caption(const QString& name, int column) {
  // The order must follow the commcol positions, since a column's index picks its spelling.
  static const char* const known[commcol::Count] = {"IdNum",       "PatientName", "HospNum",   "RoomID",      "Items",
                                                    "RequestDate", "Remarks",     "RequestBy", "PatientType", "DoctorID",
                                                    "RequestNum",  "DoctorName",  "Printed",   "Highlight"};
  // Both position and name must fit: "idnum" in column 0 becomes "IdNum", but in column 1 it stays
  // as it came, so an unexpected column is not given a wrong caption.
  if (column < commcol::Count && name.compare(QLatin1String(known[column]), Qt::CaseInsensitive) == 0)
    return QString::fromLatin1(known[column]);
  return name;
}

// A row shorter than expected gives an empty text here instead of an index out of range.
QString cell(const QStringList& row, int column) { return column < row.size() ? row[column] : QString(); }
QString trimmed(const QStringList& row, int column) { return vb::Trim(cell(row, column)); }

}  // namespace

NurseCommunications::NurseCommunications(core::AppState& app) : m_app(app) {}

CommunicationList NurseCommunications::Load_CommunicationList() const {
  CommunicationList list;
  const sql::Rows rows = m_app.db().call(kList);
  if (rows.empty()) return list;
  const QStringList names = ui::resultNames(rows.front());
  for (int c = 0; c < names.size(); ++c) list.columnNames << caption(names[c], c);
  for (const sql::Record& r : rows) {
    // Short rows are filled up with empty cells to commcol::Count, so every listed row has a cell
    // at each known position; extra columns are kept.
    QStringList cells = ui::resultTexts(r);
    while (cells.size() < commcol::Count) cells << QString();
    list.rows.push_back(std::move(cells));
  }
  return list;
}

RowLook NurseCommunications::rowLook(const QStringList& row) {
  RowLook look;
  if (trimmed(row, commcol::Printed) == QLatin1String("P")) look.background = kPrintedBack;
  // Tested after the printed mark so that it wins: a row with both "P" and "Y" gets the highlight
  // background, not the printed one.
  if (trimmed(row, commcol::Highlight) == QLatin1String("Y")) {
    look.background = kHighlightBack;
    look.text = kHighlightText;
    look.bold = true;
  }
  return look;
}

bool NurseCommunications::recognizeVisible() const { return m_app.ClientName == kRecognizeClient; }

// Turns a chosen row into what the request screen needs to open. When the patient is not found, or
// the type is neither "I" nor "O", the outcome goes back as it was constructed, with no kind or
// message set here.
NurseCommunications::ChooseOutcome NurseCommunications::Choose(const QStringList& row) const {
  ChooseOutcome out;
  const QString idNum = trimmed(row, commcol::IdNum);
  const QString patientType = trimmed(row, commcol::PatientType);
  const QString doctor = trimmed(row, commcol::DoctorID);
  // This comes before any patient look-up, so a refused request costs no query. It applies just to
  // the client that has the recognize option; elsewhere a row with this doctor code opens like the
  // others.
  if (recognizeVisible() && doctor == kOtherDoctor) {
    out.kind = ChooseOutcome::Refused;
    out.message = kOtherDoctorsRequest;
    return out;
  }
  if (patientType == QLatin1String("I")) {
    bool found = false;
    // The application's shared admission object is used when there is one, and opening it leaves
    // this patient loaded there; otherwise a local one serves for the check alone.
    if (m_app.PatientSearch) {
      found = m_app.PatientSearch->Admission().Open(idNum);
    } else {
      Quindar::clsAdmission admission(&m_app.db());
      found = admission.Open(idNum);
    }
    if (!found) return out;
    out.kind = ChooseOutcome::InPatient;
    out.inPatient.PatIdNum = idNum;
    out.inPatient.CashBasis = false;
    out.inPatient.PatientType = QStringLiteral("I");
    out.inPatient.NurseCommnunication = true;
    // The nurse's name and remarks are passed on untrimmed, unlike the number and type used for
    // the look-up.
    out.inPatient.RequestingNurse = cell(row, commcol::RequestBy);
    out.inPatient.NursingRemarks = cell(row, commcol::Remarks);
  } else if (patientType == QLatin1String("O")) {
    // For an out-patient the check is simply whether the procedure returns a row; its contents are
    // not used.
    if (m_app.db().call(kOutPatientCheck, {idNum}).empty()) return out;
    out.kind = ChooseOutcome::OutPatient;
    out.outPatient.IdNumber = idNum;
    out.outPatient.CashBasis = false;
    out.outPatient.RequestingNurse = cell(row, commcol::RequestBy);
    out.outPatient.NursingRemarks = cell(row, commcol::Remarks);
    out.outPatient.NurseCommnunication = true;
  }
  return out;
}

QVariantList NurseCommunications::reportParameters(const QStringList& row) const {
  const QString employee = m_app.CurrentUser ? m_app.CurrentUser->employeename() : QString();
  // The report receives these nine values as a plain list, so their order is part of the contract
  // with the form. Without a current user the employee name is empty.
  return {cell(row, commcol::IdNum),
          m_app.HospitalName,
          m_app.Address1,
          cell(row, commcol::PatientName),
          cell(row, commcol::DoctorName),
          cell(row, commcol::RoomID),
          cell(row, commcol::RequestDate),
          cell(row, commcol::RequestBy),
          employee};
}

void NurseCommunications::logUser(const QString& text, const QDateTime& at) {
  const QString user = m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString();
  m_app.db().call(kLogUser, {user, m_app.DeptRevenueID, text, at});
}

// Shared by MarkPrinted and Recognize, which differ just in the procedure they pass.
void NurseCommunications::mark(const QStringList& row, const QString& markProcedure) {
  const QString idNum = trimmed(row, commcol::IdNum);
  // The same mark again after one whose answer was lost writes no second
  // log line once that one is found stored.
  sql::SameSaveOf same;
  // The procedure is part of the key, so printing and recognizing the same request count as two
  // saves; the employee code likewise keeps two users' marks apart.
  same << markProcedure << idNum << (m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString());
  sql::runSave(m_app.db(), same.done(), [&](sql::Save& s) {
    s.call(markProcedure, {idNum});
    // The log entry takes its time from the save, not from this computer's clock directly.
    logUser(QStringLiteral("PRINT COMM.REQUEST FORM ") + idNum, s.now());
  });
}

bool NurseCommunications::loadForm(const QStringList& row, const QString& reportFile) {
  // A folder set on this object takes the place of the application's usual report path.
  const QString path = m_reportsFolder.isEmpty() ? core::ReportPath(reportFile) : QDir(m_reportsFolder).filePath(reportFile);
  return core::LoadReport(m_app, path, QStringLiteral("CLINICAL_AREA"), reportParameters(row));
}

bool NurseCommunications::Print(const QStringList& row) { return loadForm(row, kNurseRequestForm); }

void NurseCommunications::MarkPrinted(const QStringList& row) { mark(row, kMarkPrinted); }

std::optional<QString> NurseCommunications::Recognize(const QStringList& row, bool* reportOpen) {
  if (reportOpen) *reportOpen = false;
  // The opposite of the test in Choose: what is refused there for this doctor code is the one kind
  // accepted here. Other rows return the message before anything is written.
  if (trimmed(row, commcol::DoctorID) != kOtherDoctor) return kNotAllowedOption;
  // The mark is saved before the form is loaded, so a form that fails to open leaves the request
  // recognized. The caller learns of that through reportOpen, as the empty return value means just
  // that the request was accepted.
  mark(row, kMarkRecognized);
  const bool open = loadForm(row, kNurseRequestFormRecognize);
  if (reportOpen) *reportOpen = open;
  return std::nullopt;
}

void NurseCommunications::Revoke(const QStringList& row) {
  const QString idNum = trimmed(row, commcol::IdNum);
  sql::SameSaveOf same;
  // The request number belongs to the key because one patient can have several requests; revoking
  // a second one must not pass for a repeat of the first.
  same << trimmed(row, commcol::DoctorID) << idNum << cell(row, commcol::RequestNum)
       << (m_app.CurrentUser ? m_app.CurrentUser->EmployeeCode() : QString());
  sql::runSave(m_app.db(), same.done(), [&](sql::Save& s) {
    // The request number goes exactly as listed; the revocation matches it as stored.
    s.call(kRevoke, {trimmed(row, commcol::DoctorID), idNum, cell(row, commcol::RequestNum)});
    logUser(QStringLiteral("REVOKE COMM.REQUEST FORM ") + idNum, s.now());
  });
}

}  // namespace requests
