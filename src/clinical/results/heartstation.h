#pragma once
// The heart station page's rules: the report of each result form, the
// command that gathers its lines for this workstation, the values it takes,
// and the doctors' names the details show.

#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace core {
struct AppState;
}

namespace resultreview {

class ResultList;

struct HeartForm {
  QString code;     // "A" to "D", compared exactly
  QString command;  // run before the report
  QString report;
  QString title;
};
const std::vector<HeartForm>& heartForms();
// The form of a code; nullptr for any other code (nothing is printed).
const HeartForm* heartForm(const QString& code);

// What a print takes from the picked row and the screen's own patient.
struct HeartPrint {
  QString requestNum, cardiologist;  // of the picked row
  QString employeeName;
  QString patientName, age, sex, civilStatus, room, hospNum, doctor2;
  QString address;  // the screen's own patient's complete address
};

// The report's values, in its order, for the form.
QVariantList heartReportParameters(const HeartForm& form, const HeartPrint& p);
// The command's arguments: the form's own values, then the workstation.
QVariantList heartCommandArguments(const HeartForm& form, const HeartPrint& p, const QString& workstationKey);
// Gathers the form's lines for this workstation, then opens its report into
// app.Report; answers whether it is open.
bool openHeartReport(core::AppState& app, const HeartForm& form, const HeartPrint& p);

// What the page reads of a picked row's record: the result form's code, the
// request number and the codes of the attending doctor and the cardiologist.
// None while the row holds no result.
struct HeartRow {
  QString form, requestNum, attending, cardiologist;
};
std::optional<HeartRow> heartRow(const ResultList& list, int row);

// "DR. FIRST LAST" of a doctor's code (trimmed); empty when no doctor has it.
QString heartDoctorName(core::AppState& app, const QString& code);

}  // namespace resultreview
