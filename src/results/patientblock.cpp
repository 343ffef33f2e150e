/*
 * Holds the patient block of two form designs as tables of box, caption and column, and turns a
 * patient row into the texts of those boxes. LoadPatientInfo reads the row for a request;
 * patientTexts then walks a layout and takes each box's text from the column paired with it. The
 * layouts are built once, on first use, and handed out by reference, so callers share one
 * read-only copy.
 */
#include "results/patientblock.h"

#include "core/appstate.h"
#include "platform/vb/runtime.h"

namespace results {

namespace {

// The three arguments have the same type and follow the field order of PatientBox, so two of them
// swapped still compile and tie the box to a wrong column.
PatientBox box(const char* name, const char* caption, const char* column) {
  return {QString::fromLatin1(name), QString::fromLatin1(caption), QString::fromLatin1(column)};
}

}  // namespace

// The box names differ from the older design even where the column is the same: RefNum fills
// txtRefNum here and txtOrNo there. A box with an empty caption, such as txtProcedureID, still
// receives its text.
const PatientBlockLayout& newerPatientBlock() {
  static const PatientBlockLayout l{box("txtHospnum", "Hospital No.", "HospNum"),
                                    box("txtAdmDate", "Admission Date", "AdmDate"),
                                    box("txtAge", "Age", "Age"),
                                    box("txtBdate", "Birth Date", "BirthDate"),
                                    box("txtCompany", "Account Name ", "Company"),
                                    box("txtAttendingDr", "Attending Doctor", "DoctorName"),
                                    box("txtFname", "Given Name  ", "FirstName"),
                                    box("txtLname", "Family Name ", "LastName"),
                                    box("txtMname", "Middle Name ", "MiddleName"),
                                    box("txtSex", "Sex", "Sex"),
                                    box("txtIdnum", "Admission No.", "IDNum"),
                                    box("txtRefNum", "ChargeSlip#", "RefNum"),
                                    box("txtRoom", "Room#", "RoomID"),
                                    box("txtProcedure", "Exam/Procedure Name", "Exam"),
                                    box("txtRequestnum", "Transaction #", "RequestNum"),
                                    box("txtNationality", "Nationality", "Nationality"),
                                    box("txtAddress", "Address ", "Address"),
                                    box("txtProcedureID", "", "ItemID")};
  return l;
}

const PatientBlockLayout& olderPatientBlock(bool withExam) {
  static const PatientBlockLayout withoutExamLayout{box("txtHospnum", "Hospital No.", "HospNum"),
                                                    box("txtAdmDate", "Admission Date", "AdmDate"),
                                                    box("txtAge", "Age", "Age"),
                                                    box("txtBdate", "Birth Date", "BirthDate"),
                                                    box("txtCompany", "Account Name ", "Company"),
                                                    box("txtDoctor", "Doctor", "DoctorName"),
                                                    box("txtDoctorID", "", "DoctorID"),
                                                    box("txtFname", "Given Name  ", "FirstName"),
                                                    box("txtLname", "Family Name ", "LastName"),
                                                    box("txtMname", "Middle Name ", "MiddleName"),
                                                    box("txtSex", "Sex", "Sex"),
                                                    box("txtIdnum", "Admission No.", "IDNum"),
                                                    box("txtOrNo", "OR No.", "RefNum"),
                                                    box("txtRoom", "Room No.", "RoomID")};
  // Starts as a copy of the layout above, which must therefore stay declared first: its 14 boxes
  // plus txtProcedure make 15. A box added to the shorter layout turns up in this one too.
  static const PatientBlockLayout withExamLayout = [] {
    PatientBlockLayout l = withoutExamLayout;
    l.push_back(box("txtProcedure", "Procedure ", "Exam"));
    return l;
  }();
  return withExam ? withExamLayout : withoutExamLayout;
}

std::optional<sql::Record> LoadPatientInfo(core::AppState& app, const QString& RequestNum) {
  const sql::Rows rows = app.db().call(QStringLiteral("CLINICAL_AREA..sp_Endo_GetPatientInfo"), {vb::Trim(RequestNum)});
  // An empty answer has to leave here, since front() needs at least one row. When several rows
  // come back, the first one counts.
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

QMap<QString, QString> patientTexts(const std::optional<sql::Record>& row, const PatientBlockLayout& layout) {
  QMap<QString, QString> out;
  // The map is keyed by box name, so the layout's order is lost and a name listed twice would keep
  // its last text.
  for (const PatientBox& b : layout) out.insert(b.box, row ? row->text(b.column) : QString());
  return out;
}

}  // namespace results
